// The hidden-object scene: construction, build, regimes and modes, fade-in and fade-out, save.
#include "game/screens/ho/hidden_base_screen.h"

#include <cmath>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "game/dialogs/pause_dialog.h"
#include "game/items_data/locations.h"
#include "game/items/visit_save.h"
#include "game/main/unit_lookup.h"
#include "game/managers/audio_manager.h"
#include "game/managers/screen_manager.h"
#include "game/screens/combo/combo_points_panel.h"
#include "game/screens/combo/combo_progress_panel.h"
#include "game/screens/ho/disable_ui_dialog.h"
#include "game/screens/ho/ho_alarm.h"
#include "game/screens/ho/ho_bottom_panel.h"
#include "game/screens/ho/ho_diff_mode_container.h"
#include "game/screens/ho/ho_scene_links.h"
#include "game/screens/ho/ho_search_item_panel.h"
#include "game/screens/ho/ho_search_mode_container.h"
#include "game/screens/ho/ho_timer_panel.h"
#include "game/screens/scrolling_controls.h"
#include "game/screens/results/ho_complete_dialog.h"
#include "game/screens/results/ho_exit_confirm_dialog.h"
#include "game/support/support_scene_switches.h"
#include "game/system/display_settings.h"
#include "game/system/kalvo_log.h"
#include "game/system/user_saves.h"
#include "game/tutorial/tutorial_stage_state.h"
#include "game/user/user_locations.h"
#include "game/user/user_quests.h"
#include "game/user/user_scene_regime.h"
#include "game/user/user_session.h"
#include "game/user/user_statistics.h"
#include "game/user/user_support.h"
#include "game/user/user_tutorial.h"
#include "game/utils/utils_platform.h"
#include "game/balance/balance_drops.h"
#include "game/utils/layout_fields.h"
#include "game/utils/ui.h"

namespace qm {

namespace {

// Runs one hidden-object visit from build to unload. Create loads the location's definition, and
// for one that cannot be played it stores the reason in refused_, after which the other steps do
// little more than lead back to the town map. Otherwise CreateUIWithDesc builds the panels, checks
// the saved visit, creates the items and then applies the regime and modes. OnFadeIn brings back
// the combo chain, starts the clock and settles a visit that is already over. Serialize and
// OnFadeOut write the progress into the current_screen section, and Unload takes the parts down
// again.
constexpr int kText = 1;
constexpr int kImage = 2;
// The misclick overlay's place in the scene layer: above the picture and everything in it.
constexpr int kAboveSceneLayers = 1000;

// A modal dialog with nothing in it. CreateUIWithDesc stretches it over the screen rectangle and
// closes it at once, so a visit starts unlocked.
class TouchLock : public engine::Dialog {
 public:
  TouchLock() : Dialog("touch_lock") { SetModal(true); }
};

// The id of a mission and a game quantum: the location's house, "_", the location.
std::string MissionId(const std::string& location_id) {
  // House "h1" and location "park" give "h1_park"; a location without a house gives "_park", so
  // the separator is there in both cases.
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id);
  return (house ? house->house_id : std::string()) + "_" + location_id;
}

// Infinity and NaN count as no number, so the range tests in IsWhole and the checks of the saved
// visit refuse them too.
bool IsNumber(const Value& v) {
  return v.IsNumber() && std::isfinite(v.AsNumber());
}

// The key of the visit record that keeps a look the support mode forced on the visit.
constexpr const char* kForcedLookKey = "forced_regime_mode";

// Declared ahead of its definition because ReadForcedLook uses it first.
bool IsWhole(const Value& v, double low, double high);

// A forced look in its save form: { regime = R, mode = { M, ... } }.
TableRef ForcedLookTable(const Support::HORegimeAndMode& look) {
  // Regime 2 with the modes 1 and 3 becomes { regime = 2, mode = { 1, 3 } }. ReadForcedLook
  // expects exactly these two keys, so both functions must change together.
  TableRef modes = Table::New();
  for (int mode : look.modes) modes->Append(static_cast<double>(mode));
  return Table::Map({{"regime", static_cast<double>(look.regime)}, {"mode", modes}});
}

// The forced look a visit record keeps; none when it keeps none. A damaged one is logged and
// left out.
std::optional<Support::HORegimeAndMode> ReadForcedLook(const Value& stored) {
  if (stored.IsNil()) return std::nullopt;
  const Table* look = stored.TablePtr();
  const Table* modes = look ? look->RawGet("mode").TablePtr() : nullptr;
  std::optional<Support::HORegimeAndMode> read;
  if (look && modes && IsWhole(look->RawGet("regime"), kText, kImage)) {
    read.emplace();
    read->regime = static_cast<int>(look->RawGet("regime").AsNumber());
    for (const Value& mode : modes->ListPart()) {
      // Night and Diff serve as the lowest and highest mode numbers, so a mode numbered outside
      // them would be refused here. One bad mode drops the whole look, not just that mode, while
      // an empty mode list passes.
      if (!IsWhole(mode, EnumNumber(HOMode::Night), EnumNumber(HOMode::Diff))) {
        read.reset();
        break;
      }
      read->modes.push_back(static_cast<int>(mode.AsNumber()));
    }
  }
  if (!read) engine::LogError("[ho_screen] the saved visit's forced look is damaged; left out");
  return read;
}

// A look the support mode forced on a visit stays the visit's own: its record keeps it, and a
// visit resumed after a restart has it forced again.
void RestoreForcedLook(const std::string& location_id) {
  Support::HOModesState& forced = Support::HOModes();
  const TableRef section = VisitSave::CurrentScreen();
  // An index other than 0 means a look is being forced right now, and that one wins over the
  // record. A record of another location is left alone.
  if (forced.current_ho_mode_index != 0 || !section || User::GetCurrentScreenId() != location_id)
    return;
  if (std::optional<Support::HORegimeAndMode> look =
          ReadForcedLook(section->RawGet(kForcedLookKey))) {
    // The index counts from 1, so 1 picks the single pair put in here;
    // SwitchCurrentHoRegimeAndMode subtracts one before it looks into the list.
    forced.pairs = {*look};
    forced.current_ho_mode_index = 1;
  }
}

// Both bounds are included: with 1 and 2, the values 1 and 2 pass while 1.5 and 3 fail.
bool IsWhole(const Value& v, double low, double high) {
  return IsNumber(v) && std::floor(v.AsNumber()) == v.AsNumber() && v.AsNumber() >= low &&
         v.AsNumber() <= high;
}

}  // namespace

