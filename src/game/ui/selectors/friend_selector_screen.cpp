// A friend's town: the friend's houses, the panels of the visit, and the way home.
#include "game/ui/selectors/friend_selector_screen.h"
#include "game/kit/support/fps_container.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "engine/screenshot.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/managers/audio_manager.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/kithaven/kithaven_friend.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_tutorial.h"
#include "game/profile/user/user_visit_events.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/achievements/achievements_dialog.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/selectors/friend_house_dialog.h"
#include "game/ui/selectors/friend_info_dialog.h"
#include "game/ui/selectors/friend_selector_award_container.h"
#include "game/ui/selectors/friend_selector_bottom_panel.h"
#include "game/ui/selectors/friend_selector_top_panel.h"
#include "game/ui/selectors/reputation_level_up_dialog.h"
#include "game/ui/selectors/reputation_panel.h"
#include "game/ui/selectors/selector_background_container.h"
#include "game/ui/selectors/selector_house.h"
#include "game/ui/selectors/selector_not_available_dialog.h"
#include "game/ui/selectors/selector_photo.h"
#include "game/ui/selectors/tutorial_friend_stages.h"
#include "game/ui/selectors/visit_friends_reward.h"
#include "game/ui/system/sys_menu_options_dialog.h"
#include "game/ui/totems/friend_totems.h"
#include "game/ui/tutorial/tutorial_initializers.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// The friend's readers for the houses of the town.
HouseCallbacks FriendHouseCallbacks(std::function<void(std::string_view)> open_dialog,
                                    std::function<void()> open_not_available) {
  // The readers capture nothing and query KithavenFriend when called, so a house that refreshes
  // later sees the data of that moment. The two opening functions come from the town, which alone
  // knows whether the visit allows them.
  HouseCallbacks c;
  c.house.is_locked = [](std::string_view h) {
    return KithavenFriend::CheckIfAllLocationsLocked(h);
  };
  c.house.is_hidden = [](std::string_view h) { return KithavenFriend::IsHouseHidden(h); };
  c.house.is_fully_upgraded = [](std::string_view h) {
    return KithavenFriend::IsHouseFullyUpgraded(h);
  };
  c.house.get_badge_level = [](std::string_view h) {
    return KithavenFriend::GetHouseBadgeMasteringLevel(h);
  };
  c.house.open_dialog = std::move(open_dialog);
  c.house.open_not_available = std::move(open_not_available);
  c.progressbar.is_full = [](std::string_view h) {
    return KithavenFriend::IsProgressBarReachedLimit(h);
  };
  c.progressbar.get_value = [](std::string_view h) {
    return KithavenFriend::CalculateProgressBarValue(h);
  };
  c.location.get_mastering_level = [](std::string_view l) {
    return KithavenFriend::GetLocationMasteringLevel(l);
  };
  c.location.get_state = [](std::string_view l) { return KithavenFriend::GetLocationState(l); };
  return c;
}

bool IsActualFriend(const std::string& id) {
  // The empty id is ruled out first, so a town without a visited player counts as no friend and no
  // lookup is made.
  return !id.empty() && Kithaven::IsFriend(id);
}

}  // namespace

void FriendSelectorScreen::Define() {
  ScreenRegistry::DefineModuleClass<FriendSelectorScreen>(
      kModule, std::string(LocationsId::FriendSelectorScreen));
}

// The visited id and the friend flag are read from Kithaven here and handed to visit_, so the
// visit must be chosen before this screen is constructed. The name is looked up only for a real id
// and stays as it was initialized otherwise.
FriendSelectorScreen::FriendSelectorScreen(std::string id)
    : ScriptBaseScreen(std::move(id)),
      visit_(Kithaven::GetVisitFriendId(), IsActualFriend(Kithaven::GetVisitFriendId())) {
  if (!visit_.friend_id().empty()) friend_name_ = Kithaven::GetFriendName(visit_.friend_id());
  SetType(std::string(ScreenType::ADVENTURE));
}

FriendSelectorScreen::~FriendSelectorScreen() = default;

