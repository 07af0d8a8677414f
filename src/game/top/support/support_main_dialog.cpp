// The tester's main support menu.
#include "game/top/support/support_main_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/geometry.h"
#include "game/bridges/system/khvl_popup_manager.h"
#include "game/common/constants/game_constants.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_read.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/support/support_versions.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/support/fps_container.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_change_cause.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_puzzles.h"
#include "game/profile/user/user_real_timer.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_support.h"
#include "game/rules/balance/balance_location_info.h"
#include "game/top/support/export_queue.h"
#include "game/top/support/hot_function.h"
#include "game/top/support/support_dialogs_provider_dialog.h"
#include "game/top/support/support_game_timer_container.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_loading_screen_dialog.h"
#include "game/top/support/support_owner.h"
#include "game/ui/progress/experience_level_up_dialog.h"
#include "game/ui/selectors/reputation_level_up_dialog.h"
#include "services/game_service.h"
#include "services/services.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// The look that the tool buttons and the fog switch share.
void GreenLook(engine::Button& button) {
  // Only the sprites are shared. Each caller sets its own font, because the fog switch uses a
  // smaller one (035) than the tool buttons (04).
  button.SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                    "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                    "medium_green_btn_up_spr");
}

}  // namespace

// Drives both the layout check and the button building in CreateUIWithDesc. A row ties a layout
// key to a closing rule and a handler, so a new tool needs a row here and an entry of the same id
// under the layout's `buttons`. Ids must be unique, since they are also the keys of all_buttons_,
// where a second row of the same id would replace the first button's pointer.
const std::vector<SupportMainDialog::Action>& SupportMainDialog::Actions() {
  using M = SupportMainDialog;
  // Built on the first call and kept for the rest of the program. The click handlers hold
  // references to these rows, so the vector must stay static and must not change once built.
  static const std::vector<Action> actions = {
      {"autoplay_btn", Closes::Before, &M::OnAutoplayBtnClick},
      {"popup_btn", Closes::Before, &M::onPopupBtnClick},
      {"tab_btn", Closes::Before, &M::onTabBtnClick},
      {"achievements_game_center_btn", Closes::Before, &M::onGameCenterAchievementsBtnClick},
      {"note_btn", Closes::No, &M::onNoteBtnClick},
      {"modes", Closes::No, &M::onModesBtnClick},
      {"locations_btn", Closes::Before, &M::onLocationsBtnClick},
      {"ho_mode_selection", Closes::No, &M::onHoModeSelectionBtnClick},
      {"fps_btn", Closes::Before, &M::onFpsBtnClick},
      {"gain_level", Closes::Before, &M::onGainLevelBtnClick},
      {"daily_award_btn", Closes::No, &M::onDailyAwardBtnClick},
      {"check_points_btn", Closes::Before, &M::onCheckPointsBtnClick},
      {"offers_btn", Closes::Before, &M::onOffersBtnClick},
      {"quest_base_dialog_btn", Closes::No, &M::openBaseQuestDialog},
      {"drop_item_btn", Closes::Before, &M::onDropItemBtnClick},
      {"scrape_dlg_btn", Closes::No, &M::OnScrapeBtnClick},
      {"achievements_btn", Closes::Before, &M::onAchievementsBtnClick},
      {"collection_btn", Closes::Before, &M::onCollectionBtnClick},
      {"add_artifact_btn", Closes::Before, &M::onAddArtifactBtnClick},
      {"amulet_btn", Closes::Before, &M::onAmuletBtnClick},
      {"purchase_btn", Closes::Before, &M::onPurchaseBtnClick},
      {"new_game_btn", Closes::Before, &M::onNewGameBtnClick},
      {"load_scr_btn", Closes::No, &M::onLoadScreenBtnClick},
      {"test_screen_btn", Closes::Before, &M::onTestScreenBtnClick},
      {"test_collections_btn", Closes::Before, &M::onTestCollectionsScreenBtnClick},
      {"test_dialog_interface_btn", Closes::Before, &M::onTestDialogScreenBtnClick},
      {"selector_btn", Closes::Before, &M::onSelectorControlBtnClick},
      {"locations_stats", Closes::No, &M::onLocationsStatsBtnClick},
      {"zoom_test_btn", Closes::Before, &M::onZoomTestBtnClick},
      {"facebook_btn", Closes::Before, &M::onFacebookBtnClick},
      {"friends_btn", Closes::No, &M::onFriendsBtnClick},
      {"enable_social_btn", Closes::No, &M::onEnableSocialBtnClick},
      {"collection_loc_debug_btn", Closes::No, &M::onCollectionLocDebugBtnClick},
      {"remove_all_items", Closes::No, &M::onRemoveAllItemsBtnClick},
      {"show_quest_complete_btn", Closes::After, &M::ShowQuestCompleteButton},
      {"credits_screen_btn", Closes::Before, &M::onCreditsScreenBtnClick},
      {"real_time_dis_btn", Closes::After, &M::onRealTimeDisBtnClick},
      {"zoom_settings_btn", Closes::No, &M::OnZoomSettingsBtnClick},
      {"add_item_btn", Closes::No, &M::onAddItemBtnClick},
      {"create_totems", Closes::No, &M::onCreateTotemsBtnClick},
      {"cursor_btn", Closes::No, &M::onCursorBtnClick},
      {"dialogs_btn", Closes::Before, &M::onDialogsBtnClick},
      {"test_m3_pzl_btn", Closes::Before, &M::onTestM3PzlBtnClick},
  };
  return actions;
}

