// The developer keys of the support mode.
#include "game/top/support/hot_function.h"

#include <memory>

#include "core/run.h"
#include "engine/developer_mode.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/debug_popup.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/support/support_ho_actions.h"
#include "game/profile/user/user_change_cause.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_pieces.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_support.h"
#include "game/rules/items/scene_piece.h"
#include "game/rules/items/search_item.h"
#include "game/rules/managers/quests_access.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/store/user_saves.h"
#include "game/top/support/support_autoplay_dialog.h"
#include "game/top/support/support_owner.h"

namespace qm::HotFunction {

namespace {

// The keys act on a scene, the town map and a friend's town by the kind the screen says it is.
bool IsScene(const TesterView& view) {
  return view.kind == TesterView::Kind::Scene;
}

bool IsTownMap(const TesterView& view) {
  return view.kind == TesterView::Kind::TownMap;
}

bool IsFriendTown(const TesterView& view) {
  return view.kind == TesterView::Kind::FriendTown;
}

// The scene's support panel, where the scene has one.
SupportHOActions* ScenePanel(const TesterView& scene) {
  // An empty field and one that holds something other than this panel both come out as null, so
  // F3, F5 and F8 test the result once and call NoScenePanel when there is none.
  return dynamic_cast<SupportHOActions*>(scene.screen->GetField(kSupportHOField));
}

void NoScenePanel() {
  DebugMessage("This scene has no support panel.");
}

// ---- the keys

// The screen's `console_opened` flips and the engine's developer console with it.
void ToggleConsole(const TesterView& view) {
  // In developer mode the key does nothing: ToggleDeveloperMode closes the console as that mode
  // comes on, and this line keeps the key from opening it again.
  if (engine::IsDeveloperMode()) return;
  ScriptBaseScreen* base = view.game;
  if (!base || (base->GetPauseDialog() && base->GetPauseDialog()->IsOpen())) return;
  base->SetConsoleOpened(!base->IsConsoleOpened());
  // The engine's own state decides between opening and closing, not the flag flipped above. The
  // two can differ, since ToggleDeveloperMode closes the console without touching the flag.
  if (engine::IsDeveloperConsoleOpen())
    engine::CloseDeveloperConsole();
  else
    engine::OpenDeveloperConsole();
  engine::WriteLog(engine::IsDeveloperConsoleOpen() ? "[support] developer console opened"
                                                    : "[support] developer console closed");
}

// Ends the program at once, the save written first so that nothing of the session is lost.
void ExitAtOnce() {
  // Other platforms leave here with nothing saved or closed, though DoPressKey still answers true
  // for the key.
  if (!Utils::isWinAppstore()) return;
  // The order matters: the save is started, then finished, and only then is the close requested,
  // so that the program does not end on a half-written save.
  UserSaves::SaveData(UserSaves::UserFileName, true);
  UserSaves::FinishSaving();
  engine::WriteLog("[support] immediate exit");
  engine::Display().close_requested = true;
}

// The scene, recorded as the current screen, fades out to the scene reload screen, which saves its
// visit; that screen runs the row's reload step (its data read anew, the saved visit reset by
// ReloadHOSave) and fades back to the scene on the reset visit.
void ReloadScene(const TesterView& scene) {
  const std::string id = scene.screen->GetId();
  const ScreenRegistry::Row* row = ScreenRegistry::Find(id);
  // Leaves before anything of the visit or the user is changed: without a row or its reload step
  // the reload screen would have nothing to run for this scene.
  if (!row || !row->reload) return;
  scene.scene_tester->FinishBonuses();
  User::ClearFoundAndNotGainCatPieceOnExitHoScene(id, scene.result->CatPieces());
  User::ClearFoundAndNotGainStampPieceOnExitHoScene(id, scene.result->StampPieces());
  // The fade below names only the reload screen, so the scene's id travels through the user's
  // current screen id and has to be set before it.
  User::SetCurrentScreenId(id);
  ScreenManager::Fade(SupportLocationsId::ReloadHOScreen);
}

// The console closes when developer mode comes on; the screen's `console_opened` stays as it was.
void ToggleDeveloperMode() {
  const bool on = !engine::IsDeveloperMode();
  engine::SetDeveloperMode(on);
  ShowDialogName(on);
  if (on) engine::CloseDeveloperConsole();
  engine::WriteLog(on ? "[support] developer mode on" : "[support] developer mode off");
}

void F3(const TesterView& view) {
  // Checked before either branch, so without support the key changes neither a scene nor the map.
  // F8 has the same guard; F5 has none.
  if (!SupportEnabled()) return;
  if (IsScene(view)) {
    if (SupportHOActions* panel = ScenePanel(view)) {
      panel->onItemModeBtnClick();
    } else {
      NoScenePanel();
    }
  } else if (IsTownMap(view)) {
    view.map.houses_tester->SetAllHousesAvailable();
  }
}

void F5(const TesterView& view) {
  if (IsTownMap(view)) {
    User::addExperience(kMapExperience);
    // The experience is added whether or not the autoplay dialog exists. The collection compile is
    // stopped only if the screen holds a support owner whose Autoplay tool is that dialog.
    if (auto* owner = view.screen->GetField<SupportOwner>(SupportOwner::kField))
      if (auto* autoplay = dynamic_cast<SupportAutoplayDialog*>(owner->Tool(SupportTool::Autoplay)))
        autoplay->StopCollectionCompile();
  } else if (IsFriendTown(view)) {
    User::AddReputationExperience(kFriendReputation);
  } else if (IsScene(view)) {
    if (SupportHOActions* panel = ScenePanel(view)) {
      panel->showItemGroup();
    } else {
      NoScenePanel();
    }
  }
}

void F6(const TesterView& view) {
  std::vector<std::string>& quests = Get().quest_support_add;
  // Each press on the town map uses up one quest. With the default list of one, the first press
  // handles it and a second press finds the list empty and does nothing.
  if (!IsTownMap(view) || quests.empty()) return;
  // A copy, not a reference: the erase below destroys the front string, and the id is still needed
  // afterwards.
  const std::string quest_id = quests.front();
  // Taken off before the check below, so an id the game does not know is reported once and does
  // not block those behind it.
  quests.erase(quests.begin());
  if (!QuestsAccess::IsQuestExist(quest_id)) {
    DebugMessage("The game has no quest " + quest_id + ".");
    return;
  }
  view.map.quests->AssignQuest(quest_id);
}

void F7(const TesterView& view) {
  if (IsScene(view)) {
    HoCollectItemsManager(view);
  } else if (IsTownMap(view)) {
    EnableQuestCompleteBtnInQuestConditionDlg(view);
  }
}

void F8(const TesterView& view) {
  if (!SupportEnabled()) return;
  if (IsScene(view)) {
    if (SupportHOActions* panel = ScenePanel(view)) {
      panel->SupportStartHOCompleteDialog();
    } else {
      NoScenePanel();
    }
  } else if (IsTownMap(view)) {
    // The effect is started for every listed house in one press; nothing here looks at whether a
    // house is already open.
    for (const std::string& house_id : Locations::HousesListId())
      view.map.houses->startLocationUnlockEffect(house_id);
  }
}

void F9(const TesterView& view) {
  if (IsScene(view)) view.scene_tester->SetSupportShowHint(!view.scene_tester->SupportShowHint());
}

void F11(const TesterView& view) {
  // The kind alone would let other puzzles through, so the screen's id must match as well before
  // the puzzle pointer is used.
  if (view.kind != TesterView::Kind::Puzzle || view.screen->GetId() != kRestartParticlesScreen)
    return;
  view.puzzle->StartAllParticlesDebug();
}

// One of each item of the catalogue's second collection, dropped on the map as an award.
void F12(const TesterView& view) {
  if (!IsTownMap(view)) return;
  // The data tables count from 1, so key 2 is the second collection. A catalogue without one gives
  // a value that is no table, and nothing is dropped.
  const Value second = CollectionsItemsBase::CollectionsDataBase()->RawGet(2.0);
  if (!second.IsTable()) return;
  const Value items = second.TablePtr()->RawGet("items");
  if (!items.IsTable()) return;
  std::vector<User::FoundItem> found;
  for (std::size_t i = 1; i <= items.TablePtr()->Length(); ++i) {
    const Value item = items.TablePtr()->RawGet(static_cast<double>(i));
    if (!item.IsTable()) continue;
    // An item without a text id is passed over: of three items where the second has no id, two are
    // dropped, one of each.
    if (auto id = item.TablePtr()->RawGet("id").String()) found.push_back({*id, 1});
  }
  view.drops->AddCertainObjects(0, 0, 0, found, 0, std::string(KalvoLogCause::SUPPORT));
  // Listeners are told once, after the whole drop, with an empty value instead of a collection of
  // their own.
  User::GetDelegates().OnCollectionReadyQuantityChanged(Value());
}

void F1(const TesterView& view) {
  if (IsScene(view)) ReloadScene(view);
}

void F2(const TesterView&) {
  ToggleDeveloperMode();
}

void F10(const TesterView&) {
  // The key only turns the mode on; pressing it again sets the same value.
  User::setBankPromotionMode(true);
}

void Escape(const TesterView&) {
  ExitAtOnce();
}

// `Keys`: the action of each key; F4 and every other key have none.
struct Binding {
  std::string_view key;
  void (*action)(const TesterView&);
};
// DoPressKey stops at the first row that matches, so each key may stand here once; a second row
// for it would not be reached. Actions that need no view still take one, to fit the common
// signature.
constexpr Binding kKeys[] = {
    {kGraveKey, ToggleConsole},
    {kEscapeKey, Escape},
    {"f1", F1},
    {"f2", F2},
    {"f3", F3},
    {"f5", F5},
    {"f6", F6},
    {"f7", F7},
    {"f8", F8},
    {"f9", F9},
    {"f10", F10},
    {kRestartParticlesKey, F11},
    {"f12", F12},
};

}  // namespace

State& Get() {
  return Run().Get<State>();
}

bool DoPressKey(const TesterView& view, std::string_view key) {
  // The super user is asked for at every press, not once at the start. The screen is checked here
  // because actions such as F5 and F11 use it without a test of their own.
  if (!User::isSuperUser() || !view.screen) return false;
  for (const Binding& binding : kKeys) {
    if (binding.key != key) continue;
    // The cause is a named object so that it lives until the action has returned; a nameless one
    // would be gone before the action ran.
    const User::ChangeCause support(KalvoLogCause::SUPPORT);
    binding.action(view);
    // True means the key has a row, even if its action found nothing to do: F9 on the town map
    // changes nothing and still answers true.
    return true;
  }
  return false;
}

void HoCollectItemsManager(const TesterView& view) {
  if (!view.screen || !IsScene(view)) return;
  // The timer is the scene's own: it goes with the scene, and the view with it.
  engine::Timer& timer = view.screen->AddTimer(kCollectTimer);
  // The view is captured by value, because the handler runs after this function has returned and
  // the caller's reference may no longer be valid.
  timer.SetHandler([view](engine::Timer& t) {
    // The timer is run again only after a step that took an item. With two items to take, steps
    // come at about 100, 500 and 900 ms; the third takes nothing and the collection ends.
    if (HoCollectItems(view)) t.Run(kCollectNextMs);
  });
  timer.Run(kCollectFirstMs);
}

bool HoCollectItems(const TesterView& view) {
  if (!view.screen || !IsScene(view)) return false;
  const HOVisit& visit = view.scene->Visit();
  const auto& tutorial = visit.GetTutorialSearchItems();
  for (const auto& item : visit.GetSearchItems()) {
    if (item->GetState() != SearchItemState::Active) continue;
    // While a tutorial list exists, only its front item may be taken: with A before B in the list,
    // an active B is passed over until A is gone. An empty list lets no item through, so the step
    // answers false.
    if (tutorial && (tutorial->empty() || tutorial->front() != item->GetId())) continue;
    // The pieces are gathered before the first click, since a click may change their states or the
    // item while the loop still walks its pieces.
    std::vector<Piece*> active;
    for (const auto& [piece_id, piece] : item->GetPieces())
      if (piece->GetState() == PieceState::Active) active.push_back(piece.get());
    if (active.empty()) continue;
    for (Piece* piece : active) view.scene_tester->onPieceClicked(piece);
    return true;
  }
  return false;
}

bool EnableQuestCompleteBtnInQuestConditionDlg(const TesterView& view) {
  return IsTownMap(view) && view.map.quests_tester->ToggleQuestCompleteButton();
}

void ShowDialogName(bool show) {
  std::shared_ptr<engine::Dialog> top;
  // The list holds weak pointers, so dialogs already destroyed are skipped, as are closed ones.
  // The last open one in the list wins and counts as the top.
  for (const auto& opened : Run().Get<OpenedDialogsState>().opened)
    if (auto dialog = opened.lock(); dialog && dialog->IsOpen()) top = dialog;
  if (!top) return;
  // A dialog that already has its label only gets it shown or hidden, so repeated calls do not
  // stack labels.
  if (auto* label = top->GetField<engine::Label>(kDialogNameLabel)) {
    label->SetVisible(show);
    return;
  }
  if (!show) return;
  auto label = engine::Make<engine::Label>(kDialogNameLabel, top->id());
  label->SetFont(DebugPopup::kFont);
  const engine::Rect box = top->rect();
  label->SetRect(box.x, box.y, 100, 100);
  // Lets clicks pass through the label to the controls of the dialog it covers.
  label->SetMouseTransparent(true);
  label->SetZ(1000);
  top->Attach(label);
  // Storing the label under this name is what lets the next call find it above, both to hide it
  // and to avoid making another.
  top->SetField(kDialogNameLabel, label);
}

}  // namespace qm::HotFunction
