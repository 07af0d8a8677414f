// The support mode's map control.
#include "game/top/support/support_selector_control_dialog.h"

#include <set>
#include <utility>
#include <vector>

#include "core/error.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/rules/items/found_item_generator.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_location_jump.h"
#include "game/top/support/support_mastering_collection_container.h"
#include "game/top/support/support_mastering_house_container.h"
#include "game/top/support/support_mastering_location_container.h"

namespace qm {

namespace {

// The anchor of both slides: the centre of the 1024 by 768 design screen.
constexpr engine::Point kDesignCentre{512, 384};
// The levels are held as integers because the save functions take them so and
// SetHousesMasteringLevel counts from paper up to gold.
constexpr int64_t kPaper = EnumNumber(HOMastering::Paper);
constexpr int64_t kGold = EnumNumber(HOMastering::Gold);

// A missing value, one that is not a number, zero and a negative number all throw with the key's
// name. CreateUIWithDesc relies on this when it divides by items_on_page_.
double Figure(const TableRef& desc, const char* key) {
  const Value value = desc->Get(key);
  if (!value.IsNumber() || value.AsNumber() <= 0)
    throw GameError(std::string("support_selector_control_desc has no positive ") + key);
  return value.AsNumber();
}

// The house's collection item ids that name something (the data keeps an empty placeholder).
std::vector<std::string> HouseCollectionItems(const std::string& house_id) {
  std::vector<std::string> items;
  for (std::string& item : HouseMastering::AllCollectionItemsInHouse(house_id))
    if (!item.empty()) items.push_back(std::move(item));
  return items;
}

// A level stored with its medal notice marked shown, as the notice's OK leaves it.
void StoreLevel(const std::string& location_id, int64_t level) {
  User::SetLocationMasteringLevel(location_id, level);
  User::setCompleteLocation(location_id, level);
}

}  // namespace

// Returns null anywhere but on the town map, after logging and showing the reason, so the caller
// has to check the result. The buttons rely on this test, as they use the map's house objects
// directly.
std::shared_ptr<SupportSelectorControlDialog> SupportSelectorControlDialog::Make(
    const TesterView& view) {
  if (view.kind != TesterView::Kind::TownMap) {
    engine::WriteLog(std::string("[support] ") + kOnlyOnTheMap);
    DebugMessage(kOnlyOnTheMap);
    return nullptr;
  }
  return engine::MakeDialog<SupportSelectorControlDialog>(std::string(kDialogId), view);
}

SupportSelectorControlDialog::SupportSelectorControlDialog(std::string id, const TesterView& map)
    : ScriptBaseDialog(std::move(id)), map_(map) {
  SetOrder(kOrder);
  // Taps beside the cells stay on the tool, never on the map beneath.
  SetModal(true);
  SetDoSerialize(false);
  SetQueueProcess(false);
  // The back key closes the tool as its close button does, the tutorial running or not.
  SetBackButtonClose(true);
}

void SupportSelectorControlDialog::Create() {
  ScriptBaseDialog::Create();
  // The dialog is built from its own deep copy, so nothing done to the description while building
  // reaches the loaded layout unit.
  UI::CreateEx(this, DeepCopy(RequireUnit(kLayoutUnit)));
}

void SupportSelectorControlDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  const UI::ScreenSize screen = UI::GetScreenSize();
  SetRect(0, 0, screen.width, screen.height);
  // The figures are read before any widget is made: the scroll view's pages and the columns'
  // positions are worked out from them.
  items_on_page_ = Figure(desc, "ItemsOnPage");
  page_width_ = Figure(desc, "PageWidth");
  item_with_ = Figure(desc, "ItemWith");
  item_step_ = Figure(desc, "ItemStep");
  def_pos_ =
      LayoutFields::RequiredPairAt(desc, "def_pos", "support_selector_control_desc", "def_pos");

  // Without an offset in the layout the dialog starts one full screen height above its place; on a
  // screen 768 high that is (0, -768).
  const engine::Point offset =
      LayoutFields::PairAt(LayoutEntry(desc, "selector_dlg"), "offset", {0, -screen.height});
  SetOpenTransform({engine::KeyFrame{0, offset.x, offset.y}, engine::KeyFrame{kSlideMs, 0, 0}},
                   kDesignCentre);
  // The closing slide is the opening one run backwards, from the resting place at (0, 0) out to
  // the same offset.
  SetCloseTransform({engine::KeyFrame{0, 0, 0}, engine::KeyFrame{kSlideMs, offset.x, offset.y}},
                    kDesignCentre);