// The table is built once, at the first call, and shared by all scenes. Some numbers occur twice,
// such as 130 for connection_error_dlg and tutorial_stage, so the table alone does not rank those
// against each other. The transparent comparator lets a lookup use a string literal without
// building a std::string.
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

// Null when the engine shows no screen or one of another type, so the result needs a check before
// use.
HiddenBaseScreen* HiddenBaseScreen::Current() {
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
  definition_ = LocationScenes::Get(GetId());
  if (!definition_->playable()) {
    // Returning here leaves the timers, panels and containers unbuilt. Serialize, OnFadeIn,
    // OnFadeOut and Unload test refused_ before they touch any of them, so the reason text doubles
    // as the flag and must not be empty for such a location.
    refused_ = definition_->refused;
    return;
  }
  search_time_ = User::GetHOSearchTime(GetId());
  // These two steps come before the interface is built, because the build reads what they set: the
  // forced look, and whether stamps and cats are shown.
  RestoreForcedLook(GetId());
  ApplyStampAndCatConditions();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

// Stamps and cats can each be switched on in two ways. If the quest is in the allowed panel and
// the condition names this location, the feature is enabled and is_tutorial_active_ is cleared;
// for stamps the tutorial action starts as well. Failing that, a quest already completed enables
// the feature without those extras.
void HiddenBaseScreen::ApplyStampAndCatConditions() {
  HOSceneLinks::Links& links = HOSceneLinks::Get();
  const TableRef panel = User::GetAllowedQuestInPanel();
  // The panel table is keyed by quest id. A missing panel, or a quest that is no string, counts as
  // not in the panel.
  auto in_panel = [&panel](const Value& quest) {
    return panel && quest.IsString() && !panel->RawGet(quest).IsNil();
  };
  const Value stamp = links.ShowStampCondition();
  if (const Table* condition = stamp.TablePtr()) {
    const Value quest = condition->RawGet("quest");
    if (in_panel(quest) && condition->RawGet("location") == Value(GetId()) &&
        !User::ShouldShowStamps()) {
      User::EnableShowStamps();
      is_tutorial_active_ = false;
      links.processAction("Action_StartStampTutorial", this);
    } else if (quest.IsString() && User::IsQuestCompleted(quest.AsString())) {
      User::EnableShowStamps();
    }
  }
  const Value cat = links.ShowCatCondition();
  if (const Table* condition = cat.TablePtr()) {
    const Value quest = condition->RawGet("quest");
    bool listed = false;
    // A stamp condition names one location, a cat condition a list of them; one match in the list
    // is enough, and a missing list matches nothing.
    if (const Table* places = condition->RawGet("locations").TablePtr())
      for (const Value& place : places->ListPart()) listed = listed || place == Value(GetId());
    if (in_panel(quest) && listed && !User::ShouldShowCats()) {
      User::EnableBlackCats();
      is_tutorial_active_ = false;
    } else if (quest.IsString() && User::IsQuestCompleted(quest.AsString())) {
      User::EnableBlackCats();
    }
  }
}

void HiddenBaseScreen::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  desc_t_ = desc;
  si_dest_scale_ = LayoutFields::NumberAt(LayoutFields::TableAt(desc, "search"), "dest_scale", 1);

  wrong_timer_ = &AddTimer("wrong_timer");
  wrong_timer_->SetHandler([this](engine::Timer&) { onWrongClickTimeElapsed(); });
  timer_ = &AddTimer("timer");
  timer_->SetHandler([this](engine::Timer& t) { onEntireTimeElapsed(t.Elapsed()); });
  play_time_ = 0;

  ho_alarm_ = engine::Make<HOAlarm>();
  // The callback holds a bare pointer to this screen, which is why Unload sets it back to null.
  ho_alarm_->SetHOSearchTimeCallback([this] { return getScreenSearchTime(); });
  Attach(ho_alarm_);

  CreateComboPanels();

  ho_timer_panel_ = HOTimerPanel::Make();
  ho_timer_panel_->on_buy_time_btn_click_callback.Add(this, [this] { onBuyTimeBtnClick(); });
  ho_timer_panel_->SetZ(GetDialogOrder("ho_timer_panel"));
  Attach(ho_timer_panel_);
  SetField("ho_timer_panel", ho_timer_panel_);
  ho_timer_panel_->BuyTimeEnable(User::isTutorialCompleted().value_or(false));

  // Read once and used for the whole build: it picks the kind of container, hides the effect
  // layers and leaves out stamps and cats when it is Diff.
  const std::optional<int> mode = GetHOMode();
  const TableRef effect_entry = LayoutFields::TableOrEmpty(desc, "effect_layer_cnt");
  const TableRef back_entry = LayoutFields::TableOrEmpty(desc, "back_effect_cnt");
  if (IsTrue(desc->RawGet("widescreen"))) {
    engine::WriteLog("[ho_scene] processing widescreen device");
    // Written into the entries before PairAt reads them below, so on a widescreen layout the wide
    // offset replaces whatever offset the layout gave.
    effect_entry->Set("offset", LayoutFields::ListOf(WideOffset));
    back_entry->Set("offset", LayoutFields::ListOf(WideOffset));
  }
  const TableRef& data = definition_->data;
  effect_layer_cnt_ = engine::Make<BackEffectContainer>(data->RawGet("effect_layer_parts"));
  effect_layer_cnt_->SetId("effect_layer_cnt");
  const engine::Point effect_offset = LayoutFields::PairAt(effect_entry, "offset");
  effect_layer_cnt_->Move(effect_offset.x, effect_offset.y);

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
  ho_bottom_panel_->SetNumberOfSearchItems([this] { return GetNumberOfSearchItems(); });
  // The combo panels were needed before the bottom panel existed, so the bonus manager, which
  // belongs to the bottom panel, can be handed over no earlier than here.
  combo_progress_panel_->SetBonusManager(&ho_bottom_panel_->GetBonusManager());
  // The lambda keeps a bare pointer, so the bottom panel has to outlive every call the search
  // container makes through it.
  ho_search_mode_cnt_->SetBonusCallback(
      [panel = ho_bottom_panel_.get()](const std::string& bonus_id, engine::Point point) {
        return panel->IsBonusClicked(bonus_id, point);
      });
  CreateScrollingControls();

  disable_ui_dlg_->SetOrder(kAboveSceneLayers);
  GetSceneLayer()->Attach(disable_ui_dlg_);

  if (engine::Dialog* pause = GetPauseDialog()) {
    pause->SetOrder(GetDialogOrder("pause_dlg"));
    // GetPauseDialog gives a bare pointer. Going through shared_from_this joins the dialog's
    // existing ownership; a new shared pointer made from the raw one would delete the dialog a
    // second time.
    AttachDialog(std::static_pointer_cast<engine::Dialog>(pause->shared_from_this()));
  }

  touch_lock_ = engine::MakeDialog<TouchLock>();
  touch_lock_->SetRect(Settings::GetScreenRect());
  touch_lock_->SetOrder(GetDialogOrder("touch_lock"));
  AttachDialog(touch_lock_);
  touch_lock_->InstantClose();

  ho_bottom_panel_->SetZ(GetDialogOrder("ho_bottom_panel"));
  Attach(ho_bottom_panel_);
  SetField("ho_bottom_panel", ho_bottom_panel_);

  HOSceneLinks::Get().processAction("Action_HOScreenCreation", this);
  // An unknown skip state counts as not skipped. TutorialSearchItems stays unset when the stage
  // gives no list, while an empty list sets it to an empty vector, so the two cases can be told
  // apart. Ids that are no strings are dropped.
  if (!User::isTutorialSkip().value_or(false)) {
    const Value items = HOSceneLinks::Get().getStageSettingsItem("search_items");
    if (const Table* list = items.TablePtr()) {
      TutorialSearchItems.emplace();
      for (const Value& id : list->ListPart())
        if (id.IsString()) TutorialSearchItems->push_back(id.AsString());
    }
  }

  // Has to come before the items and pieces are made: it may replace the saved visit with an empty
  // table, and ShouldCreatePieces looks at that same record.
  CheckSavedVisit();
  CreateSearchItemsTbl();
  if (User::IsSupportEnabled()) {
    CreateSupportSearchItems();
  } else {
    CreateSearchItems();
    UpdateSearchItems();
  }
  CreatePieces();
  if (mode != EnumNumber(HOMode::Diff)) {
    if (User::ShouldShowStamps()) CreateStamps();
    if (User::ShouldShowCats()) CreateCats();
  }
  ho_search_mode_cnt_->InitializeEntityContainer();
  // The regime can be applied only after the items exist, because SwitchHiddenObjectMode passes
  // them on to the panel it opens.
  SwitchCurrentHoRegimeAndMode();

  if (User::GetCurrentScreenId() == GetId()) {
    ho_bottom_panel_->RestoreBonuses();
  } else {
    ho_bottom_panel_->ClearBonuses();
  }
  CountCollectedItems();
  ho_bottom_panel_->Update();
}

