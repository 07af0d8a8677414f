// The crawling column of the credits screen: a non-modal dialog holding a scroll view over the
// credit lines and pictures of the credits list, laid out row by row below the view. Once open it
// scrolls slowly to the end (the crawl) and starts again from the top when the last line has left
// the view; a drag moves the column and the crawl goes on from there; a tap on a line with a link
// opens it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/dialog.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/scroll_view.h"

namespace qm {

class CreditsDialog : public engine::Dialog {
 public:
  static constexpr const char* kDialogId = "credits_dlg";
  static constexpr const char* kScrollId = "scroll_cnt";

  // Opens the dialog; once it has opened, the crawl starts.
  void StartCredits();

  engine::ScrollView* scroll_view() const { return scroll_; }
  const std::vector<engine::Label*>& labels() const { return labels_; }
  const std::vector<engine::Image*>& images() const { return images_; }
  // The bottom edge of the last line or picture built (0 for an empty column).
  double credits_height() const { return credits_height_; }
  // The content height the crawl runs through: the column and one view height beyond it.
  double content_height() const { return content_height_; }
  // The content height divided by the page height, rounded down.
  int number_of_pages() const { return pages_; }
  // The page the scroll view was on when the last touch began; (0, 0) at first.
  engine::Point page_at_touch_start() const { return touch_page_; }
  // The link a label carries (its tag); empty when it has none.
  std::string GetLabelTag(const std::string& label_id) const;
  // Whether the scroll durations are the slow (crawl) ones.
  bool IsSlowScroll() const { return slow_; }

  // The row rectangle of the column for the layout (row r lies one screen height below the top of
  // the content plus r row heights).
  static engine::Rect RowRect(const TableRef& layout, int row);

 protected:
  // `layout`: the credits screen's layout for the device; `credits`: the credits list (none or an
  // empty list builds an empty column).
  CreditsDialog(TableRef layout, TableRef credits);

  void Create() override;
  void OnOpened() override;

 private:
  void BuildColumn();
  void AddPicture(const TableRef& image, int& row);
  void AddLine(const TableRef& entry, int row, bool title);
  void SetSlowScroll();
  void SetFastScroll();
  void CrawlToEnd();
  void BackToTop();
  void OnTouchBegan(const engine::Event& e);
  void OnTouchEnded(const engine::Event& e);
  void OnScrollCompleted();
  void OnPageChanged();

  TableRef layout_;
  TableRef credits_;
  engine::ScrollView* scroll_ = nullptr;
  std::vector<engine::Label*> labels_;
  std::vector<engine::Image*> images_;
  std::map<std::string, std::string, std::less<>> tags_;
  double credits_height_ = 0;
  double content_height_ = 0;
  int pages_ = 0;
  engine::Point touch_page_;
  bool slow_ = false;
  bool jumping_back_ = false;
};

}  // namespace qm