// The order of steps matters. The dialog order is set first because the layout build asks
// GetDialogOrder for the depth of its layers. The build then creates the panels, and only after it
// can the visit's notices and the panel subscriptions be connected, since they use those panels.
void FriendSelectorScreen::Create() {
  ScriptBaseScreen::Create();
  std::map<std::string, int, std::less<>> order;
  // Entries whose key is not text or whose value is not a number are skipped. The cast drops a
  // fraction, so 12.9 becomes 12.
  for (const auto& [key, value] : RequireUnit(std::string(kOrderUnit))->Entries())
    if (key.IsString() && value.IsNumber())
      order[key.AsString()] = static_cast<int>(value.AsNumber());
  SetDialogsOrder(std::move(order));
  UI::CreateEx(this, RequireUnit(kLayoutUnit));

  FriendVisit::Notices notices;
  notices.points_left = [this](int64_t left) { bottom_panel_->SetActionPointsLeft(left); };
  // The reputation panel is refreshed straight away, while the drops only show amounts that the
  // visit has already paid.
  notices.paid = [this](const FriendVisit::Payment& payment) {
    reputation_->Update();
    DropPayment(payment);
  };
  notices.no_action_points = [this] {
    NotAvailable(static_cast<int>(SelectorNotAvailableDialog::Mode::ActionPoints));
  };
  // The flag is ignored: the player goes home whichever way the visit ended.
  notices.ended = [this](bool) { OnVisitEnded(); };
  visit_.SetNotices(std::move(notices));
  SubscribePanels();
  // The service's answer to the send reaches this town while it stands: the next screen's
  // construction clears the slot.
  std::weak_ptr<bool> alive = alive_;
  // The callback may outlive this screen, so it tests the weak pointer before touching any member.
  // Once alive_ is destroyed with the town, a late answer is dropped.
  Kithaven::SetOnVisitActionsSentCallback([this, alive](bool success) {
    if (!alive.expired()) visit_.OnSent(success);
  });
}

void FriendSelectorScreen::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Without a zoom table both members keep their initial values. They are used when OnFadeIn
  // places the view.
  if (TableRef zoom = TableAt(desc, "zoom")) {
    default_scale_ = LayoutFields::NumberAt(zoom, "default_scale", 0);
    default_zoom_pos_ = LayoutFields::PairAt(zoom, "default_pos", default_zoom_pos_);
  }
  // The background comes first because its zoom container holds the houses and is passed to the
  // award container.
  std::shared_ptr<SelectorBackgroundContainer> background = SelectorBackgroundContainer::Make();
  background_ = Attach(background);
  SetField("background_container", background);
  CreateHouses();

  // The award drops over the zoom view, and their observer.
  std::shared_ptr<FriendSelectorAwardContainer> awards =
      FriendSelectorAwardContainer::Make(background_->zoom_container(), this);
  awards->SetZ(GetDialogOrder("award_container"));
  award_container_ = Attach(awards);
  SetField("award_container", awards);
  // Created after award_container_ is set, because its callback uses that pointer to drop the
  // queued items.
  award_manager_ =
      std::make_unique<SelectorAwardManager>(this, [this](engine::Point offset, double delay) {
        return award_container_->DropItemsOntoTheScene(offset, delay);
      });

  std::shared_ptr<FriendSelectorBottomPanel> bottom = FriendSelectorBottomPanel::Make(friend_id());
  bottom->SetZ(GetDialogOrder(FriendSelectorBottomPanel::kId));
  bottom_panel_ = Attach(bottom);
  SetField(FriendSelectorBottomPanel::kId, bottom);
  // The bar's own rectangle is its background; the home button stands a little above it.
  background_->KeepPictureClearOfBottomBar(bottom_panel_->rect());

  std::shared_ptr<FriendSelectorTopPanel> top = FriendSelectorTopPanel::Make();
  top->SetZ(GetDialogOrder(FriendSelectorTopPanel::kId));
  top_panel_ = Attach(top);
  SetField(FriendSelectorTopPanel::kId, top);
  std::shared_ptr<ReputationPanel> reputation = ReputationPanel::Make();
  // The reputation panel is a child of the top panel, not of the screen. It is attached before
  // KeepInsideSafeArea so that it is already in place when the panel is adjusted.
  reputation_ = top_panel_->Attach(reputation);
  top_panel_->SetField(ReputationPanel::kId, reputation);
  top_panel_->KeepInsideSafeArea();
  top_panel_->SetFriendName(friend_name_);
  top_panel_->SetIsFriend(is_friend());

  // While the visit's actions are on their way to the service, or the tutorial turns the town to a
  // house, the town takes no taps: the lock reaches past the screen's edges too, where the town's
  // view goes on beyond a small screen.
  auto lock = engine::Make<engine::Button>("touch_lock");
  const UI::ScreenSize screen = UI::GetScreenSize();
  // The button covers three screens each way, centred on the real one: for 480x320 it spans x from
  // -480 to 960 and y from -320 to 640.
  lock->SetRect(engine::Rect{-screen.width, -screen.height, 3 * screen.width, 3 * screen.height});
  lock->SetZ(GetDialogOrder("touch_lock"));
  // It starts hidden, and GoHome and OnVisitEnded show it when the player leaves.
  lock->Hide();
  touch_lock_ = Attach(lock);
  SetField("touch_lock", lock);
  FPSContainer::AttachTo(*this);

  std::shared_ptr<TutorialFriendStages> stages = TutorialFriendStages::Make(this);
  tutorial_stage_ = Attach(stages);
  SetField("tutorial_stage", stages);

  // A still picture of the town, shown in its place while a view covers the whole screen.
  auto still = engine::Make<engine::PictureImage>("dialog_static_back");
  still->SetRect(engine::Rect{0, 0, screen.width, screen.height});
  still->SetZ(GetDialogOrder("dialog_static_back"));
  still->Hide();
  static_back_ = Attach(still);
  SetField("dialog_static_back", still);
}

