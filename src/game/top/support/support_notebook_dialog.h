// `SupportNotebookDialog` ("support_notebook_dlg"): the tester's notebook strip, opened from the
// main support menu, which stays open beneath it. The switch turns the player's notebook on and off
// in the save (and, on the town map, the diary button with it); the version selector steps through
// the content versions of the notebook's pages ("All content", then "Ver: " and each version) and
// only shows the choice; "Unlock content" does nothing.
//
// Layout: `support_notebook_dialog_desc` (tablet and phone): support_main_dlg (offset, offset_2),
// back_img, notebook_on_btn, notebook_unlock_all_btn, select_version_btn and close_btn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/rules/notebook/notebook.h"
#include "game/top/support/support_strip_dialog.h"

namespace qm {

class SupportOwner;

class SupportNotebookDialog : public SupportStripDialog {
 public:
  static constexpr const char* kDialogId = "support_notebook_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_notebook_dialog_desc";
  static constexpr int kOrder = 1000;

  // The strip of the overlay (required), built closed.
  static std::shared_ptr<SupportNotebookDialog> Make(SupportOwner& owner);

  // The distinct versions of the pages, in the order met ("1.0" stands for a page without one).
  static std::vector<std::string> VersionsOf(const std::vector<Notebook::Page>& pages);
  // Those of every page of every tab of the notebook's data.
  static std::vector<std::string> GetAllVersions();
  // The selector's next index over `count` versions: one on, 0 ("All content") past the last.
  static int NextVersionIndex(int index, std::size_t count);
  // The selector's text at an index: "All content" for 0, else "Ver: " and that version.
  static std::string VersionText(int index, const std::vector<std::string>& versions);
  // The switch's text for the notebook as it stands.
  static std::string SwitchText();

  void onNoteBtnClick();
  void OnUnlockNotebookBtnClick();
  void OnSelectVersionBtnClick();
  void UpdateSelectVersionText();

  const std::vector<std::string>& versions() const { return versions_; }
  int version_index() const { return version_index_; }

 protected:
  SupportNotebookDialog(std::string id, SupportOwner* owner);
  void CreateTools(const TableRef& desc) override;
  void OnOpening() override;

 private:
  void UpdateSwitchText();

  SupportOwner* owner_ = nullptr;
  std::vector<std::string> versions_;
  int version_index_ = 0;
};

}  // namespace qm
