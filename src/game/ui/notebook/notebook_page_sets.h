// The page sets of the notebook's two tabs, turned by the dialog's arrows: `NotebookDoublePage`,
// the story tab's spread of a left and a right page turned two at a time, and
// `NotebookSpreadPage`, the character tab's one page per spread with the spread's second number.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/ui/notebook/notebook_page.h"

namespace qm {

class NotebookPageSet : public engine::Widget {
 public:
  using engine::Widget::Widget;
  virtual void Update() = 0;
  virtual void Next() = 0;
  virtual void Previous() = 0;
  virtual bool CanGetNext() const = 0;
  virtual bool CanGetPrevious() const = 0;
  virtual int GetIndex() const = 0;
  virtual void SetIndex(int position) = 0;
  // Whether unread valid pages lie ahead of what the set shows.
  virtual bool HasUnreadPages() const = 0;
  virtual void SetOnPageReadCallback(NotebookPage::ReadCallback callback) = 0;
  virtual void SetAddToBackgroundLoadCallback(NotebookPage::BackgroundLoadCallback callback) = 0;
};

class NotebookDoublePage : public NotebookPageSet {
 public:
  // `layout`: the page layout of this device; (x, y): the spread's origin.
  static std::shared_ptr<NotebookDoublePage> Make(const TableRef& layout, double x, double y);

  void Update() override;
  void Next() override;
  void Previous() override;
  bool CanGetNext() const override;
  bool CanGetPrevious() const override;
  int GetIndex() const override { return left_->GetIndex(); }
  // The left page at `position`, the right page at the next one.
  void SetIndex(int position) override;
  bool HasUnreadPages() const override;
  // Only the left page reports its reading: one report a refresh.
  void SetOnPageReadCallback(NotebookPage::ReadCallback callback) override;
  void SetAddToBackgroundLoadCallback(NotebookPage::BackgroundLoadCallback callback) override;

  NotebookPage* left() const { return left_; }
  NotebookPage* right() const { return right_; }

 protected:
  explicit NotebookDoublePage(std::string id);

 private:
  NotebookPage* left_ = nullptr;
  NotebookPage* right_ = nullptr;
  NotebookPage::ReadCallback on_read_;
  // While the spread refreshes both pages, its one read report waits for the right page's mark.
  bool refreshing_ = false;
};

class NotebookSpreadPage : public NotebookPageSet {
 public:
  static std::shared_ptr<NotebookSpreadPage> Make(const TableRef& layout, double x, double y);

  void Update() override;
  void Next() override;
  void Previous() override;
  bool CanGetNext() const override { return page_->CanGetNext(); }
  bool CanGetPrevious() const override { return page_->CanGetPrevious(); }
  int GetIndex() const override { return page_->GetIndex(); }
  void SetIndex(int position) override { page_->SetIndex(position); }
  bool HasUnreadPages() const override;
  void SetOnPageReadCallback(NotebookPage::ReadCallback callback) override;
  void SetAddToBackgroundLoadCallback(NotebookPage::BackgroundLoadCallback callback) override;

  NotebookPage* page() const { return page_; }
  engine::Label* second_number() const { return second_number_; }

 protected:
  explicit NotebookSpreadPage(std::string id);

 private:
  void RenewSecondNumber();

  NotebookPage* page_ = nullptr;
  engine::Label* second_number_ = nullptr;
};

}  // namespace qm