TutorialPresenter* FriendSelectorScreen::tutorial_stage() {
  return tutorial_stage_;
}

// Fills the zoom view in layers: the totems container, then the houses, and the totem buttons
// last, after every house is in place. Totems and house dialogs share AddVisitAction and
// IsActionDone, so both draw on the same visit and its action points.
void FriendSelectorScreen::CreateHouses() {
  engine::ZoomView* zoom = background_->zoom_container();
  TotemsOwner owner;
  owner.add_visit_action = [this](const std::string& action) { return AddVisitAction(action); };
  owner.is_action_recorded = [this](const std::string& action) {
    return visit_.IsActionDone(action);
  };
  std::shared_ptr<FriendTotemsContainer> totems = FriendTotemsContainer::Make(std::move(owner));
  totems_ = zoom->AttachWidget(totems);
  SetField(TotemsContainer::kId, totems);
  for (const std::string& house_id : Locations::HousesListId()) {
    std::shared_ptr<SelectorHouse> house = SelectorHouse::Make(
        house_id, FriendHouseCallbacks(
                      [this](std::string_view id) { OpenHouseDialog(id); },
                      [this] {
                        NotAvailable(static_cast<int>(SelectorNotAvailableDialog::Mode::NotFriend));
                      }));
    zoom->AttachWidget(house);
    zoom->AttachWidgetEx(house->GetContainerRef(), true, false);
    SetField(house->id(), house);
    // A plain pointer for lookup by id; the field set just above holds the house itself.
    houses_[house_id] = house.get();
  }
  totems_->AttachTotemButtons(zoom);
}

// Kept apart from CreateHouses because the houses are built before the visit begins, while the
// totems need its actions.
void FriendSelectorScreen::InitializeTotems() {
  totems_->Init();
}

// Runs after the layout build, since it dereferences the bottom and reputation panels. The hints
// explain counters that matter only to friends, so another visitor gets the notice about not being
// a friend instead.
void FriendSelectorScreen::SubscribePanels() {
  FriendSelectorBottomPanel& bottom = *bottom_panel_;
  bottom.onOptionsButtonClick.Add(this, [this] {
    SysMenuOptionsDialog::OpenInstance(this, SysMenuOptionsDialog::Modes::ThreeButtons);
  });
  bottom.onActionsHintButtonClick.Add(this, [this] {
    if (is_friend())
      bottom_panel_->ShowHintDialog();
    else
      NotAvailable(static_cast<int>(SelectorNotAvailableDialog::Mode::NotFriend));
  });
  bottom.onScreenshotButtonClick.Add(this, [this] { onScreenshotButtonClick(); });
  // Unlike the hints and the house dialogs, the player's card opens for visitors who are not
  // friends too.
  bottom.onFriendInfoButtonClick.Add(
      this, [this] { FriendInfoDialog::OpenInstance(this, friend_id(), SaveAccessKey::FRIEND); });
  bottom.onHomeClick.Add(this, [this] { GoHome(); });
  bottom.onAchievementsButtonClick.Add(this, [this] { OpenAchievements(); });
  bottom.onCollectionsClick.Add(this, [this] { OpenCollections(); });
  reputation_->onHintButtonClick.Add(this, [this] {
    if (is_friend())
      reputation_->ShowHintDialog();
    else
      NotAvailable(static_cast<int>(SelectorNotAvailableDialog::Mode::NotFriend));
  });
  User::Delegates& profile = User::GetDelegates();
  // The missing amount is ignored; the notice is the same for any shortage.
  profile.onNotEnoughStrength.Add(this, [this](double) {
    NotAvailable(static_cast<int>(SelectorNotAvailableDialog::Mode::NoStrength));
  });
  // Any change refreshes the panel, but only the key "level" also opens the level-up dialog.
  profile.onReputationChanged.Add(this, [this](const std::string& key) {
    reputation_->Update();
    if (key == "level") ReputationLevelUpDialog::OpenInstance(this);
  });
}

