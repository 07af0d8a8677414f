// The support mode's strip of developer exports.
#include "game/top/support/support_scrape_info_dlg.h"

#include <utility>

#include "game/kit/utils/widget_builder.h"
#include "game/top/support/ci_2_html.h"
#include "game/top/support/collection_2_html.h"
#include "game/top/support/export_queue.h"
#include "game/top/support/khvl_config_export.h"
#include "game/top/support/quests_2_html.h"
#include "game/top/support/support_game_constants_to_json.h"

namespace qm {

std::shared_ptr<SupportScrapeInfoDlg> SupportScrapeInfoDlg::Make() {
  return engine::MakeDialog<SupportScrapeInfoDlg>(std::string(kDialogId));
}

// The base gets the layout unit, the name of the layout's main entry and the order; this class
// adds only its tools through CreateTools.
SupportScrapeInfoDlg::SupportScrapeInfoDlg(std::string id)
    : SupportStripDialog(std::move(id), kLayoutUnit, "support_main_dlg", kOrder) {}

void SupportScrapeInfoDlg::CreateTools(const TableRef& desc) {
  using D = SupportScrapeInfoDlg;
  AddToolButton(desc, "save_constants_btn", "Save Constants", &D::OnSaveConstantsBtnClick);
  AddToolButton(desc, "save_artifact_btn", "Artifact to HTML", &D::onArtifact2HtmlBtnClick);
  AddToolButton(desc, "save_ci_btn", "Other Items to HTML", &D::onCi2HtmlBtnClick);
  AddToolButton(desc, "save_collection_btn", "Collection to HTML", &D::onCollection2HtmlBtnClick);
  AddToolButton(desc, "save_quests_btn", "Quests to HTML", &D::OnSaveQuestsBtnClick);
  AddToolButton(desc, "save_quests_ver_btn", "Quests to HTML ver.", &D::OnSaveQuestsVerBtnClick);
  AddToolButton(desc, "khv_items_btn", "KHVL Items", &D::OnKHVLItemsBtnClick);
  // The label must exist before the two calls that end this method, because ShowProgress uses
  // progress_lbl_ without a null check and each tick calls it again.
  progress_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "progress_lbl", Entry(desc, "progress_lbl")));
  // The label lets the mouse through, so it takes no taps from what lies beneath it.
  progress_lbl_->SetMouseTransparent(true);
  // Called once by hand so that the strip is right from the start, even when it is built while an
  // export is already running.
  ShowProgress();
  RegisterTicking();
}

// The elapsed time is not needed: the line is read afresh from the queue at every tick.
void SupportScrapeInfoDlg::Tick(double /*ms*/) {
  ShowProgress();
}

void SupportScrapeInfoDlg::ShowProgress() {
  const std::string line = ExportQueue::ProgressLine();
  // An unchanged line leaves the label alone, so most ticks cost one comparison. Visibility is
  // checked as well: a label that is empty but still visible matches in text, yet goes on to be
  // hidden.
  if (line == progress_lbl_->text() && progress_lbl_->IsVisible() == !line.empty()) return;
  progress_lbl_->SetText(line);
  progress_lbl_->SetVisible(!line.empty());
}

// Like the handlers after it, this hands over to an exporter and keeps no state of the export in
// the strip.
void SupportScrapeInfoDlg::OnSaveConstantsBtnClick() {
  SupportGameConstantsToJson::CreateJson();
}

void SupportScrapeInfoDlg::onArtifact2HtmlBtnClick() {
  Artifact2Html::Init();
}

void SupportScrapeInfoDlg::onCi2HtmlBtnClick() {
  Ci2Html::GenerateAllCiHtml();
}

void SupportScrapeInfoDlg::onCollection2HtmlBtnClick() {
  Collection2Html::Init();
}

void SupportScrapeInfoDlg::OnSaveQuestsBtnClick() {
  Quests2Html::CreateFullHtml();
}

void SupportScrapeInfoDlg::OnSaveQuestsVerBtnClick() {
  Quests2Html::CreateHtmlByVersion();
}

void SupportScrapeInfoDlg::OnKHVLItemsBtnClick() {
  KhvlConfigExport::Run();
}

}  // namespace qm