// ---------------------------------------------------------------- the module

std::shared_ptr<SupportMainDialog> SupportMainDialog::Make(SupportOwner& owner) {
  return engine::MakeDialog<SupportMainDialog>(std::string(kDialogId), &owner);
}

SupportMainDialog* SupportMainDialog::GetInstance(const SupportOwner& owner) {
  // A null tool passes through the cast as null, and so does a tool of another type, so callers
  // have to test the result.
  return dynamic_cast<SupportMainDialog*>(owner.Tool(SupportTool::Main));
}

SupportMainDialog* SupportMainDialog::OpenInstance(SupportOwner& owner) {
  return dynamic_cast<SupportMainDialog*>(owner.OpenTool(SupportTool::Main));
}

void SupportMainDialog::CloseInstance(SupportOwner& owner, bool instant) {
  owner.CloseTool(SupportTool::Main, instant);
}

void SupportMainDialog::increaseGameVersion() {
  Support::AdvanceGameVersionIndex();
}

void SupportMainDialog::UpdateGameVersionBtnText() {
  // When no version is available the label reads "Game ver: nil" instead of being left blank.
  game_ver_btn_->SetText("Game ver: " + Support::getGameVersion().value_or("nil"));
}

std::string SupportMainDialog::RevisionText() {
  // A balance without a revision is a normal answer here.
  try {
    // Both the revision lookup and its formatting stand inside the try, so a GameError from either
    // one ends in the "nil" text and cannot stop the menu from being built.
    return "Balance rev. No " + Balance::Read::NumberText(Balance::GetCurrentRevision());
  } catch (const GameError&) {
    return "Balance rev. No nil";
  }
}

// ---------------------------------------------------------------- the build

SupportMainDialog::SupportMainDialog(std::string id, SupportOwner* owner)
    : SupportHubDialog(std::move(id), kLayoutUnit, Flags()), owner_(owner) {
  // The pointer is kept without ownership and is dereferenced unchecked by the handlers, so the
  // owner has to outlive the menu.
  Assert(owner != nullptr);
}

void SupportMainDialog::SetTransforms(const TableRef& desc) {
  SlideIn(desc, "support_main_dlg", {});
}

