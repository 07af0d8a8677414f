// `SupportScrapeInfoDlg` ("support_scrape_info_dlg"): the support mode's strip of developer
// exports, opened from the main support menu's export button over the menu, which stays open
// beneath it. Seven buttons each start one export and leave the strip open: the editor
// completions, the artifact, item, collection and quest pages (all quests and those of the version
// under test) and the friends-service configuration. The exports run one after another while the
// game goes on, and the strip's progress line says which one runs and how far it is (hidden while
// none runs).
//
// Layout: `support_scrape_info_dlg_desc` (tablet and phone): support_main_dlg (offset, offset_2),
// back_img, the seven buttons (on phones the last below the sixth), progress_lbl and close_btn.
#pragma once

#include <memory>
#include <string>

#include "engine/label.h"

#include "game/top/support/support_strip_dialog.h"

namespace qm {

class SupportScrapeInfoDlg : public SupportStripDialog {
 public:
  static constexpr const char* kDialogId = "support_scrape_info_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_scrape_info_dlg_desc";
  static constexpr int kOrder = 1000;

  // The strip, built closed.
  static std::shared_ptr<SupportScrapeInfoDlg> Make();

  void OnSaveConstantsBtnClick();
  void onArtifact2HtmlBtnClick();
  void onCi2HtmlBtnClick();
  void onCollection2HtmlBtnClick();
  void OnSaveQuestsBtnClick();
  void OnSaveQuestsVerBtnClick();
  void OnKHVLItemsBtnClick();

 protected:
  explicit SupportScrapeInfoDlg(std::string id);
  void CreateTools(const TableRef& desc) override;
  // The progress line follows the exports.
  void Tick(double ms) override;

 private:
  void ShowProgress();
  engine::Label* progress_lbl_ = nullptr;
};

}  // namespace qm
