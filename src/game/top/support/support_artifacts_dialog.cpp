// The support artifact editor.
#include "game/top/support/support_artifacts_dialog.h"

#include <utility>

#include "game/data/items_data/artifacts_items_base.h"
#include "game/top/support/support_artifacts_container.h"

namespace qm {

// Turns the collection editor into an artifact editor by supplying the artifact records, cells and
// search ids. Records feeds the artifact database, MakeCell wraps a record in a cell that holds
// this dialog as its owner, and SearchedId translates typed text.
std::shared_ptr<SupportArtifactsDialog> SupportArtifactsDialog::Make(const TesterView& view) {
  return engine::MakeDialog<SupportArtifactsDialog>(std::string(kDialogId),
                                                    std::string(kLayoutUnit), view);
}

SupportArtifactsDialog::SupportArtifactsDialog(std::string id, std::string layout_unit,
                                               const TesterView& view)
    : SupportCollectionDialog(std::move(id), std::move(layout_unit), view) {
  SetOrder(kOrder);
}

TableRef SupportArtifactsDialog::Records() const {
  return ArtifactsItemsBase::ArtifactsDataBase();
}

std::shared_ptr<SupportCollectionContainer> SupportArtifactsDialog::MakeCell(
    int index, const TableRef& record, const TableRef& cell_desc, double x, double y) {
  return SupportArtifactsContainer::Make(index, record, this, cell_desc, x, y);
}

std::string SupportArtifactsDialog::SearchedId(const std::string& text) const {
  // Text that is no artifact comes back unchanged, as does an artifact for which no set id is
  // found.
  if (!ArtifactsItemsBase::IsArtifact(text)) return text;
  return ArtifactsItemsBase::GetCollectionIdByItemId(text).value_or(text);
}

void SupportArtifactsDialog::SetCellsBackgroundLoad(bool on) {
  // The static cast is unchecked and relies on MakeCell building each cell as a
  // SupportArtifactsContainer.
  for (SupportCollectionContainer* cell : Cells())
    static_cast<SupportArtifactsContainer*>(cell)->EnableSpritesBackgroundLoad(on);
}

}  // namespace qm
