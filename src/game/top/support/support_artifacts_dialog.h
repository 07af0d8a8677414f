// `SupportArtifactsDialog` ("support_artifacts_dlg"): the support artifact editor, the collection
// editor's board over the artifacts of the version under test. Its search finds an artifact by its
// id, its final item or one of its parts (so a collection's ordinary item finds nothing here), and
// an opening keeps the mark of the last search. Drawn above the other tools.
//
// Layout: `support_artifact_desc` (tablet and phone), with the entries of the collection editor's.
#pragma once

#include <memory>
#include <string>

#include "game/top/support/support_collection_dialog.h"

namespace qm {

class SupportArtifactsDialog : public SupportCollectionDialog {
 public:
  static constexpr const char* kDialogId = "support_artifacts_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_artifact_desc";
  static constexpr int kOrder = 1000;

  static std::shared_ptr<SupportArtifactsDialog> Make(const TesterView& view);

 protected:
  SupportArtifactsDialog(std::string id, std::string layout_unit, const TesterView& view);

  TableRef Records() const override;
  std::shared_ptr<SupportCollectionContainer> MakeCell(int index, const TableRef& record,
                                                       const TableRef& cell_desc, double x,
                                                       double y) override;
  std::string SearchedId(const std::string& text) const override;
  bool TakesQuestUsage() const override { return false; }
  bool KeepsMarkOnOpening() const override { return true; }
  void SetCellsBackgroundLoad(bool on) override;
};

}  // namespace qm
