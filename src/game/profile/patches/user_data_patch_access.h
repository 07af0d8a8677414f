// The save a patch operation acts on and the profile operations it calls on that save. The access
// key "user" selects the player's save (`Data` of `UserSaves`) and the player's profile; "friend"
// selects the visited friend's copy (`Data` of `FriendSaves`) and the friend view, which acts on
// that copy only (no screen, no dialog queue, no event amulet). The pair is fetched each time an
// operation runs, so a table built before a load acts on the save that is current then.
//
// A friend's copy comes from outside: every read here checks the kind of what it finds, and a
// record of the wrong kind raises a GameError that fails the operation instead of crashing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/common/constants/game_constants.h"

namespace qm::UserDataPatches {

// The profile operations the patches call, each acting on the selected save. Names are those of
// the profile (`User`) and of the friend view (`KithavenFriend`).
class PatchAccess {
 public:
  explicit PatchAccess(TableRef save);
  virtual ~PatchAccess() = default;
  PatchAccess(const PatchAccess&) = delete;
  PatchAccess& operator=(const PatchAccess&) = delete;

  const TableRef& save() const { return save_; }
  virtual bool IsFriend() const = 0;

  // Location records (`ho_scenes`). A missing record is created by the setters; the getters read
  // a missing record or level as none.
  void SetLocationPurchase(std::string_view location);
  void SetLocationHidden(std::string_view location, bool hidden);
  int64_t GetLocationMasteringLevel(std::string_view location);
  void SetLocationMasteringLevel(std::string_view location, int64_t level);
  std::optional<int64_t> GetMasteringLvlValue(std::string_view location);
  double GetMasteringSubLevel(std::string_view location);
  void SetMasteringSubLevel(std::string_view location, double value);

  // Tutorial records (`tutorial`, `skip_tutorial`, `tutorial_is_completed`), as stored.
  Value GetCurrentTutorialStage();
  void SetCurrentTutorialStage(int64_t stage);
  Value isTutorialActive();
  Value isTutorialCompleted();
  Value isTutorialSkip();
  void setTutorialActive(bool active);
  void SetEventNewSceneTutorialFinished(SelectorSkins event);

  // Statistics, pending award, house item lists.
  bool IsLocationUnlockedAndVisited(std::string_view location);
  bool IsHasAward();
  void AddItemForObtainInHouseTable(std::string_view house, std::string_view location,
                                    std::string_view item, std::string_view type);

  // Operations the two views do differently.
  virtual bool IsEventAmuletActive(SelectorSkins event) = 0;
  virtual void ItemInitialize(std::string_view kind, std::string_view item) = 0;
  virtual void TotemsSystemReload() = 0;
  virtual void TotemsSystemInit() = 0;
  virtual void RemoveDialogFromQueue(std::string_view screen, std::size_t position) = 0;
  // The screen's saved dialog queue; none where there is none (always, on a friend's copy).
  virtual TableRef GetScreenQueue(std::string_view screen) = 0;

 private:
  TableRef save_;
};

// The selected save (`GetSaveDataTable` of `Utils`) and its access. Any key other than "user" and
// "friend" fails the assertion "Save access tbl for such key does not exist".
struct PatchTarget {
  TableRef save;
  std::unique_ptr<PatchAccess> access;
};
PatchTarget SelectPatchSave(std::string_view access_key);

// Save sections as the patches reach them: a child table of a save table (through its hook), a
// GameError naming the path when it is missing or of another kind.
TableRef RequireTable(const TableRef& parent, const Value& key, std::string_view path);
// The child table, or nullptr when it is missing or of another kind.
TableRef TableOrNull(const TableRef& parent, const Value& key);
// The child table at `path` (the child's own), created empty where absent or damaged: the profile's
// get-or-create of a record (UserRecords::Ensure), which logs a damaged one with its path.
TableRef EnsureTable(const TableRef& parent, const Value& key, std::string_view path);

}  // namespace qm::UserDataPatches
