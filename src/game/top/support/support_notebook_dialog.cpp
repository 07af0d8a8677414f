// The tester's notebook strip.
#include "game/top/support/support_notebook_dialog.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "game/profile/user/user_notebook.h"
#include "game/top/support/support_owner.h"

namespace qm {

// Builds a strip of three buttons for the player's notebook. CreateTools collects the page
// versions once and keeps them, and version_index_ then counts into that list from 1, with 0 for
// no single version. The selector changes this index and its own text, nothing in the save; the
// switch writes the save first and then updates the map and its text from what the save says.
std::shared_ptr<SupportNotebookDialog> SupportNotebookDialog::Make(SupportOwner& owner) {
  return engine::MakeDialog<SupportNotebookDialog>(std::string(kDialogId), &owner);
}

SupportNotebookDialog::SupportNotebookDialog(std::string id, SupportOwner* owner)
    : SupportStripDialog(std::move(id), kLayoutUnit, "support_main_dlg", kOrder), owner_(owner) {
  Assert(owner != nullptr);
}

std::vector<std::string> SupportNotebookDialog::VersionsOf(
    const std::vector<Notebook::Page>& pages) {
  std::vector<std::string> versions;
  for (const Notebook::Page& page : pages) {
    // Filled in before the search, so a blank version and a written 1.0 count as one: 1.2, blank,
    // 1.0 gives 1.2 and 1.0.
    const std::string version = page.update_ver.empty() ? "1.0" : page.update_ver;
    if (std::find(versions.begin(), versions.end(), version) == versions.end())
      versions.push_back(version);
  }
  return versions;
}

std::vector<std::string> SupportNotebookDialog::GetAllVersions() {
  std::vector<Notebook::Page> pages;
  for (std::string_view type : Notebook::PageTypes)
    Notebook::IteratePages(
        type, [&](const std::string& id) { pages.push_back(Notebook::GetPage(type, id)); });
  return VersionsOf(pages);
}

int SupportNotebookDialog::NextVersionIndex(int index, std::size_t count) {
  const int next = index + 1;
  // There are count + 1 positions. With two versions the index goes 0, 1, 2 and back to 0; with
  // none it stays at 0.
  return next > static_cast<int>(count) ? 0 : next;
}

std::string SupportNotebookDialog::VersionText(int index,
                                               const std::vector<std::string>& versions) {
  // An index outside the list gives the general text, so the subtraction below stays in range:
  // index 1 is versions[0].
  if (index <= 0 || index > static_cast<int>(versions.size())) return "All content";
  return "Ver: " + versions[static_cast<std::size_t>(index) - 1];
}

std::string SupportNotebookDialog::SwitchText() {
  return User::isNotebookAvailable() ? "Notebook On" : "Notebook Off";
}

void SupportNotebookDialog::CreateTools(const TableRef& desc) {
  versions_ = GetAllVersions();
  version_index_ = 0;
  AddToolButton(desc, "notebook_on_btn", SwitchText(), &SupportNotebookDialog::onNoteBtnClick);
  AddToolButton(desc, "notebook_unlock_all_btn", "Unlock content",
                &SupportNotebookDialog::OnUnlockNotebookBtnClick);
  AddToolButton(desc, "select_version_btn", VersionText(0, versions_),
                &SupportNotebookDialog::OnSelectVersionBtnClick);
}

void SupportNotebookDialog::OnOpening() {
  SupportStripDialog::OnOpening();
  // The text was set when the strip was built; it is read anew at each opening because the save
  // may have changed since.
  UpdateSwitchText();
}

void SupportNotebookDialog::UpdateSwitchText() {
  if (engine::Button* button = Button("notebook_on_btn")) button->SetText(SwitchText());
}

void SupportNotebookDialog::onNoteBtnClick() {
  User::SwitchNotebookAvailable(!User::isNotebookAvailable());
  // The town map's diary button follows at once, as after the notebook's quest.
  const TesterView& view = owner_->view();
  // hud_tester is used only for the town map; on other screens just the save and the switch's text
  // change.
  if (view.kind == TesterView::Kind::TownMap)
    view.map.hud_tester->EnableNotebook(User::isNotebookAvailable());
  UpdateSwitchText();
}

void SupportNotebookDialog::OnUnlockNotebookBtnClick() {}

void SupportNotebookDialog::OnSelectVersionBtnClick() {
  version_index_ = NextVersionIndex(version_index_, versions_.size());
  UpdateSelectVersionText();
}

void SupportNotebookDialog::UpdateSelectVersionText() {
  if (engine::Button* button = Button("select_version_btn"))
    button->SetText(VersionText(version_index_, versions_));
}

}  // namespace qm
