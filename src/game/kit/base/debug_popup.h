// The debug pop-up of a screen: timed text lines drawn on top of everything (z-order 32000) over a
// dark background, for the support mode's super user. A line shown for n seconds goes at the
// (n + 1)-th tick of the pop-up's one-second timer, and every new line restarts the wait.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/filled_rect.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class DebugPopup : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kFont = "console_white_30_fnt";
  static constexpr int kOrder = 32000;
  static constexpr engine::Color kBackgroundColor = 0xDF000000u;
  static constexpr double kTickMs = 1000;

  struct Message {
    double count = 0;  // ticks left
    int index = 0;
    engine::Label* label = nullptr;
  };

  // Adds a line shown for `seconds` (1 by default).
  void Show(const std::string& message, double seconds = 1);

  const std::vector<Message>& Messages() const { return messages_; }
  engine::FilledRect* Background() const { return background_; }
  // The layout's first-row position and row size.
  engine::Point RowPosition() const { return pos_; }
  double RowHeight() const { return row_height_; }
  double RowWidth() const { return row_width_; }

  // The data unit of the pop-up's layout (its "settings" under each layout key).
  static constexpr const char* kLayoutUnit = "assets/data/scripts/base/debug_popup_desc";

 protected:
  explicit DebugPopup(std::string id = "debug_popup");
  // Second construction step: builds the background and the timer from the layout.
  void Build();
  friend std::shared_ptr<DebugPopup> MakeDebugPopup(std::string id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void OnTick();
  void LayOut();

  engine::Point pos_{10, 10};
  double row_height_ = 30;
  double row_width_ = 1024;
  int next_index_ = 1;
  std::vector<Message> messages_;
  engine::FilledRect* background_ = nullptr;
  engine::Timer* timer_ = nullptr;
};

// Makes a pop-up and builds it.
std::shared_ptr<DebugPopup> MakeDebugPopup(std::string id = "debug_popup");

}  // namespace qm
