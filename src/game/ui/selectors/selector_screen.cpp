// The town map: construction, houses, zoom, rewards, arrival and departure, and its services.
#include "game/ui/selectors/selector_screen.h"
#include "game/kit/support/fps_container.h"
#include "game/rules/selectors/actions/event_manager.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/quest/quest_condition_dialog.h"
#include "game/ui/selectors/selector_not_available_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/audio.h"
#include "engine/callbacks.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "engine/zoom_view.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_cloud.h"
#include "game/bridges/kithaven/kithaven_counts.h"
#include "game/bridges/system/game_events.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/bridges/system/khvl_popup_manager.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/geometry_functions.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/locations.h"
#include "game/data/support/support_scene_switches.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/debug_popup.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/base/serializable_queue.h"
#include "game/kit/managers/audio_manager.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_notebook.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_search_items.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_support.h"
#include "game/profile/user/user_tutorial.h"
#include "game/profile/user/user_visit_events.h"
#include "game/profile/user/user_wishlist.h"
#include "game/rules/achievements/achievement_system.h"
#include "game/rules/achievements/game_center_achievements.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/rules/daily_award/daily_award_manager.h"
#include "game/rules/items/found_item_generator.h"
#include "game/rules/managers/offers_manager.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/notebook/notebook.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_presenters.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"
#include "game/store/user_saves.h"
#include "game/ui/achievements/achievement_info_dialog.h"
#include "game/ui/achievements/achievements_dialog.h"
#include "game/ui/amulet/amulet_panel.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/dialogs/back_effect_container.h"
#include "game/ui/dialogs/exit_game_dialog.h"
#include "game/ui/dialogs/khvl_notification_dialogs.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/dialogs/pointer_object.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/inventory/inventory_dialog.h"
#include "game/ui/money/chest_offer_item_info_dialog.h"
#include "game/ui/money/give_gift_dialog.h"
#include "game/ui/money/promo_code_dialog.h"
#include "game/ui/money/replenish_money_dialog.h"
#include "game/ui/money/welcome_promo_offer_dialog.h"
#include "game/ui/progress/experience_level_up_dialog.h"
#include "game/ui/progress/experience_panel.h"
#include "game/ui/quest/quest_complete_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/quest/quest_giver_container.h"
#include "game/ui/quest/quests_function.h"
#include "game/ui/quest/quests_panel.h"
#include "game/ui/quest/reward_container.h"
#include "game/ui/quest/task_desc_container.h"
#include "game/ui/selectors/event_item_panel.h"
#include "game/ui/selectors/friends_visit_overview_dialog.h"
#include "game/ui/selectors/house_notices.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/selector_house_not_available_dialog.h"
#include "game/ui/selectors/selector_photo.h"
#include "game/ui/selectors/selector_tutorial_stages.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/energy_ui_container.h"
#include "game/ui/shop/shop_container.h"
#include "game/ui/social/social_object.h"
#include "game/ui/system/game_update_manager.h"
#include "game/ui/system/sys_menu_options_dialog.h"
#include "game/ui/tutorial/adviser.h"
#include "game/ui/tutorial/adviser_hint_dialog.h"
#include "game/ui/tutorial/skip_tutorial_dialog.h"
#include "game/ui/tutorial/tutorial_initializers.h"
#include "game/ui/wheel_of_fortune/wheel_of_fortune_dialog.h"

namespace qm {

namespace {

constexpr const char* kClickSound = "all_button_click_snd";
// The two constants are the pack names given to PackGate: this one stands before the photo
// preview, the next one before the notebook dialog.
constexpr const char* kCommonInterfacePack = "CommonInterface";
constexpr const char* kNotebookInterfacePack = "NotebookInterface";

// The map's preload module that reads the layouts its build and its first showing need (the
// screen's parts, the dialogs every screen makes, the quest dialog a finished quest brings back),
// so that the frames that build and show it find them parsed.
constexpr const char* kLayoutsModule = "selectors/selector_screen_layouts";

// Body of the preload module that Define registers under kLayoutsModule. The names are wrapped in
// string_view because the list in a range-for needs one element type, whatever type each class
// declares its constant with. A part or dialog added to the map's first showing needs its unit
// here too, or the frame that first builds it has to read the layout itself.
void ReadLayouts() {
  for (std::string_view unit : {std::string_view(SelectorScreen::kLayoutUnit),
                                std::string_view(SelectorScreen::kOrderUnit),
                                std::string_view(SelectorBackgroundContainer::kLayoutUnit),
                                std::string_view(SelectorBottomPanel::kLayoutUnit),
                                std::string_view(SelectorBottomPanel::kWheelLayoutUnit),
                                std::string_view(ZqPanel::kLayoutUnit),
                                std::string_view(EnergyUIContainer::kLayoutUnit),
                                std::string_view(ExperiencePanel::kLayoutUnit),
                                std::string_view(MoneyUIContainer::kLayoutUnit),
                                std::string_view(EventItemPanel::kLayoutUnit),
                                std::string_view(QuestsPanel::kLayoutUnit),
                                std::string_view(SelectorHouse::kLayoutUnit),
                                std::string_view(SelectorHouseMedal::kLayoutUnit),
                                std::string_view(SelectorAwardContainer::kLayoutUnit),
                                std::string_view(ShopContainer::kLayoutUnit),
                                std::string_view(BuyItemEffectContainer::kLayoutUnit),
                                std::string_view(PauseDialog::kLayoutUnit),
                                std::string_view(DebugPopup::kLayoutUnit),
                                std::string_view(Notebook::kPagesUnit),
                                std::string_view(MoneyReplenishDialog::kKind.layout_unit),
                                std::string_view(PremiumMoneyReplenishDialog::kKind.layout_unit),
                                std::string_view(AmuletPanel::kLayoutUnit),
                                std::string_view(PointerObject::kLayoutUnit),
                                std::string_view(QuestCompleteDialog::kLayoutUnit),
                                std::string_view(TaskDescContainer::kLayoutUnit),
                                std::string_view(QuestGiverContainer::kLayoutUnit),
                                std::string_view(RewardContainer::kLayoutUnit),
                                std::string_view(SocialObject::kLayoutUnit)})
    ReadUnitAhead(unit);
  // The result of FindArea is dropped, so the call counts only for the lookup it makes. Only
  // GameError is swallowed, which keeps a failed music lookup from failing the layouts' module; an
  // exception of another type still goes through.
  try {
    AudioManager::FindArea(LocationsId::SelectorScreen);
  } catch (const GameError&) {
    // The music's own start reports it.
  }
}

// The daily award's check of the day, unless the run holds it. A first run pays its first daily
// award in a stage of its own, so the check waits until that run is over.
void CheckDailyAward(engine::Screen& map) {
  // The four answers go in by position, so their order has to match the model's struct. The skip
  // answer is passed on as it comes, while a completion flag that was never set counts as not
  // completed. Both FocusGain and the DailyAwardCheck step of the arrival come through here, so
  // the decision has to hold for repeated calls in one stay on the map.
  if (TownMapModel::DailyAwardCheckDue({DailyAwardManager::MapChecksHeld(), User::isTutorialSkip(),
                                        User::isTutorialCompleted().value_or(false),
                                        Tutorial::MapStagesHeld()}))
    DailyAwardManager::Initialize(map);
}

// Lookup that ManageHouseBadgeUpdate hands to the model. A location that belongs to no house gives
// an empty optional instead of an empty name, and the house id is put into a string of its own, so
// the result does not depend on the local lookup record.
std::optional<std::string> HouseOfLocation(std::string_view location_id) {
  std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id);
  return home ? std::optional<std::string>(home->house_id) : std::nullopt;
}

// Gives a null table for a null description, a missing key and a value that is not a table alike.
// Callers can therefore test the result once, as the zoom section and the loader's throbber do.
TableRef Entry(const TableRef& desc, const char* key) {
  Value v = desc ? desc->RawGet(key) : Value();
  return v.IsTable() ? v.AsTable() : nullptr;
}

// On an iPod 4 Touch the answer is an empty value, so the background effect layer and the effect
// layer are still created, attached and registered, just without parts. Code that uses those
// layers needs no device check. The big fog reads its entry directly and is not affected by this.
Value Parts(const TableRef& desc, const char* key) {
  if (Utils::IsIPod4Touch()) return {};
  return desc ? desc->RawGet(key) : Value();
}

// A content pack counts as present when packs are off here or it has finished downloading;
// otherwise the consent or progress dialog opens for it.
bool PackGate(engine::Screen* screen, const char* pack) {
  // A false result means that a download dialog has been asked for and the caller has to stop.
  // Both callers return on it, so the player's tap ends there and the photo or the notebook does
  // not open over the gate.
  if (DownloadTriggers::IsPackDownloaded(pack)) return true;
  DownloadDialogs::OpenContentGate(screen, pack);
  return false;
}

}  // namespace

