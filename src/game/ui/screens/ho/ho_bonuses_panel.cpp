// The scene's bonus panel: its cells, their presses and locks, the phone's strip and the adviser.
#include "game/ui/screens/ho/ho_bonuses_panel.h"

#include <algorithm>

#include "core/error.h"
#include "core/random.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/ui/screens/bonuses/bonus_manager.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// One id serves as the layout's key, the widget's id and the field's name, so the three cannot
// drift apart.
constexpr const char* kStripId = "bonuses_scroll_cnt";
constexpr const char* kUnknownBonus = "Can't find bonus for given id";
// A touch that moves no further than this still presses the cell under it.
constexpr double kTapThreshold = 12;

}  // namespace

std::shared_ptr<HOBonusesPanel> HOBonusesPanel::Make(BonusManager* bonus_manager,
                                                     HOScene* ho_screen) {
  // The constructor is protected, hence the plain new. The layout is applied only after
  // construction, when a shared pointer owns the panel and the building code can hand this to the
  // cells and listeners.
  std::shared_ptr<HOBonusesPanel> panel(new HOBonusesPanel(bonus_manager, ho_screen));
  UI::Create(panel.get(), RequireUnit(kLayoutUnit));
  return panel;
}

HOBonusesPanel::HOBonusesPanel(BonusManager* bonus_manager, HOScene* ho_screen)
    : Widget("ho_bonuses_panel"), bonus_manager_(bonus_manager), ho_screen_(ho_screen) {
  // Later methods use both pointers without testing them. The panel only borrows them and never
  // deletes them, so the manager and the scene must outlive its use.
  Assert(bonus_manager != nullptr && ho_screen != nullptr);
}

HOBonusesPanel::~HOBonusesPanel() {
  // The profile's notices hold listeners that capture this, so they must go before the panel does.
  User::GetDelegates().onChangeBonus.Remove(this);
  User::GetDelegates().onChangeMoney.Remove(this);
}

void HOBonusesPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept after the building, because the adviser's aim and the strip's position are read from the
  // layout again later.
  desc_ = desc;
  const TableRef map = TableOrEmpty(desc, "bonuses_map");
  // Every place is read before a cell is made: the cells come in a second pass, since the
  // scrolling ones need the strip's content to attach to.
  for (std::string_view bonus : BonusList) {
    const std::string id(bonus);
    const TableRef entry = TableOrEmpty(map, id);
    Place place;
    place.rect = LayoutFields::RectAt(entry, "rect");
    // Without a scroll_rect of its own, a bonus is pointed at where its cell stands.
    place.scroll_rect = LayoutFields::RectAt(entry, "scroll_rect", place.rect);
    place.scrolling = IsTrue(entry->Get(Value("scrolling")));
    place.page = static_cast<int>(LayoutFields::NumberAt(entry, "page"));
    bonuses_map_.emplace(id, place);
  }

  const TableRef strip_desc = TableOrEmpty(desc, kStripId);
  strip_ = engine::Make<engine::ScrollView>(kStripId);
  strip_->SetRect(LayoutFields::RectAt(strip_desc, "rect"));
  const engine::Point page = LayoutFields::PairAt(strip_desc, "page_size");
  strip_->SetScrollEnabled(true, false);
  strip_->SetPaging(true, false);
  strip_->SetPageSize(page.x, page.y);
  strip_->SetPageSpacing(0);
  // The content is two pages wide: with a page of 300 it is 600, which gives the pages 0 and 1
  // that the arrows' handlers scroll to.
  strip_->SetContentSize(page.x * 2, page.y);
  strip_->SetClipping(true);
  strip_->SetTapThreshold(kTapThreshold);
  Attach(strip_);
  SetField(kStripId, strip_);
  strip_->AddListener(
      engine::kEventTouchDown,
      [this](const engine::Event&) {
        // While a finger holds the strip the arrows are off, so a drag and an arrow cannot both
        // turn the page. The adviser stops too, because its pointer stands outside the strip and
        // would not follow the cell.
        EnableArrows(false);
        StopAdviser();
      },
      &lifetime());
  // A touch may end with or without a scroll, so either event switches the arrows back on.
  for (const char* settled : {engine::kEventTouchUp, engine::kEventScrollFinished})
    strip_->AddListener(
        settled, [this](const engine::Event&) { EnableArrows(true); }, &lifetime());
  strip_->AddListener(
      engine::kEventPageChanged,
      [this](const engine::Event&) {
        // A swipe turns the page without passing through the arrows' handlers, so the strip's
        // place and the visible arrow are brought up to date here.
        UpdateScrollingState();
        EnableArrows(true);
      },
      &lifetime());

  for (std::string_view bonus : BonusList) {
    const std::string id(bonus);
    // The first pass stored a place for every id of BonusList, so at() finds each one.
    const Place& place = bonuses_map_.at(id);
    engine::Rect rect = place.rect;
    if (place.scrolling) rect = rect.Moved(strip_->content()->position());
    std::shared_ptr<BonusButtonContainer> cell = BonusButtonContainer::Make(this, id, rect);
    if (place.scrolling) {
      // One scrolling cell is enough to bring in the strip and the arrows; UpdateScrollingState
      // relies on this flag as well.
      has_strip_ = true;
      strip_->content()->Attach(cell);
    } else {
      Attach(cell);
    }
    SetField(id, cell);
    // The cell is moved into the map, so this has to come after SetField; the local pointer is
    // empty from here on.
    cells_.emplace(id, std::move(cell));
  }

  prev_btn_ = MakeArrow("scroll_prev_btn", "left");
  prev_btn_->OnClick([this](const engine::Event&) { onScrollPrevButtonClick(); }, &lifetime());
  next_btn_ = MakeArrow("scroll_next_btn", "right");
  next_btn_->OnClick([this](const engine::Event&) { onScrollNextButtonClick(); }, &lifetime());
  // A panel whose cells all stand still (the tablet's) shows no strip and no arrows.
  strip_->SetVisible(has_strip_);
  prev_btn_->SetVisible(has_strip_);
  next_btn_->SetVisible(has_strip_);

  adviser_ = engine::Make<HoBonusAdviser>();
  // The adviser has no parent yet; AttachAdviser gives it one.
  SetField("ho_bonus_adviser", adviser_);

  User::Delegates& notices = User::GetDelegates();
  // A change of bonuses can alter both the counts and the locks, while a change of money below
  // refreshes the counters alone.
  notices.onChangeBonus.Add(this, [this] {
    UpdateCounters();
    UpdateAllBonusState();
  });
  notices.onChangeMoney.Add(
      this, [this](const std::string&, const Value&, const Value&) { UpdateCounters(); });
}