// Gives a button its place and its field only. The caller still has to set sprites, font, text and
// click handler, which differ between the fog switch, the version switch and the tool buttons.
engine::Button* SupportMainDialog::AddSwitch(const std::string& id, const TableRef& entry) {
  engine::Button* button = GUICreator::AddButton(this, id, entry);
  button->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
  return GUICreator::KeepAsField(*this, button);
}

// Works in a fixed order: check the layout, reset the version index, then build the backdrop,
// switches, tool buttons, clock, revision label and close button. The version switch gets no text
// here; OnOpening supplies it.
void SupportMainDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  SetTransforms(desc);
  // Every button is bound before the menu sets the version under test and builds.
  const TableRef buttons = Entry(desc, "buttons");
  // Checks every row before any widget is made or the version index is touched, so a faulty layout
  // leaves no half-built menu. A layout lacking fps_btn, for example, fails with
  // "support_main_dialog_desc has no button fps_btn". Layout entries without a row are ignored.
  for (const Action& action : Actions())
    if (!TableAt(buttons, action.id))
      throw GameError(std::string("support_main_dialog_desc has no button ") + action.id);
  Support::ResetGameVersionIndex();

  const TableRef back = Entry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  back_img->SetSprite("support_back_spr");
  // The backdrop must not catch taps itself, because a tap beside the controls is meant to close
  // the menu.
  back_img->SetMouseTransparent(true);
  back_img->SetRect(SupportLayout::Backdrop(LayoutFields::RectAt(back)));

  particles_btn_ = AddSwitch("particles_btn", Entry(desc, "particles_btn"));
  GreenLook(*particles_btn_);
  particles_btn_->SetFont("all_white_normal_035_fnt", "all_black_normal_035_fnt", {1, 1});
  // Matches the initial fog_off_ == false: the text names what the next tap will do, not the
  // present state.
  particles_btn_->SetText("Fog off");
  particles_btn_->OnClick([this](const engine::Event&) { onParticlesBtnClick(); }, &lifetime());

  game_ver_btn_ = AddSwitch("game_ver_btn", Entry(desc, "game_ver_btn"));
  game_ver_btn_->SetSprites("big_green_btn_down_spr", "big_green_btn_down_spr",
                            "big_green_btn_up_spr", "big_green_btn_up_spr",
                            "big_green_btn_down_spr");
  game_ver_btn_->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  game_ver_btn_->OnClick([this](const engine::Event&) { onGameVerBtnClick(); }, &lifetime());

  for (const Action& action : Actions()) {
    // Cannot be null, since the loop at the top has already thrown for any id without an entry.
    const TableRef entry = TableAt(buttons, action.id);
    engine::Button* button = AddSwitch(action.id, entry);
    GreenLook(*button);
    button->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
    // An entry without text gives an empty label and is not an error.
    button->SetText(LayoutFields::TextAt(entry, "text").value_or(""));
    // A disabled button is still bound and registered below, so Button(id) finds it like the
    // others.
    if (IsFalse(entry->Get("enable"))) button->Disable();
    // `action` is a reference into the static table, so capturing it by reference stays valid
    // after the loop ends. Looping over copies would leave the handler with a dangling reference.
    button->OnClick([this, &action](const engine::Event&) { onToolBtnClick(action); }, &lifetime());
    all_buttons_[action.id] = button;
  }
  // These have to follow the loop, because Relabel looks the button up in all_buttons_ and does
  // nothing when it is not there yet. They replace whatever text the layout gave the two buttons.
  RelabelFriends();
  RelabelSocial();

  std::shared_ptr<SupportGameTimerContainer> clock = SupportGameTimerContainer::Make("time_lbl");
  // Attach comes before SetField, because the move on the next line empties `clock`.
  Attach(clock);
  SetField("time_lbl", std::move(clock));

  const TableRef revision = Entry(desc, "revision_lbl");
  revision_lbl_ =
      GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "revision_lbl", revision));
  // Above a bar along the screen's foot.
  revision_lbl_->SetRect(
      UI::MakeRectWithAlignment(revision->Get("rect"), Value(), Value("SAFEAREA_BOTTOM")));
  revision_lbl_->SetAlignment("RIGHT|MIDDLE");
  revision_lbl_->SetFont("all_black_normal_045_fnt", "all_white_normal_045_fnt", {1, 1});
  // Read once while building; OnOpening does not refresh it.
  revision_lbl_->SetText(RevisionText());

  const TableRef close = Entry(desc, "close_btn");
  close_btn_ = GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "close_btn", close));
  close_btn_->SetRect(SupportLayout::AtRightEdge(close->Get("rect")));
  close_btn_->SetSprites("close_btn_up_spr", "close_btn_over_spr", "close_btn_down_spr", "nill_spr",
                         "close_btn_up_spr");
  close_btn_->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());
}