// ---- the saved visit

void HiddenBaseScreen::CheckSavedVisit() {
  // Checks the saved visit of this location alone. Missing values mostly pass, since a short
  // record is still usable, but a value of the wrong type or range drops the whole visit, as items
  // built from it could point at placements that do not exist.
  if (User::GetCurrentScreenId() != GetId()) return;
  const TableRef section = VisitSave::CurrentScreen();
  std::string problem;
  // Keeps the first problem for the log. The item walk has no early stop, so its callback returns
  // at once when a problem is already noted.
  auto broken = [&problem](std::string what) {
    if (problem.empty()) problem = std::move(what);
  };
  const Value time = section->RawGet("search_time");
  if (!time.IsNil() && !IsNumber(time)) broken("search_time is no number");
  const Value items = section->RawGet("search_items");
  if (!items.IsNil() && !items.IsTable()) broken("search_items is no map");
  if (const Table* map = items.TablePtr()) {
    map->ForEach([&](const Value& id, const Value& record) {
      if (!problem.empty()) return;
      const std::string name = id.IsString() ? id.AsString() : "?";
      const Table* item_data = nullptr;
      for (const Value& entry : definition_->search_items->ListPart())
        if (entry.TablePtr()->RawGet("id") == id) item_data = entry.TablePtr();
      const Table* r = record.TablePtr();
      if (!item_data) return broken("the item '" + name + "' is not of this location");
      if (!r) return broken("the record of '" + name + "' is no table");
      // The saved piece_index counts from 1 up to this length: an item with three placements
      // accepts 1, 2 and 3, and refuses 0 and 4.
      const double placements = static_cast<double>(item_data->RawGet("pieces").TablePtr()->Length());
      if (!IsWhole(r->RawGet("state"), 0, 4)) return broken("'" + name + "' has a bad state");
      for (const char* flag : {"present", "in_sequence"})
        if (Value v = r->RawGet(flag); !v.IsNil() && !v.IsBool())
          return broken("'" + name + "' has a bad " + flag);
      if (Value v = r->RawGet("piece_index"); !v.IsNil() && !IsWhole(v, 1, placements))
        return broken("'" + name + "' names no placement of its own");
      if (Value v = r->RawGet("holder_index"); !v.IsNil() && !IsWhole(v, 1, 2))
        return broken("'" + name + "' has a bad holder_index");
      const Value pieces = r->RawGet("pieces");
      if (!pieces.IsNil() && !pieces.IsTable()) return broken("'" + name + "' has no piece map");
      if (const Table* p = pieces.TablePtr())
        p->ForEach([&](const Value&, const Value& piece) {
          // A record that is no table leaves the state nil, which matches none of the accepted
          // values 0, 1 and 3 and so breaks the visit. Unlike the item's own state, this is no
          // range: 2 is refused.
          const Table* pr = piece.TablePtr();
          const Value state = pr ? pr->RawGet("state") : Value();
          if (!(state == Value(0) || state == Value(1) || state == Value(3)))
            broken("a piece of '" + name + "' has a bad state");
        });
    });
  }
  for (const char* key : {"combo_level", "combo_value", "combo_time_left"})
    if (Value v = section->RawGet(key); !v.IsNil() && !IsNumber(v))
      broken(std::string(key) + " is no number");
  if (problem.empty()) return;
  engine::LogWarning("[ho_screen] the saved visit of " + GetId() + " is broken (" + problem +
                     "); a new visit starts");
  // The entire record goes, not just the bad key, so nothing of the broken visit mixes with the
  // new one.
  User::SetCurrentScreen(Table::New());
}

