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
#include "game/rules/managers/quests_access.h"
#include "game/store/user_saves.h"
#include "game/top/support/support_autoplay_dialog.h"
#include "game/top/support/support_container.h"
#include "game/ui/quest/quest_condition_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/screens/puzzles/jigsaw_puzzle_screen.h"
#include "game/ui/selectors/friend_selector_screen.h"
#include "game/ui/selectors/selector_screen.h"

namespace qm::HotFunction {

namespace {

HiddenBaseScreen* Scene(engine::Screen& screen) {
  if (screen.GetType() != ScreenType::HIDDEN) return nullptr;
  return dynamic_cast<HiddenBaseScreen*>(&screen);
}

SelectorScreen* TownMap(engine::Screen& screen) {
  if (screen.GetId() != LocationsId::SelectorScreen) return nullptr;
  return dynamic_cast<SelectorScreen*>(&screen);
}

FriendSelectorScreen* FriendTown(engine::Screen& screen) {
  if (screen.GetType() != ScreenType::ADVENTURE) return nullptr;
  return dynamic_cast<FriendSelectorScreen*>(&screen);
}

// The scene's support panel, where the scene has one.
SupportHOActions* ScenePanel(HiddenBaseScreen& scene) {
  return dynamic_cast<SupportHOActions*>(scene.GetField(kSupportHOField));
}

void NoScenePanel() {
  DebugMessage("This scene has no support panel.");
}

// ---- the keys

// The screen's `console_opened` flips and the engine's developer console with it.
void ToggleConsole(engine::Screen& screen) {
  if (engine::IsDeveloperMode()) return;
  auto* base = dynamic_cast<ScriptBaseScreen*>(&screen);
  if (!base || (base->GetPauseDialog() && base->GetPauseDialog()->IsOpen())) return;
  base->SetConsoleOpened(!base->IsConsoleOpened());
  if (engine::IsDeveloperConsoleOpen())
    engine::CloseDeveloperConsole();
  else
    engine::OpenDeveloperConsole();
  engine::WriteLog(engine::IsDeveloperConsoleOpen() ? "[support] developer console opened"
                                                    : "[support] developer console closed");
}

// Ends the program at once, the save written first so that nothing of the session is lost.
void ExitAtOnce() {
  if (!Utils::isWinAppstore()) return;
  UserSaves::SaveData(UserSaves::UserFileName, true);
  UserSaves::FinishSaving();
  engine::WriteLog("[support] immediate exit");
  engine::Display().close_requested = true;
}

// The scene, recorded as the current screen, fades out to the scene reload screen, which saves its
// visit; that screen runs the row's reload step (its data read anew, the saved visit reset by
// ReloadHOSave) and fades back to the scene on the reset visit.
void ReloadScene(HiddenBaseScreen& scene) {
  const ScreenRegistry::Row* row = ScreenRegistry::Find(scene.GetId());
  if (!row || !row->reload) return;
  if (HOBottomPanel* panel = scene.GetBottomPanel()) panel->FinishBonuses(true);
  const std::string id = scene.GetId();
  User::ClearFoundAndNotGainCatPieceOnExitHoScene(id, scene.CatPieces());
  User::ClearFoundAndNotGainStampPieceOnExitHoScene(id, scene.StampPieces());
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

void F3(engine::Screen& screen) {
  if (!SupportEnabled()) return;
  if (HiddenBaseScreen* scene = Scene(screen)) {
    if (SupportHOActions* panel = ScenePanel(*scene)) {
      panel->onItemModeBtnClick();
    } else {
      NoScenePanel();
    }
  } else if (SelectorScreen* map = TownMap(screen)) {
    map->SetAllHousesAvailable();
  }
}

void F5(engine::Screen& screen) {
  if (SelectorScreen* map = TownMap(screen)) {
    User::addExperience(kMapExperience);
    if (SupportContainer* overlay = map->GetField<SupportContainer>(SupportContainer::kId))
      if (auto* autoplay =
              dynamic_cast<SupportAutoplayDialog*>(overlay->Tool(SupportAutoplayDialog::kDialogId)))
        autoplay->StopCollectionCompile();
  } else if (FriendTown(screen)) {
    User::AddReputationExperience(kFriendReputation);
  } else if (HiddenBaseScreen* scene = Scene(screen)) {
    if (SupportHOActions* panel = ScenePanel(*scene)) {
      panel->showItemGroup();
    } else {
      NoScenePanel();
    }
  }
}

void F6(engine::Screen& screen) {
  SelectorScreen* map = TownMap(screen);
  std::vector<std::string>& quests = Get().quest_support_add;
  if (!map || quests.empty()) return;
  const std::string quest_id = quests.front();
  quests.erase(quests.begin());
  if (!QuestsAccess::IsQuestExist(quest_id)) {
    DebugMessage("The game has no quest " + quest_id + ".");
    return;
  }
  map->AssignQuest(quest_id);
}

void F7(engine::Screen& screen) {
  if (Scene(screen)) {
    HoCollectItemsManager();
  } else if (TownMap(screen)) {
    EnableQuestCompleteBtnInQuestConditionDlg();
  }
}

void F8(engine::Screen& screen) {
  if (!SupportEnabled()) return;
  if (HiddenBaseScreen* scene = Scene(screen)) {
    if (SupportHOActions* panel = ScenePanel(*scene)) {
      panel->SupportStartHOCompleteDialog();
    } else {
      NoScenePanel();
    }
  } else if (SelectorScreen* map = TownMap(screen)) {
    for (const std::string& house_id : Locations::HousesListId())
      map->startLocationUnlockEffect(house_id);
  }
}

void F9(engine::Screen& screen) {
  if (HiddenBaseScreen* scene = Scene(screen))
    scene->SetSupportShowHint(!scene->SupportShowHint());
}

void F11(engine::Screen& screen) {
  if (screen.GetId() != kRestartParticlesScreen) return;
  if (auto* jigsaw = dynamic_cast<JigSawPuzzleScreen*>(&screen)) jigsaw->StartAllParticlesDebug();
}

// One of each item of the catalogue's second collection, dropped on the map as an award.
void F12(engine::Screen& screen) {
  SelectorScreen* map = TownMap(screen);
  if (!map) return;
  const Value second = CollectionsItemsBase::CollectionsDataBase()->RawGet(2.0);
  if (!second.IsTable()) return;
  const Value items = second.TablePtr()->RawGet("items");
  if (!items.IsTable()) return;
  std::vector<User::FoundItem> found;
  for (std::size_t i = 1; i <= items.TablePtr()->Length(); ++i) {
    const Value item = items.TablePtr()->RawGet(static_cast<double>(i));
    if (!item.IsTable()) continue;
    if (auto id = item.TablePtr()->RawGet("id").String()) found.push_back({*id, 1});
  }
  map->AddCertainObjects(0, 0, 0, found, 0, std::string(KalvoLogCause::SUPPORT));
  User::GetDelegates().OnCollectionReadyQuantityChanged(Value());
}

void F1(engine::Screen& screen) {
  if (HiddenBaseScreen* scene = Scene(screen)) ReloadScene(*scene);
}

void F2(engine::Screen&) {
  ToggleDeveloperMode();
}

void F10(engine::Screen&) {
  User::setBankPromotionMode(true);
}

void Escape(engine::Screen&) {
  ExitAtOnce();
}

// `Keys`: the action of each key; F4 and every other key have none.
struct Binding {
  std::string_view key;
  void (*action)(engine::Screen&);
};
constexpr Binding kKeys[] = {
    {kGraveKey, ToggleConsole}, {kEscapeKey, Escape}, {"f1", F1},  {"f2", F2},
    {"f3", F3},                 {"f5", F5},           {"f6", F6},  {"f7", F7},
    {"f8", F8},                 {"f9", F9},           {"f10", F10}, {kRestartParticlesKey, F11},
    {"f12", F12},
};

}  // namespace

State& Get() {
  return Run().Get<State>();
}

bool DoPressKey(engine::Screen& screen, std::string_view key) {
  if (!User::isSuperUser()) return false;
  for (const Binding& binding : kKeys) {
    if (binding.key != key) continue;
    const User::ChangeCause support(KalvoLogCause::SUPPORT);
    binding.action(screen);
    return true;
  }
  return false;
}

void HoCollectItemsManager() {
  engine::Screen* screen = engine::CurrentScreen();
  HiddenBaseScreen* scene = screen ? Scene(*screen) : nullptr;
  if (!scene) return;
  engine::Timer& timer = scene->AddTimer(kCollectTimer);
  timer.SetHandler([](engine::Timer& t) {
    if (HoCollectItems()) t.Run(kCollectNextMs);
  });
  timer.Run(kCollectFirstMs);
}

bool HoCollectItems() {
  engine::Screen* screen = engine::CurrentScreen();
  HiddenBaseScreen* scene = screen ? Scene(*screen) : nullptr;
  if (!scene) return false;
  const HOVisit& visit = scene->Visit();
  const auto& tutorial = visit.GetTutorialSearchItems();
  for (const auto& item : visit.GetSearchItems()) {
    if (item->GetState() != SearchItemState::Active) continue;
    if (tutorial && (tutorial->empty() || tutorial->front() != item->GetId())) continue;
    std::vector<Piece*> active;
    for (const auto& [piece_id, piece] : item->GetPieces())
      if (piece->GetState() == PieceState::Active) active.push_back(piece.get());
    if (active.empty()) continue;
    for (Piece* piece : active) scene->onPieceClicked(piece);
    return true;
  }
  return false;
}

bool EnableQuestCompleteBtnInQuestConditionDlg() {
  engine::Screen* screen = engine::CurrentScreen();
  SelectorScreen* map = screen ? TownMap(*screen) : nullptr;
  QuestContainer* quests = map ? map->quests_cnt() : nullptr;
  QuestConditionDialog* dialog = quests ? quests->quest_condition_dlg() : nullptr;
  engine::Button* button = dialog ? dialog->support_complete_quest_btn() : nullptr;
  if (!button) return false;
  button->SetVisible(!button->IsVisible());
  return button->IsVisible();
}

void ShowDialogName(bool show) {
  std::shared_ptr<engine::Dialog> top;
  for (const auto& opened : Run().Get<OpenedDialogsState>().opened)
    if (auto dialog = opened.lock(); dialog && dialog->IsOpen()) top = dialog;
  if (!top) return;
  if (auto* label = top->GetField<engine::Label>(kDialogNameLabel)) {
    label->SetVisible(show);
    return;
  }
  if (!show) return;
  auto label = engine::Make<engine::Label>(kDialogNameLabel, top->id());
  label->SetFont(DebugPopup::kFont);
  const engine::Rect box = top->rect();
  label->SetRect(box.x, box.y, 100, 100);
  label->SetMouseTransparent(true);
  label->SetZ(1000);
  top->Attach(label);
  top->SetField(kDialogNameLabel, label);
}

bool ConsoleOpened(const engine::Screen& screen) {
  const auto* base = dynamic_cast<const ScriptBaseScreen*>(&screen);
  return base && base->IsConsoleOpened();
}

}  // namespace qm::HotFunction
