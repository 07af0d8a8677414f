// The item-info template of the layered dialog backs: a paper back with four corner ornaments and
// a frame, a title plate and an item box, one set per layout key. Dialogs take a fresh copy of its
// parts as their layout's `background`.
#pragma once

#include "core/value.h"

namespace qm::DynamicComplexDialogTemplate {

// A fresh copy of the template's entry for the device's layout key: the `back` parts, then the
// `title` parts when `add_title` is true, then the `item_back` parts when `add_item_back` is true.
// The background list given is not read.
TableRef GetItemInfoDialog(const TableRef& background, const TableRef& settings);

// The template, by layout key ("1024x768", "480x320"), each with `back`, `title`, `item_back`.
TableRef ItemInfoDialog();

}  // namespace qm::DynamicComplexDialogTemplate