// False in one case: support is off and the saved visit is of this location and already holds a
// search_items table. With no section, another location's visit or support on, the pieces are to
// be created.
bool HiddenBaseScreen::ShouldCreatePieces() const {
  const TableRef section = VisitSave::CurrentScreen();
  if (!section || User::IsSupportEnabled()) return true;
  return !(User::GetCurrentScreenId() == GetId() && section->Get("search_items").IsTable());
}

void HiddenBaseScreen::SearchItemFoundCheck() {
  if (!search_items_) return;
  for (const auto& item : *search_items_) {
    // An item without pieces starts as false; otherwise the loop below would never object and the
    // item would be stored as deleted.
    bool all_gone = !item->GetPieces().empty();
    for (const auto& [id, piece] : item->GetPieces()) {
      // The state is taken before it is changed, so a moving piece still counts as gone although
      // it is set back to Active. With one piece Found and one Moving, the item becomes Deleted;
      // with one Found and one Active, it stays.
      const PieceState state = piece->GetState();
      if (state != PieceState::Moving && state != PieceState::Found) all_gone = false;
      if (state == PieceState::Moving) piece->SetState(PieceState::Active);
    }
    // Not announced: the item's last piece was on its way, so it counts as found.
    if (all_gone) item->StoreState(SearchItemState::Deleted);
  }
}

