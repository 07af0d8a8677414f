// What the hidden-object scene asks through links of the modules around it: the tutorial's actions,
// stage settings and scene steps.
// Each link is connected by its module at start-up; an empty one answers with its stand-in
// (nothing, no stage) and the call is logged once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "game/base/link.h"

namespace qm {

class HiddenBaseScreen;

namespace HOSceneLinks {

// How the result dialog opens: a success, the time ran out, or the player left.
enum class Outcome { Success, TimeUp, Left };

struct Links {
  // ---- Tutorial ----
  // The scene's tutorial steps (TutorialHOStages of the scene).
  Link<void(HiddenBaseScreen* scene)> StartBlackCatsTutorial{
      "TutorialHOStages::StartBlackCatsTutorial"};
  Link<void(HiddenBaseScreen* scene)> StartComboFinalRewardTutorial{
      "TutorialHOStages::StartComboFinalRewardTutorial"};
  Link<void(HiddenBaseScreen* scene, bool at_fade_in)> StartBonusHintTutorial{
      "TutorialHOStages::StartBonusHintTutorial"};
  // TutorialHoModeDialog::OpenInstance(screen, mode dialog id).
  Link<void(HiddenBaseScreen* scene, const std::string& mode_dialog)> OpenTutorialHoModeDialog{
      "TutorialHoModeDialog::OpenInstance"};
};

// The links of the current run.
Links& Get();
// Connects every link that is still empty to its stand-in (tests of the scene alone).
void ConnectStandIns();

}  // namespace HOSceneLinks
}  // namespace qm
