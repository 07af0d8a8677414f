// The access hook for copies of a save that are only read or patched: a visited friend's save,
// the cloud copy and the local copy kept while a cloud copy is applied. Keys the table does not
// hold read and write under the stored form "__" + key, without notices; nothing is created on a
// read. Such copies come from outside, so the tree is checked before anything is hooked.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::UserDataAccess {

class AccessHook : public TableHook {
 public:
  Value Index(Table& table, const Value& key) override;
  void NewIndex(Table& table, const Value& key, Value value) override;
};

// Installs the access hook on the root, `ho_scenes`, `queue`, `energy`, `experience` and the six
// bonus sections of `bonuses`. A missing tree is an assertion. A tree that lacks one of those
// tables, or holds something else there, is refused: false with the reason in `error`, and nothing
// is hooked.
bool Install(const TableRef& tree, std::string* error = nullptr);

struct LoadedCopy {
  TableRef tree;  // null when refused
  std::string error;
  explicit operator bool() const { return tree != nullptr; }
};
// Reads a save copy (relative to the current folder) as data and installs the access hook. A file
// that does not read, or a tree of the wrong shape, is refused with the reason.
LoadedCopy LoadCopy(const std::string& file_name);
// The same from a save's text already in memory, named `name` in errors.
LoadedCopy ReadCopy(std::string_view text, const std::string& name);

}  // namespace qm::UserDataAccess
