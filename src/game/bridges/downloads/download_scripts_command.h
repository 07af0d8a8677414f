// The first step of the initial loading: the logic pack named by the balance. The pack is data
// only: it is downloaded and checked by the download manager like every pack, never held for a
// confirmation the loading cannot give, and never run. The step waits for it at most kWaitSeconds
// of frame time. A balance that changes later in the run asks for its pack again (to be found by
// the next start). The status text of any download for the progress widgets lives here too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/loading_step.h"

namespace qm {

class DownloadScriptsCommand : public engine::LoadingStep {
 public:
  // Module state: whether the run listens to balance changes.
  struct State {
    bool listening = false;
  };

  static constexpr const char* kDownloadId = "scripts";
  static constexpr double kWaitSeconds = 30;
  // The longest status text a limited caller shows (then "...").
  static constexpr std::size_t kStatusLimit = 128;

  // Refreshes the balance, listens to its later changes (once a run) and reads the link.
  DownloadScriptsCommand();
  bool Execute() override;
  std::string Name() const override { return "DownloadScriptsCommand"; }

  const std::optional<std::string>& link() const { return link_; }

  // The download's most telling status message (failed, then running, paused, completed), or the
  // empty text; with the limit, cut at a character boundary within kStatusLimit bytes and "...".
  static std::string GetDownloadStatusMessages(std::string_view pack_id, bool use_limit);

 private:
  enum class Phase { Query, Wait };
  Phase phase_ = Phase::Query;
  std::optional<std::string> link_;
  double elapsed_ = 0;
};

}  // namespace qm