  auto back = engine::Make<engine::Image>("back_img", "support_back_spr");
  back->SetRect(0, 0, screen.width, screen.height);
  SetField("back_img", back);
  Attach(back);

  AddActionButton(desc, "unlock_all_houses_btn", "unlock_all_houses_btn", "Unlock all houses",
                  [this] { onHousesUnlockBtnClick(); });
  // Each index is both the button's number and the count of gold locations it asks for. Index 3
  // gives the id open_mastering_level_btn_03, and the handler keeps its own copy of the index.
  for (int index = 0; index < kMasteryButtons; ++index) {
    const std::string id = "open_mastering_level_btn_0" + std::to_string(index);
    AddActionButton(desc, id, id, "Unlock mastering level 0" + std::to_string(index),
                    [this, index] { onHousesUnlockMasteringLevelBtnClick(index); });
  }
  // The layout key ends in btn_cc while the widget's id ends in cc_btn. This pair is why
  // AddActionButton takes two ids, and neither can be changed on its own.
  AddActionButton(desc, "open_mastering_level_btn_cc", "open_mastering_level_cc_btn",
                  "Unlock mastering level collection compile",
                  [this] { onHousesCollectionCompileBtnClick(); });

  const engine::Rect area = LayoutFields::RectAt(LayoutEntry(desc, "scrollable_cnt"));
  auto scroll = engine::Make<engine::ScrollView>("scrollable_cnt");
  // The columns start at the safe area's left edge, clear of a notch there, and end at its right.
  const double left = SupportLayout::LeftEdge() + area.x;
  scroll->SetRect(left, area.y, SupportLayout::RightEdge() - left, area.h);
  scroll->SetScrollEnabled(true, false);
  scroll->SetPaging(true, false);
  // A page is one column's share of the layout's width, not of the width fitted to the screen: an
  // area 900 wide with 3 items on a page gives pages of 300.
  scroll->SetPageSize(area.w / items_on_page_, 0);
  scroll->SetPageSpacing(0);
  scroll->SetClipping(true);
  scroll->SetTapThreshold(kTapThreshold);
  SetField("scrollable_cnt", scroll);
  scrollable_cnt_ = Attach(scroll);

  const std::vector<std::string>& houses = Locations::HousesListId();
  // A column's place depends only on the house's index. With a start of 100 and a step of 200 the
  // third house stands at 500, and a house that yields no cells still keeps its gap.
  for (std::size_t i = 0; i < houses.size(); ++i)
    AddColumn(houses[i], def_pos_.x + static_cast<double>(i) * item_step_, desc);
  // The content is two page widths longer than the houses need, so 10 houses give 12 widths and
  // leave room to scroll past the last column.
  scrollable_cnt_->SetContentSize(page_width_ * static_cast<double>(houses.size() + 2), area.h);

  const TableRef close = LayoutEntry(desc, "close_btn");
  close_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "close_btn", close,
                            [this](engine::Widget*, const engine::Event&) { onCloseBtnClick(); }));
  // The button is created with the layout's rect and then moved to the screen's right edge, so
  // this must follow AddButton.
  close_btn_->SetRect(SupportLayout::AtRightEdge(close->Get("rect")));
  close_btn_->SetSprites("support_btn_close_up_spr", "support_btn_close_over_spr",
                         "support_btn_close_down_spr", "nill_spr", "support_btn_close_up_spr");
}

// Never returns null: a missing entry throws with its key, so callers can read the result without
// a check.
TableRef SupportMapControl::LayoutEntry(const TableRef& desc, const char* key) {
  const TableRef entry = LayoutFields::TableAt(desc, key);
  if (!entry) throw GameError(std::string("support_selector_control_desc has no entry ") + key);
  return entry;
}

// Only the rect is taken over into a new table, so other fields of the layout entry do not reach
// AddButton; sprites, font and text come from AddActionButton.
TableRef SupportMapControl::RectEntry(const TableRef& desc, const char* key) {
  TableRef entry = Table::New();
  entry->Set("rect", LayoutEntry(desc, key)->Get("rect"));
  return entry;
}

