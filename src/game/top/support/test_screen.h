// `TestScreen`: the widget sandbox, reached only by a fade to its id. A self-charging progress
// bar filling upwards from the fade-in, a small window onto a long text that scrolls to the rest
// of it, a mirrored tiled image and a strip of three images that hides what falls outside it;
// "Selector" fades to the town map.
#pragma once

#include <string>

#include "engine/image.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/scroll_view.h"
#include "game/common/constants/game_constants.h"
#include "game/top/support/test_screen_base.h"

namespace qm {

class TestScreen : public TestScreenBase {
 public:
  static constexpr std::string_view kScreenId = SupportLocationsId::TestScreen;
  static constexpr const char* kModule = "support/test_screen";
  // The bar's fill time from empty to full.
  static constexpr double kFillMs = 5000;
  // The label's test text: three lines, each far wider than the label.
  static constexpr const char* kTestText =
      "The first line of the sandbox text runs on well past the edge of its label\n"
      "The second line is just as long, so the label shows only a piece of it\n"
      "The third line ends the text that the small window cannot hold whole";

  static void Define();

  engine::ProgressBar* progress_bar() const { return progress_bar_; }
  engine::ScrollView* text_view() const { return text_view_; }
  engine::Label* text_lbl() const { return text_lbl_; }
  engine::Image* mirrored_img() const { return mirrored_img_; }
  engine::ScrollView* strip() const { return strip_; }

 protected:
  explicit TestScreen(std::string id);
  void Create() override;
  void OnFadeIn() override;

 private:
  void AddTextWindow(double screen_width, double screen_height);
  void AddStrip(double screen_width, double screen_height);

  engine::ProgressBar* progress_bar_ = nullptr;
  engine::ScrollView* text_view_ = nullptr;
  engine::Label* text_lbl_ = nullptr;
  engine::Image* mirrored_img_ = nullptr;
  engine::ScrollView* strip_ = nullptr;
};

}  // namespace qm
