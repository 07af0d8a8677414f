// Stand-in entry points of the game (see the header): one screen to drive until the game's own
// frame lands.
#include "app/placeholder_game.h"

#include <cmath>
#include <memory>

#include "engine/button.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/message_box.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"

namespace qm::app::placeholder_game {
namespace {

using engine::Event;

// A small dialog with a text and a button that closes it.
class PlaceholderDialog : public engine::Dialog {
 public:
  PlaceholderDialog() : Dialog("PlaceholderDialog") {}

 protected:
  void Create() override {
    Dialog::Create();
    engine::Point stage = engine::StageSize();
    // Centres the 400 by 240 box: on a 1024 by 768 stage its corner lands at (312, 264).
    SetRect(stage.x / 2 - 200, stage.y / 2 - 120, 400, 240);
    RenderShading();
    SetOpenTransform(AlphaFrames(0, 1, 200));
    SetCloseTransform(AlphaFrames(1, 0, 200));

    auto text = engine::Make<engine::Label>("message_lbl", "The game is still being built.");
    // The children are placed from the dialog's own x() and y(), so its SetRect has to come first.
    text->SetRect(x() + 20, y() + 30, 360, 100);
    text->SetAlignment("CENTER");
    Attach(text);
    SetField("message_lbl", text);

    auto ok = engine::Make<engine::Button>("ok_btn");
    ok->SetRect(x() + 140, y() + 160, 120, 50);
    ok->SetText("OK");
    ok->OnClick([this](const Event&) { Close(); }, &lifetime());
    Attach(ok);
    SetField("ok_btn", ok);
  }
};

// Create builds the dialog once, and the play button and the back key then share it through
// `dialog_`.
class PlaceholderSelectorScreen : public engine::Screen {
 public:
  PlaceholderSelectorScreen() : Screen("SelectorScreen") { SetType("selector"); }

 protected:
  void Create() override {
    Screen::Create();
    engine::Point stage = engine::StageSize();

    auto title = engine::Make<engine::Label>("title_lbl", "Quill Marsh");
    // The label is as wide as the stage, so centring its text centres it on the screen at any
    // logical width.
    title->SetRect(0, stage.y / 4, stage.x, 60);
    title->SetAlignment("CENTER");
    Attach(title);
    SetField("title_lbl", title);

    auto play = engine::Make<engine::Button>("play_btn");
    play->SetRect(stage.x / 2 - 100, stage.y / 2, 200, 60);
    play->SetText("Play");
    // `dialog_` is read at the click, not here, so it may be set further down in Create.
    play->OnClick([this](const Event&) { dialog_->Open(); }, &lifetime());
    Attach(play);
    SetField("play_btn", play);

    auto dialog = engine::MakeDialog<PlaceholderDialog>();
    // Closed before it is attached, so the screen starts without it showing.
    dialog->InstantClose();
    dialog_ = static_cast<engine::Dialog*>(AttachDialog(dialog));

    AddListener(
        engine::kEventBackPressed, [this](const Event&) { OnBack(); }, &lifetime());
    AddListener(
        engine::kEventFocusLost, [this](const Event&) { Pause(true); }, &lifetime());
    AddListener(
        engine::kEventFocusGained, [this](const Event&) { Pause(false); }, &lifetime());
  }

 private:
  // Back closes the dialog when it is open, and asks whether to leave otherwise.
  void OnBack() {
    if (dialog_->IsOpen()) {
      dialog_->Close();
      return;
    }
    engine::ShowMessageBox("Quill Marsh", "Leave the game?", {"yes", "no"},
                           [](const std::string& button, int) {
                             // Any answer but "yes" leaves the game running. The handler captures
                             // nothing, so it does not depend on this screen.
                             if (button == "yes") engine::Display().close_requested = true;
                           });
  }

