// The download dialogs' links and their logging defaults.
#include "game/downloads/download_dialog_links.h"

#include "core/run.h"
#include "engine/html_log.h"

namespace qm::DownloadDialogLinks {

Links& Get() {
  State& state = Run().Get<State>();
  if (state.ready) return state.links;
  state.ready = true;
  Links& l = state.links;
  if (!l.OpenNeedContentDownloadDialog)
    l.OpenNeedContentDownloadDialog = [](engine::Screen*, const std::string& pack_id, bool) {
      engine::LogWarning("[downloads] no download confirmation dialog to open for " + pack_id);
    };
  if (!l.OpenContentDialog)
    l.OpenContentDialog = [](engine::Screen*, const std::string& pack_id) {
      engine::LogWarning("[downloads] no download progress dialog to open for " + pack_id);
    };
  return l;
}

}  // namespace qm::DownloadDialogLinks
