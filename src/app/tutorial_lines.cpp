// The tutorial's lines of `show`.
#include "app/tutorial_lines.h"

#include <utility>

#include "core/number_text.h"
#include "engine/screen.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/tutorial/adviser.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"
#include "game/ui/tutorial/tutorial_hint_inner_dialog.h"

namespace qm::app {

namespace {

namespace T = Tutorial;

#define QM_STAGE(name) {T::name, #name}
constexpr std::pair<int64_t, std::string_view> kStageNames[] = {
    QM_STAGE(Stage_FirstEnterTheGame),
    QM_STAGE(Stage_EnterFirstHouse),
    QM_STAGE(Stage_FirstHOItem),
    QM_STAGE(Stage_FirstHOBonusHint),
    QM_STAGE(Stage_WaitForFirstItemFound),
    QM_STAGE(Stage_FirstItemFoundDlg),
    QM_STAGE(Stage_WaitForAllItemFound),
    QM_STAGE(Stage_FirstLevelUpDlg),
    QM_STAGE(Stage_CloseUpSecondHouse),
    QM_STAGE(Stage_FirstQuest),
    QM_STAGE(Stage_EnterSecondHouse),
    QM_STAGE(Stage_SecondHOWaitForItemCollect),
    QM_STAGE(Stage_SecondHOCombo),
    QM_STAGE(StageSecondHOComboNextItemHint),
    QM_STAGE(Stage_SecondHOComboInfo),
    QM_STAGE(Stage_SecondHOWaitForAllItemFound),
    QM_STAGE(Stage_Interface001),
    QM_STAGE(Stage_Interface002),
    QM_STAGE(Stage_Interface003),
    QM_STAGE(Stage_FirstQuestCompleteDlg),
    QM_STAGE(Stage_DailyAward),
    QM_STAGE(Stage_StampQuest),
    QM_STAGE(Stage_ThirdHOOnStampHint),
    QM_STAGE(Stage_HOTimerPanel),
    QM_STAGE(Stage_HOComboPointsPanel),
    QM_STAGE(Stage_HOMasteringMedal),
    QM_STAGE(Stage_HOLocationUpgrade),
    QM_STAGE(Stage_GoToCollectionHint),
    QM_STAGE(Stage_CollectionCompiledInfoHint),
    QM_STAGE(Stage_ShowTotemTutorial),
    QM_STAGE(Stage_ShowTotemChargeTutorial),
    QM_STAGE(Stage_ThirdHOOnCatHint),
    QM_STAGE(Stage_ComboFinalRewardHint),
    QM_STAGE(Stage_BuyDoorKnob),
    QM_STAGE(Stage_LocationMoneyUnlock),
    QM_STAGE(Stage_NewMasteringLevels),
    QM_STAGE(Stage_MoreMasteringLevels),
    QM_STAGE(Stage_ChangeUserName),
    QM_STAGE(Stage_ShowSpringLocationTutorial),
    QM_STAGE(Stage_ShowSpringSearchItemsTutorial),
    QM_STAGE(Stage_ShowSummerLocationTutorial),
    QM_STAGE(Stage_ShowCircusLocationTutorial),
    QM_STAGE(Stage_ShowHarvestLocationTutorial),
    QM_STAGE(Stage_ShowHalloweenLocationTutorial),
    QM_STAGE(Stage_ShowWinterLocationTutorial),
    QM_STAGE(Stage_ShowFestivalLocationTutorial),
    QM_STAGE(Stage_ShowChristmasHouseTutorial),
    QM_STAGE(Stage_ShowWheelOfFortuneTutorial),
    QM_STAGE(Stage_ShowBuyTokensTutorial),
    QM_STAGE(Stage_ShowReputationPanel),
    QM_STAGE(Stage_ShowStrengthPanel),
    QM_STAGE(Stage_ShowActionPoints),
    QM_STAGE(Stage_ShowAvatarPanel),
    QM_STAGE(Stage_ShowActionTutorial),
    QM_STAGE(Stage_ShowLocationChargeTutorial),
    QM_STAGE(Stage_ShowActionRewardTutorial),
    QM_STAGE(Stage_ShowExitFriendScreen),
};
#undef QM_STAGE

std::string PathOf(const std::map<const engine::Widget*, WidgetPath>& paths,
                   const engine::Widget* widget) {
  auto it = paths.find(widget);
  if (it == paths.end()) return "unnamed";
  return it->second.path;
}

std::string HintLine(const std::map<const engine::Widget*, WidgetPath>& paths) {
  engine::Screen* screen = engine::CurrentScreen();
  if (!screen) return {};
  TutorialHintDialog* hint = TutorialHintDialog::GetInstance(screen);
  if (!hint || !hint->IsDialogOpened()) return {};
  const T::HintPlacement& place = hint->placement();
  std::string line = "tutorial hint ";
  if (const engine::Widget* control = hint->control())
    line += "lights " + PathOf(paths, control);
  else
    line += "lights the spot at " + FormatNumber14(place.centre_x) + "," +
            FormatNumber14(place.centre_y);
  // The overlay's lit button takes the tap that closes the hint, and so does its box's OK.
  auto tap = [&paths, &line](const engine::Widget* widget, const char* label) {
    auto it = widget ? paths.find(widget) : paths.end();
    if (it == paths.end()) return;
    line += std::string(", ") + label + (it->second.tappable ? "tap=" : "path=") + it->second.path;
  };
  tap(hint->cancel_btn(), "");
  if (const TutorialHintInnerDialog* box = hint->inner_dialog())
    if (box->ok_btn() && box->ok_btn()->IsVisible()) tap(box->ok_btn(), "OK ");
  return line;
}

}  // namespace

std::string_view TutorialStageName(int64_t stage) {
  for (const auto& [id, name] : kStageNames)
    if (id == stage) return name;
  return {};
}

std::vector<std::string> TutorialLines(const std::map<const engine::Widget*, WidgetPath>& paths) {
  // A run that holds the map's stages (the scripts of other features) shows no tutorial.
  if (T::MapStagesHeld()) return {};
  std::vector<std::string> lines;
  std::string line = "tutorial cursor ";
  if (const std::optional<int64_t> cursor = User::GetCurrentTutorialStage()) {
    const std::string_view name = TutorialStageName(*cursor);
    line += name.empty() ? std::to_string(*cursor) + " (no stage)"
                         : std::string(name) + " (" + std::to_string(*cursor) + ")";
    if (!name.empty()) line += T::isStageActive(*cursor) ? " running" : " waiting";
  } else {
    line += "unset";
  }
  const std::optional<bool> skip = User::isTutorialSkip();
  if (skip == std::optional<bool>(true)) line += ", skipped";
  if (User::isTutorialCompleted() == std::optional<bool>(true)) line += ", first run over";
  lines.push_back(line);
  if (std::string hint = HintLine(paths); !hint.empty()) lines.push_back(std::move(hint));
  return lines;
}

std::vector<std::string> AdviserLines(const std::map<const engine::Widget*, WidgetPath>& paths) {
  const Adviser::State& state = Adviser::GetState();
  if (!state.cur_advice || !state.cur_hint) return {};
  const std::string place = "hint " + std::to_string(*state.cur_hint) + " of " +
                            std::to_string(state.cur_advice->hints.size());
  if (!state.is_hint_active || state.cur_control.empty())
    return {"adviser waits to show " + place};
  auto it = paths.find(state.cur_control.front());
  const std::string path = it == paths.end() ? state.cur_control.front()->id()
                                             : (it->second.tappable ? "tap=" : "path=") + it->second.path;
  const Adviser::Hint& hint = state.cur_advice->hints[*state.cur_hint - 1];
  return {"adviser points at " + path + " (" + place + ", " + hint.direction + ")"};
}

}  // namespace qm::app