// ---------------------------------------------------------------- definition

void SelectorScreen::Define() {
  // Registration work only: the two modules are handed over as functions and not called here, so
  // their loading is left to the registry. The screen class is tied to the id
  // LocationsId::SelectorScreen, the same id ReadLayouts uses for the music area.
  ScreenRegistry::DefineModuleClass<SelectorScreen>(kModule,
                                                    std::string(LocationsId::SelectorScreen));
  ScreenRegistry::DefineModule(std::string(HouseMastering::kModule),
                               [] { HouseMastering::Load(); });
  ScreenRegistry::DefineModule(kLayoutsModule, ReadLayouts);
  PhotoConfirmDialog::RegisterCreationLink();
  SelectorPhotoPreviewDialog::RegisterCreationLink();
  RegisterTotemDialogs();
}

// Turns the order unit into a map from dialog or widget id to z value, which Create installs
// before anything is built. The transparent comparator std::less<> lets the map be searched with a
// string_view without first making a std::string.
std::map<std::string, int, std::less<>> SelectorScreen::DialogsOrder() {
  std::map<std::string, int, std::less<>> order;
  const std::string unit(kOrderUnit);
  TableRef table = RequireUnit(unit);
  // One bad row fails the whole table with a GameError that names the unit, so a mistyped order
  // shows up when the map is created and not later as a dialog drawn at the wrong depth.
  for (const auto& [key, value] : table->Entries()) {
    if (!key.IsString() || !value.IsNumber())
      throw GameError(unit + kUnitFileExtension + ": expected a z-order number for every id");
    // The cast cuts off a fraction toward zero, so a row with 12.9 gives the order 12. If two rows
    // should share an id, the later one visited would win.
    order[key.AsString()] = static_cast<int>(value.AsNumber());
  }
  return order;
}

// ---------------------------------------------------------------- construction

SelectorScreen::SelectorScreen(std::string id) : ScriptBaseScreen(std::move(id)) {
  SetType(std::string(ScreenType::ADVENTURE));
}

// The order table has to be set before UI::CreateEx, because the building methods below take their
// z values from GetDialogOrder while they run.
void SelectorScreen::Create() {
  ScriptBaseScreen::Create();
  SetDialogsOrder(DialogsOrder());
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
  // The pause dialog has no row of its own: it stands over the map at the order of such dialogs.
  if (engine::Dialog* pause = GetPauseDialog()) pause->SetOrder(GetDialogOrder(pause->id()));
}

// Builds the map from its layout in a fixed order. The zoom view comes first, since the bottom
// bar's clear area and the town layers need background_. CreateHud precedes ListenWhileStanding,
// which dereferences quests_cnt_, and CreateOverlays comes last because it attaches the top_panel_
// made in CreateHud and listens to energy_cnt_. The description is kept in desc_ because
// ShowLoader reads it much later.
void SelectorScreen::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  // Width and height fall back separately: a layout with a screen_width of 1024 and no
  // screen_height takes 1024 from the table and the height from the screen size. The resulting
  // rectangle is shared by the fog, the touch lock, the blocking layer and the loader's lock
  // button, so they all cover the same area.
  const double width = desc->RawGet("screen_width").Number().value_or(UI::GetScreenSize().width);
  const double height = desc->RawGet("screen_height").Number().value_or(UI::GetScreenSize().height);
  touch_lock_rect_ = {0, 0, width, height};

  // The default zoom, and the least scale of the zoom view.
  TownMapModel::ZoomSettings zoom_settings;
  // The section is optional. Without it the settings keep their defaults; with it, a missing
  // default_scale becomes 0, while a default_pos that is not a table leaves the default position
  // alone.
  if (TableRef zoom = Entry(desc, "zoom")) {
    zoom_settings.default_scale = zoom->RawGet("default_scale").Number().value_or(0);
    if (zoom->RawGet("default_pos").IsTable())
      zoom_settings.default_pos = makePoint(zoom->RawGet("default_pos"));
  }

  CreateZoomView(desc);
  // The least scale comes from the zoom's own description table, not from the section read above,
  // and is fetched once CreateZoomView has built the view. All the settings then reach the model
  // together in one SetZoom call.
  zoom_settings.min_scale = zoom_.GetZoomDescTable()->RawGet("min_scale").Number().value_or(0);
  model_.SetZoom(zoom_settings);
  // The bottom bar, its buttons leading to the map's handlers, and the services button.
  CreateBottomPanel();
  CreateHud();
  // Only the bottom bar: the counters along the top leave the picture between them.
  if (bottom_panel_) background_->KeepPictureClearOfBottomBar(bottom_panel_->BackgroundRect());

  // The touch lock, closed.
  cover_.CreateTouchLock(touch_lock_rect_);

  ListenWhileStanding();
  CreateTownLayers(desc);
  CreateOverlays();
}

// Shows the pattern used for the map's parts: Attach returns the raw pointer that is kept as a
// member, and SetField registers the shared object under a name, so other code can find it with
// GetField. The completion callback ends in StartAwardObserver, which is how a finished zoom lets
// the award observer run again.
void SelectorScreen::CreateZoomView(const TableRef& desc) {
  std::shared_ptr<SelectorBackgroundContainer> background = SelectorBackgroundContainer::Make();
  background->SetZoomCompleteCallback([this] { onZoomAnimComplete(); });
  background_ = Attach(background);
  SetField("background_container", background);
  engine::ZoomView* zoom = background_->zoom_container();

  // The background effect layer.
  auto back = std::make_shared<BackEffectContainer>(Parts(desc, "back_parts"));
  back_effect_cnt_ = zoom->AttachWidget(back);
  SetField("back_effect_cnt", back);

  // The fog over the whole screen, closed.
  cover_.CreateFog(touch_lock_rect_);
}

