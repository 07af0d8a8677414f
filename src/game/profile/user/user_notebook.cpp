// Notebook records: availability and read pages.
#include "game/profile/user/user_notebook.h"

#include "core/error.h"
#include "core/run.h"
#include "game/data/balance/balance_switches.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

TableRef Notebook() {
  return UserRecords::Ensure(UserSaves::Data(), "notebook", "");
}

TableRef Pages() {
  return UserRecords::Ensure(Notebook(), "pages", "notebook");
}

}  // namespace

void NotebookInit() {
  Pages();
}

void CreatePageData(std::string_view page_id) {
  GetNotebookPageData(page_id);
}

TableRef GetNotebookPageData(std::string_view page_id) {
  Assert(!page_id.empty(), "assertion failed!");
  return UserRecords::Ensure(Pages(), Value(page_id), "notebook.pages");
}

bool IsNotebookPageRead(std::string_view page_id) {
  return UserRecords::Flag(*GetNotebookPageData(page_id), "read");
}

void SetNotebookPageRead(std::string_view page_id) {
  const TableRef page = GetNotebookPageData(page_id);
  if (IsTrue(page->Get("read"))) return;
  page->Set("read", true);
  NotebookReadMarks& marks = Run().Get<NotebookReadMarks>();
  ++marks.revision;
  marks.last_page = std::string(page_id);
}

const NotebookReadMarks& GetNotebookReadMarks() {
  return Run().Get<NotebookReadMarks>();
}

void setNotebookAvailable(bool value) {
  TableRef notebook = Notebook();
  // An unlocked notebook stays unlocked: the map's panel stores its answer back on every build,
  // and a balance switched off for a while must not take the player's unlock away.
  if (!value && IsTrue(notebook->Get("dialog_available"))) return;
  notebook->Set("dialog_available", value);
}

void SwitchNotebookAvailable(bool value) {
  Notebook()->Set("dialog_available", value);
}

bool isNotebookAvailable() {
  if (!Balance::isNotebookAvailable()) return false;
  return IsTrue(Notebook()->Get("dialog_available"));
}

}  // namespace qm::User