void HiddenBaseScreen::SearchItemsSerialize() {
  if (!search_items_ || !visit_built_) return;
  // Must run before the writing below, so that no piece is saved in the middle of its flight. It
  // changes the live pieces too, so saving is not a pure read of the scene.
  SearchItemFoundCheck();
  for (const auto& item : *search_items_) {
    item->Serialize();
    for (const auto& [id, piece] : item->GetPieces()) piece->Serialize();
  }
}

void HiddenBaseScreen::Serialize() {
  if (!refused_.empty()) return;
  SearchItemsSerialize();
  const TableRef section = VisitSave::CurrentScreen();
  if (!section) return;
  section->Set("search_time", search_time_);
  section->Set("award", award_);
  // With index 0 the key is not touched, so a look stored earlier stays in the record. OnFadeOut
  // resets the index, and a Serialize after it therefore does not erase the stored look.
  if (Support::HOModes().current_ho_mode_index != 0)
    section->Set(kForcedLookKey, ForcedLookTable(Support::GetHOOverrideRegimeAndMode()));
  if (combo_system_) combo_system_->Serialize();
}

// ---- regimes and modes

std::optional<int> HiddenBaseScreen::GetHOMode() const {
  // Only the first mode counts here, so Diff has to stand first in the list for the build to
  // choose the diff container.
  const std::vector<int> modes = User::GetCurrentScreenHORegimeAndMode(GetId()).modes;
  if (modes.empty()) return std::nullopt;
  return modes.front();
}