// The energy, experience, money and event panels become children of top_panel_, while the quest
// and amulet containers are attached to the screen itself. top_panel_ is only filled here;
// CreateOverlays attaches it to the screen after the town layers exist.
void SelectorScreen::CreateHud() {
  // The HUD container and its panels, quests, amulets and shop.
  top_panel_ = engine::Make<engine::Widget>("top_selector_pnl");
  top_panel_->SetZ(GetDialogOrder("top_selector_pnl"));
  std::shared_ptr<EnergyUIContainer> energy = EnergyUIContainer::Make();
  energy->SetZ(GetDialogOrder(EnergyUIContainer::kId));
  energy_cnt_ = top_panel_->Attach(energy);
  // hud_ works through raw pointers handed to it piece by piece: the energy bar and event panel
  // here, the bottom bar and ZqPanel in CreateBottomPanel. The same hud_ object is later given to
  // dialogs, the adviser and the tutorial stages.
  hud_.SetEnergyBar(energy_cnt_);
  SetField(EnergyUIContainer::kId, energy);
  std::shared_ptr<ExperiencePanel> experience = ExperiencePanel::Make();
  experience->SetZ(GetDialogOrder(ExperiencePanel::kId));
  experience_cnt_ = top_panel_->Attach(experience);
  SetField(ExperiencePanel::kId, experience);
  // The coins and stamps panel leads to the bank of the map's money dialog container.
  std::shared_ptr<MoneyUIContainer> money = MoneyUIContainer::Make();
  money->SetZ(GetDialogOrder(MoneyUIContainer::kId));
  // The money container is looked up when the event arrives, not now, since Ensure is called for
  // it only further down. The lambda captures the screen, so the listener is registered together
  // with the screen's lifetime().
  money->AddListener(
      USER_BUY_EVENT,
      [this](const engine::Event&) { MoneyDialogContainer::Of(this)->onUserWantsBuySomething(); },
      &lifetime());
  top_panel_->Attach(money);
  SetField(MoneyUIContainer::kId, money);
  // The bank's bought coins and stamps drop onto the map, and its closing pours them.
  MoneyDialogContainer::Notices& bank =
      MoneyDialogContainer::Ensure(*this, GetDialogOrder(MoneyDialogContainer::kId))->notices();
  // The arguments of AddItemInScene are energy, money, premium money, experience and items. A pack
  // of 500 coins and 20 stamps therefore becomes AddItemInScene(0, 500, 20, 0, nullptr), and the
  // null table means that no found items come with it.
  bank.onPackCredited.Add(
      this, [this](double coins, double stamps) { AddItemInScene(0, coins, stamps, 0, nullptr); });
  bank.onBankClosed.Add(this, &SelectorScreen::StartAwardObserver);
  std::shared_ptr<EventItemPanel> event_panel = EventItemPanel::Make();
  event_panel->SetZ(GetDialogOrder(TownMapHud::kEventPanelField));
  event_item_panel_ = top_panel_->Attach(event_panel);
  hud_.SetEventPanel(event_item_panel_);
  SetField(std::string(TownMapHud::kEventPanelField), event_panel);
  // The container borrows addresses of this screen's members, so they have to outlive it.
  // dialog_opened_ is the signal that OnDialogOpened fires, which is how the quest column learns
  // of a dialog opening on the map; OnFadeOut empties it.
  std::shared_ptr<QuestContainer> quests =
      QuestContainer::Make(this, &zoom_, &dialog_opened_, this);
  quests->onQuestGiven.Add(this, &SelectorScreen::OnQuestGiven);
  quests->SetZ(GetDialogOrder(QuestContainer::kId));
  quests_cnt_ = Attach(quests);
  SetField(QuestContainer::kId, quests);
  std::shared_ptr<AmuletContainer> amulets = AmuletContainer::Make(this);
  amulets->SetZ(GetDialogOrder(AmuletContainer::kId));
  amulets_cnt_ = Attach(amulets);
  SetField(AmuletContainer::kId, amulets);
  // The amulets the game places reach the panel until the map is unloaded.
  AmuletManager::ShowPanel(*amulets_cnt_);
}

// Registers the map with services that live longer than it does. Listeners are added under `this`,
// so that Remove(this) can find them again. A registration added here needs its counterpart in
// StopServiceNotices, or a service could call into a map that is gone.
void SelectorScreen::ListenWhileStanding() {
  // Achievement notices queue the map's congratulations while it stands.
  AchievementSystem::onAchievementGained().Add(this,
                                               [this](const std::optional<std::string>& group) {
                                                 AchievementInfoDialog::OpenInstance(this, group);
                                               });
  // The friends service's notices reach the map while it stands.
  Kithaven::Delegates& service = Kithaven::GetDelegates();
  service.onMessageCountChanged.Add(this, &SelectorScreen::OnMessageCountChanged);
  service.onPlayerNameChanged.Add(this, &SelectorScreen::UpdateUserName);
  // The quest engine reaches the map's column while the map stands, and the adviser the map.
  QuestManager::ShowColumn(*quests_cnt_);
  // The adviser gets addresses, not copies. That is why houses_ can be handed over here although
  // CreateHouses fills it only later, and why DropTownMap has to be called before the map goes
  // away.
  Adviser::ShowTownMap(*this, Adviser::TownMap{quests_cnt_, &zoom_, &houses_, &hud_});
  // The offers' grants drop onto the map while it stands.
  offersManager::Delegates& offers = offersManager::GetDelegates();
  // award_container_ is not set yet at this point; CreateOverlays does that. The lambda reads the
  // member when a grant arrives, so it finds the finished container. The argument order differs
  // from AddItemInScene: here money comes first and energy follows the found items.
  offers.onGrantShown.Add(this, [this](double money, double premium_money, double experience,
                                       const std::vector<User::FoundItem>& found_items,
                                       double energy, const std::string& cause) {
    award_container_->AddCertainObjects(money, premium_money, experience, found_items, energy,
                                        cause);
  });
  offers.onGrantsDrop.Add(this, &SelectorScreen::StartAwardObserver);
  offers.onChestOfferReady.Add(this, [this] { AmuletManager::AssignChestOffer(this); });
}

// Fills the zoom view from back to front: mastery effects, effect layer, big fog, totems, houses,
// and then the totems' tap areas. These layers are children of the zoom view, unlike the HUD and
// the award layer, which are attached to the screen.
void SelectorScreen::CreateTownLayers(const TableRef& desc) {
  engine::ZoomView* zoom = background_->zoom_container();
  // The house mastery effects.
  auto mastering =
      std::make_shared<HouseMasteringContainer>(HouseMasteringContainer::UserCallbacks());
  mastering_ = zoom->AttachWidget(mastering);
  // houses_ gets the mastery effects before CreateHouses adds the first house, so no house is
  // added while that pointer is still unset.
  houses_.SetMastering(mastering_);
  SetField(HouseMasteringContainer::kId, mastering);

  // The effect layer and the fog frame.
  auto effects = std::make_shared<BackEffectContainer>(Parts(desc, "effect_layer_parts"));
  effects->SetId("effect_layer_cnt");
  effect_layer_cnt_ = zoom->AttachWidget(effects);
  SetField("effect_layer_cnt", effects);
  auto big_fog = std::make_shared<BackEffectContainer>(desc->RawGet("effect_big_fog"));
  big_fog->SetId("effect_big_fog");
  effect_big_fog_ = zoom->AttachWidget(big_fog);
  SetField("effect_big_fog", big_fog);

  // The totems, the houses, and the totems' tap areas over the houses.
  CreateTotems();
  CreateHouses();
  AttachTotemButtons();
}

// Adds what lies outside the zoom view. It needs the top_panel_ and energy_cnt_ of CreateHud and
// the zoom view of CreateZoomView, so it has to stay the last building step.
void SelectorScreen::CreateOverlays() {
  engine::ZoomView* zoom = background_->zoom_container();
  // The award layer over the zoom view, and its observer.
  std::shared_ptr<SelectorAwardContainer> awards = SelectorAwardContainer::Make(zoom, this);
  awards->SetZ(GetDialogOrder("award_container"));
  // The raw pointer is taken before the widget is attached. Until the Attach further down, the
  // local shared pointer and the registered field keep the container alive.
  award_container_ = awards.get();
  SetField("award_container", awards);
  // Rewards from below drop onto the map while it stands.
  User::ShowDrops(*award_container_);
  // The observer decides about drops, and the callback carries them out: it passes the offset and
  // delay on to the award container and returns that container's answer to the observer. Until
  // this object exists, StartAwardObserver does nothing.
  award_manager_ =
      std::make_unique<SelectorAwardManager>(this, [this](engine::Point offset, double delay) {
        return award_container_->DropItemsOntoTheScene(offset, delay);
      });

  // The HUD, the award layer and the blocking layer, left open.
  Attach(top_panel_);
  SetField("top_selector_pnl", top_panel_);
  Attach(awards);
  auto blocking = engine::Make<engine::Button>("ui_disabled");
  // While this button is shown it covers the whole touch area and takes the taps meant for the
  // map. It stays up until the RestoreDialogs step of the arrival hides it through
  // UIDisabledManager, so an arrival without that step would leave the map untouchable.
  blocking->SetRect(touch_lock_rect_);
  blocking->SetZ(GetDialogOrder("ui_disabled"));
  ui_disabled_ = Attach(blocking);
  SetField("ui_disabled", blocking);
  FPSContainer::AttachTo(*this, GetDialogOrder(FPSContainer::kField));

  // The adviser's pointer, closed until a hint shows it.
  std::shared_ptr<AdviserHintDialog> adviser = engine::MakeDialog<AdviserHintDialog>();
  adviser->SetOrder(GetDialogOrder(AdviserHintDialog::kId));
  Attach(adviser);
  SetField(AdviserHintDialog::kId, adviser);

  // The shop container, and the buy effect layer above the shop, bank and small-shop dialogs.
  std::shared_ptr<ShopContainer> shop = ShopContainer::Make();
  shop->SetZ(GetDialogOrder(ShopContainer::kId));
  shop_panel_ = Attach(shop);
  SetField(ShopContainer::kId, shop);
  std::shared_ptr<BuyItemEffectContainer> buy_effects = BuyItemEffectContainer::Make();
  buy_effects->SetZ(GetDialogOrder(BuyItemEffectContainer::kId));
  Attach(buy_effects);
  SetField(BuyItemEffectContainer::kId, buy_effects);
  // Tapping for energy leads to the same shop entry as onNotEnoughEnergy, so a player who asks for
  // energy and one who runs out of it end up in the same place.
  energy_cnt_->AddListener(
      USER_BUY_ENERGY_EVENT,
      [this](const engine::Event&) { ShopContainer::onUserWantsBuyEnergy(this); }, &lifetime());
}

