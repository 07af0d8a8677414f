// The notebook records of the profile (`notebook`): whether the notebook (the diary) was unlocked
// for the player and which of its pages were read (`pages` → page id → {read}).
#pragma once

#include <string_view>

#include "core/value.h"

namespace qm::User {

// Creates `notebook` and its `pages` when missing.
void NotebookInit();
// The page's record, made empty when missing (with the notebook around it). The id is asserted.
void CreatePageData(std::string_view page_id);
TableRef GetNotebookPageData(std::string_view page_id);
// The page's `read` (Truthy; absent is false) and its setter; both make the page record.
bool IsNotebookPageRead(std::string_view page_id);
void SetNotebookPageRead(std::string_view page_id);

// `dialog_available` of `notebook`. Once true it stays true: storing false keeps a stored true.
void setNotebookAvailable(bool value);
// False while the balance's `notebook_available` switch is off or absent; otherwise true exactly
// when `dialog_available` is true.
bool isNotebookAvailable();

}  // namespace qm::User