engine::Button* SupportSelectorControlDialog::AddActionButton(const TableRef& desc,
                                                              const std::string& entry_id,
                                                              const std::string& field_id,
                                                              const std::string& text,
                                                              std::function<void()> action) {
  const TableRef entry = RectEntry(desc, entry_id.c_str());
  engine::Button* button = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, field_id, entry,
                                   [action = std::move(action)](
                                       engine::Widget*, const engine::Event&) { action(); }));
  // The rect given on creation is replaced by the one worked out with the layout's alignment.
  button->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
  button->SetSprites("big_green_btn_up_spr", "big_green_btn_over_spr", "big_green_btn_down_spr",
                     "big_green_btn_up_spr", "big_green_btn_up_spr");
  button->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  button->SetAlignment("CENTER|MIDDLE");
  button->SetText(text);
  return button;
}

// Builds one house's column from the top down: the house cell, its locations, then its final
// collection items. The last two share one row count, so the items follow directly on the last
// location.
void SupportSelectorControlDialog::AddColumn(const std::string& house_id, double x,
                                             const TableRef& desc) {
  // The given x and def_pos_ count from the content's corner, so the content's own origin is added
  // to both.
  const double left = scrollable_cnt_->content()->rect().x + x;
  const double top = scrollable_cnt_->content()->rect().y + def_pos_.y;
  if (const TableRef house = Locations::GetHouseData(house_id)) {
    // The house record is copied because the id is written into it, and the shared house data must
    // stay as it is.
    TableRef record = DeepCopy(house);
    record->Set("id", house_id);
    // The house stands one row above the start. With top at 200 and a row of 120 it lies at 80,
    // the first location at 200 and the second at 320.
    AddCell(SupportMasteringHouseContainer::Make(record, this, desc), left, top - item_with_);
  }
  int row = 0;
  if (const TableRef records = Locations::getLocationsDataInHouse(house_id))
    for (const Value& value : records->ListPart()) {
      const TableRef record = LayoutFields::TableOf(value);
      // An entry that is no table or has no id is skipped before the row is counted, so it leaves
      // no gap in the column.
      if (!record || record->Get("id").String().value_or("").empty()) continue;
      AddCell(SupportMasteringLocationContainer::Make(record, this, desc), left,
              top + row * item_with_);
      ++row;
    }
  // Several final items of a house stand one under the other, each where a tap reaches it.
  for (const std::string& item : HouseCollectionItems(house_id)) {
    AddCell(SupportMasteringCollectionContainer::Make(item, this, desc), left,
            top + row * item_with_);
    ++row;
  }
}

// The cell is placed and recorded first and attached last, because the final move empties `cell`.
void SupportSelectorControlDialog::AddCell(engine::WidgetRef cell, double x, double y) {
  cell->SetPosition(x, y);
  // This map holds plain pointers for lookup only and owns nothing. A later cell with the same id
  // takes over the entry.
  mastering_[cell->id()] = cell.get();
  SetField(cell->id(), cell);
  scrollable_cnt_->content()->Attach(std::move(cell));
}

engine::Widget* SupportSelectorControlDialog::Cell(const std::string& id) const {
  // Looked up with find and not with the index operator, which would add an empty entry for an
  // unknown id.
  auto it = mastering_.find(id);
  return it == mastering_.end() ? nullptr : it->second;
}

// The map mixes three kinds of cells, and the cast picks out the location cells; house and
// collection cells are left as they are.
void SupportSelectorControlDialog::RefreshLocationCells() {
  for (const auto& [id, cell] : mastering_)
    if (auto* location = dynamic_cast<SupportMasteringLocationContainer*>(cell))
      location->SetMasteringState();
}

void SupportSelectorControlDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // Paired with the call in OnClosing; a change to one needs the same in the other.
  EnableBackgroundLoad();
}

void SupportSelectorControlDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  DisableBackgroundLoad();
}

// ---------------------------------------------------------------- the save's part

void SupportSelectorControlDialog::UnlockAllLocations() {
  // Goes through every house, enabled or not, and takes puzzles too, unlike
  // SetHousesMasteringLevel, which leaves out both.
  for (const std::string& house : HouseMastering::AllHouses())
    for (const std::string& location : Locations::GetHouseLocationsList(house))
      SupportJump::OpenAtFirstLevel(location);
}