// For each house the profile is brought up to date first, visibility and then data, before the
// widget that shows it is made. After that its locations are given to the found item generator,
// and the house's puzzle mastering is upgraded if the profile asks for it.
void SelectorScreen::CreateHouses() {
  engine::ZoomView* zoom = background_->zoom_container();
  model_.SetHouses(Locations::HousesListId());
  for (const std::string& house_id : model_.houses()) {
    User::UpdateHouseVisibility(house_id);
    User::InitializeHouseData(house_id);
    std::shared_ptr<SelectorHouse> house = SelectorHouse::Make(
        house_id,
        HouseCallbacks::User([this](std::string_view id) { houses_.OpenSelectorLocation(id); },
                             [this] { SelectorHouseNotAvailableDialog::OpenInstance(this); }));
    zoom->AttachWidget(house);
    zoom->AttachWidgetEx(house->GetContainerRef(), true, false);
    SetField(house->id(), house);
    // houses_ keeps only a raw pointer. The field registered above holds the shared object, so a
    // house must not be dropped from the screen's fields while houses_ still knows it.
    houses_.AddHouse(house.get());
    for (const std::string& location : Locations::GetHouseLocationsList(house_id))
      FoundItemGenerator::AddFoundItemInHouse(location);
    if (User::DoPuzzleMasteringSystemUpgrade(house_id))
      User::UpgradePuzzleMasteringSystem(house_id);
  }
  // The done marks are set after the loop, once every house has been asked. Setting them inside it
  // would record the upgrade as finished while later houses were still waiting for their turn.
  User::SetPuzzleMasteringSystemUpgradeDone();
  User::SetMasteringSystemUpgradeDone();
  houses_.ListenToOpenedLocations();
}

// ---------------------------------------------------------------- houses

void SelectorScreen::OnLevelUpLocationStatusUpdate() {
  // Runs the unlock check for every location of every house and refreshes the mastery levels only
  // afterwards, so the refresh sees the locations that have just opened. Both the normal and the
  // automatic level-up come through here.
  for (const std::string& house : Locations::HousesListId())
    for (const std::string& location : Locations::GetHouseLocationsList(house))
      User::LocationUnlockCheck(location, true);
  houses_.MasteringLvlInitialize();
}

// Fills the bars now or later, depending on the dialog queue. If a dialog is waiting, only the
// subscription is made, and the bars fill when OnDialogQueueEmptied runs the queue's listeners.
// TakeFillSubscription guards the subscription, so calling this again does not simply add another
// listener each time.
void SelectorScreen::TryFillHouseProgressBars() {
  if (model_.TakeFillSubscription())
    SubscribeToEmptyDialogCallback(this, [this] { houses_.FillHouseProgressBars(); });
  if (IsDialogQueueEmpty()) houses_.FillHouseProgressBars();
}

// ---------------------------------------------------------------- zoom

engine::ZoomView* SelectorScreen::GetZoomContainer() const {
  // Null until CreateZoomView has made the background, so callers that can run early have to check
  // the result.
  return background_ ? background_->zoom_container() : nullptr;
}

void SelectorScreen::onZoomAnimComplete() {
  StartAwardObserver();
}

// ---------------------------------------------------------------- rewards

void SelectorScreen::AddItemInScene(double energy, double money, double premium_money,
                                    double experience, const TableRef& found_items) {
  // The amounts and items become objects on the map through the award container. found_items may
  // be null, as it is for a pack credited by the bank, and in that case the null goes on to both
  // calls.
  award_container_->AddItemInScene(energy, money, premium_money, experience, found_items);
  // A batch handed over from outside the map (a gift, an offer's chest) may complete a collection.
  award_container_->StartCollectionCompleteDialog(found_items);
}

// Common entry for letting waiting awards drop. It is reached after a zoom animation, a closed
// dialog, a closed bank, an offer's grant, the settling of the arrival and the end of the fade-in.
// The null check covers calls that come while the map is still being built, before CreateOverlays
// has made the manager.
void SelectorScreen::StartAwardObserver() {
  if (award_manager_) award_manager_->Observer();
}

// ---------------------------------------------------------------- level-up and shortages

void SelectorScreen::onUserExperienceLevelUp(int64_t exp_level) {
  // The level waits behind those queued before it; the dialog shows them in turn.
  ExperienceLevelUpDialog* dialog = ExperienceLevelUpDialog::CreateInstance(this);
  // The level is handed over before the dialog opens, so it has something to show. Say levels 5
  // and 6 are reached in a row: the first call stores 5 and opens the dialog; if it is no longer
  // closed at the second call, 6 is only added and no second opening is asked for.
  dialog->SetExperienceLevel(exp_level);
  if (dialog->IsClosed()) ExperienceLevelUpDialog::OpenInstance(this);
  if (bottom_panel_) bottom_panel_->TryEnableWheelOfFortune();
  OnLevelUpLocationStatusUpdate();
  hud_.UpdateUnreadNotebookPages();
}

// Location unlocks are settled before the level-up steps run, so those steps already find the
// newly opened locations. Unlike the normal level-up, this path does not open the level dialog
// itself.
void SelectorScreen::onUserAutoExperienceLevelUp(int64_t exp_level) {
  OnLevelUpLocationStatusUpdate();
  ExperienceLevelUpDialog::RunAutoLevelUpSteps(this, exp_level);
}

void SelectorScreen::onNotEnoughMoney(double lack) {
  MoneyDialogContainer::Of(this)->onNotEnoughMoney(lack);
}

void SelectorScreen::onNotEnoughPremiumMoney(double lack) {
  MoneyDialogContainer::Of(this)->onNotEnoughPremiumMoney(lack);
}

MoneyDialogContainer* SelectorScreen::OwnMoneyDialogContainer() {
  return MoneyDialogContainer::Of(this);
}

void SelectorScreen::onNotEnoughEnergy(double /*lack*/) {
  // The missing amount is ignored; the shop opens the same way however much energy is lacking.
  ShopContainer::onUserWantsBuyEnergy(this);
}

// ---------------------------------------------------------------- quests

void SelectorScreen::OnQuestGiven(const std::string& quest_id) {
  // Runs for each quest the column reports as given. Only the notebook's own quest switches on the
  // notebook button, while the count of unread pages and the possible zoom to the quest are
  // handled for every quest.
  if (quest_id == Notebook::QuestId && bottom_panel_) bottom_panel_->EnableNotebook(true);
  hud_.UpdateUnreadNotebookPages();
  background_->TryAddQuestZoom();
}

void SelectorScreen::BuyAndUseMatch() {
  // The quest panel is touched only if something was really bought and used; a missing column or a
  // false answer ends the call without a redraw. It can be reached both during the arrival and
  // when the dialog queue empties.
  if (!quests_cnt_ || !QuestsFunction::BuyAndUseMatch(*quests_cnt_)) return;
  quests_cnt_->quest_pnl()->SetProcessState(QuestsPanel::ProcessState::Update);
  quests_cnt_->onChangeQuestItem();
}

void SelectorScreen::UpdateQuestPanel() {
  if (!quests_cnt_) return;
  QuestsPanel* panel = quests_cnt_->quest_pnl();
  // A panel that is busy removing quests keeps its Removal state, because switching it to Update
  // here would cut into the removal. The quest item change is reported in either case.
  if (panel->getProcessState() != QuestsPanel::ProcessState::Removal)
    panel->SetProcessState(QuestsPanel::ProcessState::Update);
  quests_cnt_->onChangeQuestItem();
}