std::shared_ptr<engine::Button> HOBonusesPanel::MakeArrow(const char* id, const char* side) {
  auto arrow = engine::Make<engine::Button>(id);
  arrow->SetRect(LayoutFields::RectAt(TableOrEmpty(desc_, id)));
  // The side completes the sprite names: "left" gives "arrow_left_big_up_spr" and its over and
  // down variants. The last two sprites repeat the up one.
  const std::string stem = std::string("arrow_") + side + "_big_";
  arrow->SetSprites(stem + "up_spr", stem + "over_spr", stem + "down_spr", stem + "up_spr",
                    stem + "up_spr");
  // The sound comes when the arrow is pressed down, while the page turns only on the completed
  // click.
  arrow->AddListener(
      engine::kEventTouchDown, [](const engine::Event&) { engine::PlaySound(kClickSound); },
      &lifetime());
  Attach(arrow);
  SetField(id, arrow);
  return arrow;
}

void HOBonusesPanel::Initialize() {
  UpdateCounters();
  UpdateAllBonusState();
  UpdateScrollingState();
}

void HOBonusesPanel::AttachAdviser(engine::Widget* container) {
  Assert(container != nullptr);
  // Detaching first lets the adviser be handed from one container to another.
  if (adviser_->parent()) adviser_->Detach();
  container->Attach(adviser_);
}

Bonus& HOBonusesPanel::GetBonus(std::string_view bonus_id) const {
  return bonus_manager_->GetBonus(bonus_id);
}

BonusButtonContainer* HOBonusesPanel::GetBonusContainer(std::string_view bonus_id) const {
  auto it = cells_.find(bonus_id);
  // An id without a cell gives null, which the ring, button and lock methods take as nothing to
  // do.
  return it == cells_.end() ? nullptr : it->second.get();
}

engine::Button* HOBonusesPanel::GetBonusButton(std::string_view bonus_id) const {
  BonusButtonContainer* cell = GetBonusContainer(bonus_id);
  return cell ? cell->bonus_button() : nullptr;
}