// An unknown id gives null, so callers must check the result before using it.
SelectorHouse* FriendSelectorScreen::GetHouse(std::string_view house_id) const {
  auto it = houses_.find(house_id);
  return it == houses_.end() ? nullptr : it->second;
}

engine::ZoomView* FriendSelectorScreen::GetZoomContainer() const {
  return background_->zoom_container();
}

TesterView FriendSelectorScreen::SupportView() {
  TesterView view = ScriptBaseScreen::SupportView();
  view.kind = TesterView::Kind::FriendTown;
  view.zoom = this;
  return view;
}

std::vector<engine::ZoomView*> FriendSelectorScreen::ZoomViews() const {
  return {GetZoomContainer()};
}

// A visitor who is not a friend gets a notice and no dialog. For a friend, FriendCallbacks
// supplies the set for the house, and the two functions added here tie its cards to this visit.
void FriendSelectorScreen::OpenHouseDialog(std::string_view house_id) {
  if (!is_friend()) {
    NotAvailable(static_cast<int>(SelectorNotAvailableDialog::Mode::NotFriend));
    return;
  }
  HouseDialog::Callbacks callbacks = HouseDialog::FriendCallbacks(house_id);
  callbacks.add_visit_action = [this](const std::string& action) { return AddVisitAction(action); };
  callbacks.is_action_done = [this](const std::string& action) {
    return visit_.IsActionDone(action);
  };
  HouseDialog::OpenInstance(this, std::move(callbacks));
}

// Every verdict but Accepted becomes false. The reason does not come back this way: a lack of
// points and the payment reach the player through the notices set in Create.
bool FriendSelectorScreen::AddVisitAction(const std::string& action) {
  return visit_.AddVisitAction(action) == FriendVisit::Verdict::Accepted;
}

// When the actions have been sent, the town locks and waits; the fade happens in OnVisitEnded,
// which the ended notice calls. For any other outcome no lock is set here.
void FriendSelectorScreen::GoHome() {
  if (visit_.GoHome() == FriendVisit::Departure::Sent) touch_lock_->Show();
}

void FriendSelectorScreen::OnVisitEnded() {
  // Shown here as well, because a visit can end without GoHome having raised the lock. It keeps
  // taps away while the screen fades.
  touch_lock_->Show();
  ScreenManager::Fade(std::string(LocationsId::SelectorScreen));
}

// Each piece becomes its own row with quantity 1, so two equal ids give two rows and not one with
// quantity 2. Energy, premium money and strength are passed as 0, since a payment carries none of
// them here.
void FriendSelectorScreen::DropPayment(const FriendVisit::Payment& payment) {
  TableRef items = Table::New();
  for (const std::string& piece : payment.pieces)
    items->Append(Value(Table::Map({{"id", piece}, {"quantity", 1}})));
  award_container_->AddItemInScene(0, payment.coins, 0, payment.experience, items,
                                   payment.reputation, 0);
  StartAwardObserver();
}

void FriendSelectorScreen::onScreenshotButtonClick() {
  // The photo's frame comes in a content pack: without it the player is asked for the pack.
  if (!DownloadTriggers::IsPackDownloaded(std::string(DownloadPackId::CommonInterface))) {
    DownloadDialogs::OpenContentGate(this, std::string(DownloadPackId::CommonInterface));
    return;
  }
  SelectorPhotoPreviewDialog::OpenPreview(this, SelectorPhotoPreviewDialog::ConfirmOn(this));
}

