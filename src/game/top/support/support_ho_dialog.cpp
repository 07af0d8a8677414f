// The tester's menu inside a hidden-object scene.
#include "game/top/support/support_ho_dialog.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/field_path.h"
#include "engine/geometry.h"
#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/support/support_item_print.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/rules/screens/combo/combo_system.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/top/support/si_2_html.h"
#include "game/top/support/support_ho_container.h"
#include "game/top/support/support_layout.h"
#include "game/ui/screens/results/ho_complete_dialog.h"
#include "game/ui/tutorial/tutorial_bonus_hints.h"
#include "game/ui/tutorial/tutorial_dialog_hold.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// Runs the tester's tools for the scene the owning overlay shows. One table of actions drives the
// menu: the build checks the layout against it, makes a button per row, and sends each click
// through onToolBtnClick, which closes the menu before or after the action as the row says.
// Actions that need a scene ask Scene() for the overlay's current view and show a message or do
// nothing when there is none. The completion tools set the combo first and then finish the scene
// through its tester interface.
void NoScene() {
  DebugMessage("This tool works in a hidden-object scene only.");
}

// The items the location's mastery level and current modes ask for; a level the balance has no
// row for counts as the first.
double ItemsPerMastering(const std::string& location_id) {
  const std::optional<int64_t> level = User::GetMasteringLvlValue(location_id);
  const std::vector<int> modes = User::GetCurrentScreenHORegimeAndMode(location_id).modes;
  // An unknown level is asked for as 0. If the balance has no row for that, level 1 is tried in
  // the same modes, and if that is missing too the count is 0.
  std::optional<double> items = Balance::GetNumberOfItemsPerMastering(level.value_or(0), modes);
  if (!items) items = Balance::GetNumberOfItemsPerMastering(1, modes);
  return items.value_or(0);
}

// Runs the scene's completion as the last find does.
void CompleteScene(const TesterView& scene) {
  scene.scene_tester->processCompleted();
}

// Whether the view is of a scene.
bool IsScene(const TesterView& view) {
  // Callers use the view's scene and scene_tester unchecked once this holds, so a view of this
  // kind must carry both.
  return view.kind == TesterView::Kind::Scene;
}

}  // namespace

// The single list of the menu's tools. A new row also needs an entry of the same id under
// "buttons" in the layout, or the build throws.
const std::vector<SupportHODialog::Action>& SupportHODialog::Actions() {
  using M = SupportHODialog;
  // The list is static, so the references to its rows that the click handlers keep stay valid
  // after the build.
  static const std::vector<Action> actions = {
      {"back_btn", Closes::No, &M::onBackBtnClick},
      {"purchase_btn", Closes::Before, &M::onPurchaseBtnClick},
      {"save_test_btn", Closes::No, &M::onSi2HtmlBtnClick},
      {"item_mode_btn", Closes::After, &M::onItemModeBtnClick},
      {"stop_timer_btn", Closes::Before, &M::onStopTimerBtnClick},
      {"complete_ho_btn", Closes::No, &M::onHoCompleteBtnClick},
      {"visual_si_mode_btn", Closes::Before, &M::onVisualSIModeBtnClick},
      {"show_bonus_hint_btn", Closes::Before, &M::onShowBonusHintBtnClick},
      {"increase_combo_points_btn", Closes::Before, &M::OnIncreaseComboBtnClick},
      {"show_zoom_settings_dlg_btn", Closes::No, &M::OnShowZoomSetingsBtnClick},
      {"hide_background_btn", Closes::No, &M::OnHideBackgroundBtnClick},
  };
  return actions;
}

const SupportHODialog::Action* SupportHODialog::FindAction(std::string_view id) {
  for (const Action& action : Actions())
    if (action.id == id) return &action;
  // An unknown id gives null, so a caller that uses the result directly must pass an id from the
  // list.
  return nullptr;
}

// ---------------------------------------------------------------- the module

SupportHODialog* SupportHODialog::GetInstance(const SupportHOContainer& owner) {
  return owner.GetField<SupportHODialog>(kDialogId);
}

SupportHODialog* SupportHODialog::CreateInstance(SupportHOContainer& owner) {
  // The owner's field holds the one menu of the overlay, so a second call returns the same dialog
  // with its state, such as the place in the bonus hints.
  if (SupportHODialog* menu = GetInstance(owner)) return menu;
  std::shared_ptr<SupportHODialog> made =
      engine::MakeDialog<SupportHODialog>(std::string(kDialogId), &owner);
  // Taken before the move into Keep, which leaves `made` empty.
  SupportHODialog* menu = made.get();
  owner.Keep(kDialogId, std::move(made));
  return menu;
}

