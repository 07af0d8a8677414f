// The patch table: every version's handler, its operations framed by the log line and the save of
// the table's access key.
#include "game/profile/patches/user_data_patches.h"

#include <utility>

#include "game/profile/user/user_season_skin.h"

namespace qm::UserDataPatches {

namespace {

// The custom operations of a version; every other version has the three defaults. Every
// `downgrade` is the default.
struct CustomSteps {
  std::string_view version;
  // A null step means the operation runs no code of its own: it still writes the log line, selects
  // the save and returns true.
  PatchSteps initialize = nullptr;
  PatchSteps upgrade = nullptr;
};

// Rows are found by exact version text, so their order does not matter, but a version absent from
// `kPatchVersions` never gets a handler. For "1.9.0", initialize runs Initialize_1_9_0 and upgrade
// runs ResetMapSkin; for "1.1.0", upgrade has no step.
constexpr CustomSteps kCustomOperations[] = {
    {"1.1.0", Initialize_1_1_0},
    {"1.2.0", Initialize_1_2_0},
    {"1.3.0", Initialize_1_3_0},
    {"1.4.0", Initialize_1_4_0},
    {"1.5.0", Initialize_1_5_0},
    {"1.6.0", Initialize_1_6_0},
    {"1.7.0", Initialize_1_7_0},
    {"1.8.0", Initialize_1_8_0, Upgrade_1_8_0},
    {"1.9.0", Initialize_1_9_0, ResetMapSkin},
    {"1.10.0", Initialize_1_10_0, ResetMapSkin},
    {"1.10.1", Initialize_1_10_1},
    {"1.10.2", Initialize_1_10_2},
    {"1.10.4", Initialize_1_10_4},
    {"1.10.6", Initialize_1_10_6},
    {"1.10.37", Initialize_1_10_37, ResetMapSkin},
    {"1.10.39", Initialize_1_10_39},
    {"1.10.40", Initialize_1_10_40},
    {"1.10.55", Initialize_1_10_55},
    {"1.10.56", Initialize_1_10_56},
    {"1.10.59", Initialize_1_10_59},
    {"1.10.60", Initialize_1_10_60},
};

CustomSteps StepsOf(std::string_view version) {
  for (const CustomSteps& steps : kCustomOperations)
    if (steps.version == version) return steps;
  return {version};
}

}  // namespace

UserSaves::PatchOperation MakeOperation(std::string access_key, PatchDirection direction,
                                        PatchSteps steps) {
  // The closure owns its copy of the key, because it outlives the caller's string. The save is
  // selected inside the call, so each run acts on the save current at that moment.
  return [key = std::move(access_key), direction, steps](const InGameVersion& version) {
    LogPatchVersion(version, direction);
    PatchTarget target = SelectPatchSave(key);
    // `target` is local to this call, so a step must not keep a reference to it or to its access
    // object.
    if (steps) steps(target);
    // No path returns false; a step that fails, for example in RequireTable, leaves by exception.
    return true;
  };
}

void RemoveLocationRecords(const TableRef& save, std::initializer_list<const char*> locations) {
  // Throws before anything is removed when `ho_scenes` is missing or not a table.
  TableRef scenes = RequireTable(save, "ho_scenes", "ho_scenes");
  for (const char* location : locations) scenes->Set(location, Value());
}

void RemoveKey(const TableRef& save, std::string_view key) {
  save->Set(std::string(key), Value());
}

void ResetMapSkin(PatchTarget& target) {
  // Overwrites whatever skin was selected, on the player's save and a friend's copy alike.
  User::SetCurrentSelectorSkinIn(target.save, SelectorSkins::AUTUMN);
}

}  // namespace qm::UserDataPatches

namespace qm::UserSaves {

PatchHandlerTable GetUserDataPatchHandlers(std::string_view access_key) {
  using namespace UserDataPatches;
  const std::string key(access_key);
  PatchHandlerTable table;
  for (std::string_view version : kPatchVersions) {
    const CustomSteps steps = StepsOf(version);
    table.emplace(std::string(version),
                  PatchHandler{MakeOperation(key, PatchDirection::Initialize, steps.initialize),
                               MakeOperation(key, PatchDirection::Upgrade, steps.upgrade),
                               MakeOperation(key, PatchDirection::Downgrade)});
  }
  return table;
}

}  // namespace qm::UserSaves