void HiddenBaseScreen::SwitchCurrentHoRegimeAndMode() {
  // With support enabled these start values stand, text regime and no modes, unless a forced pair
  // replaces them below.
  int regime = kText;
  std::vector<int> modes;
  if (!User::IsSupportEnabled()) {
    User::HORegimeAndMode pair = User::GetCurrentScreenHORegimeAndMode(GetId());
    regime = pair.regime;
    modes = pair.modes;
  }
  Support::HOModesState& support = Support::HOModes();
  // The index counts from 1 and is checked against the list: with two pairs, index 2 picks the
  // second, while 3 forces nothing and the values from above remain.
  if (support.override && support.current_ho_mode_index > 0 &&
      static_cast<std::size_t>(support.current_ho_mode_index) <= support.pairs.size()) {
    const auto& forced = support.pairs[static_cast<std::size_t>(support.current_ho_mode_index) - 1];
    regime = forced.regime;
    modes = forced.modes;
  }
  ho_modes_ = modes;
  // Modes add up, so a list may switch on several. The loop must finish before
  // SwitchHiddenObjectMode, which reads ho_mode_diff_ to pick its panel.
  for (int mode : modes) {
    if (mode == EnumNumber(HOMode::Night)) {
      SwitchNightMode(true, true);
      HideScrollingControls(true);
    } else if (mode == EnumNumber(HOMode::Ice)) {
      ho_search_mode_cnt_->SwitchIceMode(true, User::IsHOIceModeInstant());
    } else if (mode == EnumNumber(HOMode::Mirror)) {
      ho_search_mode_cnt_->FlipVerticalHOContainer(true);
    } else if (mode == EnumNumber(HOMode::Diff)) {
      ho_mode_diff_ = true;
    }
  }
  SwitchHiddenObjectMode(regime);
  ho_bottom_panel_->bonuses_panel()->UpdateBonusChoice();
}

void HiddenBaseScreen::SwitchHiddenObjectMode(std::optional<int> ho_regime, bool /*instant*/) {
  Assert(ho_regime.has_value());
  // Asking for the current regime again does nothing. The diff branch returns without setting
  // ho_regime_, so this shortcut does not come from a diff switch.
  if (ho_regime_ == ho_regime) return;
  std::vector<SearchItem*> items;
  for (const auto& item : GetSearchItems()) items.push_back(item.get());
  if (ho_mode_diff_) {
    si_panel_ = ho_bottom_panel_->GetSIDiffPanel();
    for (SearchItem* item : items)
      for (const auto& [id, piece] : item->GetPieces()) piece->EnableParticleUp(false);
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
    throw GameError("incorrect HO regime");
  }
  // Empty on the first switch, when there is nothing to hand over. Later the next panel receives
  // the pieces before the old one lets go of them, and the old view closes last.
  if (si_panel_) {
    for (const auto& piece : si_panel_->pieces()) next->AttachPiece(piece.get());
    si_panel_->DetachAllPieces();
    si_panel_->CloseView();
  }
  si_panel_ = next;
  si_panel_->Open();
  ho_regime_ = ho_regime;
  si_panel_->SetSearchItems(items);
}

std::optional<int> HiddenBaseScreen::GetImageMode() const {
  if (!User::IsCurrentHORegimeActive(GetId(), kImage)) return std::nullopt;
  // Reached only while the image regime is active for this location; in the text regime the caller
  // gets nothing instead of a stale mode.
  return static_cast<int>(ho_bottom_panel_->GetSIImagePanel()->GetImageMode());
}

void HiddenBaseScreen::SetImageMode(std::optional<int> image_mode) {
  Assert(image_mode.has_value());
  ho_bottom_panel_->GetSIImagePanel()->SetImageMode(ImageModeOf(*image_mode));
}

void HiddenBaseScreen::SwitchNightMode(bool enabled, bool instant) {
  ho_search_mode_cnt_->SwitchNightMode(enabled, instant);
}

void HiddenBaseScreen::CreateScrollingControls() {
  // Only the desktop store builds, played with a mouse, scroll at the screen's edges.
  if (!Utils::isMacAppstore() && !Utils::isWinAppstore()) return;
  scrolling_controls_ = ScrollingControls::Make(
      [view = ho_search_mode_cnt_.get()](engine::ScrollDirection d) { view->SetScrollDirection(d); });
  scrolling_controls_->SetZ(GetDialogOrder("scrolling_controls"));
  Attach(scrolling_controls_);
  SetField("scrolling_controls", scrolling_controls_);
}

