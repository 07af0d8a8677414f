// The hidden-object scene: construction, build, regimes and modes, fade-in and fade-out, save.
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/kit/support/fps_container.h"

#include <algorithm>

#include "core/error.h"
#include "engine/html_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/support/support_scene_switches.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/managers/audio_manager.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_support.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/achievements/achievement_system.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/screens/combo/combo_points_panel.h"
#include "game/ui/screens/combo/combo_progress_panel.h"
#include "game/ui/screens/ho/disable_ui_dialog.h"
#include "game/ui/screens/ho/ho_alarm.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/screens/ho/ho_diff_mode_container.h"
#include "game/ui/screens/ho/ho_search_item_panel.h"
#include "game/ui/screens/ho/ho_search_mode_container.h"
#include "game/ui/screens/ho/ho_timer_panel.h"
#include "game/ui/screens/ho/location_scene_classes.h"
#include "game/ui/screens/ho/tutorial_ho_mode_dialog.h"
#include "game/ui/screens/ho/tutorial_ho_stages.h"
#include "game/ui/screens/results/ho_complete_dialog.h"
#include "game/ui/screens/results/ho_exit_confirm_dialog.h"
#include "game/ui/screens/scrolling_controls.h"
#include "game/ui/tutorial/tutorial_initializers.h"

namespace qm {

namespace {

// Assembles a hidden-object scene around one HOVisit: the visit holds the state of play, the
// screen holds the views. Create makes the visit and then builds the views through
// CreateUIWithDesc, OnFadeIn starts the combo and the clock, OnFadeOut stores the visit's state,
// and Unload takes the parts down. A refused location gets no views, so Serialize, OnFadeIn,
// OnFadeOut and Unload ask RefusedReason first. The search list shown at the moment is reached
// through si_panel_, which SwitchHiddenObjectMode points at one of the bottom panel's lists.
constexpr int kText = 1;
constexpr int kImage = 2;
// The misclick overlay's place in the scene layer: above the picture and everything in it.
constexpr int kAboveSceneLayers = 1000;

// The scene's full-screen touch lock. It stands above the scene and its dialogs, but the
// tutorial's own dialogs, which its steps open while the scene is locked, keep their taps.
class TouchLock : public engine::Dialog {
 public:
  TouchLock() : Dialog("touch_lock") { SetModal(true); }

