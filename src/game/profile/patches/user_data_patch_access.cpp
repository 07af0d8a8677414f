// The player's and the friend's view of a save for the patch operations.
#include "game/profile/patches/user_data_patch_access.h"

#include <string>
#include <utility>

#include "core/error.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_events.h"
#include "game/profile/kithaven/kithaven_friend.h"
#include "game/profile/user/user_dialog_queue.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_search_items.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/profile/user/utils_save_access.h"
#include "game/store/user_save_records.h"

namespace qm::UserDataPatches {

namespace {

std::string Text(std::string_view s) {
  return std::string(s);
}

std::string KindError(std::string_view path, const Value& v) {
  return "[user.data] save section '" + Text(path) + "' is " + v.TypeName() + ", not a table";
}

// The player's own save, read and changed through the profile (`User`).
class PlayerAccess final : public PatchAccess {
 public:
  using PatchAccess::PatchAccess;
  bool IsFriend() const override { return false; }

  // The event's amulet is in the amulet panel's view, which shows an event amulet only while that
  // event is the current map skin and may start.
  bool IsEventAmuletActive(SelectorSkins event) override {
    return User::IsEventAmuletActive(event);
  }

  void ItemInitialize(std::string_view kind, std::string_view item) override {
    User::ItemInitialize(kind, item);
  }
  void TotemsSystemReload() override { User::TotemsSystemReload(); }
  void TotemsSystemInit() override { User::TotemsSystemInit(); }

  // The entry at the position of the screen's saved queue goes, the entries behind it move up.
  void RemoveDialogFromQueue(std::string_view screen, std::size_t position) override {
    User::RemoveDialogFromQueue(screen, position);
  }
  TableRef GetScreenQueue(std::string_view screen) override {
    TableRef screens = TableOrNull(save(), "queue");
    return screens ? TableOrNull(screens, Value(screen)) : nullptr;
  }
};

// The visited friend's copy (`KithavenFriend`): the same records, nothing outside the copy.
class FriendAccess final : public PatchAccess {
 public:
  using PatchAccess::PatchAccess;
  bool IsFriend() const override { return true; }
  bool IsEventAmuletActive(SelectorSkins) override { return false; }
  // Without the analytics report of an initial quantity.
  void ItemInitialize(std::string_view kind, std::string_view item) override {
    KithavenFriend::ItemInitialize(kind, item);
  }
  void TotemsSystemReload() override { User::TotemsSystemReloadIn(save()); }
  void TotemsSystemInit() override { User::TotemsSystemInitIn(save()); }
  // A friend's copy keeps no dialog queue.
  void RemoveDialogFromQueue(std::string_view, std::size_t) override {}
  TableRef GetScreenQueue(std::string_view screen) override {
    return KithavenFriend::GetScreenQueue(screen);
  }
};

}  // namespace

TableRef RequireTable(const TableRef& parent, const Value& key, std::string_view path) {
  Value v = parent->Get(key);
  if (v.IsNil()) throw GameError("[user.data] save section '" + Text(path) + "' is missing");
  if (!v.IsTable()) throw GameError(KindError(path, v));
  return v.AsTable();
}

TableRef TableOrNull(const TableRef& parent, const Value& key) {
  Value v = parent->Get(key);
  return v.IsTable() ? v.AsTable() : nullptr;
}

TableRef EnsureTable(const TableRef& parent, const Value& key, std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return UserRecords::Ensure(parent, key, dot == std::string_view::npos ? "" : path.substr(0, dot));
}

PatchAccess::PatchAccess(TableRef save) : save_(std::move(save)) {
  Assert(save_ != nullptr);
}

// The location, mastery, tutorial, pending-award and house-list operations are the profile's own,
// applied to the selected save.

void PatchAccess::SetLocationPurchase(std::string_view location) {
  User::SetLocationPurchaseIn(save_, location);
}

void PatchAccess::SetLocationHidden(std::string_view location, bool hidden) {
  User::SetLocationHiddenIn(save_, location, hidden);
}

int64_t PatchAccess::GetLocationMasteringLevel(std::string_view location) {
  return User::GetLocationMasteringLevelIn(save_, location);
}

void PatchAccess::SetLocationMasteringLevel(std::string_view location, int64_t level) {
  User::SetLocationMasteringLevelIn(save_, location, level);
}

std::optional<int64_t> PatchAccess::GetMasteringLvlValue(std::string_view location) {
  return User::GetMasteringLvlValueIn(save_, location);
}

double PatchAccess::GetMasteringSubLevel(std::string_view location) {
  return User::GetMasteringSubLevelIn(save_, location);
}

void PatchAccess::SetMasteringSubLevel(std::string_view location, double value) {
  User::SetMasteringSubLevelIn(save_, location, value);
}

namespace {

Value Stored(std::optional<bool> flag) {
  return flag ? Value(*flag) : Value();
}

}  // namespace

Value PatchAccess::GetCurrentTutorialStage() {
  std::optional<int64_t> stage = User::GetCurrentTutorialStageIn(save_);
  return stage ? Value(*stage) : Value();
}

void PatchAccess::SetCurrentTutorialStage(int64_t stage) {
  User::SetCurrentTutorialStageIn(save_, stage);
}

Value PatchAccess::isTutorialActive() {
  return Stored(User::isTutorialActiveIn(save_));
}

Value PatchAccess::isTutorialCompleted() {
  return Stored(User::isTutorialCompletedIn(save_));
}

Value PatchAccess::isTutorialSkip() {
  return Stored(User::isTutorialSkipIn(save_));
}

// The flag only: during a load no screen is there to tell, and the friend view tells none.
void PatchAccess::setTutorialActive(bool active) {
  User::setTutorialActiveIn(save_, active);
}

void PatchAccess::SetEventNewSceneTutorialFinished(SelectorSkins event) {
  User::SetEventNewSceneTutorialFinishedIn(save_, event);
}

// User::IsLocationUnlockedAndVisited: the statistics' list of unlocked and visited locations
// names it.
bool PatchAccess::IsLocationUnlockedAndVisited(std::string_view location) {
  return User::IsLocationUnlockedAndVisitedIn(save_, location);
}

bool PatchAccess::IsHasAward() {
  return User::IsHasAwardIn(save_);
}

void PatchAccess::AddItemForObtainInHouseTable(std::string_view house, std::string_view location,
                                               std::string_view item, std::string_view type) {
  User::AddItemForObtainInHouseTableIn(save_, house, location, item, type);
}

PatchTarget SelectPatchSave(std::string_view access_key) {
  const TableRef& save = Utils::GetSaveDataTable(access_key);  // asserts on any other key
  if (access_key == SaveAccessKey::FRIEND) return {save, std::make_unique<FriendAccess>(save)};
  return {save, std::make_unique<PlayerAccess>(save)};
}

}  // namespace qm::UserDataPatches