const HOBonusesPanel::Place* HOBonusesPanel::GetPlace(std::string_view bonus_id) const {
  auto it = bonuses_map_.find(bonus_id);
  return it == bonuses_map_.end() ? nullptr : &it->second;
}

bool HOBonusesPanel::IsScrolling(std::string_view bonus_id) const {
  const Place* place = GetPlace(bonus_id);
  return place && place->scrolling;
}

void HOBonusesPanel::EnablePanelButton(std::string_view bonus_id, bool on) {
  if (BonusButtonContainer* cell = GetBonusContainer(bonus_id)) cell->EnableButton(on);
}

void HOBonusesPanel::StartRadialProgressBar(std::string_view bonus_id, double time_left) {
  if (BonusButtonContainer* cell = GetBonusContainer(bonus_id))
    cell->StartRadialProgressBar(time_left);
}

void HOBonusesPanel::StopRadialProgressBar(std::string_view bonus_id) {
  if (BonusButtonContainer* cell = GetBonusContainer(bonus_id)) cell->StopRadialProgressBar();
}

void HOBonusesPanel::ResumeRadialProgressBar(std::string_view bonus_id, double time_left) {
  if (BonusButtonContainer* cell = GetBonusContainer(bonus_id))
    cell->ResumeRadialProgressBar(time_left);
}

void HOBonusesPanel::UpdateCounters() {
  for (auto& [id, cell] : cells_) cell->Update();
}

void HOBonusesPanel::UpdateAllBonusState() {
  for (std::string_view id : BonusList) UpdateBonusState(id);
}

void HOBonusesPanel::UpdateBonusState(std::string_view bonus_id) {
  // The rules apply in order: the visit's final lock wins over the tutorial's list, and the list
  // wins over the bonus's own rule.
  BonusButtonContainer* cell = GetBonusContainer(bonus_id);
  if (!cell) return;
  // Once every press has ended for the visit, every cell stays locked.
  if (locked_) {
    cell->EnableLock(true);
    return;
  }
  if (ho_screen_->Visit().IsTutorial()) {
    // In a tutorial only the listed bonuses are open: a list of one leaves the other six locked,
    // and an empty list locks all seven.
    cell->EnableLock(!IsTutorialBonus(bonus_id));
    return;
  }
  // The lock says only whether the bonus can serve in this scene; whether it can start at this
  // moment is asked at the press, through IsCanBeActivated.
  cell->EnableLock(!GetBonus(bonus_id).CanServeInScene());
}

void HOBonusesPanel::LockAllBonuses() {
  // The flag is needed besides the locks: without it the next notice of a bonus change would run
  // UpdateAllBonusState and could open cells again. It also makes onActivateBonusButtonClick
  // ignore presses.
  locked_ = true;
  for (auto& [id, cell] : cells_) cell->EnableLock(true);
}

void HOBonusesPanel::UpdateBonusChoice() {
  const bool ice =
      User::IsCurrentHOModeActive(ho_screen_->Visit().LocationId(), static_cast<int>(HOMode::Ice));
  // The day's and the sun's cells get opposite visibility, so the two are never shown together.
  if (BonusButtonContainer* day = GetBonusContainer(GameBonusId::DAY)) day->SetVisible(!ice);
  if (BonusButtonContainer* sun = GetBonusContainer(GameBonusId::SUN)) sun->SetVisible(ice);
  // The scene has just set its regime and modes, which the bonuses' own rules read.
  UpdateAllBonusState();
}

void HOBonusesPanel::onActivateBonusButtonClick(const std::optional<std::string>& bonus_id) {
  if (locked_) return;
  // The optional is tested before it is read, and an id without a cell is a caller's error. After
  // the final lock neither is checked, since the method has already returned.
  Assert(bonus_id && cells_.count(*bonus_id) > 0, kUnknownBonus);
  onActivateBonus(*bonus_id);
  // The counters are read after the press has been decided, so they show whatever it changed.
  UpdateCounters();
  engine::PlaySound(kClickSound);
}