// The menu is kept by its owner between openings, while the version, the real timer and the
// collection debug flag live outside it. Their labels are therefore read afresh each time it
// opens.
void SupportMainDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  UpdateGameVersionBtnText();
  RelabelRealTimer();
  RelabelCollectionLocDebug();
}

// Finds tool buttons only; the fog, version and close buttons are not in the map and have their
// own accessors. An unknown id gives null. The map's std::less<> lets a string_view be looked up
// without making a std::string.
engine::Button* SupportMainDialog::Button(std::string_view id) const {
  auto it = all_buttons_.find(id);
  return it == all_buttons_.end() ? nullptr : it->second;
}

engine::Screen* SupportMainDialog::Scene() const {
  // The owner's scene takes precedence, and the menu's own screen is the fallback. The result may
  // still be null, which is why the callers test it.
  return owner_->scene() ? owner_->scene() : GetScreen();
}

void SupportMainDialog::Relabel(std::string_view id, bool on, const char* on_text,
                                const char* off_text) {
  // An id without a button is passed over silently, so a relabel before the buttons exist has no
  // effect.
  if (engine::Button* button = Button(id)) button->SetText(on ? on_text : off_text);
}

void SupportMainDialog::RelabelFriends() {
  // This text states the present setting: available friends read "Friends On".
  Relabel("friends_btn", User::isFriendsAvailable(), "Friends On", "Friends Off");
}

void SupportMainDialog::RelabelSocial() {
  // Worded the other way round from the friends button: the text names what a tap will do, so
  // enabled posting reads "Social post off".
  Relabel("enable_social_btn", User::isSocialWebEnabled(), "Social post off", "Social post on");
}

void SupportMainDialog::RelabelCollectionLocDebug() {
  // Names the next tap's effect, so the flag being on reads "Collection Images Off".
  Relabel("collection_loc_debug_btn", Support::CollectionLocDebug(), "Collection Images Off",
          "Collection Images On");
}

void SupportMainDialog::RelabelRealTimer() {
  Relabel("real_time_dis_btn", User::IsSupportRealTimerEnabled(), "Disable RealTimer",
          "Enable RealTimer");
}

// ---------------------------------------------------------------- the menu's own controls

void SupportMainDialog::onParticlesBtnClick() {
  engine::Screen* screen = Scene();
  // On any other screen the tap changes neither the label nor fog_off_, so the two stay in step.
  if (!screen || screen->GetType() != ScreenType::ADVENTURE) return;
  // Starting from fog_off_ == false, hide is true: the text becomes "Fog on", both effect layers
  // are hidden and fog_off_ ends up true. The next tap undoes all three.
  const bool hide = !fog_off_;
  particles_btn_->SetText(hide ? "Fog on" : "Fog off");
  // A layer the screen does not have is skipped, and the switch still flips.
  for (const char* layer : {"back_effect_cnt", "effect_layer_cnt"})
    if (engine::Widget* effects = screen->GetField(layer)) effects->SetVisible(!hide);
  fog_off_ = !fog_off_;
}

