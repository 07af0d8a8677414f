// The scene presenter's feature introductions: the black cat, the final combo reward and the six
// bonus buttons, each shown the first time the player meets its feature and marked shown once
// the player answers it.
#include <algorithm>

#include "engine/field_path.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/ui.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/items/cat_piece.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/screens/combo/combo_progress_panel.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/screens/ho/tutorial_black_cats_dialog.h"
#include "game/ui/screens/ho/tutorial_ho_stages.h"
#include "game/ui/tutorial/tutorial_bonus_hints.h"
#include "game/ui/tutorial/tutorial_dialog_hold.h"

namespace qm {

namespace {

// A copy of hint 1 of the named stage for the layout in use; none when the stage has no such hint.
TableRef HintCopy(const Value& stage) {
  // Hint 1 is looked up by stage name, not by the tutorial cursor, so these introductions work
  // whatever stage the player has reached.
  const Value hint = Tutorial::HintForLayout(Tutorial::getHintDialogSettingsByName(stage, 1));
  return hint.IsTable() ? hint.AsTable() : nullptr;
}

// This rewrites the record in place, so both callers pass the copy made by HintCopy. An offset of
// {100, 40} shifted by {30, 0} becomes {130, 40}.
void ShiftOffset(const TableRef& record, engine::Point shift) {
  const engine::Point offset = LayoutFields::PairAt(record, "offset");
  record->Set("offset",
              Value(LayoutFields::ListOf(engine::Point{offset.x + shift.x, offset.y + shift.y})));
}

// The scene's widget that the record names as its `control_id`, or the fallback.
engine::Widget* ControlOf(HiddenBaseScreen& scene, const TableRef& record,
                          engine::Widget* fallback) {
  // A missing id, an empty id and a path that resolves to nothing all end in the fallback, which
  // may itself be null.
  const std::string id = LayoutFields::TextAt(record, "control_id").value_or("");
  engine::Widget* control = id.empty() ? nullptr : engine::ResolveFieldPath(&scene, id);
  return control ? control : fallback;
}

bool TutorialSkipped() {
  // Only a stored true counts as skipped. An absent value compares unequal, so the introductions
  // still run.
  return User::isTutorialSkip() == std::optional<bool>(true);
}

}  // namespace

// The combo and bonus introductions both pass through here. The flag makes the hold register on
// the first call only, and later calls return without touching their overlay.
void TutorialHOStages::HoldSceneUnderOverlay(engine::Dialog& overlay) {
  if (overlay_holds_scene_) return;
  overlay_holds_scene_ = true;
  Tutorial::HoldScreenWhileOpen(overlay);
}

// ---------------------------------------------------------------- the black cat

void TutorialHOStages::StartBlackCatsTutorial() {
  if (scene_->Visit().GetHOMode() == EnumNumber(HOMode::Diff)) return;
  if (TutorialSkipped()) return;
  // The condition pairs a quest with a list of scenes. The quest has to be completed or present in
  // the panel, and this scene has to be on the list.
  const Tutorial::QuestCondition condition = Tutorial::ShowCatCondition();
  const TableRef panel = User::GetAllowedQuestInPanel();
  // The panel table is keyed by quest. A null panel counts as the quest not being there, which
  // leaves completion as the only way through.
  const bool in_panel = panel && !panel->RawGet(Value(condition.quest)).IsNil();
  if (!User::IsQuestCompleted(condition.quest) && !in_panel) return;
  // An empty location list lets no scene through.
  if (std::find(condition.locations.begin(), condition.locations.end(), scene_->GetId()) ==
      condition.locations.end())
    return;
  ThirdHOOnCatHint();
}

void TutorialHOStages::ThirdHOOnCatHint() {
  const Value hint =
      Tutorial::getHintDialogSettingsByName(Value(Tutorial::Stage_ThirdHOOnCatHint), 1);
  const std::string search_id = TutorialBlackCatsDialog::SearchIdFor(hint, scene_->GetId());
  std::shared_ptr<CatPiece> cat;
  // The loop does not stop at a match, so the last cat with this id is the one taken.
  for (const std::shared_ptr<CatPiece>& piece : scene_->Visit().GetCats())
    if (piece && piece->id() == search_id) cat = piece;
  // Leaving here or at the record check below sets no shown flag, so the introduction can be tried
  // again later.
  if (!cat) return;
  TableRef record = TutorialBlackCatsDialog::RecordForCat(*scene_, *cat);
  if (!record) return;
  const engine::Point point = cat->GetCenter();
  // The callback holds the cat weakly and does not keep it alive. If the cat is gone by the time
  // of the answer, its click is skipped but the rest still runs.
  const std::weak_ptr<CatPiece> taken = cat;
  HiddenBaseScreen* scene = scene_;
  const double scale_time = LayoutFields::NumberAt(record, "scale_time", 0);
  const std::optional<std::string> log_id = LayoutFields::TextAt(record, "log_id");
  auto continuation = [scene, taken, point, scale_time, log_id] {
    if (std::shared_ptr<CatPiece> piece = taken.lock()) scene->onCatClicked(piece.get());
    // The flag is set on the answer and not on opening, so a dialog that was never answered leaves
    // it unset.
    User::setCatsTutorialHintDialog(true);
    if (HOModeContainer* view = scene->View()) {
      const double scale = LayoutFields::NumberAt(view->GetZoomDescTable(), "scale", 1);
      view->ZoomToPointInTime(point, scale, scale_time, std::nullopt);
    }
    if (log_id) KalvoLogTutorialStageComplete(*log_id);
  };
  TutorialBlackCatsDialog* dialog = TutorialBlackCatsDialog::CreateForScreen(scene_);
  scene_->SetField("tutorial_black_cats_hint_dlg", dialog->weak_from_this().lock());
  // The settings and the callback are both in place before Open, so the dialog never opens without
  // its record or its answer.
  dialog->SetDialogSettings(Value(record));
  dialog->setCallback(continuation);
  dialog->Open();
  LockScreen(false);
  if (HOModeContainer* view = scene_->View()) {
    // The aperture is read as edges but set as position and size. It keeps its size and is centred
    // on the cat: edges 100 to 300 give a width of 200, and a cat at x 500 puts the left side at
    // 400.
    const engine::Edges a = view->GetFadedContainerAperture();
    const double w = a.right - a.left;
    const double h = a.bottom - a.top;
    view->SetFadedContainerAperture(point.x - w / 2, point.y - h / 2, w, h);
  }
}

// ---------------------------------------------------------------- the final combo reward

void TutorialHOStages::StartComboFinalRewardTutorial() {
  // The level must be exactly 2. An unknown level fails the comparison as well and shows nothing.
  if (User::GetMasteringLvlValue(scene_->GetId()) != std::optional<int64_t>(2)) return;
  if (TutorialSkipped()) return;
  ShowComboFinalRewardTutorial();
}

void TutorialHOStages::ShowComboFinalRewardTutorial() {
  TableRef record = HintCopy(Value(Tutorial::Stage_ComboFinalRewardHint));
  if (!record) return;
  ShiftOffset(record, {UI::GetAlignmentOffset().x, 0});
  TutorialHintDialog* overlay = TutorialHintDialog::CreateInstance(scene_);
  HoldSceneUnderOverlay(*overlay);
  // The combo progress panel is lit unless the record names another widget of the scene.
  engine::Widget* control = ControlOf(*scene_, record, scene_->GetComboProgressPanel());
  HiddenBaseScreen* scene = scene_;
  overlay->Open(Value(record), control, nullptr, [scene] {
    Tutorial::processAction("Action_HintDialogClosed", scene);
    User::setFinalComboTutorialHintDialog(true);
  });
}

// ---------------------------------------------------------------- the bonuses

void TutorialHOStages::StartBonusHintTutorial(bool check_only) {
  std::optional<std::string> chosen;
  // The order of BonusHints is the priority: the first bonus whose conditions hold is taken, and
  // one call shows at most one hint.
  for (std::string_view id : Tutorial::BonusHints) {
    if (User::checkBonusHintShowConditions(id, check_only)) {
      chosen = std::string(id);
      break;
    }
  }
  // If CheckBonusesActive stops the chosen bonus, the method ends. No later bonus is tried in its
  // place.
  if (!chosen || scene_->CheckBonusesActive(chosen)) return;
  scene_->manageScrollingBonusPanel(chosen);
  scene_->manageBonusCharges(chosen);
  // The bonus id doubles as the stage name under which its hint settings are found.
  TableRef record = HintCopy(Value(*chosen));
  if (!record) return;
  engine::Button* button = scene_->GetBottomPanel()->GetBonusButton(*chosen);
  engine::Widget* control = ControlOf(*scene_, record, button);
  // A lit button stands where it is shown; only a spot at a point moves with a wide screen.
  if (!control) ShiftOffset(record, UI::GetAlignmentOffset(scene_->GetDesc()));
  TutorialHintDialog* overlay = TutorialHintDialog::CreateInstance(scene_);
  HoldSceneUnderOverlay(*overlay);
  HiddenBaseScreen* scene = scene_;
  // The id is copied into the callback because `chosen` is a local that is gone by the time the
  // player answers.
  const std::string bonus = *chosen;
  // Unlike the two introductions above, this callback sets no shown flag itself. It hands the
  // bonus id to the scene's click handler.
  overlay->Open(Value(record), control, button, [scene, bonus] {
    Tutorial::processAction("Action_HintDialogClosed", scene);
    scene->onBonusTutorialBtnClick(bonus);
  });
}

}  // namespace qm