// ---------------------------------------------------------------- counters and services

void SelectorScreen::OnMessageCountChanged() {
  if (bottom_panel_) bottom_panel_->UpdateFriendsLabel();
  // Compares the service's friend count with the saved one. With 12 saved and 15 reported, the
  // quest counters are raised while the save still holds 12, and only then is 15 stored; the next
  // notice with 15 changes nothing. Storing first would hide the difference from the counters. A
  // falling count also enters the branch.
  const double friends = Kithaven::GetFriendCount();
  if (friends != User::GetFriendCount()) {
    QuestManager::IncreaseTaskCounterByFriendsChange();
    User::SetFriendCount(friends);
  }
}

InventoryDialog* SelectorScreen::createInventoryDialog() {
  return InventoryDialog::CreateInstance(this);
}

void SelectorScreen::onInventoryBtnClick() {
  // The instance is made before it is opened. createInventoryDialog is separate so that the dialog
  // can also be obtained without showing it.
  createInventoryDialog();
  InventoryDialog::OpenInstance(this);
}

void SelectorScreen::UpdateUserName() {
  experience_cnt_->updateUserName();
}

// Each unpacked chest's award, the last unpacked first, moves into the contents dialog's saved
// list.
void SelectorScreen::ManageUnpackedChestOffers() {
  // Each pop takes one payload out of the profile, and a null table ends the loop, so an empty
  // list opens nothing.
  while (TableRef payload = User::PopUnpackedChestOffer())
    ChestOfferItemInfoDialog::OpenInstance(this, payload, false);
}

// The code waits in the save until the dialog pays its stamps.
void SelectorScreen::ProcessRedeemedPromoCode(const std::string& promo_code) {
  engine::WriteLog("Processing Promo Code: '" + promo_code + "'");
  PromoCodeDialog::OpenInstance(this, promo_code);
}

void SelectorScreen::ProcessDownloadNotifications() {
  // The three conditions are checked independently, so one call can ask for more than one dialog.
  // Only the content download question is held back by an active tutorial, and a tutorial flag
  // that was never set counts as not active.
  if (DownloadTriggers::IsDownloadSpeedLow()) DownloadLowSpeedDialog::OpenInstance(this);
  if (DownloadTriggers::IsThereNoFreeSpace()) DownloadNoSpaceDialog::OpenInstance(this);
  if (DownloadTriggers::IsDownloadRequestNeeded() && !User::isTutorialActive().value_or(false))
    DownloadNeedContentDownloadDialog::OpenInstance(this, std::string("app_init"), false);
}

void SelectorScreen::ShowLoader() {
  // The loader is built at the first request and reused after that. Its lock button covers the
  // touch area, so taps do not reach the map while the loader is open.
  if (!loader_) {
    loader_ = engine::MakeDialog<engine::Dialog>("loader_dlg");
    loader_->RenderShading(true);
    loader_->SetShadingColor(Settings::ShadingColor);
    loader_->SetOrder(GetDialogOrder("loader_dlg"));
    auto lock = engine::Make<engine::Button>("loader_dlg_lock_btn");
    lock->SetRect(touch_lock_rect_);
    loader_->Attach(lock);
    auto throbber = engine::Make<engine::Image>("loading_throbber");
    TableRef entry = Entry(desc_, "loading_throbber");
    Value rect = entry ? entry->RawGet("rect") : Value();
    // Without a usable rect in the layout the throbber stands at x 512, y 384 and measures 32 by
    // 32. A missing entry and a rect that is not a table both end in this fallback.
    throbber->SetRect(rect.IsTable() ? UI::MakeRectWithAlignment(rect, Value("CENTER"))
                                     : engine::Rect{512, 384, 32, 32});
    // Being transparent to the pointer, the throbber lets taps through to the lock button beneath
    // it instead of handling them itself.
    throbber->SetMouseTransparent(true);
    throbber->SetAnimation("throbber_anim");
    throbber->SetLooping(true);
    loader_->Attach(throbber);
    AttachDialog(loader_);
  }
  // Opening and starting the animation stay outside the building branch, so they happen at every
  // showing. The throbber is looked up by name because the local pointer exists only during the
  // first build; if no image is found, the loader opens without the animation being started.
  loader_->Open();
  if (auto* throbber = dynamic_cast<engine::Image*>(loader_->FindChild("loading_throbber")))
    throbber->Play();
}

void SelectorScreen::HideLoader() {
  if (loader_) loader_->Close();
}

void SelectorScreen::onScreenshotButtonClick() {
  // The gate comes before the preview because OpenPreview takes the screenshot at once. The
  // continuation is bound to this screen, so the message about the outcome later opens on the map.
  if (!PackGate(this, kCommonInterfacePack)) return;
  SelectorPhotoPreviewDialog::OpenPreview(this, SelectorPhotoPreviewDialog::ConfirmOn(this));
}

void SelectorScreen::onOptionsButtonClick() {
  SysMenuOptionsDialog::OpenInstance(this, std::optional(SysMenuOptionsDialog::Modes::FourButtons));
}

// Connects the bar's callbacks to the map's handlers. The lambdas read members when a tap comes,
// which is why the shop button can refer to shop_panel_ although CreateOverlays makes it later.
// ZqPanel is built from bottom_panel_, so the bar has to be attached first.
void SelectorScreen::CreateBottomPanel() {
  auto panel = SelectorBottomPanel::Make(this);
  panel->onOptionsClickCallback.Add(this, [this] { onOptionsButtonClick(); });
  panel->onScreenshotClickCallback.Add(this, [this] { onScreenshotButtonClick(); });
  panel->onFriendsButtonClickCallback.Add(this, [this] { hud_.onFriendsButtonClick(); });
  panel->onDiaryButtonClickCallback.Add(this, [this] { onNotebookButtonClick(); });
  panel->onInventoryCallback.Add(this, [this] { onInventoryBtnClick(); });
  panel->onAchievementsCallback.Add(this,
                                    [this] { AchievementsDialog::OpenForUserInstance(this); });
  panel->onCollectionsClickCallback.Add(this, [this] { CollectionsDialog::OpenInstance(this); });
  panel->onMainShopClickCallback.Add(this, [this] { shop_panel_->onMainShopButtonClick(); });
  panel->onWheelOfFortuneClickCallback.Add(this,
                                           [this] { WheelOfFortuneDialog::OpenInstance(this); });
  panel->onShowLoaderCallback.Add(this, &SelectorScreen::ShowLoader);
  panel->onHideLoaderCallback.Add(this, &SelectorScreen::HideLoader);
  bottom_panel_ = Attach(panel);
  hud_.SetBottomBar(bottom_panel_);
  SetField("sel_bottom_pnl", panel);
  auto zq = ZqPanel::Make(bottom_panel_);
  zq_panel_ = Attach(zq);
  hud_.SetZqPanel(zq_panel_);
  SetField("sel_zqpnl", zq);
}

void SelectorScreen::onNotebookButtonClick() {
  // Availability is checked before the content pack. A player who does not have the notebook yet
  // gets the explanation and is not asked to download a pack that could not be used.
  if (!User::isNotebookAvailable()) {
    SelectorNotAvailableDialog::OpenInstance(this, SelectorNotAvailableDialog::Mode::Notebook);
    return;
  }
  if (!PackGate(this, kNotebookInterfacePack)) return;
  NotebookDialog::OpenInstance(this);
}

// ---------------------------------------------------------------- amulets

MapAmuletNotices* SelectorScreen::AmuletNotices() const {
  return amulets_cnt_;
}

// ---------------------------------------------------------------- the screen's hooks

namespace {

// Hands the dialog the slice when it uses one of that kind.
template <class Slice>
void Offer(engine::Dialog& dialog, Slice* slice) {
  // The cast asks whether the dialog derives from UsesMapSlice for exactly this type; a dialog
  // that does not is left alone. One that derives from it for both MapZoom and MapHud gets both,
  // in two separate calls.
  if (auto* user = dynamic_cast<UsesMapSlice<Slice>*>(&dialog)) user->TakeMapSlice(slice);
}

}  // namespace