// The still replaces the town only when no dialog is up, because a screenshot taken then would
// include that dialog.
void FriendSelectorScreen::OpenAchievements() {
  if (!ScriptBaseDialog::GetTopDialogFromOpenedQueue()) ShowStaticBack(true);
  AchievementsDialog::OpenForFriendInstance(this);
}

void FriendSelectorScreen::OpenCollections() {
  // Second in the queue: it opens at once unless a dialog shows, and then right after it.
  if (!ScriptBaseDialog::GetTopDialogFromOpenedQueue()) ShowStaticBack(true);
  CollectionsDialog::OpenInstance(this, true, SaveAccessKey::FRIEND);
}

// Swaps the live background for a screenshot and back. A call for the state already in place
// returns at once, which lets OnDialogClosed ask for false without checking and prevents a second
// shot taken of the still itself.
void FriendSelectorScreen::ShowStaticBack(bool show) {
  if (show == static_back_->IsVisible()) return;
  if (show) {
    // The shot must come before the background is hidden, or the town would be missing from it.
    static_back_->SetPicture(std::make_shared<const engine::Picture>(engine::TakeScreenshot()));
    background_->Hide();
    static_back_->Show();
  } else {
    background_->Show();
    static_back_->Hide();
    // Dropping the picture releases the screen-sized image until the next still is needed.
    static_back_->ClearPicture();
  }
}

// Strength is the one amount given; the observer is started right after so that the drop does not
// wait for a dialog to close.
void FriendSelectorScreen::AddStrengthInScene(double strength) {
  award_container_->AddItemInScene(0, 0, 0, 0, nullptr, 0, strength);
  StartAwardObserver();
}

// Reputation and strength are fixed at 0, so this adds neither. It only queues and does not start
// the observer, which OnDialogClosed does after a dialog.
void FriendSelectorScreen::AddItemInScene(double energy, double coins, double stamps,
                                          double experience, const TableRef& items) {
  award_container_->AddItemInScene(energy, coins, stamps, experience, items, 0, 0);
}

// The check covers calls made before the layout build has created the manager.
void FriendSelectorScreen::StartAwardObserver() {
  if (award_manager_) award_manager_->Observer();
}

// The still goes away only for the two dialogs that asked for it. The observer runs after any
// dialog, so drops queued meanwhile get their turn.
void FriendSelectorScreen::OnDialogClosed(engine::Dialog& dialog) {
  ScriptBaseScreen::OnDialogClosed(dialog);
  if (dialog.id() == AchievementsDialog::kDialogId || dialog.id() == CollectionsDialog::kDialogId)
    ShowStaticBack(false);
  StartAwardObserver();
}

// The mode travels as an int and is cast back unchecked, so callers must pass a value of
// SelectorNotAvailableDialog::Mode.
void FriendSelectorScreen::NotAvailable(int mode) {
  SelectorNotAvailableDialog::OpenInstance(this,
                                           static_cast<SelectorNotAvailableDialog::Mode>(mode));
}

void FriendSelectorScreen::PushEventToStack(std::string_view event_id,
                                            const std::vector<Value>& values) {
  visit_.RecordEvent(event_id, values);
}

