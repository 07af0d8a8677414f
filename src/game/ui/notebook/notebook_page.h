// `NotebookPage`: one page of the notebook: its picture (with the photo mount and clip of a
// character page), its text, its number and, while the picture's content pack is missing, the
// download panel in the picture's place. Showing a page marks it read.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/value.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class NotebookDownloadStatusPanel;
class NotebookTextContainer;

class NotebookPage : public engine::Widget {
 public:
  using ReadCallback = std::function<void()>;
  using BackgroundLoadCallback = std::function<void(const std::string& sprite)>;

  // `layout`: the page layout's entries of the page type; (x, y): the page's origin.
  static std::shared_ptr<NotebookPage> Make(std::string page_type, const TableRef& layout, double x,
                                            double y);

  // Shows the page at its position: marks it read, its text, number and picture.
  void Update();
  void Next();
  void Previous();
  bool CanGetNext() const;
  bool CanGetPrevious() const;
  int GetIndex() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  void SetPageTurnValue(int value) { turn_value_ = value; }
  // The number printed on the page: its position on a story page, 2i - 1 on a character page.
  int GetPageNumber() const;
  int GetNumberOfPages() const;
  // Whether valid pages without a read mark lie after this one.
  bool HasUnreadPages() const;
  void SetOnPageReadCallback(ReadCallback callback) { on_read_ = std::move(callback); }
  void SetAddToBackgroundLoadCallback(BackgroundLoadCallback callback) {
    on_background_load_ = std::move(callback);
  }
  void OnDownloadCompleted();

  const std::string& page_type() const { return page_type_; }
  const std::string& page_id() const { return page_id_; }
  engine::Image* image() const { return image_; }
  engine::Label* page_number() const { return page_number_; }
  NotebookTextContainer* text() const { return text_; }
  NotebookDownloadStatusPanel* download_panel() const { return panel_; }

 protected:
  NotebookPage(std::string page_type, TableRef layout);

 private:
  void Build();
  void ShowPicture();

  std::string page_type_;
  TableRef layout_;
  std::string page_id_;
  int index_ = 1;
  int turn_value_ = 1;
  ReadCallback on_read_;
  BackgroundLoadCallback on_background_load_;
  engine::Image* image_ = nullptr;
  engine::Label* page_number_ = nullptr;
  NotebookTextContainer* text_ = nullptr;
  NotebookDownloadStatusPanel* panel_ = nullptr;
};

}  // namespace qm