void SupportMainDialog::onGameVerBtnClick() {
  // The hub sets the version under test to the game's own when it is built: it is made first,
  // so that the index and the label agree from the first tap.
  owner_->CreateTool(SupportTool::BaseQuest);
  increaseGameVersion();
  // Comes after the step, so that the version shown is the new one.
  owner_->ShowGameVersion();
  // Every tap sets this to true; nothing in this menu sets it back.
  Support::SetCollectionVersionOverride(true);
}

// The single entry point for all tool buttons, so handlers leave closing to their row in
// Actions(). For real_time_dis_btn (After) the timer is switched and relabelled first and the menu
// closes last; for fps_btn (Before) the menu closes first.
void SupportMainDialog::onToolBtnClick(const Action& action) {
  // The action below still runs on this object, so closing must not destroy the menu on the spot.
  if (action.closes == Closes::Before) onCloseBtnClick();
  // What a tool changes of the player's amounts is the support mode's doing.
  const User::ChangeCause support(KalvoLogCause::SUPPORT);
  (this->*action.run)();
  // `support` lives until the function returns, so a close made here still falls under the support
  // cause, while one made before the action does not.
  if (action.closes == Closes::After) onCloseBtnClick();
}

// ---------------------------------------------------------------- the tool buttons

void SupportMainDialog::OnAutoplayBtnClick() {
  // As in the other OpenTool handlers, the returned tool is not kept: the owner holds it, and the
  // menu has no pointer that could go stale.
  owner_->OpenTool(SupportTool::Autoplay);
}

void SupportMainDialog::onPopupBtnClick() {
  KHVLPopupManager::ProcessPopup(std::string(KhvlPopups::PROFILE));
}

void SupportMainDialog::onTabBtnClick() {
  KHVLTabManager::ProcessTab(std::string(KhvlTabs::WAITING));
}

void SupportMainDialog::onGameCenterAchievementsBtnClick() {
  services::GameServices().ShowAchievements();
}

void SupportMainDialog::onNoteBtnClick() {
  owner_->OpenTool(SupportTool::Notebook);
}

void SupportMainDialog::onModesBtnClick() {
  owner_->OpenTool(SupportTool::SelectorModes);
}

void SupportMainDialog::onLocationsBtnClick() {
  owner_->OpenTool(SupportTool::Locations);
}

void SupportMainDialog::onHoModeSelectionBtnClick() {
  owner_->OpenTool(SupportTool::HoModes);
}

void SupportMainDialog::onFpsBtnClick() {
  // The setting is changed before the counter is told to update. A screen without an FPS container
  // gets the setting alone.
  User::setShowFps();
  if (engine::Screen* screen = Scene())
    if (auto* fps = screen->GetField<FPSContainer>(FPSContainer::kField)) fps->Update();
}

void SupportMainDialog::onGainLevelBtnClick() {
  engine::Screen* screen = Scene();
  // A friend's town raises reputation and the own town map raises experience. For any other view
  // nothing opens, although the menu has already closed by its row.
  const TesterView::Kind kind = owner_->view().kind;
  if (screen && kind == TesterView::Kind::FriendTown)
    ReputationLevelUpDialog::SupportOpenInstance(*screen);
  else if (screen && kind == TesterView::Kind::TownMap)
    ExperienceLevelUpDialog::SupportOpenInstance(*screen);
}

void SupportMainDialog::onDailyAwardBtnClick() {
  owner_->OpenTool(SupportTool::DailyAward);
}

void SupportMainDialog::onCheckPointsBtnClick() {
  owner_->OpenTool(SupportTool::CheckPoints);
}

void SupportMainDialog::onOffersBtnClick() {
  owner_->OpenTool(SupportTool::Offers);
}

void SupportMainDialog::openBaseQuestDialog() {
  owner_->OpenTool(SupportTool::BaseQuest);
}