// Starts the visit once the screen shows. The return point is saved first, then the visit begins,
// and only then do the totems and the points counter read from it; moving Begin later would make
// them show the state before the visit.
void FriendSelectorScreen::OnFadeIn() {
  ScriptBaseScreen::OnFadeIn();
  AudioManager::ApplySavedVolumes();
  AudioManager::MusicFadeIn();
  AudioManager::AmbientPlay();
  // A restart from here on opens the town map.
  User::SetNextScreenId(std::nullopt);
  User::SetCurrentScreen(Table::New());
  User::SetCurrentScreenId(std::string(LocationsId::SelectorScreen));
  // Saved after the three screen fields are set, so that the stored profile already names the town
  // map.
  UserSaves::SaveData();
  // A friend stage cut off in an earlier visit starts again from its group's entry.
  Tutorial::StopVisitFriendTutorial();
  // Only a friend's visit begins; for anyone else the town is there to look at.
  if (is_friend()) visit_.Begin(Kithaven::GetVisitFriendActions());
  top_panel_->Update();
  reputation_->Update();
  for (auto& [id, house] : houses_) {
    house->Update();
    // The bar stands a little below the friend's figure at each refresh; it fills to the figure
    // its label shows.
    if (!KithavenFriend::CheckIfAllLocationsLocked(id))
      house->FillProgressBar(KithavenFriend::CalculateProgressBarValue(id),
                             KithavenFriend::IsProgressBarReachedLimit(id));
  }
  // The tiny duration makes the move practically instant, so the player sees the town already at
  // its default place.
  GetZoomContainer()->ZoomToPointInTime(default_zoom_pos_, default_scale_, 0.001);
  // The totems' check marks read the actions the service handed over.
  InitializeTotems();
  // An unknown tutorial state counts as not active here, so the daily reward is still offered.
  if (!User::isTutorialActive().value_or(false) && is_friend()) {
    // The daily reward is no part of the visit: kept whatever the service answers.
    VisitFriendsRewardDialog::IfNeedOpenInstance(
        this, friend_id(),
        [this](const std::function<void()>& pay) { visit_.PayOutsideVisit(pay); });
  }
  // An optional without a value does not equal one holding false, so an unknown state skips this
  // block. The friend tutorial is set up before the fade-in action is processed, so that its
  // stages can respond to it.
  if (User::isTutorialSkip() == std::optional<bool>(false)) {
    if (is_friend()) Tutorial::InitializeVisitFriendTutorial();
    Tutorial::processAction("Action_ScreenFadeIn", this);
  }
  // A friend whose level is not known is shown with level 1.
  bottom_panel_->SetFriendInfo(friend_name_, KithavenFriend::GetUserLevel().value_or(1));
  bottom_panel_->SetActionPointsLeft(visit_.GetActionPointsLeft());
  // Without an id there is nobody to count towards the achievement.
  if (!friend_id().empty()) User::IncreaseAchievementVisitedNewFriend(friend_id());
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::FRIEND_SCREEN);
}

// The tutorial stops and the panels let go of their subscribers before the base class finishes the
// fade.
void FriendSelectorScreen::OnFadeOut() {
  Tutorial::StopVisitFriendTutorial();
  bottom_panel_->OnFadeOut();
  reputation_->OnFadeOut();
  ScriptBaseScreen::OnFadeOut();
}

void FriendSelectorScreen::Unload() {
  // The background is null when the screen is unloaded before its layout was built.
  if (background_) background_->Unload();
  ScriptBaseScreen::Unload();
}

// Works through the cases by priority: tutorial or console, pause overlay, top dialog, and finally
// leaving the town. Each earlier case returns, so one key press never does two things.
void FriendSelectorScreen::processBackPressed() {
  engine::Dialog* top = ScriptBaseDialog::GetTopDialogFromOpenedQueue();
  auto* script = dynamic_cast<ScriptBaseDialog*>(top);
  // In the tutorial, or with the console open, the back key only closes a top dialog that allows
  // it; it never leaves the town.
  if (User::BackKeyFollowsTheTutorial() || IsConsoleOpened()) {
    // Only an explicit true lets the key through; a dialog with no stated choice, or one that is
    // not a ScriptBaseDialog, stays open.
    if (!top || !script || script->BackButtonClose() != std::optional<bool>(true)) return;
    if (auto* cancel = dynamic_cast<BackKeyCancelDialog*>(top))
      cancel->OnCancelBtnClick(false);
    else
      top->Close();
    return;
  }
  // The pause overlay lies over everything: the back key resumes, as a tap on it does.
  if (auto* pause = dynamic_cast<PauseDialog*>(GetPauseDialog()); pause && pause->IsOpened()) {
    pause->onResumeButtonClick();
    return;
  }
  if (top) {
    // A top dialog that is not open yet swallows the key, so the press neither closes it nor
    // leaves the town.
    if (!top->IsOpened()) return;
    // The default is the reverse of the tutorial case: only an explicit false blocks the key, and
    // a dialog without a stated choice closes.
    if (script && script->BackButtonClose() == std::optional<bool>(false)) return;
    // Here the OK handler comes before the close.
    if (auto* ok = dynamic_cast<BackKeyOkDialog*>(top))
      ok->onOkBtnClick(true);
    else if (auto* cancel = dynamic_cast<BackKeyCancelDialog*>(top))
      cancel->OnCancelBtnClick(true);
    else
      top->Close();
    return;
  }
  // With no top dialog there may still be one waiting in the queue, and the player does not leave
  // until the queue is empty.
  if (IsDialogQueueEmpty()) GoHome();
}

}  // namespace qm
