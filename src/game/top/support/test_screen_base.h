// What the developers' test screens share: a plain engine screen (no scene layer, dialog queue,
// overlay, history entry or saving) whose every key goes to the developer keys, with green
// buttons and the top-left button back to the town map; leaving the program there closes the
// window without saving.
#pragma once

#include <functional>
#include <string>

#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/screen.h"
#include "game/kit/main/exit_step.h"

namespace qm {

class TestScreenBase : public engine::Screen, public ScreenExitStep {
 public:
  static constexpr double kButtonWidth = 130;
  static constexpr double kButtonHeight = 50;

  // Hands the key to the developer keys.
  void OnKeyPressed(const std::string& key);
  // The top-left button's tap: a fade to the town map.
  virtual void OnHomeBtnClick();
  void Exit() override;

  engine::Button* home_btn() const { return home_btn_; }

 protected:
  // `home_text`: "Home" or "Selector", also the button's field ("home_btn", "selector_btn").
  TestScreenBase(std::string id, std::string home_text);
  void Create() override;

  // A green button of the test screens at the rectangle, kept as a field under its id.
  engine::Button* AddButton(const std::string& id, const std::string& text,
                            const engine::Rect& rect, std::function<void()> on_click);

 private:
  std::string home_text_;
  engine::Button* home_btn_ = nullptr;
};

}  // namespace qm
