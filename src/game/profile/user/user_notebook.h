// The notebook records of the profile (`notebook`): whether the notebook (the diary) was unlocked
// for the player and which of its pages were read (`pages` → page id → {read}).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::User {

// What changed among the read marks, for the notebook's index of valid pages: a count of the marks
// set, and the page of the latest.
struct NotebookReadMarks {
  std::uint64_t revision = 0;
  std::string last_page;
};

// Creates `notebook` and its `pages` when missing.
void NotebookInit();
// The page's record, made empty when missing (with the notebook around it). The id is asserted.
void CreatePageData(std::string_view page_id);
TableRef GetNotebookPageData(std::string_view page_id);
// The page's `read` (Truthy; absent is false) and its setter; both make the page record.
bool IsNotebookPageRead(std::string_view page_id);
void SetNotebookPageRead(std::string_view page_id);
// The marks set in this run (a page already read sets none).
const NotebookReadMarks& GetNotebookReadMarks();

// `dialog_available` of `notebook`. Once true it stays true: storing false keeps a stored true.
void setNotebookAvailable(bool value);
// The support mode's switch: stores the value as given, false included.
void SwitchNotebookAvailable(bool value);
// False while the balance's `notebook_available` switch is off or absent; otherwise true exactly
// when `dialog_available` is true.
bool isNotebookAvailable();

}  // namespace qm::User