void HiddenBaseScreen::HideScrollingControls(bool value) {
  // The controls exist only on the desktop store builds, yet the night mode calls this on every
  // platform, hence the null test.
  if (scrolling_controls_) scrolling_controls_->Hide(value);
}

// ---- accessors

std::vector<engine::ZoomView*> HiddenBaseScreen::GetZoomContainer() const {
  return ho_search_mode_cnt_->GetZoomContainer();
}

TableRef HiddenBaseScreen::GetZoomDescTable() const {
  return ho_search_mode_cnt_->GetZoomDescTable();
}

Value HiddenBaseScreen::GetBackgroundData() const {
  if (!definition_ || !definition_->data) return {};
  const TableRef& data = definition_->data;
  // Wide screens and iPhones prefer the complex background, but a location that has none falls
  // through to the plain one.
  if (UI::IsWidescreen() || Utils::isIphone()) {
    Value complex = data->RawGet("background_complex");
    if (!complex.IsNil()) return complex;
  }
  return data->RawGet("background");
}

void HiddenBaseScreen::SupportHideBackground(bool value) {
  ho_search_mode_cnt_->SupportHideBackground(value);
}

bool HiddenBaseScreen::IsFinalCombo() const {
  // Takes the level from the save section, not from the live combo system, so it sees a new level
  // once that is written there. With five levels, 5 and above count as final and 4 does not.
  const TableRef section = VisitSave::CurrentScreen();
  const Value level = section ? section->Get("combo_level") : Value();
  return level.IsNumber() && level.AsNumber() >= Balance::getNumberOfComboLevels();
}

void HiddenBaseScreen::StartViewParticle(const std::string& effect, engine::Point at,
                                         std::optional<int> index) {
  if (ho_search_mode_cnt_) ho_search_mode_cnt_->StartParticle(effect, at.x, at.y, index);
}

void HiddenBaseScreen::ClearMagicBallItemImage() {
  if (!ho_bottom_panel_) return;
  Bonus* ball = ho_bottom_panel_->GetBonusManager().FindBonus(std::string(GameBonusId::MAGIC_BALL));
  // Nothing happens for a missing or inactive bonus, and the cast below also passes over one that
  // holds no item image.
  if (!ball || !ball->IsActive()) return;
  if (auto* image = dynamic_cast<ItemImageBonus*>(ball)) image->ClearItemImage();
}

// ---- refused locations

void HiddenBaseScreen::LeaveRefusedLocation() {
  engine::LogError("[ho_screen] " + GetId() + " cannot be played (" + refused_ +
                   "); back to the town map");
  // Cleared and saved before the fade, so the save no longer names a visit to a location that
  // cannot be played.
  User::SetCurrentScreen(Table::New());
  UserSaves::SaveData();
  ScreenManager::Fade(ScreenManager::kTownMap);
}

// ---- fade-in, fade-out, exit, unload

