// The lock over a location card while the location's content pack is missing and downloading:
// the progress in percent with a bar and a status text in a loading, error or pause look. It
// polls the download manager every 500 ms; once the pack is complete it fades out and tells the
// house dialog, which refreshes the card and its other locks. The pack id is the location id.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class DownloadLockObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/selectors/selector_location_download_lock_desc";
  static constexpr double kPollMs = 500;
  enum class State { Running = 0, Failed = 1, Paused = 2, Completed = 3 };
  using StateChangeCallback = std::function<void(const std::string& location_id)>;

  static std::shared_ptr<DownloadLockObject> Make(std::size_t index,
                                                  const engine::Rect& container_rect,
                                                  std::string access_key);
  // The lock's location; polls at once in state DOWNLOAD, else stops and hides without a callback.
  void Update(std::string_view location_id);
  void SetOnStateChangeCallback(StateChangeCallback callback) { callback_ = std::move(callback); }
  void onInfoBtnClick();

  // The state a poll moves to from the current one, given what the manager reports of the pack.
  static State NextState(std::optional<State> current, bool complete, bool failed, bool paused);
  // A status message of at most 128 bytes, longer ones cut and followed by "...".
  static std::string LimitMessage(const std::string& message);
  std::optional<State> state() const { return state_; }
  double value() const { return value_; }

 protected:
  DownloadLockObject(std::size_t index, const engine::Rect& container_rect, std::string access_key);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool ReadsLayoutOnly() const override { return true; }
  void Poll();
  void ShowLook(State state);
  void Unlock();
  void RefreshProgress();

  std::size_t index_;
  engine::Rect container_rect_;
  std::string access_key_;
  TableRef desc_;
  std::optional<std::string> location_id_;
  std::optional<State> state_;
  double value_ = 0;
  StateChangeCallback callback_;
  engine::ProgressBar* bar_ = nullptr;
  engine::Label* percent_lbl_ = nullptr;
  engine::Label* info_lbl_ = nullptr;
};

}  // namespace qm