void HOBonusesPanel::onActivateBonus(const std::string& bonus_id) {
  // A non-empty list limits presses to its bonuses. It also suppresses the purchase request, so a
  // listed bonus with 0 charges does nothing when pressed.
  const bool in_tutorial = !tutorial_bonuses_.empty();
  if (in_tutorial && !IsTutorialBonus(bonus_id)) return;
  Bonus& bonus = GetBonus(bonus_id);
  if (bonus.GetCharges() <= 0) {
    if (!in_tutorial) on_need_bonus_purchase_callback(bonus_id);
    return;
  }
  // Activate is not called when the bonus cannot start. The callback goes out with either result,
  // because the bottom panel resumes a paused game even after a failed start.
  const bool activated = bonus.IsCanBeActivated() && bonus.Activate();
  on_try_activate_bonus_callback(bonus_id, activated);
}

void HOBonusesPanel::ManageHoBonusAdviser(double search_time) {
  // The comparison is strict: with an adviser time of 60, a call with 60 returns and one with 59
  // goes on. Once the adviser has been shown, later ticks end here.
  if (!(search_time < Balance::GetHoBonusAdviserTime()) || adviser_->IsShown()) return;
  std::vector<std::string_view> usable;
  for (std::string_view id : BonusList)
    if (GetBonus(id).IsCanBeActivated()) usable.push_back(id);
  // Nothing is marked as shown here, so the next tick looks for a usable bonus again.
  if (usable.empty()) return;
  // The last index is the size less one: three usable bonuses give an index from 0 to 2. The check
  // for an empty list must come first, or the range would run from 0 to -1.
  const std::string_view chosen =
      usable[static_cast<std::size_t>(Random::NextInt(0, static_cast<int64_t>(usable.size()) - 1))];
  const Place& place = *GetPlace(chosen);
  const engine::Point centring = UI::GetAlignmentOffset(desc_);
  // The pointer is placed outside the strip, so a strip cell's rect needs two shifts: an x of 20,
  // with a centring of 30 and a strip at 100, ends at 150.
  engine::Rect rect = place.scroll_rect.Moved(centring);
  if (place.scrolling) {
    const engine::Rect strip = LayoutFields::RectAt(TableOrEmpty(desc_, kStripId));
    rect = rect.Moved({strip.x, strip.y});
    // The page is turned to the chosen cell, since the pointer would otherwise aim at a bonus on
    // the hidden page.
    strip_->ScrollToPage(place.page, 0);
    UpdateScrollingState();
  }
  adviser_->Initialize(rect);
  adviser_->Start();
}

void HOBonusesPanel::StopAdviser() {
  adviser_->Stop();
}

void HOBonusesPanel::onScrollPrevButtonClick() {
  // The handlers name their page outright, 0 here and 1 for the other arrow, so repeated presses
  // cannot run past an end.
  strip_->ScrollToPage(0, 0);
  UpdateScrollingState();
}

void HOBonusesPanel::onScrollNextButtonClick() {
  strip_->ScrollToPage(1, 0);
  UpdateScrollingState();
}

void HOBonusesPanel::UpdateScrollingState() {
  const TableRef strip_desc = TableOrEmpty(desc_, kStripId);
  const bool first = strip_->PageX() == 0;
  // Page 0 stands at "rect" and the other page at "rect_right"; where the layout has no table for
  // the page, the strip keeps its position.
  const Value rect = strip_desc->Get(Value(first ? "rect" : "rect_right"));
  if (rect.IsTable()) {
    // Above the bar below the safe area, as the bottom panel lifts the strip.
    const engine::Rect place = UI::MakeRectWithAlignment(rect);
    strip_->SetPosition(place.x, place.y - UI::GetSafeAreaMargins().bottom);
  }
  // At most one arrow is visible, and has_strip_ keeps both hidden in a layout without scrolling
  // cells.
  next_btn_->SetVisible(has_strip_ && first);
  prev_btn_->SetVisible(has_strip_ && !first);
}

void HOBonusesPanel::RemoveAllDelegates() {
  on_try_activate_bonus_callback.RemoveAll();
  on_need_bonus_purchase_callback.RemoveAll();
}

bool HOBonusesPanel::IsTutorialBonus(std::string_view bonus_id) const {
  // An empty list matches nothing. UpdateBonusState takes that as all locked, while
  // onActivateBonus tests for an empty list first and then lets every bonus through.
  return std::find(tutorial_bonuses_.begin(), tutorial_bonuses_.end(), bonus_id) !=
         tutorial_bonuses_.end();
}

void HOBonusesPanel::EnableArrows(bool on) {
  prev_btn_->SetEnabled(on);
  next_btn_->SetEnabled(on);
}

}  // namespace qm