void SelectorScreen::OnDialogAttached(engine::Dialog& dialog) {
  // Runs for each dialog attached to the map and hands it the narrow interfaces it declares, so
  // dialogs need not know this class. The pointers are borrowed from the screen. The type is named
  // explicitly in each call because a container's own type would not match the interface a dialog
  // asks for. A dialog attached before CreateHud has run gets null for the quest column and the
  // amulets.
  ScriptBaseScreen::OnDialogAttached(dialog);
  Offer<MapQuestColumn>(dialog, static_cast<MapQuestColumn*>(quests_cnt_));
  Offer<MapZoom>(dialog, &zoom_);
  Offer<MapHouses>(dialog, &houses_);
  Offer<MapTotems>(dialog, Totems());
  Offer<MapHud>(dialog, &hud_);
  Offer<MapAmuletNotices>(dialog, amulets_cnt_);
  Offer<AmuletHost>(dialog, amulets_cnt_);
  Offer<User::CertainObjectsScreen>(dialog, award_container_);
  Offer<UnreadNotebookPagesHost>(dialog, &hud_);
}

void SelectorScreen::OnDialogOpened(engine::Dialog& dialog) {
  ScriptBaseScreen::OnDialogOpened(dialog);
  if (bottom_panel_) bottom_panel_->OnAnySelectorDialogOpened();
  dialog_opened_();
}

void SelectorScreen::OnDialogClosed(engine::Dialog& dialog) {
  ScriptBaseScreen::OnDialogClosed(dialog);
  if (bottom_panel_) bottom_panel_->OnAnySelectorDialogClosed();
  StartAwardObserver();
}

void SelectorScreen::OnDialogQueueEmptied() {
  using Step = TownMapModel::QueueStep;
  // Without a quest column the answer is false, the same as for a column that still has quests to
  // remove. It is read once, before the steps, so a step that changes the removal queue does not
  // alter the list being carried out.
  const bool column_settled =
      quests_cnt_ && quests_cnt_->quest_pnl()->remove_quests_queue().empty();
  // The model chooses the steps and their order; the switch only carries them out, and the order
  // of its cases has no effect. A new step needs both a place in the model's list and a case here.
  for (Step step : TownMapModel::QueueEmptied(column_settled)) {
    switch (step) {
      case Step::EmptyQueueListeners:
        // The first pair of parentheses fetches the callback object and the second fires it. This
        // is where the house progress bars fill when TryFillHouseProgressBars had to wait for the
        // queue.
        onEmptyDialogQueueCallback()();
        break;
      case Step::UpdateQuestPanel:
        quests_cnt_->quest_pnl()->SetProcessState(QuestsPanel::ProcessState::Update);
        quests_cnt_->onChangeQuestItem();
        break;
      case Step::BuyAndUseMatch:
        BuyAndUseMatch();
        break;
      case Step::ShowStopQuest:
        QuestManager::startShowStopQuest();
        break;
      case Step::MasteringFireworks:
        if (mastering_) mastering_->StartNewMasteringFireworks();
        break;
      case Step::TotemsQueueEmptied:
        TotemsQueueEmptied();
        break;
      case Step::CustomTutorial:
        Tutorial::InitializeCustomTutorial();
        break;
    }
  }
}

void SelectorScreen::UIDisabledManager() {
  UIdisabled(false);
}

void SelectorScreen::UIdisabled(bool value) {
  // The argument says whether the interface is disabled, so true shows the blocking layer and
  // false hides it. Before CreateOverlays has made the layer the call does nothing.
  if (!ui_disabled_) return;
  if (value)
    ui_disabled_->Show();
  else
    ui_disabled_->Hide();
}

void SelectorScreen::ProcessOffer(const std::string& offer_id) {
  // An offer that arrives during the tutorial is not shown or stored here. When the tutorial ends,
  // OnSetTutorialActive has the offer, popup and tab managers process again.
  if (User::isTutorialActive().value_or(false)) return;
  engine::WriteLog("[kalvo.offer] processing '" + offer_id + "'");
  KalvoOfferManager::ShowOffer(offer_id);
}

void SelectorScreen::ProcessPopup(const std::string& popup_id) {
  // The return comes before the popup's mark is cleared, so a popup refused during the tutorial
  // keeps its mark. Otherwise it is shown first and its mark is set to false afterwards.
  // ProcessTab works the same way for tabs.
  if (User::isTutorialActive().value_or(false)) return;
  engine::WriteLog("[khvl.popup] processing '" + popup_id + "'");
  KHVLPopupManager::ShowPopup(popup_id);
  User::setKHVLPopups(popup_id, false);
}

void SelectorScreen::ProcessTab(const std::string& tab_id) {
  if (User::isTutorialActive().value_or(false)) return;
  engine::WriteLog("[khvl.tab] processing '" + tab_id + "'");
  KHVLTabManager::ShowTab(tab_id);
  User::setKHVLTabs(tab_id, false);
}

void SelectorScreen::OnSetTutorialActive(bool active) {
  // Only the end of the tutorial matters here: it is the moment to catch up on what ProcessOffer,
  // ProcessPopup and ProcessTab turned away while it was active.
  if (active) return;
  KalvoOfferManager::Process();
  KHVLPopupManager::Process();
  KHVLTabManager::Process();
}

// Looks for the first thing the back key applies to and stops there: the tutorial's rule, the
// console, the pause overlay, the top dialog, and last the question about leaving the game. Moving
// one of these checks changes what a single press does.
void SelectorScreen::processBackPressed() {
  engine::Dialog* top = ScriptBaseDialog::GetTopDialogFromOpenedQueue();
  if (User::BackKeyFollowsTheTutorial()) {
    // In the tutorial a dialog closes only if its setting is explicitly true; in normal play,
    // further down, it closes unless the setting is explicitly false. A dialog with no setting
    // therefore ignores the key here but reacts to it there. Cancel dialogs are told the
    // difference as well, with false here and true in normal play.
    if (ScriptBaseDialog::BackButtonCloseOf(top) != std::optional<bool>(true)) return;
    if (auto* cancel = dynamic_cast<BackKeyCancelDialog*>(top))
      cancel->OnCancelBtnClick(false);
    else
      top->Close();
    return;
  }
  if (IsConsoleOpened()) return;
  // The pause overlay lies over everything: the back key resumes, as a tap on it does.
  if (auto* pause = dynamic_cast<PauseDialog*>(GetPauseDialog()); pause && pause->IsOpened()) {
    pause->onResumeButtonClick();
    return;
  }
  if (top) {
    // A top dialog that is not fully open uses up the key press without effect, so the press does
    // not fall through to the exit question.
    if (!top->IsOpened()) return;
    if (ScriptBaseDialog::BackButtonCloseOf(top) == std::optional<bool>(false)) return;
    if (auto* cancel = dynamic_cast<BackKeyCancelDialog*>(top))
      cancel->OnCancelBtnClick(true);
    else if (auto* ok = dynamic_cast<BackKeyOkDialog*>(top))
      ok->onOkBtnClick(true);
    else
      top->Close();
    return;
  }
  // No dialog is on top at this point, but some may still be waiting in the queue. The exit
  // question comes up only when none are, so it does not get in between dialogs that are about to
  // open.
  if (IsDialogQueueEmpty()) ExitGameDialog::OpenInstance(this);
}

void SelectorScreen::Serialize() {
  // While the player is being changed nothing of this map is written, which keeps the old player's
  // quests, dialogs and amulets from being serialized during the switch. Otherwise each part
  // writes its own state; CommonFadeIn restores the quests and the dialog queue in this same
  // order.
  if (Kithaven::PlayerChanging()) return;
  if (quests_cnt_) quests_cnt_->Serialize();
  GetDialogQueue().Serialize();
  if (amulets_cnt_) amulets_cnt_->Serialize();
}