void SupportMainDialog::onDropItemBtnClick() {
  // The map's drop target is used unchecked below, so a view of kind TownMap has to provide
  // `drops`. Elsewhere the tap only closes the menu.
  if (owner_->view().kind != TesterView::Kind::TownMap) return;
  User::CertainObjectsScreen* map = owner_->view().drops;
  // In the unit's `items` list, entries that are not tables are skipped. An entry with an item_id
  // but no quantity counts as 1, and one without an item_id is passed on with an empty id.
  const TableRef drop = RequireUnit(kThingsToDropUnit);
  auto amount = [&drop](const char* key) { return LayoutFields::NumberAt(drop, key); };
  std::vector<User::FoundItem> items;
  if (const TableRef list = TableAt(drop, "items"))
    for (const Value& entry : list->ListPart())
      if (const TableRef thing = LayoutFields::TableOf(entry))
        items.push_back(User::FoundItem{LayoutFields::TextAt(thing, "item_id").value_or(""),
                                        LayoutFields::NumberAt(thing, "quantity", 1)});
  // Mind the argument order, which differs between the two calls: here it is money, premium, exp,
  // items, energy, while AddResourcesInUserSave takes energy first and then money, premium, exp.
  // Swapping plain numbers would compile without complaint.
  map->AddCertainObjects(amount("money"), amount("premium"), amount("exp"), items, amount("energy"),
                         std::string(KalvoLogCause::SUPPORT));
  // Books the same four amounts in the save. The items are handed to the map call only.
  User::AddResourcesInUserSave(amount("energy"), amount("money"), amount("premium"), amount("exp"),
                               KalvoLogCause::SUPPORT);
}

void SupportMainDialog::OnScrapeBtnClick() {
  owner_->OpenTool(SupportTool::ScrapeInfo);
}

void SupportMainDialog::onAchievementsBtnClick() {
  owner_->OpenTool(SupportTool::Achievements);
}

void SupportMainDialog::onCollectionBtnClick() {
  owner_->OpenTool(SupportTool::Collections);
}

void SupportMainDialog::onAddArtifactBtnClick() {
  owner_->OpenTool(SupportTool::Artifacts);
}

void SupportMainDialog::onAmuletBtnClick() {
  owner_->OpenTool(SupportTool::Amulet);
}

void SupportMainDialog::onPurchaseBtnClick() {
  owner_->OpenTool(SupportTool::Bank);
}

void SupportMainDialog::onNewGameBtnClick() {
  ScreenManager::Fade(SupportLocationsId::NewGameSplashScreen);
}

void SupportMainDialog::onLoadScreenBtnClick() {
  // Opened on the menu itself and not through the owner, which is why its row keeps the menu open.
  SupportLoadingScreenDialog::Open(this);
}

void SupportMainDialog::onTestScreenBtnClick() {
  ScreenManager::Fade(SupportLocationsId::TestFriendsScreen);
}

void SupportMainDialog::onTestCollectionsScreenBtnClick() {
  ScreenManager::Fade(SupportLocationsId::TestCollectionsScreen);
}

void SupportMainDialog::onTestDialogScreenBtnClick() {
  ScreenManager::Fade(SupportLocationsId::TestDialogScreen);
}

void SupportMainDialog::onSelectorControlBtnClick() {
  owner_->OpenTool(SupportTool::SelectorControl);
}

void SupportMainDialog::onLocationsStatsBtnClick() {
  // The list goes into the player's folder (the game's own folder may not be writable), through
  // the writer thread as the other exports' files do.
  ExportQueue::Export job{"Locations stats", {}};
  // The lambda captures nothing, so it stays valid after this handler has returned. The text is
  // produced when the step runs, not at the moment of the tap.
  job.steps.push_back([](ExportFiles& files) {
    files.Write(Balance::kLocationInfoFile, Balance::LocationInfoText());
  });
  ExportQueue::Start(std::move(job));
}

