// The cover laid over a collection row while its collection is locked: below its unlock level,
// or waiting for its content packs (downloading, failed or paused). It names the collection, says
// why it is locked (the level, or the download's state and progress), opens the download dialogs
// from its button, and polls the lock once a second until it lifts; then it tells the list, which
// shows the row, and closes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"

namespace qm {

class CollectionLockContainer : public engine::Widget {
 public:
  static constexpr const char* kId = "collection_lock_cnt";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/collection_lock_desc";
  static constexpr double kProgressMax = 100;
  static constexpr double kPollMs = 1000;

  static std::shared_ptr<CollectionLockContainer> Make(std::string access_key);

  // None closes the cover.
  void SetViewData(const TableRef& record);
  const TableRef& GetViewData() const { return record_; }
  void Update();
  void SubscribeToUpdate(std::function<void(int index)> callback) {
    on_unlock_ = std::move(callback);
  }
  void SetIndex(int index) { index_ = index; }
  int GetIndex() const { return index_; }
  void onInfoClick();

  // Raised with (collection id, index) whenever the cover shows its new-collection mark.
  Delegate<std::string, int> onNewMarkShowDelegate;

  std::optional<ObjectLockState> lock_state() const { return state_; }
  double progress() const { return progress_; }
  const std::vector<std::string>& packs() const { return packs_; }
  engine::Label* title_lbl() const { return title_lbl_; }
  engine::Button* info_btn() const { return info_btn_; }
  engine::Image* lock_img() const { return lock_img_; }
  engine::Image* new_collection_mark() const { return new_mark_; }
  engine::ProgressBar* loading_pb() const { return loading_pb_; }
  engine::Label* loading_pb_lbl() const { return loading_pb_lbl_; }

 protected:
  explicit CollectionLockContainer(std::string access_key);

 private:
  void Build();
  void Poll();
  void ShowState(ObjectLockState state);
  void Place(engine::Widget* widget, const char* entry, ObjectLockState state);
  void RefreshBar();
  std::string StatusMessage() const;

  std::string access_key_;
  TableRef desc_;
  TableRef record_;
  int index_ = 1;
  std::optional<ObjectLockState> state_;
  std::vector<std::string> packs_;
  double progress_ = 0;
  std::function<void(int)> on_unlock_;
  engine::Timer* timer_ = nullptr;
  engine::Image* back_img_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
  engine::Button* info_btn_ = nullptr;
  engine::Image* download_icon_ = nullptr;
  engine::Image* lock_img_ = nullptr;
  engine::Image* new_mark_ = nullptr;
  engine::Image* throbber_ = nullptr;
  engine::Image* pb_back_ = nullptr;
  engine::ProgressBar* loading_pb_ = nullptr;
  engine::Image* pb_frame_ = nullptr;
  engine::Label* loading_pb_lbl_ = nullptr;
};

}  // namespace qm
