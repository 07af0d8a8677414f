// `SupportArtifactsContainer`: one cell of the support artifact editor, whose id is the
// artifact's id: its number and name and its five parts (collection final items) with the
// quantity the player holds, drawn from each part's own collection record. "Add collection" gives
// one of each part through the town map's award drop; "Compile" gives the compile tools first and
// the parts second. The parts' pictures load in the background while the editor is open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/top/support/support_collection_container.h"

namespace qm {

class SupportArtifactsContainer : public SupportCollectionContainer {
 public:
  static std::shared_ptr<SupportArtifactsContainer> Make(int index, const TableRef& record,
                                                         SupportCollectionDialog* owner,
                                                         const TableRef& cell_desc, double x,
                                                         double y);

  // Background loading of the catalogue sprite of each part that has one.
  void EnableSpritesBackgroundLoad(bool on);

  void onCollectionCompileBtnClick() override;
  void onArtifactCompileAddTools() { onCollectionCompileAddTools(); }
  bool onArtifactCompileAddItems() { return onCollectionCompileAddItems(); }

 protected:
  SupportArtifactsContainer(std::string id, int index, const TableRef& record,
                            SupportCollectionDialog* owner);
  std::string PictureOf(const TableRef& item) const override;
  bool ListsPictures() const override { return false; }
};

}  // namespace qm
