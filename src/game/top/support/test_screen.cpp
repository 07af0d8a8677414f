// The widget sandbox screen.
#include "game/top/support/test_screen.h"

#include <utility>

#include "engine/font_metrics.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/utils/ui.h"

namespace qm {

namespace {

// Lays out sample widgets at fixed sizes, placed by the screen's width and height. Create builds
// and attaches them all; OnFadeIn then only starts the bar, so the pointer it uses must be set by
// then. Both clipped samples come from ClippingView and place their children in the same
// coordinates as the window's own rect.
constexpr const char* kFont = "all_white_normal_04_fnt";
constexpr const char* kShadowFont = "all_black_normal_04_fnt";

// A clipping window that lets taps through to what lies below.
std::shared_ptr<engine::ScrollView> ClippingView(const std::string& id, const engine::Rect& rect) {
  auto view = engine::Make<engine::ScrollView>(id);
  view->SetRect(rect);
  view->SetClipping(true);
  // Scrolling and taps start off; AddTextWindow turns both on for its own window, and the strip
  // leaves them so.
  view->SetScrollEnabled(false, false);
  view->SetMouseTransparent(true);
  return view;
}

std::shared_ptr<engine::Image> Picture(const std::string& id, const std::string& sprite,
                                       const engine::Rect& rect) {
  auto image = engine::Make<engine::Image>(id, sprite);
  image->SetRect(rect);
  return image;
}

}  // namespace

void TestScreen::Define() {
  ScreenRegistry::DefineModuleClass<TestScreen>(kModule, std::string(kScreenId));
}

TestScreen::TestScreen(std::string id) : TestScreenBase(std::move(id), "Selector") {}

void TestScreen::Create() {
  TestScreenBase::Create();
  const UI::ScreenSize screen = UI::GetScreenSize();

  auto bar = engine::Make<engine::ProgressBar>("progress_bar");
  bar->SetRect({20, kButtonHeight + 20, 120, 180});
  bar->SetFrontSprite("loc_farm_attic_spr");
  bar->SetRenderMode(engine::RenderMode::BottomToTop);
  bar->SetChargeMode(Value("auto"));
  // Has to be set before OnFadeIn calls FillTo(1), which starts the five-second run.
  bar->SetFillTime(kFillMs);
  progress_bar_ = Attach(bar);
  SetField("progress_bar", bar);

  AddTextWindow(screen.width, screen.height);

  auto mirrored = Picture("mirrored_img", "totem_award_tools_spr",
                          {screen.width - 310, kButtonHeight + 5, 300, 100});
  mirrored->SetZ(200);
  mirrored->SetFillMode(engine::FillMode::MirroredTiled);
  // Two tiles of 150 by 100 fill the 300 by 100 rect exactly.
  mirrored->SetTextureSize(150, 100);
  mirrored->SetFlip(true, false);
  mirrored_img_ = Attach(mirrored);
  SetField("mirrored_img", mirrored);

  AddStrip(screen.width, screen.height);
}

// On a 1000 by 600 screen the window is at x 400 and y 300, so its top edge lies on the screen's
// middle line.
void TestScreen::AddTextWindow(double screen_width, double screen_height) {
  // Just below the middle of the screen, clear of the pictures above it.
  auto view =
      ClippingView("text_view", {(screen_width - 200) / 2, (screen_height - 40) / 2 + 20, 200, 40});
  auto label = engine::Make<engine::Label>("text_lbl");
  label->SetText(kTestText);
  label->SetFont(kFont, kShadowFont, {1, 1});
  label->SetAlignment("LEFT|TOP");
  // Lets a drag on the text reach the scroll view around it.
  label->SetMouseTransparent(true);
  // The label takes the whole text; the window shows its top left corner and scrolls either way
  // to the rest.
  const engine::TextMetrics size = engine::MeasureText(kTestText, kFont);
  // The two extra units leave room for the shadow font, which is offset by {1, 1}.
  label->SetRect({view->rect().x, view->rect().y, size.width + 2, size.height + 2});
  view->SetScrollEnabled(true, true);
  view->SetMouseTransparent(false);
  // Matches the label's size; a smaller content size would stop the scroll before the end of the
  // text.
  view->SetContentSize(size.width + 2, size.height + 2);
  text_lbl_ = view->content()->Attach(label);
  text_view_ = Attach(view);
  SetField("text_view", view);
  SetField("text_lbl", label);
}

void TestScreen::AddStrip(double screen_width, double screen_height) {
  // The pieces are 100, 200 and 100 wide, which adds up to the window's 400, and the strip ends 10
  // above the bottom edge.
  const double x = (screen_width - 400) / 2;
  const double y = screen_height - 60;
  auto strip = ClippingView("images_strip", {x, y, 400, 50});
  engine::Widget* content = strip->content();
  content->Attach(
      Picture("strip_left_img", "common_dlg_ui_title_violet_left_spr", {x, y, 100, 50}));
  auto middle =
      Picture("strip_middle_img", "common_dlg_ui_title_violet_center_spr", {x + 100, y, 200, 50});
  middle->SetFillMode(engine::FillMode::Tiled);
  // Five tiles of 40 fill the 200 wide middle.
  middle->SetTextureSize(40, 50);
  content->Attach(middle);
  auto right =
      Picture("strip_right_img", "common_dlg_ui_title_violet_left_spr", {x + 300, y, 100, 50});
  // The right end reuses the left sprite, mirrored horizontally.
  right->SetFlip(true, false);
  content->Attach(right);
  strip_ = Attach(strip);
  SetField("images_strip", strip);
}

void TestScreen::OnFadeIn() {
  TestScreenBase::OnFadeIn();
  progress_bar_->FillTo(1);
}

}  // namespace qm
