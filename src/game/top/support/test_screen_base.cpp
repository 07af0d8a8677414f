// The developers' test screens' common part.
#include "game/top/support/test_screen_base.h"

#include <cctype>
#include <utility>

#include "engine/device.h"
#include "engine/events.h"
#include "game/kit/managers/screen_manager.h"
#include "game/top/support/hot_function.h"

namespace qm {

// Sets up a bare screen for developers: creation subscribes to key presses, passes each one on to
// the developer keys, and adds a single button at the top left. Its tap goes through the virtual
// OnHomeBtnClick, so a derived screen can lead elsewhere than the town map. Derived screens build
// their own buttons with AddButton, which ties the tap handler to the screen's lifetime just as
// Create does for the key listener.
TestScreenBase::TestScreenBase(std::string id, std::string home_text)
    : engine::Screen(std::move(id)), home_text_(std::move(home_text)) {}

void TestScreenBase::Create() {
  engine::Screen::Create();
  AddListener(
      engine::kEventKeyPressed,
      [this](const engine::Event& e) {
        // A key event whose value is not a string still reaches the developer keys, as an empty
        // key.
        OnKeyPressed(e.value.IsString() ? e.value.AsString() : "");
      },
      &lifetime());
  std::string field;
  // The button's id is its text in lower case plus "_btn", so "Selector" gives "selector_btn". The
  // cast to unsigned char matters because std::tolower is undefined for negative char values.
  for (char c : home_text_) field += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  home_btn_ = AddButton(field + "_btn", home_text_, {0, 0, kButtonWidth, kButtonHeight},
                        [this] { OnHomeBtnClick(); });
}

engine::Button* TestScreenBase::AddButton(const std::string& id, const std::string& text,
                                          const engine::Rect& rect,
                                          std::function<void()> on_click) {
  auto button = engine::Make<engine::Button>(id);
  button->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                     "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                     "medium_green_btn_up_spr");
  button->SetRect(rect);
  button->SetText(text);
  button->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  button->SetAlignment("CENTER");
  button->OnClick([run = std::move(on_click)](const engine::Event&) { run(); }, &lifetime());
  engine::Button* raw = Attach(button);
  SetField(id, button);
  return raw;
}

void TestScreenBase::OnKeyPressed(const std::string& key) {
  HotFunction::DoPressKey(TesterView::Of(this), key);
}

void TestScreenBase::OnHomeBtnClick() {
  ScreenManager::Fade(ScreenManager::kTownMap);
}

void TestScreenBase::Exit() {
  // Only raises a flag; nothing is closed within this call.
  engine::Display().close_requested = true;
}

}  // namespace qm