void SupportSelectorControlDialog::SetHousesMasteringLevel(int golds) {
  // The count comes from a button's index, so it must stay below the number of mastery buttons.
  Assert(golds >= 0 && golds < kMasteryButtons, "\n\nThe gold locations of a house are 0 to 5.");
  for (const std::string& house : HouseMastering::AllHouses()) {
    if (!Locations::IsHouseEnabled(house)) continue;
    // Puzzles are left out here, so they neither receive a level nor use up one of the gold
    // places.
    std::vector<std::string> scenes;
    for (const std::string& location : Locations::GetHouseLocationsList(house))
      if (!Locations::IsPuzzle(location)) scenes.push_back(location);
    // Every scene first gets the paper level, and the loop below then raises the first ones. With
    // golds = 2 and scenes A, B and C, A and B end at gold and C stays at paper.
    for (const std::string& location : scenes) StoreLevel(location, kPaper);
    // The first test covers a house with fewer scenes than the gold count asked for; all its
    // scenes then reach gold.
    for (std::size_t i = 0; i < scenes.size() && i < static_cast<std::size_t>(golds); ++i)
      for (int64_t level = kPaper; level <= kGold; ++level) {
        // The levels are stored one after another from paper to gold, not gold at once, so every
        // step between them is recorded too.
        StoreLevel(scenes[i], level);
        // The purchase and the found item are given once per scene, at the first step. Scenes that
        // stay at paper get neither, so with golds = 0 nothing is bought.
        if (level == kPaper) {
          User::SetLocationPurchase(scenes[i]);
          FoundItemGenerator::AddFoundItemInHouse(scenes[i]);
        }
      }
  }
  engine::WriteLog("[support] every enabled house set to " + std::to_string(golds) +
                   " locations at gold");
}

void SupportSelectorControlDialog::CompileHouseCollections() {
  // Remembers the collections already completed, since several final items may belong to the same
  // one.
  std::set<std::string> compiled;
  for (const std::string& house : HouseMastering::AllHouses())
    for (const std::string& item : HouseCollectionItems(house)) {
      const std::optional<std::string> collection =
          CollectionsItemsBase::GetCollectionIdByItemId(item);
      // An item without a collection is logged and skipped, and the remaining items are still
      // handled.
      if (!collection) {
        engine::WriteLog("[support] no collection holds the final item " + item);
        continue;
      }
      // The insert reports true only the first time an id goes in, so each collection is completed
      // once.
      if (compiled.insert(*collection).second) User::setCompleteCollection(*collection);
    }
}

// ---------------------------------------------------------------- the buttons

void SupportSelectorControlDialog::onHousesUnlockBtnClick() {
  // The save is changed first, because the cells and the map are brought up to date from it
  // afterwards.
  UnlockAllLocations();
  RefreshLocationCells();
  map_.map.houses->MasteringLvlInitialize();
  Close();
}

void SupportSelectorControlDialog::onHousesUnlockMasteringLevelBtnClick(int index) {
  setHouseMasteringLvl(index);
}

void SupportSelectorControlDialog::setHouseMasteringLvl(int btn_index) {
  SetHousesMasteringLevel(btn_index);
  RefreshLocationCells();
  // The same test as in SetHousesMasteringLevel, so exactly the houses whose levels were stored
  // get their map buttons updated.
  for (const std::string& house : HouseMastering::AllHouses())
    if (Locations::IsHouseEnabled(house)) map_.map.houses->UpdateHouseButtonStatus(house);
  // The layer's shown parts go and those of the new state come.
  map_.map.houses_tester->ResetMasteringEffects();
  // Index 0 leaves every scene at paper, and the step is skipped; it runs only when gold locations
  // were asked for.
  if (btn_index > 0) map_.map.houses->MasteringLvlInitialize();
  Close();
}

void SupportSelectorControlDialog::onHousesCollectionCompileBtnClick() {
  // No location level changes here, so the location cells need no refresh; only the map's
  // mastering effects are reset.
  CompileHouseCollections();
  map_.map.houses_tester->ResetMasteringEffects();
  Close();
}

void SupportSelectorControlDialog::onCloseBtnClick() {
  // A tap or back key that arrives when the dialog is no longer open does nothing, so Close is not
  // called a second time.
  if (IsOpen()) Close();
}

// The back key and any other cancel take the close button's path, so the flag that tells them
// apart is not used.
void SupportSelectorControlDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCloseBtnClick();
}

}  // namespace qm