  // While the lock is open, the three tutorial dialogs are asked in the order listed, skipping
  // those that are missing or closed, and the first widget hit gets the tap. A miss on them falls
  // through to the lock's own test, as does a closed lock.
  engine::Widget* HitTest(double x, double y, double press_margin) override {
    if (!IsClosed())
      if (engine::Screen* screen = GetScreen())
        for (std::string_view id :
             {DialogId::TutorialHintDialog, DialogId::TutorialFindTheRestItemsDialog,
              DialogId::TutorialBlackCatsDialog})
          if (auto* dialog = screen->GetField<engine::Dialog>(id); dialog && !dialog->IsClosed())
            if (engine::Widget* hit = dialog->HitTest(x, y, press_margin)) return hit;
    return engine::Dialog::HitTest(x, y, press_margin);
  }
};

}  // namespace

// The table is built on the first call and shared by reference after that. The lock at 114 stands
// over the entries up to 23, while connection_error_dlg, at 130, and the entries after it stand
// over the lock.
const std::map<std::string, int, std::less<>>& HiddenBaseScreen::DialogsOrder() {
  static const std::map<std::string, int, std::less<>> kOrder = {
      {"bonus_flash_cnt", 3},
      {"bonus_entity_holder", 4},
      {"pause_dlg", 5},
      {"combo_points_panel", 6},
      {"combo_progress_panel", 7},
      {"ho_bottom_panel", 8},
      {"magic_particle_layer", 11},
      {"zoom_magic_particle_layer", 11},
      {"scrolling_controls", 12},
      {"ho_time_up_dlg", 13},
      {"ho_timer_panel", 14},
      {"tutorial_ho_mode_dlg", 15},
      {"ho_complete_dlg", 16},
      {"bonus_buy_dlg", 17},
      {"tutorial_find_rest_items_dlg", 18},
      {"achievement_notify_dlg", 19},
      {"tutorial_hint_dlg", 20},
      {"tutorial_black_cat_dlg", 21},
      {"money_dialog_cnt", 22},
      {"ho_exit_confirm_dlg", 23},
      {"touch_lock", 114},
      {"connection_error_dlg", 130},
      {"tutorial_stage", 130},
      {"add_time_effect_cnt", 150},
      {"item_info_dlg", 150},
      {"download_content_dlg", 151},
  };
  return kOrder;
}

HiddenBaseScreen* HiddenBaseScreen::Current() {
  // For the runner and the tests; the game\'s own parts get their screen handed in.
  return dynamic_cast<HiddenBaseScreen*>(engine::CurrentScreen());
}

HiddenBaseScreen::HiddenBaseScreen(std::string id) : ScriptBaseScreen(std::move(id)) {
  SetType("hidden");
  SetDialogsOrder(DialogsOrder());
}

HiddenBaseScreen::~HiddenBaseScreen() = default;

// ---- construction and build

void HiddenBaseScreen::Create() {
  ScriptBaseScreen::Create();
  // The places are handed in as lambdas, so they are looked up when a piece asks for them; at this
  // point the views are not built yet.
  sprites_ = std::make_unique<ScenePieceSprites>(
      this, ScenePieceSprites::Places{
                [this](std::optional<int> index) { return PlaceOfPiece(index); },
                [this] { return BonusFindHolder(); }, [this] { return ZoomView(); }});
  HOVisit::Screen& pictures = *this;
  // The visit receives this screen twice, once as its picture interface and once as the screen
  // itself.
  visit_ = std::make_unique<HOVisit>(GetId(), LocationScenes::Get(GetId()), pictures, this);
  // Stops before the build, which leaves the view pointers null for a refused location.
  if (!RefusedReason().empty()) return;
  visit_->StartSearchTime();
  visit_->RestoreForcedLook();
  // Has to come before the build, so that the stamp and cat flags and the visit's tutorial switch
  // are settled when visit_->Build runs.
  ApplyStampAndCatConditions();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

// Turns stamps and black cats on from the state of their quests. A quest that is in the panel, at
// one of its listed locations and with the feature still off, switches the feature on and the
// visit's tutorial off. Otherwise a completed quest switches the feature on at whatever location
// this is, without touching the tutorial.
void HiddenBaseScreen::ApplyStampAndCatConditions() {
  const TableRef panel = User::GetAllowedQuestInPanel();
  // A missing panel table counts as holding no quest.
  auto in_panel = [&panel](const std::string& quest) {
    return panel && !panel->RawGet(Value(quest)).IsNil();
  };
  auto here = [this](const Tutorial::QuestCondition& condition) {
    return std::find(condition.locations.begin(), condition.locations.end(), GetId()) !=
           condition.locations.end();
  };
  {
    const Tutorial::QuestCondition condition = Tutorial::ShowStampCondition();
    const std::string& quest = condition.quest;
    if (in_panel(quest) && here(condition) && !User::ShouldShowStamps()) {
      User::EnableShowStamps();
      visit_->EnableTutorial(false);
      // Only the stamps start their tutorial here; the cats are introduced by OnFadeIn through the
      // tutorial stage.
      Tutorial::processAction("Action_StartStampTutorial", this);
    } else if (User::IsQuestCompleted(quest)) {
      User::EnableShowStamps();
    }
  }
  {
    const Tutorial::QuestCondition condition = Tutorial::ShowCatCondition();
    const std::string& quest = condition.quest;
    const bool listed = here(condition);
    if (in_panel(quest) && listed && !User::ShouldShowCats()) {
      User::EnableBlackCats();
      visit_->EnableTutorial(false);
    } else if (User::IsQuestCompleted(quest)) {
      User::EnableBlackCats();
    }
  }
}

// Builds the views in an order set by what they need from one another: the mode container and the
// bottom panel exist before they are wired together, and the visit is built last, when the places
// for its pieces are there.
void HiddenBaseScreen::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  desc_t_ = desc;
  si_dest_scale_ = LayoutFields::NumberAt(LayoutFields::TableAt(desc, "search"), "dest_scale", 1);

  wrong_timer_ = &AddTimer("wrong_timer");
  wrong_timer_->SetHandler([this](engine::Timer&) { onWrongClickTimeElapsed(); });
  timer_ = &AddTimer("timer");
  timer_->SetHandler([this](engine::Timer& t) { onEntireTimeElapsed(t.Elapsed()); });
  visit_->ResetPlayTime();

  ho_alarm_ = engine::Make<HOAlarm>();
  // The callback captures the screen, which is why Unload sets it back to null.
  ho_alarm_->SetHOSearchTimeCallback([this] { return visit_->getScreenSearchTime(); });
  Attach(ho_alarm_);

  CreateComboPanels();

  ho_timer_panel_ = HOTimerPanel::Make();
  ho_timer_panel_->on_buy_time_btn_click_callback.Add(this, [this] { onBuyTimeBtnClick(); });
  ho_timer_panel_->SetZ(GetDialogOrder("ho_timer_panel"));
  Attach(ho_timer_panel_);
  SetField("ho_timer_panel", ho_timer_panel_);
  // An unknown tutorial state counts as not completed and leaves buying time switched off.
  ho_timer_panel_->BuyTimeEnable(User::isTutorialCompleted().value_or(false));

  const std::optional<int> mode = visit_->GetHOMode();
  const TableRef effect_entry = LayoutFields::TableOrEmpty(desc, "effect_layer_cnt");
  const TableRef back_entry = LayoutFields::TableOrEmpty(desc, "back_effect_cnt");
  // The wide offset is written into the layout entries themselves, so this has to happen before
  // the two offsets are read from them below.
  if (IsTrue(desc->RawGet("widescreen"))) {
    engine::WriteLog("[ho_scene] processing widescreen device");
    effect_entry->Set("offset", LayoutFields::ListOf(WideOffset));
    back_entry->Set("offset", LayoutFields::ListOf(WideOffset));
  }
  const TableRef& data = visit_->GetDefinition()->data;
  effect_layer_cnt_ = engine::Make<BackEffectContainer>(data->RawGet("effect_layer_parts"));
  effect_layer_cnt_->SetId("effect_layer_cnt");
  const engine::Point effect_offset = LayoutFields::PairAt(effect_entry, "offset");
  effect_layer_cnt_->Move(effect_offset.x, effect_offset.y);

  // The mode is optional, and an empty one compares unequal to any number, so a visit without a
  // mode gets the search container.
  if (mode == EnumNumber(HOMode::Diff)) {
    ho_search_mode_cnt_ = HODiffModeContainer::Make(this, WideContentSize);
  } else {
    ho_search_mode_cnt_ = HOSearchModeContainer::Make(this, WideContentSize);
  }
  ho_search_mode_cnt_->AttachHOContainer(this);
  Attach(ho_search_mode_cnt_);
  SetField("ho_search_mode_cnt", ho_search_mode_cnt_);
  prev_apperture_ = ho_search_mode_cnt_->GetFadedContainerAperture();

  back_effect_cnt_ = engine::Make<BackEffectContainer>(data->RawGet("background_parts"));
  back_effect_cnt_->SetId("back_effect_cnt");
  const engine::Point back_offset = LayoutFields::PairAt(back_entry, "offset");
  back_effect_cnt_->Move(back_offset.x, back_offset.y);
  ho_search_mode_cnt_->AttachWidget(back_effect_cnt_);

  ho_search_mode_cnt_->SetNightModeTarget(HOModeContainer::NightTarget::CENTER);
  ho_search_mode_cnt_->AttachTopEntityHolder();
  ho_search_mode_cnt_->AttachWidget(effect_layer_cnt_);
  // In this mode both layers are made and attached but hidden, so their pointers are set as in the
  // other modes.
  if (mode == EnumNumber(HOMode::Diff)) {
    effect_layer_cnt_->Hide();
    back_effect_cnt_->Hide();
  }

  magic_particle_layer_ = engine::Make<MagicParticleLayer>("magic_particle_layer");
  magic_particle_layer_->SetZ(GetDialogOrder("magic_particle_layer"));
  Attach(magic_particle_layer_);

  disable_ui_dlg_ = engine::MakeDialog<DisableUiDialog>();

  ho_bottom_panel_ = HOBottomPanel::Make(this);
  ho_bottom_panel_->Initialize();
  ho_bottom_panel_->on_back_button_click_callback.Add(this, [this] { onBackButtonClick(); });
  ho_bottom_panel_->on_pause_button_click_callback.Add(this, [this] { onPauseBtnClick(); });
  ho_bottom_panel_->on_need_bonus_purchase_callback.Add(
      this, [this](const std::string& bonus_id) { onNeedBonusPurchase(bonus_id); });
  ho_bottom_panel_->SetNumberOfSearchItems([this] { return visit_->GetNumberOfSearchItems(); });
  // The combo panel already exists at this point, but the bonus manager belongs to the bottom
  // panel, so the two can be joined only now.
  combo_progress_panel_->SetBonusManager(&ho_bottom_panel_->GetBonusManager());
  // The callback keeps a plain pointer, so the bottom panel must live for as long as the mode
  // container may ask it about a click.
  ho_search_mode_cnt_->SetBonusCallback(
      [panel = ho_bottom_panel_.get()](const std::string& bonus_id, engine::Point point) {
        return panel->IsBonusClicked(bonus_id, point);
      });
  CreateScrollingControls();

  disable_ui_dlg_->SetOrder(kAboveSceneLayers);
  // Goes into the scene layer instead of through AttachDialog, so its order counts there, and
  // Unload detaches it by hand.
  GetSceneLayer()->Attach(disable_ui_dlg_);

  if (engine::Dialog* pause = GetPauseDialog()) {
    pause->SetOrder(GetDialogOrder("pause_dlg"));
    AttachDialog(std::static_pointer_cast<engine::Dialog>(pause->shared_from_this()));
  }

  touch_lock_ = engine::MakeDialog<TouchLock>();
  touch_lock_->SetRect(Settings::GetScreenRect());
  touch_lock_->SetOrder(GetDialogOrder("touch_lock"));
  AttachDialog(touch_lock_);
  // The lock starts closed, so the scene takes taps until the lock is opened.
  touch_lock_->InstantClose();

  ho_bottom_panel_->SetZ(GetDialogOrder("ho_bottom_panel"));
  Attach(ho_bottom_panel_);
  SetField("ho_bottom_panel", ho_bottom_panel_);
  FPSContainer::AttachTo(*this);

  std::shared_ptr<TutorialHOStages> stages = TutorialHOStages::Make(this);
  tutorial_stage_ = Attach(stages);
  SetField("tutorial_stage", stages);

  // Runs before the stage settings are read, so that search_items comes from the stage the
  // tutorial is in after this action.
  Tutorial::processAction("Action_HOScreenCreation", this);
  // An unknown skip state counts as not skipped. Entries of the list that are not strings are
  // passed over: "a", 5, "b" places a and b.
  if (!User::isTutorialSkip().value_or(false)) {
    const Value items = Tutorial::getStageSettingsItem("search_items");
    if (const Table* list = items.TablePtr()) {
      std::vector<std::string> placed;
      for (const Value& id : list->ListPart())
        if (id.IsString()) placed.push_back(id.AsString());
      visit_->SetTutorialPlacedItems(std::move(placed));
    }
  }

  // Needs the tutorial's placed items and the views above. The entity container and the search
  // list are filled from its result, so both calls follow it.
  visit_->Build(User::IsSupportEnabled(), mode);
  ho_search_mode_cnt_->InitializeEntityContainer();
  SwitchCurrentHoRegimeAndMode();

  // Saved bonuses come back only when the player's current screen is this location; coming from
  // elsewhere starts with none.
  if (User::GetCurrentScreenId() == GetId()) {
    ho_bottom_panel_->RestoreBonuses();
  } else {
    ho_bottom_panel_->ClearBonuses();
  }
  CountCollectedItems();
  ho_bottom_panel_->Update();
}

// ---- the saved visit

void HiddenBaseScreen::Serialize() {
  if (!RefusedReason().empty()) return;
  visit_->Serialize();
}

// ---- regimes and modes

void HiddenBaseScreen::SwitchCurrentHoRegimeAndMode() {
  // The visit settles the look first, then its modes are applied one after another, so a list with
  // Night and Mirror gets both. Diff has no branch here, as SwitchHiddenObjectMode handles it
  // through IsDiffMode.
  const int regime = visit_->ResolveLook();
  for (int mode : visit_->GetModes()) {
    if (mode == EnumNumber(HOMode::Night)) {
      SwitchNightMode(true, true);
      HideScrollingControls(true);
    } else if (mode == EnumNumber(HOMode::Ice)) {
      ho_search_mode_cnt_->SwitchIceMode(true, User::IsHOIceModeInstant());
    } else if (mode == EnumNumber(HOMode::Mirror)) {
      ho_search_mode_cnt_->FlipVerticalHOContainer(true);
    }
  }
  SwitchHiddenObjectMode(regime);
  ho_bottom_panel_->bonuses_panel()->UpdateBonusChoice();
}

// Makes the search list match the regime, which must have a value. Asking for the regime already
// in force returns at once; Diff mode takes its own list and returns before a regime is stored.
void HiddenBaseScreen::SwitchHiddenObjectMode(std::optional<int> ho_regime, bool /*instant*/) {
  Assert(ho_regime.has_value());
  if (visit_->GetRegime() == ho_regime) return;
  std::vector<SearchItem*> items;
  for (const auto& item : visit_->GetSearchItems()) items.push_back(item.get());
  if (visit_->IsDiffMode()) {
    si_panel_ = ho_bottom_panel_->GetSIDiffPanel();
    // Switches off the upward particle for the sprites of the pieces, which the other two lists
    // leave as it is.
    for (SearchItem* item : items)
      for (const auto& [id, piece] : item->GetPieces())
        sprites_->Of(*piece).EnableParticleUp(false);
    si_panel_->SetSearchItems(items);
    static_cast<HOSearchItemPanel*>(si_panel_)->Open();
    return;
  }
  HOSearchItemPanel* next = nullptr;
  if (*ho_regime == kText) {
    next = ho_bottom_panel_->GetSITextPanel();
  } else if (*ho_regime == kImage) {
    next = ho_bottom_panel_->GetSIImagePanel();
  } else {
    // Thrown before si_panel_ or the stored regime is touched, so an unknown number leaves the
    // present list in place.
    throw GameError("incorrect HO regime");
  }
  if (si_panel_) {
    // The new list takes the pieces while the old one still holds them; detaching first would
    // empty the collection this loop walks. On the first switch there is no old list and the step
    // is skipped.
    for (const auto& piece : si_panel_->pieces()) next->AttachPiece(piece.get());
    si_panel_->DetachAllPieces();
    si_panel_->CloseView();
  }
  si_panel_ = next;
  si_panel_->Open();
  visit_->SetRegime(ho_regime);
  si_panel_->SetSearchItems(items);
}

std::optional<int> HiddenBaseScreen::GetImageMode() const {
  // Outside the image regime there is no image mode to report, so the result is empty.
  if (!User::IsCurrentHORegimeActive(GetId(), kImage)) return std::nullopt;
  return static_cast<int>(ho_bottom_panel_->GetSIImagePanel()->GetImageMode());
}

void HiddenBaseScreen::SetImageMode(std::optional<int> image_mode) {
  Assert(image_mode.has_value());
  ho_bottom_panel_->GetSIImagePanel()->SetImageMode(ImageModeOf(*image_mode));
}

bool HiddenBaseScreen::ListShowsSilhouettes() const {
  // Asks the image list directly, whatever the regime, where GetImageMode would give an empty
  // value under the text regime.
  return ho_bottom_panel_->GetSIImagePanel()->GetImageMode() == HOImageMode::Silhouette;
}

void HiddenBaseScreen::SwitchNightMode(bool enabled, bool instant) {
  ho_search_mode_cnt_->SwitchNightMode(enabled, instant);
}

void HiddenBaseScreen::CreateScrollingControls() {
  // Only the desktop store builds, played with a mouse, scroll at the screen's edges.
  if (!Utils::isMacAppstore() && !Utils::isWinAppstore()) return;
  scrolling_controls_ =
      ScrollingControls::Make([view = ho_search_mode_cnt_.get()](engine::ScrollDirection d) {
        view->SetScrollDirection(d);
      });
  scrolling_controls_->SetZ(GetDialogOrder("scrolling_controls"));
  Attach(scrolling_controls_);
  SetField("scrolling_controls", scrolling_controls_);
}

void HiddenBaseScreen::HideScrollingControls(bool value) {
  if (scrolling_controls_) scrolling_controls_->Hide(value);
}

// ---- accessors

std::vector<engine::ZoomView*> HiddenBaseScreen::GetZoomContainer() const {
  return ho_search_mode_cnt_->GetZoomContainer();
}

TableRef HiddenBaseScreen::GetZoomDescTable() const {
  return ho_search_mode_cnt_->GetZoomDescTable();
}

void HiddenBaseScreen::SupportHideBackground(bool value) {
  ho_search_mode_cnt_->SupportHideBackground(value);
}

void HiddenBaseScreen::StartViewParticle(const std::string& effect, engine::Point at,
                                         std::optional<int> index) {
  // The visit exists before the views do, and a refused location never gets them, so a call
  // without a container does nothing.
  if (ho_search_mode_cnt_) ho_search_mode_cnt_->StartParticle(effect, at.x, at.y, index);
}

void HiddenBaseScreen::ClearMagicBallItemImage() {
  if (!ho_bottom_panel_) return;
  Bonus* ball = ho_bottom_panel_->GetBonusManager().FindBonus(std::string(GameBonusId::MAGIC_BALL));
  if (!ball || !ball->IsActive()) return;
  // The manager hands out the base type; the cast reaches the item picture, and it is tried only
  // while the ball is running.
  if (auto* image = dynamic_cast<ItemImageBonus*>(ball)) image->ClearItemImage();
}

// ---- refused locations

void HiddenBaseScreen::LeaveRefusedLocation() {
  engine::LogError("[ho_screen] " + GetId() + " cannot be played (" + RefusedReason() +
                   "); back to the town map");
  // The empty table replaces the current screen and is saved before the fade starts, so a restart
  // during the fade does not find this location in the save.
  User::SetCurrentScreen(Table::New());
  UserSaves::SaveData();
  ScreenManager::Fade(ScreenManager::kTownMap);
}

// ---- fade-in, fade-out, exit, unload

void HiddenBaseScreen::OnFadeIn() {
  if (!RefusedReason().empty()) {
    // Calls the engine's own fade-in and skips ScriptBaseScreen's, then leaves at once, since no
    // view or clock exists here.
    engine::Screen::OnFadeIn();
    LeaveRefusedLocation();
    return;
  }
  visit_->TakeSavedAward();
  // The panels start from the visit's chain, so a rebuilt visit shows and drains what it had.
  visit_->StartCombo();
  combo_points_panel_->Initialize();
  combo_progress_panel_->Initialize();

  ScriptBaseScreen::OnFadeIn();

  AudioManager::ApplySavedVolumes();
  AudioManager::MusicFadeIn();
  visit_->GetComboSystem()->GenerateReward();
  combo_progress_panel_->RewardImageManagement();
  combo_progress_panel_->UpdateComboTimerProgressBar();
  visit_->StoreSearchTime(false);
  ArmClock(HOVisit::TimerDelta);
  updateEntireTimer();
  AudioManager::AmbientPlay();
  visit_->ClearWrongClicksData();

  Tutorial::processAction("Action_ScreenFadeIn", this);
  Tutorial::InitializeStampTutorial();
  // A held tutorial (the scripts of other features) introduces nothing.
  if (!User::isTutorialActive().value_or(false) && !Tutorial::MapStagesHeld()) {
    // A location with a mode to introduce opens that dialog and none of the hints below.
    if (std::optional<std::string> mode_dialog = User::getHoMode(GetId())) {
      TutorialHoModeDialog::OpenInstance(this, *mode_dialog);
    } else if (tutorial_stage_) {
      // One of these two hints starts per fade-in, the cats first: a player who has seen neither
      // meets the combo hint on a later fade-in, once the cats hint counts as shown.
      if (!User::isCatsTutorialHintDialogShown()) {
        tutorial_stage_->StartBlackCatsTutorial();
      } else if (!User::isFinalComboTutorialHintDialogShown()) {
        tutorial_stage_->StartComboFinalRewardTutorial();
      }
      // Tested apart from the two hints above, so it can start alongside either; it needs exactly
      // one collected item.
      if (getNumberOfCollectedItems() == 1) tutorial_stage_->StartBonusHintTutorial(true);
    }
  }
  HoldBonusRings(false);

  // A visit rebuilt after its end goes straight to its outcome, and completed is tested before
  // canceled.
  if (visit_->isCompleted()) {
    processCompleted();
  } else if (visit_->isCanceled()) {
    processFailed();
  }

  // Called on its own line so that it runs on every fade-in that gets here; inside the condition
  // below, an active tutorial would skip it. The pause then opens for a visit with time already
  // spent, no tutorial and no completion.
  const bool time_spent = visit_->ReportStart();
  if (!User::isTutorialActive().value_or(false) && time_spent && !visit_->IsCompletedVisit())
    StartPause();
}

void HiddenBaseScreen::OnFadeOut() {
  if (!RefusedReason().empty()) {
    engine::Screen::OnFadeOut();
    return;
  }
  LockScreen(false);
  Support::EndForcedLook();
  visit_->SearchItemsSerialize();
  // Reads the play time, so it has to come before the reset on the next line.
  AchievementSystem::CheckElapsedTimeOnFadeOut(visit_->GetPlayTime(), GetId());
  visit_->ResetPlayTime();
  ho_search_mode_cnt_->OnFadeOut();
  visit_->SerializeClockAndAward();
  // Only a confirmed exit ends the bonuses. Other fades leave them running, so the next build of
  // this location can restore them.
  if (HOExitConfirmDialog::IsHOExitConfirmed(this)) ho_bottom_panel_->FinishBonuses(true);
  ScriptBaseScreen::OnFadeOut();
}

bool HiddenBaseScreen::OnExit() {
  // The visit is saved before the base class handles the exit; for a refused location Serialize
  // does nothing.
  Serialize();
  return ScriptBaseScreen::OnExit();
}

// Takes the scene down in steps: the visit and the listeners first, then the parts that call into
// others, and the mode container last among the views. The parent checks skip a detach for a part
// that is no longer attached.
void HiddenBaseScreen::Unload() {
  if (!RefusedReason().empty()) {
    ScriptBaseScreen::Unload();
    return;
  }
  visit_->Unload();
  // Clears the whole list, so listeners added by others go too, not just this screen's.
  AchievementSystem::onAchievementGained().RemoveAll();
  HOCompleteDialog::Unload(this);
  ho_bottom_panel_->RemoveAllDelegates();
  ho_timer_panel_->RemoveAllDelegates();
  if (disable_ui_dlg_ && disable_ui_dlg_->parent()) disable_ui_dlg_->Detach();
  if (back_effect_cnt_) back_effect_cnt_->RemoveAllParts();
  ho_alarm_->SetHOSearchTimeCallback(nullptr);
  if (scrolling_controls_) {
    // The controls' callback points into the mode container, so they go while it still exists.
    scrolling_controls_->Unload();
    if (scrolling_controls_->parent()) scrolling_controls_->Detach();
  }
  ho_bottom_panel_->Unload();
  if (ho_bottom_panel_->parent()) ho_bottom_panel_->Detach();
  ReleaseComboPanels();
  ScriptBaseScreen::Unload();
  ho_search_mode_cnt_->Unload();
  if (ho_search_mode_cnt_->parent()) ho_search_mode_cnt_->Detach();
  // Points into the bottom panel, which has been unloaded above, so it must not be used after
  // this.
  si_panel_ = nullptr;
  if (tutorial_stage_) {
    // Deletes the stage, then clears both ways of reaching it, the pointer and the named field, so
    // that a later lookup finds nothing instead of a deleted widget.
    tutorial_stage_->Delete();
    tutorial_stage_ = nullptr;
    RemoveField("tutorial_stage");
  }
}

// Null until the views are built and again after Unload, so callers have to check it.
TutorialPresenter* HiddenBaseScreen::tutorial_stage() {
  return tutorial_stage_;
}

}  // namespace qm
