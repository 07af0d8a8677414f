// The tutorial's lines of `show`.
#include "app/tutorial_lines.h"

#include <utility>

#include <optional>

#include "core/number_text.h"
#include "engine/dialog.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/zoom_view.h"
#include "game/data/items_data/locations.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/items/scene_piece.h"
#include "game/rules/items/stamp_piece.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/quest/quest_item.h"
#include "game/ui/quest/quests_panel.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/tutorial/adviser.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"
#include "game/ui/tutorial/tutorial_hint_inner_dialog.h"

namespace qm::app {

namespace {

namespace T = Tutorial;

#define QM_STAGE(name) \
  { T::name, #name }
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

std::string RectText(const engine::Rect& r) {
  return FormatNumber14(r.x) + "," + FormatNumber14(r.y) + " " + FormatNumber14(r.w) + "x" +
         FormatNumber14(r.h);
}

// The widget whose field name is `name`, by the shortest path that ends in it.
const engine::Widget* WidgetNamed(const std::map<const engine::Widget*, WidgetPath>& paths,
                                  const std::string& name) {
  const engine::Widget* found = nullptr;
  std::size_t best = 0;
  for (const auto& [widget, path] : paths) {
    const std::string& p = path.path;
    const bool ends = p == name || (p.size() > name.size() && p.ends_with(name) &&
                                    p[p.size() - name.size() - 1] == '.');
    if (ends && widget->IsVisible() && (!found || p.size() < best)) {
      found = widget;
      best = p.size();
    }
  }
  return found;
}

std::string TextOf(const TableRef& record, const char* key) {
  return record ? record->Get(key).String().value_or("") : std::string();
}

// The control an open hint names and its line. The widget is the control itself, or for a thing or
// a stamp of the scene the zoom view of the picture that shows it; none when the hint names
// nothing.
struct Named {
  std::string line;
  const engine::Widget* widget = nullptr;
};

// The control an open hint names: the control it lights, else the button its tap presses, the
// scene's thing to find, the quest's cell, the widget of its `control_id`, or the house of its
// house or location; with where it shows on the screen.
Named NamedControl(const TutorialHintDialog& hint,
                   const std::map<const engine::Widget*, WidgetPath>& paths) {
  const TableRef& record = hint.settings_table();
  auto line = [&paths](const engine::Widget* widget) -> Named {
    std::optional<engine::Rect> at = widget ? engine::StageBoundsOf(*widget) : std::nullopt;
    if (!at) return {};
    return {"tutorial hint names " + PathOf(paths, widget) + " at " + RectText(*at), widget};
  };
  if (const engine::Widget* control = hint.control()) return line(control);
  // A hint whose spot stands on the button its tap presses names that button.
  if (const engine::Widget* pressed = hint.forwarded()) return line(pressed);
  if (HiddenBaseScreen* scene = HiddenBaseScreen::Current()) {
    const std::string search = TextOf(record, "search_id");
    for (const std::shared_ptr<StampPiece>& stamp : scene->Visit().GetStamps())
      if (stamp && stamp->id() == search && scene->View()) {
        const engine::Point c = stamp->GetCenter(), size = scene->Sprites().Of(*stamp).GetSize();
        const engine::Point a =
            scene->View()->GetPointLocalToScreen({c.x - size.x / 2, c.y - size.y / 2}, 1);
        const engine::Point b =
            scene->View()->GetPointLocalToScreen({c.x + size.x / 2, c.y + size.y / 2}, 1);
        return {"tutorial hint names the stamp " + search + " at " +
                    RectText({a.x, a.y, b.x - a.x, b.y - a.y}),
                scene->View()->zoom_container()};
      }
    if (!search.empty())
      if (std::shared_ptr<Piece> piece = scene->Visit().GetPieceById(search))
        if (scene->View()) {
          const PieceSprite& sprite = scene->Sprites().Of(*piece);
          const engine::Point c = sprite.GetCenter(), size = sprite.GetSize();
          const engine::Point a =
              scene->View()->GetPointLocalToScreen({c.x - size.x / 2, c.y - size.y / 2}, 1);
          const engine::Point b =
              scene->View()->GetPointLocalToScreen({c.x + size.x / 2, c.y + size.y / 2}, 1);
          return {"tutorial hint names the thing " + search + " at " +
                      RectText({a.x, a.y, b.x - a.x, b.y - a.y}),
                  scene->View()->zoom_container()};
        }
  }
  const std::string quest = TextOf(record, "quest_id");
  // A hint that lights no widget may say which one its spot stands on.
  std::string control_id = TextOf(record, "control_id");
  if (control_id.empty()) control_id = TextOf(record, "spot_control");
  if (!quest.empty())
    if (engine::Screen* screen = engine::CurrentScreen())
      if (auto* quests = screen->GetField<QuestContainer>(QuestContainer::kId);
          quests && quests->quest_pnl())
        if (Named named = line(quests->quest_pnl()->GetCell(quest)); named.widget) return named;
  if (!control_id.empty())
    if (Named named = line(WidgetNamed(paths, control_id)); named.widget) return named;
  std::string house = TextOf(record, "house_id");
  if (const std::string location = TextOf(record, "location_id");
      house.empty() && !location.empty())
    if (std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location))
      house = home->house_id;
  if (!house.empty())
    // The house by its name plate, where the map's zoom keeps the house's point.
    for (const std::string& name : {house + "_cnt.house_btn", house + "_cnt"})
      if (Named named = line(WidgetNamed(paths, name)); named.widget) return named;
  return {"tutorial hint names nothing", nullptr};
}

// Whether `a` is drawn before `b` (behind it): the stage draws a container before its children
// and the children in their order.
bool DrawnBefore(const engine::Widget& a, const engine::Widget& b) {
  if (a.IsAncestorOf(&b)) return true;
  if (b.IsAncestorOf(&a)) return false;
  // The children of the nearest container above both that lead to each.
  const engine::Widget* branch_a = &a;
  while (branch_a->parent() && !branch_a->parent()->IsAncestorOf(&b)) branch_a = branch_a->parent();
  const engine::Widget* common = branch_a->parent();
  if (!common) return false;
  const engine::Widget* branch_b = &b;
  while (branch_b->parent() != common) branch_b = branch_b->parent();
  for (const engine::WidgetRef& child : common->children()) {
    if (child.get() == branch_a) return true;
    if (child.get() == branch_b) return false;
  }
  return false;
}

// The tutorial's touch locks under `widget` that are up.
void AddLocks(engine::Widget& widget, std::vector<engine::Widget*>& locks) {
  for (const engine::WidgetRef& child : widget.children()) {
    if (!child->IsVisible()) continue;
    if (child->id() == "touch_lock" || child->id() == "ui_lock")
      locks.push_back(child.get());
    else
      AddLocks(*child, locks);
  }
}

// What a tap at the spot reaches with the hint set aside, as the player's tap would once the hint
// has gone: the overlay and the tutorial's touch locks (the screen's, and the result dialog's,
// which hold input while a step runs) are left out of the hit test for the moment of the look.
// Named by the path of the widget it lands on, or of its nearest container that a path reaches,
// and where that stands to the named control: on it (the control or inside it), behind it (the
// control lets the tap through), a part of the control's own container (a house's touch button
// over its name plate, a card's lock in the card's dialog), or in front of it, a panel or a dialog
// over it.
std::string LandsOn(const std::map<const engine::Widget*, WidgetPath>& paths,
                    TutorialHintDialog& hint, const engine::Widget* named, double x, double y) {
  std::vector<engine::Widget*> aside;
  if (hint.IsVisible()) aside.push_back(&hint);
  if (engine::Screen* screen = engine::CurrentScreen()) AddLocks(*screen, aside);
  for (engine::Widget* widget : aside) widget->Hide();
  const engine::Widget* hit = engine::HitTestStage(x, y);
  for (engine::Widget* widget : aside) widget->Show();
  std::string line = "tutorial hint tap at the spot reaches ";
  const engine::Widget* shown = NearestWithPath(paths, hit);
  if (!shown) return line + "nothing";
  line += paths.at(shown).path;
  if (!named) return line;
  if (hit == named || named->IsAncestorOf(hit)) return line + ", on it";
  if (DrawnBefore(*hit, *named)) return line + ", behind it";
  // The control's own container: the dialog it stands in (a card's lock over its play button),
  // else its parent unless that is the screen itself.
  const engine::Widget* owner = named->parent();
  for (const engine::Widget* w = named->parent(); w; w = w->parent())
    if (dynamic_cast<const engine::Dialog*>(w)) {
      owner = w;
      break;
    }
  if (owner && owner != engine::CurrentScreen() && owner->IsAncestorOf(hit))
    return line + ", a part of its container";
  return line + ", in front of it";
}

std::vector<std::string> HintLines(const std::map<const engine::Widget*, WidgetPath>& paths) {
  engine::Screen* screen = engine::CurrentScreen();
  if (!screen) return {};
  TutorialHintDialog* hint = TutorialHintDialog::GetInstance(screen);
  if (!hint || !hint->IsDialogOpened()) return {};
  const Tutorial::HintPlacement& place = hint->placement();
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
  std::vector<std::string> lines = {line};
  lines.push_back("tutorial hint spot " + FormatNumber14(place.centre_x) + "," +
                  FormatNumber14(place.centre_y));
  // Where its text box stands and what it names, so that a run can check both on every screen.
  if (const TutorialHintInnerDialog* box = hint->inner_dialog(); box && box->IsOpen())
    lines.push_back("tutorial hint box " +
                    RectText({place.box.x, place.box.y, place.box.w, place.box.h}));
  const Named named = NamedControl(*hint, paths);
  lines.push_back(LandsOn(paths, *hint, named.widget, place.centre_x, place.centre_y));
  lines.push_back(named.line.empty() ? "tutorial hint names nothing" : named.line);
  return lines;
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
  for (std::string& hint : HintLines(paths)) lines.push_back(std::move(hint));
  return lines;
}

std::vector<std::string> AdviserLines(const std::map<const engine::Widget*, WidgetPath>& paths) {
  const Adviser::State& state = Adviser::GetState();
  if (!state.cur_advice || !state.cur_hint) return {};
  const std::string place = "hint " + std::to_string(*state.cur_hint) + " of " +
                            std::to_string(state.cur_advice->hints.size());
  const std::vector<engine::Widget*> pointed = Adviser::PointedControls();
  if (!state.is_hint_active || pointed.empty()) return {"adviser waits to show " + place};
  auto it = paths.find(pointed.front());
  const std::string path = it == paths.end()
                               ? pointed.front()->id()
                               : (it->second.tappable ? "tap=" : "path=") + it->second.path;
  const Adviser::Hint& hint = state.cur_advice->hints[*state.cur_hint - 1];
  return {"adviser points at " + path + " (" + place + ", " + hint.direction + ")"};
}

}  // namespace qm::app