void SelectorScreen::FocusGain() {
  ScriptBaseScreen::FocusGain();
  energy_cnt_->FocusGain();
  if (quests_cnt_) quests_cnt_->FocusGain();
  if (amulets_cnt_) amulets_cnt_->FocusGain();
  if (award_container_) award_container_->FocusGain();
  // The check is repeated on return because the day may have changed while the game was in the
  // background. An active tutorial holds it back before CheckDailyAward applies its own
  // conditions.
  if (!User::isTutorialActive().value_or(false)) CheckDailyAward(*this);
  // In the Windows store build the synchronization goes through a dialog, elsewhere it is started
  // directly. The wishlist is sent in both cases.
  if (Utils::isWinAppstore())
    KHVLSyncIngameDataDialog::OpenInstance(this);
  else
    Kithaven::SyncIngameData();
  Kithaven::SetWishlistItems(User::GetWishlist());
}

// A wheel spin under way pays its drawn prize before the base exit saves.
bool SelectorScreen::OnExit() {
  WheelOfFortuneLogic::GrantSpinPrize(this);
  return ScriptBaseScreen::OnExit();
}

// ---------------------------------------------------------------- arrival

TutorialPresenter* SelectorScreen::tutorial_stage() {
  return tutorial_stage_;
}

void SelectorScreen::AttachTutorialStages() {
  // The arrival step can come again while an earlier presenter exists, so the old one is deleted
  // before it is replaced. The new stages get pointers to the column, zoom, houses, totems, HUD,
  // award layer and cover, which is why this cannot run before the map is fully built.
  if (tutorial_stage_) tutorial_stage_->Delete();
  std::shared_ptr<TutorialStages> stages =
      TutorialStages::Make(TutorialStages::Map{quests_cnt_, &zoom_, &houses_, Totems(), &hud_,
                                               award_container_, &cover_},
                           this);
  tutorial_stage_ = Attach(stages);
  SetField("tutorial_stage", stages);
  if (Tutorial::MapStagesHeld()) User::SetGiveHoAward(true);
}

void SelectorScreen::CommonFadeIn() {
  // Saved quests come back before the saved dialog queue. A new quest is added only after both,
  // and only if no tutorial stage is active, so it joins the restored state and does not disturb a
  // running stage.
  if (quests_cnt_) quests_cnt_->Deserialize();
  GetDialogQueue().Deserialize();
  if (!Tutorial::isAnyStageActive() && quests_cnt_) quests_cnt_->AddQuest();
}

// The map's answers to its arrival's questions, read when the step comes.
class SelectorScreen::MapArrival : public TownMapModel::Arrival {
 public:
  explicit MapArrival(SelectorScreen& map) : map_(map) {}
  // This answer stays optional so that the model can tell an undecided player from one who chose
  // to skip or to keep the tutorial. The other flags that may be unset are reduced to false.
  std::optional<bool> TutorialSkip() const override { return User::isTutorialSkip(); }
  bool TutorialActive() const override { return User::isTutorialActive().value_or(false); }
  bool SuperUser() const override { return User::isSuperUser(); }
  bool StartsPastTheTutorial() const override { return Tutorial::StartsPastTheTutorial(); }
  bool MapStagesHeld() const override { return Tutorial::MapStagesHeld(); }
  bool HoldsSceneAward() const override { return Tutorial::HoldsSceneAward(); }
  bool DialogQueueEmpty() const override { return map_.IsDialogQueueEmpty(); }
  bool PlayerChanging() const override { return Kithaven::PlayerChanging(); }
  void Do(TownMapModel::ArrivalStep step) override { map_.DoArrivalStep(step); }

 private:
  SelectorScreen& map_;
};

void SelectorScreen::OnFadeIn() {
  // The adapter lives on the stack for this one call, so the model has to be finished with it when
  // Arrive returns. The flow goes from Arrive to the adapter's Do and on to DoArrivalStep, and an
  // answer asked for after a step already reflects what that step did.
  MapArrival arrival(*this);
  TownMapModel::Arrive(arrival);
}

void SelectorScreen::InitializePanels() {
  // Saved volumes are applied before the music and the ambient sound start, so they do not begin
  // at a wrong level. The panels follow, and the unread pages are counted last because the count
  // needs an initialized notebook.
  User::EnableSupport(false);
  AudioManager::ApplySavedVolumes();
  AudioManager::MusicFadeIn();
  AudioManager::AmbientPlay();
  User::RevertFriendEvents();
  energy_cnt_->Initialize();
  // The money panel has no member of its own, so it is fetched through the field CreateHud
  // registered; if the field is empty, the step is left out.
  if (auto* money = GetField<MoneyUIContainer>(MoneyUIContainer::kId)) money->Initialize();
  experience_cnt_->Initialize();
  event_item_panel_->Initialize();
  if (quests_cnt_) quests_cnt_->Initialize();
  if (amulets_cnt_) amulets_cnt_->Initialize();
  houses_.MasteringLvlInitialize();
  Notebook::Initialize();
  hud_.UpdateUnreadNotebookPages();
}

void SelectorScreen::DoArrivalStep(TownMapModel::ArrivalStep step) {
  using Step = TownMapModel::ArrivalStep;
  // Which steps run and in what order is the model's decision; this switch only translates a step
  // into calls, and the order of its cases means nothing. There is no default, so a step without a
  // case would pass without effect.
  switch (step) {
    case Step::InitializePanels:
      return InitializePanels();
    case Step::OpenSkipTutorial:
      SkipTutorialDialog::OpenInstance(this);
      return;
    case Step::SkipTutorial:
      return SkipTutorialDialog::SkipTutorial(&hud_, quests_cnt_);
    case Step::KeepTutorial:
      return User::SetTutorialSkip(false);
    case Step::AttachTutorialStages:
      return AttachTutorialStages();
    case Step::TutorialFadeInAction:
      return Tutorial::processAction("Action_ScreenFadeIn", this);
    case Step::RestoreDialogs:
      // The blocking layer goes first, so restored dialogs can be tapped. The achievement dialog
      // is asked for after the saved queue has been restored and gets no group, unlike the notice
      // in ListenWhileStanding, which names the group just gained.
      UIDisabledManager();
      CommonFadeIn();
      AchievementInfoDialog::OpenInstance(this, std::nullopt);
      return;
    case Step::ZoomToHouse:
      return zoom_.onFadeInHouseZoom();
    case Step::PaySceneAward:
      return award_container_->AddFoundObject();
    case Step::QuestCatchUps:
      return QuestManager::ArrivalCatchUps();
    case Step::BuyAndUseMatch:
      return BuyAndUseMatch();
    // The base: the screen history, the current screen, Serialize and the save file.
    case Step::BaseFadeIn:
      return ScriptBaseScreen::OnFadeIn();
    case Step::UpdateProfile:
      User::ProcessDelayedItems();
      User::UpdateExperience();
      return;
    case Step::NewLocationUnlocked:
      NewLocationUnlockedDialog::OpenInstance(this);
      return;
    case Step::UpgradeHouseNotify:
      UpgradeHouseNotifyDialog::OpenInstance(this);
      return;
    case Step::DailyAwardCheck:
      return CheckDailyAward(*this);
    case Step::GameUpdate:
      return GameUpdateManager::Initialize(*this);
    case Step::AmuletsByLevelUp:
      return AmuletManager::AssignByLevelUp();
    case Step::AmuletsByDate:
      return AmuletManager::AssignByDate();
    case Step::AmuletChestOffer:
      return AmuletManager::AssignChestOffer(this);
    case Step::RemoveKilledAmulets:
      if (amulets_cnt_) amulets_cnt_->RemoveKilledAmulets();
      return;
    case Step::GiveGift:
      GiveGiftDialog::OpenInstanceIfNeeded(this);
      return;
    case Step::HouseBadgeUpdate:
      return ManageHouseBadgeUpdate();
    case Step::UnpackedChestOffers:
      return ManageUnpackedChestOffers();
    case Step::EventItemsExchange:
      return EventManager::ManageEventItemsExchange(*this);
    case Step::Settle:
      return SettleArrival();
    case Step::InitializeEvents:
      return EventManager::Initialize(*this);
    case Step::CustomTutorial:
      return Tutorial::InitializeCustomTutorial();
    case Step::SyncAndSave:
      // The order matters: Serialize puts the quests, dialogs and amulets into the state that
      // SaveData then saves, and the synchronization starts after that. Saving before Serialize
      // would leave out what the arrival has just changed.
      Kithaven::SetAllHelpRequestItemCount();
      Kithaven::SetAllGiftItemCount();
      Kithaven::SetAllResourceItemCount();
      Serialize();
      UserSaves::SaveData();
      Kithaven::SyncIngameData();
      return;
    case Step::FriendsVisitOverview:
      FriendsVisitOverviewDialog::OpenInstanceIfNeeded(this,
                                                       [this] { hud_.onFriendsButtonClick(); });
      return;
    case Step::WelcomePromoOffer:
      WelcomePromoOfferDialog::OpenInstanceIfNeeded(this);
      return;
    case Step::CollectionCounters:
      return ListenToCollectionCounters();
    case Step::ReportArrival:
      // A profile without a level is reported as level 1.
      KalvoLogIncLevel(static_cast<double>(User::GetUserLevel().value_or(1)));
      KalvoSetModeTickId(KalvoLogCause::MODE_TICK::MAP);
      return;
  }
}