// Makes each placement that has an id of its own tappable whatever its state. It pairs the visit's
// live items with the records of the location's data, because the placement ids come from the data
// and the pieces to switch come from the visit.
void SupportHODialog::EnableAllItemsInHO(const TesterView& scene) {
  if (!IsScene(scene)) return;
  const LocationScenes::Definition* definition = scene.scene->Visit().GetDefinition();
  for (const auto& item : scene.scene->Visit().GetSearchItems()) {
    const Table* record = nullptr;
    if (definition && definition->search_items)
      for (const Value& entry : definition->search_items->ListPart())
        if (entry.TablePtr() && entry.TablePtr()->RawGet("id") == Value(item->GetId()))
          record = entry.TablePtr();
    // An item with no record, or a record with no pieces, is passed over.
    const Table* pieces = record ? record->RawGet("pieces").TablePtr() : nullptr;
    if (!pieces) continue;
    for (const Value& placement : pieces->ListPart()) {
      const std::optional<std::string> own = LayoutFields::TextAt(placement.AsTable(), "id");
      if (!own) continue;
      const auto& placed = item->GetPieces();
      // The pieces are keyed by the item's id followed directly by the placement's own id: item
      // "cup" with placement id "_2" is looked up as "cup_2".
      auto it = placed.find(item->GetId() + *own);
      if (it != placed.end()) it->second->EnableTapsInAnyState();
    }
  }
}

double SupportHODialog::MeanComboValue(const std::string& location_id) {
  // With 15 items asked for and a base item value of 2 this gives 30.
  return ItemsPerMastering(location_id) * Balance::getBaseComboItemValue();
}

double SupportHODialog::MissingComboPoints(const std::string& location_id) {
  const std::optional<double> sub_levels =
      Balance::GetNumberOfMasteringSubLevels(location_id, User::GetMasteringLvlValue(location_id));
  // With 5 sub-levels in the level and 3 reached, 2 are missing. A player past the total, or a
  // level whose total is unknown, gives 0 rather than a negative number.
  return std::max(0.0, sub_levels.value_or(0) - User::GetMasteringSubLevel(location_id));
}

void SupportHODialog::SupportStartHOCompleteDialog(const TesterView& scene) {
  if (!IsScene(scene)) {
    NoScene();
    return;
  }
  // The id of the scene's screen serves as the location id in the balance and profile lookups.
  const double value = MeanComboValue(scene.screen->GetId());
  User::SetCurrentComboValue(value);
  // The value goes both to the profile and to the running combo system, when there is one, and
  // both before the completion starts, so that it finds them already set.
  if (ComboSystem* combo = scene.scene->Visit().GetComboSystem()) combo->SetValue(value);
  CompleteScene(scene);
}

// ---------------------------------------------------------------- the build

SupportHODialog::SupportHODialog(std::string id, SupportHOContainer* owner)
    : SupportHubDialog(std::move(id), kLayoutUnit,
                       Flags().NotModal().BackKeyCloses().ClosesOnFocusLost()),
      owner_(owner) {
  // The tool methods use owner_ without a check, so a menu without an owner must not get past
  // here.
  Assert(owner != nullptr);
}

void SupportHODialog::SetTransforms(const TableRef& desc) {
  SlideIn(desc, "support_main_dlg", {});
}

void SupportHODialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  SetTransforms(desc);
  const TableRef buttons = Entry(desc, "buttons");
  // The whole list is checked before any widget is made, so a layout that lacks a button fails
  // with its name, and CreateButtonsFromDescription can use the entries unchecked.
  for (const Action& action : Actions())
    if (!TableAt(buttons, action.id))
      throw GameError(std::string("support_ho_dialog_desc has no button ") + action.id);

  const TableRef back = Entry(desc, "back_img");
  back_img_ = GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  back_img_->SetSprite("support_back_spr");
  // The backdrop is only a picture and must not take the taps meant for the controls.
  back_img_->SetMouseTransparent(true);
  back_img_->SetRect(SupportLayout::Backdrop(LayoutFields::RectAt(back)));

  CreateButtonsFromDescription(buttons);

  const TableRef close = Entry(desc, "close_btn");
  close_btn_ = GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "close_btn", close));
  close_btn_->SetRect(SupportLayout::AtRightEdge(close->Get("rect")));
  close_btn_->SetSprites("close_btn_up_spr", "close_btn_up_spr", "close_btn_down_spr",
                         "close_btn_up_spr", "close_btn_up_spr");
  // The close button stands outside the action list, so it is wired here directly and no closing
  // rule applies to it.
  close_btn_->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());
}

