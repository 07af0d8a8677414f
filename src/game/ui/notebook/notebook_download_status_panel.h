// `NotebookDownloadStatusPanel`: the download state of the content pack that holds a notebook
// page's picture, shown in the picture's place until the pack is complete. It is the download
// manager's progress widget with the notebook's own layout, a status line in the page's text
// colour and the download manager's status message cut to its length limit.
#pragma once

#include <memory>
#include <string>

#include "game/ui/downloads/download_dialogs.h"

namespace qm {

class NotebookDownloadStatusPanel : public DownloadContentObject {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/notebook_download_status_panel_desc";

  // Built hidden at the corner (x, y).
  static std::shared_ptr<NotebookDownloadStatusPanel> Make(std::string id, double x, double y);

  // The panel's centre at (x, y); its parts move with it.
  void MoveByCenter(double x, double y);
  void SetWhiteFont();
  void SetBlackFont();

 protected:
  explicit NotebookDownloadStatusPanel(std::string id);

 private:
  TableRef layout_;
};

}  // namespace qm