void SelectorScreen::SettleArrival() {
  // Totems are initialized before waiting awards may drop. OnMessageCountChanged is called by hand
  // to catch up on friends gained while no map was listening, and since that can advance quest
  // counters, the check for instantly completed quests comes last.
  EventManager::ManageEventInitialDropItemsValue();
  InitializeTotems();
  StartAwardObserver();
  if (User::isFirstLogSpentDollars()) KalvoLogSpentDollars();
  User::ReportIngameStat();
  OnMessageCountChanged();
  QuestManager::InstantQuestComplete();
}

void SelectorScreen::ListenToCollectionCounters() {
  // Both ready quantities are updated before the bar's counter is redrawn, so it shows the new
  // numbers. The listener is added once per arrival under `this`, and OnFadeOut removes it.
  User::GetDelegates().OnCollectionReadyQuantityChanged.Add(this, [this](const Value&) {
    User::UpdateCollectionReadyQuantity();
    User::UpdateArtifactReadyQuantity();
    if (bottom_panel_) bottom_panel_->UpdateNewCollectionsCounter();
  });
  // Firing the delegate once by hand brings the counter up to date without waiting for the next
  // change. Other listeners of the same delegate are called by this too.
  User::GetDelegates().OnCollectionReadyQuantityChanged(Value());
}

void SelectorScreen::ManageHouseBadgeUpdate() {
  // The model works out from the previous screen's data whether the player comes from a location
  // in a house, using HouseOfLocation for the lookup. An empty answer opens no dialog.
  if (std::optional<std::string> house =
          TownMapModel::BadgeUpdateHouse(UserSaves::GetPreviousScreenData(), HouseOfLocation))
    houses_.OpenHouseBadgeUpdateDialog(*house);
}

void SelectorScreen::OnFadeInCompleted() {
  ScriptBaseScreen::OnFadeInCompleted();
  // The first map of a run reports the achievement progress of every group.
  if (ScreenManager::isInitialLoading()) GameCenterSubmitAllAchievements();
  energy_cnt_->Update();
  UpdateQuestPanel();
  TryFillHouseProgressBars();
  // This check and the one for completion below treat an unset flag differently: unset here counts
  // as no active tutorial, so the offers are processed, while an unset completion flag holds the
  // notifications back.
  if (!User::isTutorialActive().value_or(false)) {
    KalvoOfferManager::Process();
    KHVLPopupManager::Process();
    KHVLTabManager::Process();
    KalvoOfferManager::ProcessOffer("on_the_city_map_enter");
  }
  if (bottom_panel_) bottom_panel_->OnSelectorFadeInCompleted();
  if (std::optional<std::string> code = User::GetPromoCode()) ProcessRedeemedPromoCode(*code);
  // A spin the game stopped in the middle of pays its prize now.
  WheelOfFortuneLogic::GrantSpinPrize(this);
  // Paired with ResetDownloadCallbacks in Unload, so the download callbacks are taken off again
  // when the map is unloaded.
  DownloadTriggers::InitDownloadCallbacks();
  if (User::isTutorialCompleted().value_or(false)) {
    hud_.ProcessKHVLNotifications(false);
    ProcessDownloadNotifications();
  }
  KithavenCloud::PostResult();
  StartAwardObserver();
  // The house dialogs' layouts are read while the map stands, before a tap opens one, and the
  // adviser's advices are built, which the first tap on a button looks through.
  ReadUnitsAhead(LocationDialog::LayoutUnits());
  // The work is posted instead of done in this call, so it does not lengthen the end of the
  // fade-in. The lambda captures nothing and therefore does not depend on the map still existing
  // when it runs.
  engine::Post([] {
    try {
      Adviser::advices();
    } catch (const GameError&) {
      // The first tap reports it.
    }
  });
}

// ---------------------------------------------------------------- departure

void SelectorScreen::OnFadeOut() {
  // Achievements are not submitted while the player is being changed. The listeners come off next,
  // before the base fade-out, so what the base class does there no longer reaches a map that is
  // leaving. The award container gets its own fade-out only after the base.
  if (!Kithaven::PlayerChanging()) GameCenterSubmitAllAchievements();
  if (amulets_cnt_) {
    amulets_cnt_->onChangeAmuletInPanel().RemoveAll();
    amulets_cnt_->onChangeAmuletActionTimer().RemoveAll();
  }
  dialog_opened_.RemoveAll();
  if (quests_cnt_) quests_cnt_->RemoveAllDelegate();
  AchievementSystem::onAchievementGained().RemoveAll();
  if (amulets_cnt_) amulets_cnt_->amulet_pnl()->RemoveAllDelegate();
  StopServiceNotices();
  User::GetDelegates().OnCollectionReadyQuantityChanged.Remove(this);
  ScriptBaseScreen::OnFadeOut();
  if (award_container_) award_container_->OnFadeOut();
  User::SetAwardDroped(false);
}

// Counterpart of ListenWhileStanding, which also undoes User::ShowDrops and stops the houses'
// listening. OnFadeOut and the destructor both call it, so in a normal departure it runs twice and
// each removal has to tolerate finding nothing. The Drop calls name the object they withdraw, not
// just whatever is registered.
void SelectorScreen::StopServiceNotices() {
  Kithaven::Delegates& service = Kithaven::GetDelegates();
  service.onMessageCountChanged.Remove(this);
  service.onPlayerNameChanged.Remove(this);
  if (quests_cnt_) QuestManager::DropColumn(*quests_cnt_);
  Adviser::DropTownMap(*this);
  if (award_container_) User::DropDrops(*award_container_);
  houses_.StopListening();
  offersManager::Delegates& offers = offersManager::GetDelegates();
  offers.onGrantShown.Remove(this);
  offers.onGrantsDrop.Remove(this);
  offers.onChestOfferReady.Remove(this);
}

// A map dropped without its fade-out (the run ending) leaves no listener behind.
SelectorScreen::~SelectorScreen() {
  // Once there is no run, the destructor leaves the services alone, since they belong to the run.
  // Otherwise it repeats the withdrawal, including the amulet panel that Unload would have
  // dropped.
  if (!HasRun()) return;
  StopServiceNotices();
  if (amulets_cnt_) AmuletManager::DropPanel(*amulets_cnt_);
}

void SelectorScreen::Unload() {
  // Releases the parts before the base class unloads the screen. House dialogs are known both to
  // houses_ and to the model, so both have to let go of them. The null checks allow unloading a
  // map that was not completely built.
  DownloadTriggers::ResetDownloadCallbacks();
  if (bottom_panel_) bottom_panel_->Unload();
  if (background_) background_->Unload();
  if (quests_cnt_) quests_cnt_->Unload();
  if (mastering_) mastering_->Unload();
  houses_.DropDialogs();
  model_.DropHouseDialogs();
  if (amulets_cnt_) AmuletManager::DropPanel(*amulets_cnt_);
  CollectionsDialog::UnloadInstance(this);
  WheelOfFortuneDialog::Unload(this);
  // The collection popup that would let the map's collection items be tapped again goes with it.
  TownMapModel::SetAwardSweepActive(false);
  ScriptBaseScreen::Unload();
}

}  // namespace qm