  // Null until Create sets it, which is also where the handlers that use it are registered.
  engine::Dialog* dialog_ = nullptr;
};

// The logical screen of the device: 768 pixels high on tablets (at least 1024 wide), 320 on
// phones, the width following the device's shape (even); a device less than 640 pixels high is
// first scaled up to 640.
void SetUpScreen() {
  const engine::DeviceProfile& device = engine::Device();
  engine::DisplaySettings& display = engine::Display();
  bool phone = engine::IsSmartphone();
  double device_w = device.real_width;
  double device_h = device.real_height;
  if (device_h < 640) {
    // The width is scaled before `device_h` is overwritten, as it needs the old height: 800 by 480
    // becomes 1066 by 640.
    device_w = std::floor(640 * device_w / device_h);
    device_h = 640;
  }
  double design_h = phone ? 320 : 768;
  double logical_w = std::floor(design_h * device_w / device_h);
  // A phone of 1066 by 640 gives 533, which goes up to 534.
  if (std::fmod(logical_w, 2) != 0) logical_w += 1;
  // A tablet of 768 by 1024 gives 576 and is widened to 1024, so its horizontal and vertical
  // scales then differ.
  if (!phone && logical_w < 1024) logical_w = 1024;

  display.device_width = device_w;
  display.device_height = device_h;
  display.logical_width = logical_w;
  display.logical_height = design_h;
  // Phones are judged by their real width, tablets by the width after the scaling up to 640 high.
  display.double_resolution = phone ? device.real_width >= 800 : device_w >= 1600;

  // The safe area is in real pixels, so these scales divide by the real size, not by the scaled
  // `device_w` and `device_h`.
  double sx = logical_w / device.real_width;
  double sy = design_h / device.real_height;
  const engine::DeviceRect& safe = device.safe_area;
  double right = device.real_width - (safe.x + safe.w);
  double bottom = device.real_height - (safe.y + safe.h);
  // The insets on both sides are scaled and taken off the logical size. On a 2048 by 1536 tablet
  // with a safe area at x 100, 1848 wide, `right` is 100, so x becomes 50 and the width 1024 - 200
  // * 0.5 = 924.
  display.safe_area = {safe.x * sx, safe.y * sy, logical_w - (safe.x + right) * sx,
                       design_h - (safe.y + bottom) * sy};

  display.tap_press_enlarge = phone ? 5 : 0;
  display.tap_release_enlarge = 20;
  engine::SetTapPressMargin(display.tap_press_enlarge);
  engine::SetTapReleaseMargin(display.tap_release_enlarge);
  // Create reads the stage size to place its parts, so this has to run before a screen is created.
  engine::SetStageSize(logical_w, design_h);
}

}  // namespace

// Must run before `main`, whose screen is laid out on the stage set here. The log's file and user
// folder are both set before the first line is written.
bool onStart() {
  engine::SetLogFile("data/game.htm");
  SetUpScreen();
  engine::Display().window_title = "Quill Marsh";
  std::string folder = engine::RequestUserFolder("", "quillmarsh", "", true);
  engine::SetLogUserFolder(folder);
  engine::WriteLog("Quill Marsh placeholder start-up on a " + engine::Device().device_class);
  return true;
}

bool main() {
  engine::LoadRequest request;
  request.screen_id = "SelectorScreen";
  // The loader gets a factory, not a finished screen, so nothing is built while the request is
  // filled in.
  request.create = [] { return engine::MakeScreen<PlaceholderSelectorScreen>(); };
  engine::LoadScreen(std::move(request));
  return true;
}

// Raises the same flag as "yes" in the leave box, and does no closing itself.
void onExit() {
  engine::Display().close_requested = true;
}

// Reads the file again on each call, so the text is as current as the file on disk.
std::optional<std::string> SaveText() {
  return engine::ReadFile(engine::ResolvePathIn(engine::FolderKind::User, "data/user.tbl"));
}

engine::ScreenRef MakeSelectorScreen() {
  return engine::MakeScreen<PlaceholderSelectorScreen>();
}

// Only hands out the functions; none of them runs here.
EntryPoints Entries() {
  EntryPoints entries;
  entries.on_start = onStart;
  entries.main = main;
  entries.on_exit = onExit;
  entries.save_text = SaveText;
  return entries;
}

}  // namespace qm::app::placeholder_game
