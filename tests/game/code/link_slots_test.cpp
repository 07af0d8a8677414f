// No link slot waits for a module that is built: once its callee stands in src/, the slot becomes
// a direct call and goes. And no slot stays that no code of the game calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/code/source_scan.h"

namespace qm::testing {
namespace {

// How a slot is tied to the module it waits for: its first argument names the callee as
// "Module::Function", the class, struct or namespace that is to declare it and the function (or
// the notice) there, or by a bare name for a module that is a name of its own ("TutorialStages").
// The callee counts as built once the sources declare Function in Module, itself or through a
// base class (a dialog module's OpenInstance comes from DialogInstance), or, for a bare name, once
// they declare the name at all. So a new slot names its callee as its module will declare it, and
// the module's developer sees the slot fail here the moment the module lands.
std::vector<std::string> SlotsWaitingForBuiltModules(const std::vector<SourceFile>& sources,
                                                     const std::string& slot_folder) {
  Declarations declared;
  for (const SourceFile& file : sources) declared.Add(file.text);
  std::vector<std::string> faults;
  for (const SourceFile& file : sources) {
    if (file.path.rfind(slot_folder, 0) != 0 || file.path == "game/common/base/link.h") continue;
    for (const LinkSlot& slot : LinkSlots(file)) {
      const std::string where = slot.file + ":" + std::to_string(slot.line) + ": " + slot.member;
      if (slot.callee.empty()) {
        faults.push_back(where + " names no callee");
        continue;
      }
      const std::size_t colons = slot.callee.find("::");
      const bool built =
          colons == std::string::npos
              ? declared.DeclaresAnywhere(slot.callee)
              : declared.Declares(slot.callee.substr(0, colons), slot.callee.substr(colons + 2));
      if (built) faults.push_back(where + " waits for " + slot.callee + ", which is built");
    }
  }
  return faults;
}

// The slots that no road of calls in the sources reaches: never called, or called only where
// nothing runs (a kept lambda whose name nobody calls, and the functions only it calls).
std::vector<std::string> SlotsNoCodeCalls(const std::vector<SourceFile>& sources,
                                          const std::string& slot_folder) {
  CallSites calls;
  for (const SourceFile& file : sources) calls.Add(file.text);
  std::vector<std::string> faults;
  for (const SourceFile& file : sources) {
    if (file.path.rfind(slot_folder, 0) != 0 || file.path == "game/common/base/link.h") continue;
    for (const LinkSlot& slot : LinkSlots(file))
      if (!slot.member.empty() && !calls.Calls(slot.member))
        faults.push_back(slot.file + ":" + std::to_string(slot.line) + ": " + slot.member +
                         " is called on no road of the game");
  }
  return faults;
}

TEST(LinkSlotsTest, ASlotThatNoCodeCallsFails) {
  const std::vector<SourceFile> sources = {
      {"game/kit/screens/registry.h",
       "namespace qm::Registry {\nstruct State {\n"
       "  Link<void()> reached{\"Support::Reached\"};\n"
       "  Link<void()> reload_save{\"Support::ReloadSave\"};\n"
       "  Link<void()> never{\"Support::Never\"};\n"
       "  Link<int()> later{\"Support::Later\", [] { return 0; }};\n"
       "  Link<void()> on_focus{\"Hud::Focus\"};\n"
       "  Link<void()> in_a_cycle{\"Support::Cycle\"};\n"
       "};\n}\n"},
      {"game/kit/screens/registry.cpp",
       "namespace qm::Registry {\nnamespace {\n"
       "void Reach() { S().reached(); }\n"
       "// S().never(); is no call.\n"
       "void RunReload(const Row& row) {\n  ReadAnew(row);\n  S().reload_save();\n}\n"
       "void Ping() { if (false) Pong(); S().in_a_cycle(); }\n"
       "void Pong() { Ping(); }\n"
       "}  // namespace\n"
       "void Add(Row& row) {\n"
       "  row.reload = [&row] { RunReload(row); };\n"
       "  row.preload = [] { S().later(); };\n"
       "  Reach();\n"
       "}\n"
       "void Preload(const Row& row) { if (row.preload) row.preload(); }\n"
       "void Screen::OnFocusGain() {\n  Screen::OnFocusGain();\n  S().on_focus();\n}\n"
       "}  // namespace qm::Registry\n"},
  };
  EXPECT_EQ(SlotsNoCodeCalls(sources, "game/"),
            (std::vector<std::string>{
                "game/kit/screens/registry.h:4: reload_save is called on no road of the game",
                "game/kit/screens/registry.h:5: never is called on no road of the game",
                "game/kit/screens/registry.h:8: in_a_cycle is called on no road of the game"}));
}

TEST(LinkSlotsTest, ASlotWhoseCalleeIsDeclaredFails) {
  const std::vector<SourceFile> sources = {
      {"game/kit/base/dialog_instance.h",
       "template <class D>\nclass DialogInstance {\n public:\n"
       "  template <class... A>\n  static D* OpenInstance(engine::Screen* screen, A&&... args) {\n"
       "    D* dialog = CreateInstance(screen);\n    return dialog;\n  }\n};\n"},
      {"game/ui/inventory/inventory_dialog.h",
       "namespace qm {\nclass InventoryDialog final : public ScriptBaseDialog,\n"
       "                              public DialogInstance<InventoryDialog> {\n"
       " public:\n  void Close(bool now = false);\n};\n}  // namespace qm\n"},
      {"game/tutorial/tutorial_stage_state.h",
       "namespace qm::Tutorial {\nbool isAnyStageActive();\n"
       "// processAction() is not declared here.\n"
       "void Run(const std::string& processAction) {\n  InitializeCustomTutorial();\n}\n"
       "}  // namespace qm::Tutorial\n"},
      {"game/ui/quest/quest_zoom.cpp",
       "namespace qm {\nvoid QuestZoom::Unload(engine::Widget* zoom) {\n  Initialize();\n}\n}\n"},
      {"game/rules/achievements/achievement_system.h",
       "namespace qm::AchievementSystem {\nstruct Delegates {\n  int x = 0;\n};\n"
       "inline Delegate<std::string> onAchievementGained;\n}\n"},
      {"game/ui/selectors/town_map_links.h",
       "namespace qm::TownMapLinks {\nstruct Links {\n"
       "  Link<void(Screen* map)> InventoryDialogOpen{\"InventoryDialog::OpenInstance\"};\n"
       "  Link<bool()> IsAnyTutorialStageActive{\"Tutorial::isAnyStageActive\"};\n"
       "  Link<void(const std::string& action)> TutorialProcessAction{\n"
       "      \"Tutorial::processAction\"};\n"
       "  Link<void()> InitializeCustomTutorial{\"Tutorial::InitializeCustomTutorial\"};\n"
       "  Link<void(engine::Widget* zoom)> QuestZoomUnload{\"QuestZoom::Unload\"};\n"
       "  Link<void(Screen* map)> QuestsInitialize{\"QuestContainer::Initialize\"};\n"
       "  Link<void(Screen* map)> Subscribe{\"AchievementSystem::onAchievementGained\"};\n"
       "  Link<void(Screen* map)> AttachTutorialStages{\"TutorialStages\", NoTutorialStages};\n"
       "  Link<std::vector<std::string>()> CommonScreensParticle{\"CommonScreensParticle\"};\n"
       "  Link<void()> Unnamed;\n"
       "};\n}\n"},
  };
  EXPECT_EQ(
      SlotsWaitingForBuiltModules(sources, "game/"),
      (std::vector<std::string>{
          "game/ui/selectors/town_map_links.h:3: InventoryDialogOpen waits for "
          "InventoryDialog::OpenInstance, which is built",
          "game/ui/selectors/town_map_links.h:4: IsAnyTutorialStageActive waits for "
          "Tutorial::isAnyStageActive, which is built",
          "game/ui/selectors/town_map_links.h:8: QuestZoomUnload waits for QuestZoom::Unload, "
          "which is built",
          "game/ui/selectors/town_map_links.h:10: Subscribe waits for "
          "AchievementSystem::onAchievementGained, which is built",
          "game/ui/selectors/town_map_links.h:13: Unnamed names no callee"}));
}

TEST(LinkSlotsTest, NoSlotOfTheGameWaitsForABuiltModule) {
  const std::vector<SourceFile> sources = ReadSources(std::string(QM_SOURCE_DIR) + "/src");
  std::size_t slots = 0;
  for (const SourceFile& file : sources)
    if (file.path.rfind("game/", 0) == 0) slots += LinkSlots(file).size();
  ASSERT_GT(slots, 0u) << "no link slot found: the reader no longer sees them";
  for (const std::string& fault : SlotsWaitingForBuiltModules(sources, "game/"))
    ADD_FAILURE() << fault << ": call it directly and remove the slot";
  for (const std::string& fault : SlotsNoCodeCalls(sources, "game/"))
    ADD_FAILURE() << fault << ": remove the slot";
}

}  // namespace
}  // namespace qm::testing