void SupportMainDialog::onZoomTestBtnClick() {
  // `zoom_tester` is touched only for a town map view, which therefore has to supply it.
  if (owner_->view().kind == TesterView::Kind::TownMap)
    owner_->view().map.zoom_tester->onFadeInHouseZoom();
}

void SupportMainDialog::onFacebookBtnClick() {
  owner_->OpenTool(SupportTool::Facebook);
}

void SupportMainDialog::onFriendsBtnClick() {
  // Flips the stored setting and then labels from it, so the button shows what was really stored.
  // The social switch below works the same way.
  User::setFriendsAvailable(!User::isFriendsAvailable());
  RelabelFriends();
}

void SupportMainDialog::onEnableSocialBtnClick() {
  User::setSocialWeb(!User::isSocialWebEnabled());
  RelabelSocial();
}

void SupportMainDialog::onCollectionLocDebugBtnClick() {
  Support::SetCollectionLocDebug(!Support::CollectionLocDebug());
  // Set on every tap, also on the one that turns the collection images off again.
  Support::SetAllowCollectionDebugMode(true);
  RelabelCollectionLocDebug();
}

void SupportMainDialog::onRemoveAllItemsBtnClick() {
  // The items go first, so that the reload screen comes up with them already removed.
  User::RemoveAllItems();
  ScreenManager::Fade(LocationsId::SelectorReloadScreen);
}

void SupportMainDialog::ShowQuestCompleteButton() {
  // Away from the town map nothing is switched, but the menu still closes, because the row says
  // After.
  if (owner_->view().kind != TesterView::Kind::TownMap) return;
  // The call in the argument list does the switching, and its result picks the text: true gives
  // "Hide Quest Complete Btn". It runs whether or not the button is found.
  Relabel("show_quest_complete_btn",
          HotFunction::EnableQuestCompleteBtnInQuestConditionDlg(owner_->view()),
          "Hide Quest Complete Btn", "Show Quest Complete Btn");
}

void SupportMainDialog::onCreditsScreenBtnClick() {
  ScreenManager::Fade(LocationsId::CreditsScreen);
}

void SupportMainDialog::onRealTimeDisBtnClick() {
  // Negates the stored value, so two taps restore it. The menu closes right after the relabel.
  User::SetSupportRealTimerEnabled(!User::IsSupportRealTimerEnabled());
  RelabelRealTimer();
}

void SupportMainDialog::OnZoomSettingsBtnClick() {
  owner_->OpenTool(SupportTool::ZoomSettings);
}

void SupportMainDialog::onAddItemBtnClick() {
  owner_->OpenTool(SupportTool::AddItems);
}

void SupportMainDialog::onCreateTotemsBtnClick() {
  // Works one way: repeated taps leave the flag true, and nothing in this menu clears it.
  Support::SetCreateAllTotems(true);
}

void SupportMainDialog::onCursorBtnClick() {
  Support::SetCursor(!Support::Cursor());
  // Read back after the flip, and the text states the present setting. Until the first tap the
  // button keeps the text from the layout.
  Relabel("cursor_btn", Support::Cursor(), "Cursor ON", "Cursor OFF");
}

void SupportMainDialog::onDialogsBtnClick() {
  // Shown on the scene and not opened as a tool of the owner; without a screen the tap does no
  // more than close the menu.
  if (engine::Screen* screen = Scene()) SupportDialogsProviderDialog::OpenInstance(screen);
}

void SupportMainDialog::onTestM3PzlBtnClick() {
  const std::string puzzle(PuzzlesId::MatchFieldPuzzle);
  // The puzzle is initialised and its mastering level set to 1 before the fade, so its screen
  // starts from that state.
  User::InitPuzzle(puzzle);
  User::SetLocationMasteringLevel(puzzle, 1);
  ScreenManager::Fade(puzzle);
}

}  // namespace qm