void SupportHODialog::CreateButtonsFromDescription(const TableRef& buttons) {
  for (const Action& action : Actions()) {
    const TableRef entry = TableAt(buttons, action.id);
    engine::Button* button = GUICreator::AddButton(this, action.id, entry);
    button->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
    GUICreator::KeepAsField(*this, button);
    // The button that leaves the scene is red; all other tools are green.
    if (std::string_view(action.id) == "back_btn")
      button->SetSprites("medium_red_btn_up_spr", "medium_red_btn_over_spr",
                         "medium_red_btn_down_spr", "medium_red_btn_up_spr",
                         "medium_red_btn_up_spr");
    else
      button->SetSprites("medium_green_btn_up_spr", "medium_green_btn_up_spr",
                         "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                         "medium_green_btn_up_spr");
    button->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
    button->SetText(LayoutFields::TextAt(entry, "text").value_or(""));
    if (IsFalse(entry->Get("enable"))) button->Disable();
    // The row is captured by reference, which holds because Actions() returns a static list. The
    // click goes through onToolBtnClick so that the row's closing rule is kept.
    button->OnClick([this, &action](const engine::Event&) { onToolBtnClick(action); }, &lifetime());
    // Kept by id so that an action can find its button again, as the visual mode does to change
    // its text.
    all_buttons_[action.id] = button;
  }
}

engine::Button* SupportHODialog::Button(std::string_view id) const {
  auto it = all_buttons_.find(id);
  return it == all_buttons_.end() ? nullptr : it->second;
}

const TesterView* SupportHODialog::Scene() const {
  // The view is read from the owner at each call and not stored in the menu, so a change made by
  // ClearScene is seen by the next action.
  const TesterView& view = owner_->view();
  return IsScene(view) ? &view : nullptr;
}

// ---------------------------------------------------------------- the menu's own controls

void SupportHODialog::onToolBtnClick(const Action& action) {
  // The developer key for the item mode comes through here too, perhaps with the menu closed, so
  // onCloseBtnClick can run on a menu that is not open.
  if (action.closes == Closes::Before) onCloseBtnClick();
  (this->*action.run)();
  if (action.closes == Closes::After) onCloseBtnClick();
}

// ---------------------------------------------------------------- the tool buttons

void SupportHODialog::onBackBtnClick() {
  // Leaves the scene without running its completion.
  ScreenManager::Fade(ScreenManager::kTownMap);
}

void SupportHODialog::onPurchaseBtnClick() {
  owner_->OpenSupportBankDialog();
}

void SupportHODialog::onSi2HtmlBtnClick() {
  const TesterView* scene = Scene();
  if (!scene) {
    NoScene();
    return;
  }
  Si2Html::GenerateSiHtml(scene->screen->GetId(), *scene->scene);
}

void SupportHODialog::onItemModeBtnClick() {
  // The new state is worked out from the switch shared by all scenes, not from a flag of this
  // menu, so a menu in another scene carries on from the same state.
  const bool on = !SupportItemPrint::PrintToFileEnabled();
  SupportItemPrint::SetPrintToFileEnabled(on);
  engine::WriteLog(on ? "[support] item print on" : "[support] item print off");
  // The tester hears at once when the file cannot take the lines; the mode stays as asked.
  if (on) SupportItemPrint::CheckPrintFile();
  EnableAllItemsInHO(owner_->view());
}

void SupportHODialog::onStopTimerBtnClick() {
  // Without a scene, or without a result interface on it, the click does nothing and shows no
  // message.
  if (const TesterView* scene = Scene(); scene && scene->result) scene->result->StopSceneClock();
}

void SupportHODialog::onHoCompleteBtnClick() {
  SupportStartHOCompleteDialog(owner_->view());
}

void SupportHODialog::onVisualSIModeBtnClick() {
  const TesterView* scene = Scene();
  if (!scene) {
    NoScene();
    return;
  }
  SceneTester& tester = *scene->scene_tester;
  // The mode lives in the scene's tester interface. The button text below is read back from there
  // after the switch, so it shows the state the scene really has.
  tester.SetSupportShowHint(!tester.SupportShowHint());
  if (engine::Button* button = Button("visual_si_mode_btn"))
    button->SetText(tester.SupportShowHint() ? kVisualModeOn : kVisualModeOff);
}

void SupportHODialog::onShowBonusHintBtnClick() {
  ShowBonusHint();
}

// Shows one bonus hint and goes on to the next when it is closed, until the last one. hint_index_
// outlives the call, so a tour that was broken off resumes at the same bonus.
void SupportHODialog::ShowBonusHint() {
  const TesterView* view = Scene();
  if (!view) {
    NoScene();
    return;
  }
  engine::Screen* scene = view->screen;
  const int count = static_cast<int>(Tutorial::BonusHints.size());
  // The index counts from 1, so anything outside 1 to count starts the tour again, and 1 is taken
  // off for the array access below.
  if (hint_index_ < 1 || hint_index_ > count) hint_index_ = 1;
  const std::string bonus(Tutorial::BonusHints[static_cast<std::size_t>(hint_index_ - 1)]);
  // The panel is scrolled to the bonus first, before the hint is opened on its control.
  view->scene_tester->ScrollBonusPanelTo(bonus);
  // A copy for the layout in use: the tutorial's own settings stay as they are.
  const Value hint =
      Tutorial::HintForLayout(Tutorial::getHintDialogSettingsByName(Value(bonus), 1));
  // Steps the index and tells whether another hint follows. With 3 hints it goes from 1 to 2 and
  // from 2 to 3 with true; the next step reaches 4, so it returns to 1 and gives false, which ends
  // the tour.
  auto advance = [this, count] {
    ++hint_index_;
    if (hint_index_ > count) {
      hint_index_ = 1;
      return false;
    }
    return true;
  };
  if (!hint.IsTable()) {
    engine::LogWarning("[support] the tutorial has no hint for the bonus " + bonus);
    // A bonus without a hint is skipped by going straight to the next one. This cannot go round
    // forever, because advance() gives false after the last bonus.
    if (advance()) ShowBonusHint();
    return;
  }
  const TableRef record = hint.AsTable();
  if (const std::optional<engine::Point> offset = LayoutFields::CompletePairAt(record, "offset")) {
    // The settings' offset is moved by the screen's alignment offset: an offset of (10, 20) with a
    // shift of (0, 30) becomes (10, 50). An incomplete offset is left as it is.
    const engine::Point shift = UI::GetAlignmentOffset(view->scene_tester->GetDesc());
    record->Set(
        "offset",
        Value(LayoutFields::ListOf(engine::Point{offset->x + shift.x, offset->y + shift.y})));
  }
  // The control the settings name: a field of the scene, else the bonus's own button.
  const std::string control_id = LayoutFields::TextAt(record, "control_id").value_or("");
  engine::Widget* control =
      control_id.empty() ? nullptr : engine::ResolveFieldPath(scene, control_id);
  // Used both when the settings name no control and when the named one is not found in the scene.
  if (!control) control = engine::ResolveFieldPath(scene, SceneNames::BonusButton(bonus));
  TutorialHintDialog* overlay = TutorialHintDialog::GetInstance(scene);
  if (!overlay) {
    overlay = TutorialHintDialog::CreateInstance(scene);
    if (!overlay) return;
    // The scene holds its clock and its bonuses under the hint, as under the tutorial's.
    Tutorial::HoldScreenWhileOpen(*overlay);
  }
  // The hint belongs to the scene's screen and not to this menu, so its callback keeps a weak
  // reference instead of relying on the menu to be there.
  std::weak_ptr<engine::Widget> alive = weak_from_this();
  overlay->Open(Value(record), control, nullptr, [alive, advance, scene] {
    // This check must come first: advance holds a raw pointer to the menu and would touch a
    // destroyed object otherwise.
    if (alive.expired()) return;
    // The tutorial is told about the closed hint before the next one opens.
    Tutorial::processAction("Action_HintDialogClosed", scene);
    auto* menu = static_cast<SupportHODialog*>(alive.lock().get());
    if (advance()) menu->ShowBonusHint();
  });
}

void SupportHODialog::OnIncreaseComboBtnClick() {
  const TesterView* scene = Scene();
  if (!scene) {
    NoScene();
    return;
  }
  ComboSystem* combo = scene->scene->Visit().GetComboSystem();
  // Adds just the points still missing for the current mastery level; at a full level that is 0.
  if (combo) combo->SupportAddPoints(MissingComboPoints(scene->screen->GetId()));
  // The shown points are brought up to date after the addition and before the completion starts.
  scene->scene_tester->UpdateComboPoints();
  CompleteScene(*scene);
  // The result dialog is looked up after the completion, which is what may open it. The combo
  // effects start only if it exists and is open.
  if (HOCompleteDialog* result = HOCompleteDialog::GetInstance(scene->screen);
      result && result->IsOpened())
    result->StartComboValueEffects();
}

void SupportHODialog::OnShowZoomSetingsBtnClick() {
  owner_->OpenSupportZoomSettingsDialog();
}

void SupportHODialog::OnHideBackgroundBtnClick() {
  const TesterView* scene = Scene();
  if (!scene) {
    NoScene();
    return;
  }
  // Flipped only after the scene check, so a click without a scene does not put the flag out of
  // step with the background. The menu stays open, and the next click brings the background back.
  background_hidden_ = !background_hidden_;
  scene->scene_tester->SupportHideBackground(background_hidden_);
}

void SupportHODialog::onNewGameBtnClick() {
  onCloseBtnClick();
  ScreenManager::Fade(SupportLocationsId::NewGameSplashScreen);
}

}  // namespace qm
