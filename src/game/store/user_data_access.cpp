// The no-notice access hook of friends' saves and cloud copies.
#include "game/store/user_data_access.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/save_text.h"
#include "engine/files.h"
#include "engine/text_files.h"
#include "game/store/save_hooks.h"
#include "game/store/save_layout.h"

namespace qm::UserDataAccess {

// Lets a copy of a save be read and patched by plain key names. Reads from a file or from memory
// meet in `Checked`, which runs `Install`: that checks the shape of the whole tree, then sets one
// shared, stateless hook on its tables. A key with no stored form reads as nil.
Value AccessHook::Index(Table& table, const Value& key) {
  std::optional<std::string> stored = SaveHooks::StoredKey(key);
  if (!stored) return Value();
  return table.RawGet(*stored);
}

void AccessHook::NewIndex(Table& table, const Value& key, Value value) {
  std::optional<std::string> stored = SaveHooks::StoredKey(key);
  // A key with no stored form is written as it is. The raw write does not pass through the hook
  // again.
  table.RawSet(stored ? Value(*stored) : key, std::move(value));
}

namespace {

// The tables that take the hook, or the reason the tree cannot take it.
bool CollectTables(const TableRef& tree, std::vector<Table*>& out, std::string& error) {
  out.push_back(tree.get());
  for (const char* key : {"ho_scenes", "queue", "energy", "experience"}) {
    Value v = tree->RawGet(key);
    if (!v.IsTable()) {
      error = std::string("save section '") + key + "' is " + v.TypeName() + ", not a table";
      return false;
    }
    out.push_back(v.TablePtr());
  }
  // `bonuses` itself is checked but not added to `out`, so only its sections take the hook.
  Value bonuses = tree->RawGet("bonuses");
  if (!bonuses.IsTable()) {
    error = std::string("save section 'bonuses' is ") + bonuses.TypeName() + ", not a table";
    return false;
  }
  for (const char* key : SaveLayout::kBonusSections) {
    Value v = bonuses.TablePtr()->RawGet(key);
    if (!v.IsTable()) {
      error =
          std::string("save section 'bonuses.") + key + "' is " + v.TypeName() + ", not a table";
      return false;
    }
    out.push_back(v.TablePtr());
  }
  return true;
}

}  // namespace

// All tables are collected before the first SetHook, so a bad section found last still leaves the
// tree without hooks.
bool Install(const TableRef& tree, std::string* error) {
  Assert(tree != nullptr);
  std::vector<Table*> tables;
  std::string reason;
  if (!CollectTables(tree, tables, reason)) {
    if (error) *error = reason;
    return false;
  }
  auto hook = std::make_shared<AccessHook>();
  for (Table* t : tables) t->SetHook(hook);
  return true;
}

namespace {

LoadedCopy Checked(SaveReadResult read, const std::string& name) {
  if (!read) return {nullptr, read.error};
  std::string error;
  // A shape error names only the section, so the copy's name is put in front; the refused tree is
  // not handed out.
  if (!Install(read.root, &error)) return {nullptr, name + ": " + error};
  return {read.root, {}};
}

}  // namespace

LoadedCopy LoadCopy(const std::string& file_name) {
  return Checked(engine::ReadSaveFile(file_name), file_name);
}

LoadedCopy ReadCopy(std::string_view text, const std::string& name) {
  return Checked(ReadSaveText(text, name), name);
}

}  // namespace qm::UserDataAccess
