// The item-info template of the layered dialog backs: a paper back with four corner ornaments and
// a frame, a blue title plate and an item box, one set per layout key. Dialogs take a fresh copy
// of its parts as their layout's `background`.
#pragma once

#include "core/value.h"

namespace qm::DynamicComplexDialogTemplate {

// Module state: the template table, made on first use and kept for the run.
struct State {
  TableRef item_info_dialog;
};

// The template, by layout key ("1024x768", "480x320"), each with the part lists `back`, `title`
// and `item_back`. The run's one table: read it, copy it, never hand it to a background.
TableRef ItemInfoDialog();

// A fresh copy of the template's entry for the device's layout key: the `back` parts, then the
// `title` parts when `add_title` is true, then the `item_back` parts when `add_item_back` is true
// (settings optional). The background list given is not read: owners store the result as their
// layout's `background`.
TableRef GetItemInfoDialog(const TableRef& background, const TableRef& settings);

// Appends parts of a fresh copy to the given list (required): the `back` parts when `add_back` is
// true, then the `title` parts when `add_title` is true, then the `item_back` parts when
// `add_item_back` is true. The list's own parts stay first, under the template's.
void AddItemInfoDialog(const TableRef& background, const TableRef& settings);

}  // namespace qm::DynamicComplexDialogTemplate