void HiddenBaseScreen::OnFadeIn() {
  if (!refused_.empty()) {
    // Calls the engine's base directly and skips the script layer's fade-in, as the scene was not
    // built.
    engine::Screen::OnFadeIn();
    LeaveRefusedLocation();
    return;
  }
  const TableRef before = VisitSave::CurrentScreen();
  // An award stored by a visit to another location is not taken over; this visit then starts with
  // none.
  award_ = before && User::GetCurrentScreenId() == GetId() ? before->Get("award") : Value();
  // The panels start from the saved chain, so a rebuilt visit shows and drains what it had.
  combo_system_->Initialize();
  combo_system_->ReadFromSave();
  combo_points_panel_->Initialize();
  combo_progress_panel_->Initialize();

  ScriptBaseScreen::OnFadeIn();

  AudioManager::ApplySavedVolumes();
  AudioManager::MusicFadeIn();
  combo_system_->GenerateReward();
  combo_progress_panel_->RewardImageManagement();
  combo_progress_panel_->UpdateComboTimerProgressBar();
  User::GetLocationData(GetId())->Set("search_time", search_time_);
  ArmClock(TimerDelta);
  updateEntireTimer();
  AudioManager::AmbientPlay();
  ClearWrongClicksData();

  HOSceneLinks::Links& links = HOSceneLinks::Get();
  links.processAction("Action_ScreenFadeIn", this);
  links.InitializeStampTutorial();
  if (!User::isTutorialActive().value_or(false)) {
    // The mode's own dialog comes first. Without one, at most one of the cat and final-combo
    // tutorials starts, cats before combo; the bonus hint is separate and needs exactly one
    // collected item.
    if (std::optional<std::string> mode_dialog = User::getHoMode(GetId())) {
      links.OpenTutorialHoModeDialog(this, *mode_dialog);
    } else {
      if (!User::isCatsTutorialHintDialogShown()) {
        links.StartBlackCatsTutorial(this);
      } else if (!User::isFinalComboTutorialHintDialogShown()) {
        links.StartComboFinalRewardTutorial(this);
      }
      if (getNumberOfCollectedItems() == 1) links.StartBonusHintTutorial(this, true);
    }
  }
  HoldBonusRings(false);

  if (isCompleted()) {
    processCompleted();
  } else if (isCanceled()) {
    processFailed();
  }

  User::SetUnlockedLocationValue(GetId());
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::SCENE);
  KalvoLogMissionStart(MissionId(GetId()));
  User::IncreaseLocationGameGrind(GetId());
  // A clock that differs from the full search time has already run. With a full time of 300 and
  // 240 left, the visit is a resumed one: no new quantum is logged as begun, and the scene opens
  // paused unless a tutorial is active or the visit is completed.
  const bool time_spent = search_time_ != User::GetHOSearchTime(GetId());
  if (!time_spent) KalvoLogGameQuantumBegin(GetId());
  StartGameQuantumTimer();
  if (!User::isTutorialActive().value_or(false) && time_spent && !completed_) StartPause();
}

void HiddenBaseScreen::OnFadeOut() {
  if (!refused_.empty()) {
    engine::Screen::OnFadeOut();
    return;
  }
  LockScreen(false);
  // Reset so the forced look does not carry over to the next location; RestoreForcedLook can take
  // it from the visit's record again.
  Support::HOModes().current_ho_mode_index = 0;
  SearchItemsSerialize();
  // The elapsed play time has to be reported before the next line sets it to zero.
  HOSceneLinks::Get().CheckElapsedTimeOnFadeOut(play_time_, GetId());
  play_time_ = 0;
  ho_search_mode_cnt_->OnFadeOut();
  if (const TableRef section = VisitSave::CurrentScreen()) {
    section->Set("search_time", search_time_);
    section->Set("award", award_);
  }
  if (HOExitConfirmDialog::IsHOExitConfirmed(this)) ho_bottom_panel_->FinishBonuses(true);
  ScriptBaseScreen::OnFadeOut();
}

bool HiddenBaseScreen::OnExit() {
  // Written before the base class handles the exit, while the items and the combo system are still
  // there.
  Serialize();
  return ScriptBaseScreen::OnExit();
}

void HiddenBaseScreen::Unload() {
  if (!refused_.empty()) {
    ScriptBaseScreen::Unload();
    return;
  }
  // The items go first, while the panels and containers they were shown in still exist.
  if (search_items_) {
    for (const auto& item : *search_items_) item->Unload();
    search_items_.reset();
  }
  HOCompleteDialog::Unload(this);
  // The handlers added during the build hold this screen, so they are removed before the panels
  // are taken down.
  ho_bottom_panel_->RemoveAllDelegates();
  ho_timer_panel_->RemoveAllDelegates();
  if (disable_ui_dlg_ && disable_ui_dlg_->parent()) disable_ui_dlg_->Detach();
  if (back_effect_cnt_) back_effect_cnt_->RemoveAllParts();
  ho_alarm_->SetHOSearchTimeCallback(nullptr);
  if (scrolling_controls_) {
    scrolling_controls_->Unload();
    if (scrolling_controls_->parent()) scrolling_controls_->Detach();
  }
  ho_bottom_panel_->Unload();
  if (ho_bottom_panel_->parent()) ho_bottom_panel_->Detach();
  ReleaseComboPanels();
  ScriptBaseScreen::Unload();
  ho_search_mode_cnt_->Unload();
  if (ho_search_mode_cnt_->parent()) ho_search_mode_cnt_->Detach();
  // Points at a panel that belongs to the bottom panel, which is unloaded above, so the borrowed
  // pointer is dropped.
  si_panel_ = nullptr;
}

}  // namespace qm
