// What other modules ask of the download dialogs: the confirmation dialog for suspended downloads
// of a content pack and the progress dialog of one pack. Each member is filled by the download
// dialogs' module once it is built; until then the defaults log the request and open nothing.
#pragma once

#include <functional>
#include <string>

namespace qm::engine {
class Screen;
}

namespace qm::DownloadDialogLinks {

struct Links {
  // DownloadNeedContentDownloadDialog::OpenInstance(screen, pack id, show progress).
  std::function<void(engine::Screen* screen, const std::string& pack_id, bool show_progress)>
      OpenNeedContentDownloadDialog;
  // DownloadContentDialog::OpenInstance(screen, pack id).
  std::function<void(engine::Screen* screen, const std::string& pack_id)> OpenContentDialog;
};

struct State {
  Links links;
  bool ready = false;
};

// The links of the current run, their defaults filled in on first use.
Links& Get();

}  // namespace qm::DownloadDialogLinks
