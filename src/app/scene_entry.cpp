// Entering a scene from the runner and showing its visit.
#include "app/scene_entry.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/transcript.h"
#include "engine/device.h"
#include "engine/events.h"
#include "engine/ice_layer.h"
#include "engine/input.h"
#include "engine/night_layer.h"
#include "engine/particles.h"
#include "engine/tree_dump.h"
#include "engine/zoom_view.h"
#include "game/common/constants/game_constants.h"
#include "game/data/support/support_scene_switches.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/user/user_combo.h"
#include "game/rules/items/double_piece.h"
#include "game/ui/screens/bonuses/hint_bonus.h"
#include "game/ui/screens/bonuses/magic_bonus.h"
#include "game/ui/screens/bonuses/photo_bonus.h"
#include "game/ui/screens/bonuses/photo_bonus_entity.h"
#include "game/ui/screens/bonuses/sun_bonus.h"
#include "game/ui/screens/combo/combo_progress_panel.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_bonus_adviser.h"
#include "game/ui/screens/ho/ho_bonuses_panel.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/screens/ho/ho_double_entity_container.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/screens/ho/ho_search_item_image_panel.h"

namespace qm::app {

namespace {

struct Word {
  const char* name;
  int value;
};

constexpr Word kRegimes[] = {{"text", EnumNumber(HORegime::Text)},
                             {"image", EnumNumber(HORegime::Image)}};
constexpr Word kModes[] = {{"night", EnumNumber(HOMode::Night)},
                           {"day", EnumNumber(HOMode::Day)},
                           {"ice", EnumNumber(HOMode::Ice)},
                           {"mirror", EnumNumber(HOMode::Mirror)},
                           {"diff", EnumNumber(HOMode::Diff)}};

const char* NameOf(const Word* table, std::size_t n, int value) {
  for (std::size_t i = 0; i < n; ++i)
    if (table[i].value == value) return table[i].name;
  return "?";
}

std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

std::string Point(engine::Point p) {
  return Num(p.x) + "," + Num(p.y);
}

// The screen point of a sprite's centre in the picture it lies in.
engine::Point ScreenPointOf(HiddenBaseScreen& scene, const ScenePieceSprite& sprite) {
  HOModeContainer* view = scene.GetModeContainer();
  std::optional<int> index;
  if (auto* two = dynamic_cast<HODoubleEntityContainer*>(view->GetEntityContainer()))
    if (sprite.GetHolder() == two->right_holder().get()) index = 2;
  if (sprite.GetHolder() == nullptr || !view->GetEntityContainer()) return sprite.GetCenter();
  return view->GetPointLocalToScreen(sprite.GetCenter(), index);
}

// The screen point of a sprite's centre in the picture that shows it: its own, or the other
// picture of the difference mode, where a tap at the same place counts too. None when neither
// picture shows it.
// The pictures that may show the sprite, the one that holds it first (the difference mode's two
// show one scene side by side), with their index for the mode container; none for a sprite that
// no zoom view shows.
std::vector<std::pair<int, engine::ZoomView*>> PicturesOf(HiddenBaseScreen& scene,
                                                          const ScenePieceSprite& sprite) {
  HOModeContainer* view = scene.GetModeContainer();
  const std::vector<engine::ZoomView*> pictures = view->GetZoomContainer();
  std::vector<std::pair<int, engine::ZoomView*>> order;
  if (pictures.empty() || !sprite.GetHolder()) return order;
  std::vector<int> indexes = {1, 2};
  if (auto* two = dynamic_cast<HODoubleEntityContainer*>(view->GetEntityContainer()))
    if (sprite.GetHolder() == two->right_holder().get()) indexes = {2, 1};
  for (int index : indexes)
    if (index <= static_cast<int>(pictures.size()))
      order.emplace_back(index, pictures[static_cast<std::size_t>(index) - 1]);
  return order;
}

std::optional<engine::Point> InViewPoint(HiddenBaseScreen& scene, const ScenePieceSprite& sprite) {
  const auto pictures = PicturesOf(scene, sprite);
  if (pictures.empty()) return ScreenPointOf(scene, sprite);
  for (const auto& [index, picture] : pictures) {
    const engine::Point p =
        scene.GetModeContainer()->GetPointLocalToScreen(sprite.GetCenter(), index);
    if (picture->rect().Contains(p.x, p.y)) return p;
  }
  return std::nullopt;
}

// A point of the screen where a player's tap reaches the sprite in the picture that shows it: its
// centre, else a point a quarter of its size from it, where no panel (the timer's, the list's)
// lies over the picture. None when the pictures show no such point.
std::optional<engine::Point> TappablePoint(HiddenBaseScreen& scene,
                                           const ScenePieceSprite& sprite) {
  const auto pictures = PicturesOf(scene, sprite);
  if (pictures.empty()) return InViewPoint(scene, sprite);
  const engine::Point centre = sprite.GetCenter();
  const engine::Point quarter{sprite.GetSize().x / 4, sprite.GetSize().y / 4};
  for (const auto& [index, picture] : pictures) {
    for (const engine::Point step :
         {engine::Point{0, 0}, engine::Point{-1, 0}, engine::Point{1, 0}, engine::Point{0, -1},
          engine::Point{0, 1}, engine::Point{-1, -1}, engine::Point{1, -1}, engine::Point{-1, 1},
          engine::Point{1, 1}}) {
      const engine::Point local{centre.x + step.x * quarter.x, centre.y + step.y * quarter.y};
      const engine::Point p = scene.GetModeContainer()->GetPointLocalToScreen(local, index);
      if (!picture->rect().Contains(p.x, p.y)) continue;
      const engine::Widget* hit = engine::HitTestStage(p.x, p.y);
      if (hit && (hit == picture || picture->IsAncestorOf(hit))) return p;
    }
  }
  return std::nullopt;
}

// Where a sprite is: " at X,Y" in the picture that shows it, or " out of view at X,Y" with the
// point in its own picture when neither picture shows it.
std::string WhereIs(HiddenBaseScreen& scene, const ScenePieceSprite& sprite) {
  if (std::optional<engine::Point> p = InViewPoint(scene, sprite)) return " at " + Point(*p);
  return " out of view at " + Point(ScreenPointOf(scene, sprite));
}

// The charges of every bonus of the scene, and the seconds left of those that run.
std::string BonusesLine(HiddenBaseScreen& scene) {
  std::string line = "scene bonuses";
  const char* separator = " ";
  for (std::string_view id : HOBonusesPanel::BonusList) {
    const Bonus* bonus = scene.GetBottomPanel()->GetBonusManager().FindBonus(id);
    if (!bonus) continue;
    line += separator + std::string(id) + " " + Num(bonus->GetCharges());
    if (bonus->IsActive())
      line += " running " + Num(std::round(bonus->GetTimeLeft() * 10) / 10) + " s";
    separator = ", ";
  }
  return line;
}

// " under ice" when the ice of the picture covers the sprite's centre.
std::string IceOver(HiddenBaseScreen& scene, const ScenePieceSprite& sprite) {
  const engine::ZoomView* zoom = scene.GetModeContainer()->zoom_container();
  const engine::IceLayer* ice = zoom ? zoom->ice_layer() : nullptr;
  return ice && ice->IsIcedAt(sprite.GetCenter()) ? " under ice" : "";
}

// The scene's bonus of that id as its own class; none when it is another.
template <class Kind>
Kind* BonusOf(HiddenBaseScreen& scene, std::string_view id) {
  return dynamic_cast<Kind*>(scene.GetBottomPanel()->GetBonusManager().FindBonus(id));
}

// Which list the bottom panel shows: words, pictures in colour or as silhouettes, or the
// difference counter (the palette turns words and silhouettes into coloured pictures).
std::string ListLine(HiddenBaseScreen& scene) {
  const HOBottomPanel* panel = scene.GetBottomPanel();
  const HOSearchItemPanel* shown = scene.GetSIPanel();
  std::string list = "differences";
  if (shown && shown == panel->GetSITextPanel()) {
    list = "words";
  } else if (shown && shown == panel->GetSIImagePanel()) {
    list = panel->GetSIImagePanel()->GetImageMode() == HOImageMode::Color ? "pictures in colour"
                                                                          : "silhouettes";
  }
  return "scene list " + list;
}

// The night's darkness and the lit aperture in picture points (the day lifts the one, the lamp
// widens the other).
std::string NightLine(const engine::NightLayer& night) {
  std::string dark = night.alpha() >= 1 ? "dark" : night.alpha() <= 0 ? "lifted" : "half dark";
  if (night.IsFading()) dark += night.fade_target() > night.alpha() ? ", darkening" : ", lifting";
  const engine::Rect& a = night.aperture();
  return "scene night " + dark + ", aperture " + Num(a.w) + "x" + Num(a.h) + " at " +
         Point(a.Center());
}

// Whether the hint's sparkle plays now.
bool HintSparkles() {
  for (const engine::PlayingEffect& effect : engine::PlayingParticleEffects())
    if (effect.name == "hint_particle") return true;
  return false;
}

// The bonus whose cell the adviser's pointer points at while it plays; none while it does not.
std::optional<std::string> AdvisedBonus(HiddenBaseScreen& scene) {
  const HOBonusesPanel* panel = scene.GetBottomPanel()->bonuses_panel();
  const HoBonusAdviser* adviser = panel ? panel->adviser() : nullptr;
  if (!adviser || !adviser->IsActive()) return std::nullopt;
  const engine::Point target = adviser->pointer()->rect().Center();
  for (std::string_view id : HOBonusesPanel::BonusList) {
    const engine::Button* button = panel->GetBonusButton(id);
    if (button && button->IsShown() && button->rect().Contains(target.x, target.y))
      return std::string(id);
  }
  return "no cell";
}

// One line for each effect of a bonus that the scene shows now.
std::vector<std::string> EffectLines(HiddenBaseScreen& scene) {
  std::vector<std::string> lines = {ListLine(scene)};
  HOModeContainer* view = scene.GetModeContainer();
  const engine::NightLayer* night = view->night_layer();
  const auto& modes = scene.Visit().GetModes();
  const bool night_mode =
      std::find(modes.begin(), modes.end(), EnumNumber(HOMode::Night)) != modes.end();
  // A darkened picture shows outside a night visit too.
  if (night && (night_mode || night->alpha() > 0 || night->IsFading()))
    lines.push_back(NightLine(*night));
  const engine::ZoomView* zoom = view->zoom_container();
  if (const engine::IceLayer* ice = zoom ? zoom->ice_layer() : nullptr;
      ice && ice->IsEnabled() && ice->columns() * ice->rows() > 0)
    lines.push_back("scene ice " + std::to_string(ice->IcedCells()) + " of " +
                    Counted(ice->columns() * ice->rows(), "cell", "cells") + " iced");
  const engine::Point centre = night ? night->aperture().Center() : engine::Point{};
  if (const HintBonus* hint = BonusOf<HintBonus>(scene, GameBonusId::HINT);
      hint && hint->hinted_piece_id() && HintSparkles()) {
    std::string line = "scene hint sparkles on " + *hint->hinted_piece_id();
    for (const auto& item : scene.Visit().GetSearchItems())
      for (const auto& [piece_id, piece] : item->GetPieces())
        if (piece_id == *hint->hinted_piece_id() && scene.Sprites().Of(*piece).GetHolder())
          line += WhereIs(scene, scene.Sprites().Of(*piece));
    lines.push_back(line);
  }
  if (const MagicBonus* ball = BonusOf<MagicBonus>(scene, GameBonusId::MAGIC_BALL);
      ball && ball->ball_image() && ball->ball_image()->IsShown()) {
    const Piece* piece = ball->current_piece();
    lines.push_back("scene magic ball at " + Point(centre) + " shows " +
                    (piece ? piece->id() : std::string("nothing")));
  }
  if (const SunBonus* sun = BonusOf<SunBonus>(scene, GameBonusId::SUN); sun && sun->frame())
    lines.push_back("scene sun at " + Point(centre));
  if (const PhotoBonus* photo = BonusOf<PhotoBonus>(scene, GameBonusId::PHOTO)) {
    std::string cards;
    for (const auto& card : photo->GetEntities(1))
      if (card->IsShown() && card->GetPiece())
        cards += (cards.empty() ? "" : ", ") + card->GetPiece()->id();
    if (!cards.empty()) lines.push_back("scene photo cards " + cards);
  }
  if (std::optional<std::string> advised = AdvisedBonus(scene))
    lines.push_back("scene adviser points at " + *advised);
  std::string asked;
  for (const HOVisit::MoneyRequest& request : scene.Visit().GetMoneyRequests())
    asked +=
        (asked.empty() ? "" : ", ") + (request.premium ? Counted(request.lack, "stamp", "stamps")
                                                       : Counted(request.lack, "coin", "coins"));
  if (!asked.empty()) lines.push_back("scene money asked for " + asked);
  return lines;
}

}  // namespace

std::string EnterScene(const std::vector<std::string>& words) {
  const std::string& id = words.front();
  const ScreenRegistry::Row* row = ScreenRegistry::Find(id);
  if (!row || row->kind != ScreenRegistry::RowKind::Hidden)
    return "'" + id +
           "' is not the id of a hidden-object location (KitchenLocation, ParkLocation, ...)";
  std::optional<int> regime;
  std::vector<int> modes;
  for (std::size_t i = 1; i < words.size(); ++i) {
    bool known = false;
    for (const Word& w : kRegimes)
      if (words[i] == w.name) {
        regime = w.value;
        known = true;
      }
    for (const Word& w : kModes)
      if (words[i] == w.name) {
        modes.push_back(w.value);
        known = true;
      }
    if (!known)
      return "unknown word '" + words[i] +
             "' (regimes: text, image; modes: night, ice, mirror, diff)";
  }
  if (words.size() > 1) {
    const Support::HORegimeAndMode look{regime.value_or(EnumNumber(HORegime::Text)), modes};
    Support::ForceLook(look);
    // A scene fading out ends the forced look of its own visit; entered from a scene, the look
    // asked for here is set again once that scene has faded out, for the visit that follows.
    if (HiddenBaseScreen* current = HiddenBaseScreen::Current())
      current->AddListener(engine::kEventFadeOutCompleted,
                           [look](const engine::Event&) { Support::ForceLook(look); });
  }
  ScreenManager::Fade(id);
  return {};
}

// The visit's combo chain: its level, points and chain ticks left, and the location's reward.
std::string ComboLine(HiddenBaseScreen& scene) {
  const ComboSystem* combo = scene.Visit().GetComboSystem();
  ComboProgressPanel* bar = scene.GetComboProgressPanel();
  if (!combo || !bar) return "scene combo none";
  const std::string& location = scene.GetId();
  return "scene combo level " + Num(combo->combo_level) + ", points " + Num(combo->combo_value) +
         ", timer " + Num(combo->combo_time_left) + " of " +
         Num(bar->ComboTimerFillTimeSelection()) + ", reward " +
         User::GetComboRewardType(location).value_or("none") +
         (User::GetFirstRewardGivenStatus(location) ? ", first won" : "") +
         (User::GetFinalRewardUnlockedStatus(location) ? ", final unlocked" : "");
}

std::vector<std::string> SceneLines() {
  HiddenBaseScreen* scene = HiddenBaseScreen::Current();
  if (!scene) return {};
  std::vector<std::string> lines;
  if (!scene->RefusedReason().empty()) {
    lines.push_back("scene " + scene->GetId() + " refused: " + scene->RefusedReason());
    return lines;
  }
  const HOVisit& visit = scene->Visit();
  std::string look = "scene " + scene->GetId() + " regime ";
  look += visit.IsDiffMode() ? "diff counter"
                             : NameOf(kRegimes, std::size(kRegimes), visit.GetRegime().value_or(0));
  look += " modes";
  if (visit.GetModes().empty()) look += " none";
  for (int mode : visit.GetModes())
    look += std::string(" ") + NameOf(kModes, std::size(kModes), mode);
  lines.push_back(look + (visit.IsRestoredVisit() ? " (resumed visit)" : " (new visit)"));
  const double t = visit.getScreenSearchTime();
  const WrongClickState& misses = visit.Misses();
  lines.push_back(
      "scene time " + Num(t) + " s, found " + std::to_string(scene->getNumberOfCollectedItems()) +
      " of " + std::to_string(visit.GetNumberOfSearchItems()) + ", misses in run " +
      std::to_string(misses.Count) + (visit.IsPenaltyRunning() ? ", penalty running" : "") +
      (scene->IsHeld() ? ", held" : "") + (visit.isCompleted() ? ", complete" : ""));
  lines.push_back(ComboLine(*scene));
  lines.push_back(BonusesLine(*scene));
  for (std::string& line : EffectLines(*scene)) lines.push_back(std::move(line));
  for (const auto& item : visit.GetSearchItems()) {
    std::string line = std::string("  ") + (item->in_sequence ? "find " : "decoy ") +
                       item->GetId() + " (" + SearchItemStateName(item->GetState()) + ")";
    for (const auto& [piece_id, piece] : item->GetPieces()) {
      line += " " + piece_id + " " + PieceStateName(piece->GetState());
      const PieceSprite& sprite = scene->Sprites().Of(*piece);
      if (sprite.GetHolder() && piece->GetState() != PieceState::Found)
        line += WhereIs(*scene, sprite) + IceOver(*scene, sprite);
    }
    lines.push_back(line);
  }
  for (const auto& cat : visit.GetCats())
    lines.push_back("  cat " + cat->id() + " (" + PieceStateName(cat->GetState()) + ")" +
                    WhereIs(*scene, scene->Sprites().Of(*cat)));
  for (const auto& stamp : visit.GetStamps())
    lines.push_back("  stamp " + stamp->id() + " (" + PieceStateName(stamp->GetState()) + ")" +
                    WhereIs(*scene, scene->Sprites().Of(*stamp)));
  return lines;
}

namespace {

// A piece the runner's `find` may tap: of the thing a script names, any not found yet; else of the
// things on the list that can be found now, each active one, in the list's order.
struct Candidate {
  std::string item;
  std::string piece;
  const ScenePieceSprite* sprite = nullptr;
};

std::vector<Candidate> Candidates(const HiddenBaseScreen& scene, const std::string& only) {
  std::vector<Candidate> found;
  for (const auto& item : scene.Visit().GetSearchItems()) {
    const bool named = !only.empty() && item->GetId() == only;
    const bool gone = item->GetState() == SearchItemState::Removing ||
                      item->GetState() == SearchItemState::Deleted;
    if (!only.empty() ? !named || gone
                      : !item->in_sequence || item->GetState() != SearchItemState::Active)
      continue;
    for (const auto& [piece_id, piece] : item->GetPieces()) {
      const PieceSprite& sprite = scene.Sprites().Of(*piece);
      if (!sprite.GetHolder()) continue;
      if (named ? piece->GetState() == PieceState::Found : piece->GetState() != PieceState::Active)
        continue;
      found.push_back({item->GetId(), piece_id, &sprite});
    }
  }
  return found;
}

// The scene `find` plays in; none when no scene is current, it refused its visit or the visit is
// complete, with `why` set.
HiddenBaseScreen* FindScene(std::string& why) {
  HiddenBaseScreen* scene = HiddenBaseScreen::Current();
  if (!scene || !scene->RefusedReason().empty()) {
    why = "no hidden-object scene is playing";
    return nullptr;
  }
  if (scene->Visit().isCompleted()) {
    why = "every thing of the visit is found";
    return nullptr;
  }
  return scene;
}

}  // namespace

std::optional<FindTarget> NextFind(std::string& why, const std::string& only) {
  HiddenBaseScreen* scene = FindScene(why);
  if (!scene) return std::nullopt;
  const std::vector<Candidate> candidates = Candidates(*scene, only);
  for (const Candidate& c : candidates)
    if (std::optional<engine::Point> at = TappablePoint(*scene, *c.sprite))
      return FindTarget{c.item, c.piece, *at};
  if (!only.empty())
    why = candidates.empty() ? "no thing '" + only + "' to tap on the scene's list"
                             : only + " can be tapped nowhere now (out of view or under a panel)";
  else
    why =
        "nothing on the list can be tapped now (out of view, under a panel, or not on the list "
        "yet)";
  return std::nullopt;
}

namespace {

// The longest run of points along a line, a step apart, where a tap reaches the picture: its
// first and last point; none when no point does.
template <class PointAt>
std::optional<std::pair<double, double>> ReachedRun(const engine::ZoomView& picture, double from,
                                                    double to, const PointAt& point_at) {
  constexpr double kStep = 4;
  std::optional<std::pair<double, double>> best;
  std::optional<double> start;
  for (double at = from; at <= to + kStep; at += kStep) {
    const engine::Point p = point_at(std::min(at, to));
    const engine::Widget* hit = at <= to ? engine::HitTestStage(p.x, p.y) : nullptr;
    const bool reached = hit && (hit == &picture || picture.IsAncestorOf(hit));
    if (reached && !start) start = std::min(at, to);
    if (!reached && start) {
      const double end = at - kStep;
      if (!best || end - *start > best->second - best->first) best = {{*start, end}};
      start.reset();
    }
  }
  return best;
}

// The part of a picture where a player sees the scene and a finger on it reaches it, inside the
// safe area: the longest run down its middle where a tap reaches the picture (no panel over it),
// and across the middle of that run the same.
engine::Rect ClearArea(const engine::ZoomView& picture) {
  const engine::DeviceRect& safe = engine::Display().safe_area;
  const engine::Rect shown = picture.rect();
  const double left = std::max(shown.x, safe.x);
  const double right = std::min(shown.Right(), safe.x + safe.w) - 1;
  const double top = std::max(shown.y, safe.y);
  const double bottom = std::min(shown.Bottom(), safe.y + safe.h) - 1;
  if (right <= left || bottom <= top) return {};
  const double middle_x = (left + right) / 2;
  const auto down = ReachedRun(picture, top, bottom, [middle_x](double y) {
    return engine::Point{middle_x, y};
  });
  if (!down) return {};
  const double middle_y = (down->first + down->second) / 2;
  const auto across = ReachedRun(picture, left, right, [middle_y](double x) {
    return engine::Point{x, middle_y};
  });
  if (!across) return {};
  return {across->first, down->first, across->second - across->first, down->second - down->first};
}

}  // namespace

std::optional<FindPan> NextFindPan(const std::string& only) {
  std::string why;
  HiddenBaseScreen* scene = FindScene(why);
  if (!scene) return std::nullopt;
  // A finger is drawn at most this far inside the clear area's edges.
  constexpr double kMargin = 8;
  for (const Candidate& c : Candidates(*scene, only)) {
    const auto pictures = PicturesOf(*scene, *c.sprite);
    if (pictures.empty()) continue;
    const auto& [index, picture] = pictures.front();
    if (!picture->scrolling_enabled()) continue;
    const engine::Rect area = ClearArea(*picture);
    if (area.w <= 2 * kMargin || area.h <= 2 * kMargin) continue;
    const engine::Point at =
        scene->GetModeContainer()->GetPointLocalToScreen(c.sprite->GetCenter(), index);
    const engine::Point middle = area.Center();
    // One drag moves the picture at most across the clear area; a far thing takes more.
    const double reach_x = area.w / 2 - kMargin;
    const double reach_y = area.h / 2 - kMargin;
    engine::Point by{std::clamp(middle.x - at.x, -2 * reach_x, 2 * reach_x),
                     std::clamp(middle.y - at.y, -2 * reach_y, 2 * reach_y)};
    const double length = std::hypot(by.x, by.y);
    if (length < 1) continue;
    // A shorter move than the picture's threshold would be a tap, a miss: the finger goes
    // farther the same way, past the middle.
    const double least = picture->tuning().touch_threshold + kMargin;
    if (length < least) {
      by = {by.x * least / length, by.y * least / length};
      by = {std::clamp(by.x, -2 * reach_x, 2 * reach_x),
            std::clamp(by.y, -2 * reach_y, 2 * reach_y)};
    }
    return FindPan{c.item,
                   c.piece,
                   {middle.x - by.x / 2, middle.y - by.y / 2},
                   {middle.x + by.x / 2, middle.y + by.y / 2}};
  }
  return std::nullopt;
}

std::optional<FindZoom> NextFindZoom(const std::string& only) {
  std::string why;
  HiddenBaseScreen* scene = FindScene(why);
  if (!scene) return std::nullopt;
  // The fingers spread to twice their span.
  constexpr double kSpread = 2;
  const std::vector<Candidate> candidates = Candidates(*scene, only);
  if (candidates.empty()) return std::nullopt;
  const auto pictures = PicturesOf(*scene, *candidates.front().sprite);
  if (pictures.empty()) return std::nullopt;
  const engine::ZoomView& picture = *pictures.front().second;
  if (picture.scale() >= picture.max_scale()) return std::nullopt;
  const engine::Rect area = ClearArea(picture);
  if (area.w <= 0 || area.h <= 0) return std::nullopt;
  return FindZoom{candidates.front().item, area.Center(), kSpread};
}

}  // namespace qm::app
