// The house dialog of a friend's town.
#include "game/ui/selectors/friend_house_dialog.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "game/common/utils/geometry_functions.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/kithaven/kithaven_friend.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/ui/dialogs/items_scroll_container.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/selectors/friend_location_object.h"
#include "game/ui/selectors/location_card_parts.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/location_locks.h"
#include "game/ui/selectors/selector_house.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

std::string FriendKey() {
  return std::string(SaveAccessKey::FRIEND);
}

std::string MedalId(std::size_t slot) {
  return "location_medal_" + std::to_string(slot);
}

std::string SlotField(const char* part, std::size_t slot) {
  return std::string(part) + std::to_string(slot);
}

// The content's left edge against the view's is 0 or less, unless it has been pulled past its
// start.
bool ContentNotPastStart(const engine::ScrollView& view) {
  // An offset of 0 or 20 gives 0 or -20, which passes. An offset of -20, with the content dragged
  // beyond its first page, gives 20 and fails.
  return -view.Offset().x <= 0;
}

// The rectangles of the medals for a house of n locations; none when the layout has no row n.
std::vector<engine::Rect> MedalRow(const TableRef& desc, std::size_t n) {
  // The row is looked up by the number of locations, not by a slot. An entry that is not a table
  // is left out, so the result can be shorter than n and callers must compare an index with its
  // size.
  std::vector<engine::Rect> rects;
  const Value row = TableOrEmpty(desc, "mastering_sprite_pos")->RawGet(static_cast<double>(n));
  if (!row.IsTable()) return rects;
  for (const Value& r : row.AsTable()->ListPart())
    if (r.IsTable()) rects.push_back(makeRect(r));
  return rects;
}

}  // namespace

// Both lists hold the same 18 names and differ only in the place of the two arches: before the
// footer parts, or after `header_line`. CreateDecor attaches the images in this order and
// UpdateDecor looks them up by the same names, so a new part belongs in both lists.
const std::vector<std::string>& HouseDialog::DecorParts(bool arcs_on_top) {
  static const std::vector<std::string> kBelow = {"header_decorate_angle_left",
                                                  "header_decorate_angle_right",
                                                  "header_decorate_center_left",
                                                  "header_decorate_center_right",
                                                  "header_decorate_arch_left",
                                                  "header_decorate_arch_right",
                                                  "footer_decorate_center_left",
                                                  "footer_decorate_center_right",
                                                  "footer_decorate_down_center",
                                                  "footer_decorate_angle_left",
                                                  "footer_decorate_angle_right",
                                                  "footer_decorate_left",
                                                  "footer_decorate_right",
                                                  "header_line",
                                                  "header_line_left",
                                                  "header_line_right",
                                                  "cancel_btn_back",
                                                  "header_badge"};
  static const std::vector<std::string> kOnTop = {"header_decorate_angle_left",
                                                  "header_decorate_angle_right",
                                                  "header_decorate_center_left",
                                                  "header_decorate_center_right",
                                                  "footer_decorate_center_left",
                                                  "footer_decorate_center_right",
                                                  "footer_decorate_down_center",
                                                  "footer_decorate_angle_left",
                                                  "footer_decorate_angle_right",
                                                  "footer_decorate_left",
                                                  "footer_decorate_right",
                                                  "header_line",
                                                  "header_decorate_arch_left",
                                                  "header_decorate_arch_right",
                                                  "header_line_left",
                                                  "header_line_right",
                                                  "cancel_btn_back",
                                                  "header_badge"};
  return arcs_on_top ? kOnTop : kBelow;
}

HouseDialog::HouseDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  // It waits in the screen's dialog queue: the rewards of its cards drop once it has closed, and
  // a reputation level-up it brings opens after it.
  SetQueueProcess(true);
}

// The state and the level of a location are asked anew on each call, while the house's badge level
// is read once, here. `add_visit_action` and `is_action_done` stay empty and are for the caller to
// fill in. Left empty, they make the cards get false for both questions.
HouseDialog::Callbacks HouseDialog::FriendCallbacks(std::string_view house_id) {
  Callbacks c;
  c.house_id = std::string(house_id);
  c.mastering_level = KithavenFriend::GetHouseBadgeMasteringLevel(house_id);
  c.get_state = [](std::string_view l) { return KithavenFriend::GetLocationState(l); };
  c.get_mastering_level = [](std::string_view l) {
    return KithavenFriend::GetLocationMasteringLevel(l);
  };
  return c;
}

std::string HouseDialog::CardAction(std::string_view location_id) {
  return FriendLocationObject::ActionOf(location_id);
}

std::vector<std::string> HouseDialog::LayoutUnits() {
  return {kLayoutUnit,
          std::string(LocationObject::kLayoutUnit),
          std::string(SelectorLocationObjectBack::kLayoutUnit),
          std::string(FriendLocationLock::kLayoutUnit),
          std::string(GameUpdateLockObject::kLayoutUnit),
          std::string(SelectorLocationName::kLayoutUnit)};
}

// Has to run before the dialog opens, since OnOpening reads the house and calls these functions
// without testing them. The two visit functions are not required, because CreateSlots wraps them
// with a test.
void HouseDialog::SetOpenArguments(Callbacks callbacks) {
  Assert(!callbacks.house_id.empty());
  Assert(static_cast<bool>(callbacks.get_state));
  Assert(static_cast<bool>(callbacks.get_mastering_level));
  callbacks_ = std::move(callbacks);
}

// Shows the player's own progress in the friend's dialog, as all the values come from User. No
// visit functions are set, so no visit action can be recorded from here.
void HouseDialog::SupportOpenInstance(engine::Screen& screen) {
  Callbacks c;
  c.house_id = std::string(HousesId::RailwayStation);
  c.mastering_level = User::GetHouseBadgeMasteringLevel(c.house_id);
  c.get_state = [](std::string_view l) { return User::GetLocationState(l); };
  c.get_mastering_level = [](std::string_view l) { return User::GetLocationMasteringLevel(l); };
  OpenInstance(&screen, std::move(c));
}

void HouseDialog::Create() {
  ScriptBaseDialog::Create();
  // The callback takes the same path as the close button, so both ways out play the click and
  // close the dialog.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onCancelBtnClick(); });
}

void HouseDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because UpdateDecor and UpdateMedals read the layout again at each opening, when the
  // house and its number of locations may have changed.
  desc_ = desc;
  MessageDialogParts::AddBackground(*this, kBackgroundId, TableOrEmpty(desc, "background"));
  CreateDecor(desc);

  // One medal per slot, first at the places of a house of the most locations.
  const TableRef rows = TableOrEmpty(desc, "mastering_sprite_pos");
  // The number of layout rows sets the number of slots, and CreateSlots makes as many cards as
  // there are medals. Row n holds the places for a house of n locations, so there must be a row
  // for the largest house. With 6 rows and a house of 7 locations the build fails here, instead of
  // leaving the seventh location without a card.
  const std::size_t slots = rows->Length();
  const std::size_t largest = [] {
    std::size_t n = 0;
    for (const std::string& house : Locations::HousesListId())
      n = std::max(n, Locations::getNumberOfLocationsInHouse(house));
    return n;
  }();
  if (slots < largest)
    throw GameError(std::string(kLayoutUnit) + ": mastering_sprite_pos has " +
                    std::to_string(slots) + " rows, fewer than the " + std::to_string(largest) +
                    " locations of the largest house");
  const std::vector<engine::Rect> last_row = MedalRow(desc, slots);
  for (std::size_t slot = 1; slot <= slots; ++slot) {
    // Sprite and place are only a start: UpdateMedals sets both for the medals in use at each
    // opening.
    auto medal =
        engine::Make<engine::Image>(MedalId(slot), Locations::GetLocationBigStatusSprite(0));
    // The last row may hold fewer rectangles than there are slots, so the index is tested first.
    if (slot <= last_row.size()) medal->SetRect(last_row[slot - 1]);
    medal->SetMouseTransparent(true);
    SetField(MedalId(slot), medal);
    medals_.push_back(Attach(medal));
  }

  // The paged row of cards.
  const TableRef cards = TableOrEmpty(desc, "scrollable_cnt");
  const engine::Point page = makePoint(cards->RawGet("page_size"));
  page_width_ = page.x;
  page_height_ = page.y;
  visible_locations_count_ =
      static_cast<std::size_t>(cards->RawGet("visible_items_count").Number().value_or(3));
  auto view = engine::Make<engine::ScrollView>("scrollable_cnt");
  view->SetRect(makeRect(cards->RawGet("rect")));
  view->SetScrollEnabled(true, false);
  view->SetPaging(true, false);
  view->SetPageSize(page_width_, page_height_);
  // Without spacing, page k starts at k times the page width. OnOpening relies on this when it
  // sets the content's width to the number of locations times the page width.
  view->SetPageSpacing(0);
  view->SetClipping(true);
  view->SetTapThreshold(12);
  // The listeners capture `this`, so each is registered with the dialog's lifetime(). They are
  // added before the arrow buttons exist, which is why both arrow methods test the pointers first.
  view->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { UpdateLocationScrollButtons(); },
      &lifetime());
  // While a finger drags the row its arrows take no tap.
  view->AddListener(
      engine::kEventTouchDown, [this](const engine::Event&) { EnableLocationScrollButtons(false); },
      &lifetime());
  view->AddListener(
      engine::kEventTouchUp, [this](const engine::Event&) { EnableLocationScrollButtons(true); },
      &lifetime());
  // The row can still move after the finger is lifted, so the arrows are refreshed once more when
  // it rests. Their visibility depends on the content's offset as well as on the page, and a page
  // change alone would not report that the content has come back from beyond its start.
  view->AddListener(
      engine::kEventScrollFinished,
      [this](const engine::Event&) {
        EnableLocationScrollButtons(true);
        UpdateLocationScrollButtons();
      },
      &lifetime());
  SetField("scrollable_cnt", view);
  scroll_ = Attach(view);
  // Needs `medals_` filled for the number of slots, and `scroll_` set for the area and the content
  // the slots are attached to.
  CreateSlots();

  title_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "title_lbl", TableOrEmpty(desc, "title_lbl")));
  title_lbl_->SetAlignment("CENTER|MIDDLE");
  location_left_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "location_left_btn", TableOrEmpty(desc, "location_left_btn"),
                            [this](engine::Widget*, const engine::Event&) {
                              // Pages count from 0. The test keeps a tap on the first page from
                              // asking for page -1, and the click sounds either way.
                              const int page = scroll_->PageX();
                              if (page > 0) scroll_->ScrollToPage(page - 1, 0, true);
                              engine::PlaySound(kClickSound);
                            }));
  location_right_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "location_right_btn", TableOrEmpty(desc, "location_right_btn"),
                            [this](engine::Widget*, const engine::Event&) {
                              const int page = scroll_->PageX();
                              // The last page is the one whose cards end the row. With 7 locations
                              // and 3 visible, page 3 leaves 4 and may move on, while page 4
                              // leaves 3 and stays. The count is cast to int first, so that the
                              // subtraction is a signed one.
                              if (static_cast<int>(number_of_locations_) - page >
                                  static_cast<int>(visible_locations_count_))
                                scroll_->ScrollToPage(page + 1, 0, true);
                              engine::PlaySound(kClickSound);
                            }));
  // The strip's arrows: never disabled or hidden.
  left_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "left_btn", TableOrEmpty(desc, "left_btn"),
                                   [this](engine::Widget*, const engine::Event&) {
                                     engine::PlaySound(kClickSound);
                                     // `strip_` is set only further down. The handler reads the
                                     // member when the button is tapped, so the button can be made
                                     // first.
                                     strip_->MoveToPrev();
                                   }));
  right_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "right_btn", TableOrEmpty(desc, "right_btn"),
                                   [this](engine::Widget*, const engine::Event&) {
                                     engine::PlaySound(kClickSound);
                                     strip_->MoveToNext();
                                   }));
  // The text id is replaced by its translation on a copy. Written into the layout table itself,
  // the translation would be taken for an id the next time the dialog is built from it.
  TableRef caption = DeepCopy(TableOrEmpty(desc, "scrollable_item_lbl"));
  if (std::optional<std::string> text = caption->RawGet("text").String())
    caption->Set("text", GetString(*text));
  GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "scrollable_item_lbl", caption));
  UI::CreateFreeSkin(this, desc);
  GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "cancel_btn", TableOrEmpty(desc, "cancel_btn"),
                            [this](engine::Widget*, const engine::Event&) { onCancelBtnClick(); }));
  std::shared_ptr<ItemsScrollContainer> strip =
      ItemsScrollContainer::Make(this, "find_items_cnt", TableOrEmpty(desc, "find_items_cnt"));
  SetField("find_items_cnt", strip);
  strip_ = strip.get();

  // The shift comes last, once the parts have been placed in layout coordinates. It is also kept
  // in `alignment_`, because UpdateMedals later places the medals from unshifted layout rectangles
  // and has to add it itself.
  alignment_ = UI::GetAlignmentOffset(desc);
  Move(alignment_.x, alignment_.y);
}

// Makes the decoration without pictures. The sprites depend on the mastering level of the house
// shown, so UpdateDecor sets them at each opening.
void HouseDialog::CreateDecor(const TableRef& desc) {
  const bool arcs_on_top = IsTrue(TableOrEmpty(desc, "dialog")->RawGet("arcs_on_top"));
  for (const std::string& part : DecorParts(arcs_on_top)) {
    // The close button's back lies where the close button does.
    const TableRef entry = TableOrEmpty(desc, part == "cancel_btn_back" ? "cancel_btn" : part);
    // The sprites are removed from a copy, which leaves the shared layout table as it was.
    TableRef image_entry = DeepCopy(entry);
    image_entry->Set("sprites", Value());
    engine::Image* image = GUICreator::AddImage(this, part, image_entry);
    // The decoration lies around and over controls, so it must let taps through. The back of the
    // close button shares that button's very rectangle.
    image->SetMouseTransparent(true);
    SetField(part, image->shared_from_this());
  }
  // The texture is given half the badge's width and repeated in mirror image. A badge 200 wide
  // gets a texture width of 100, so two mirrored halves fill it and the sprite needs to hold only
  // one of them.
  if (auto* badge = GetField<engine::Image>("header_badge")) {
    badge->SetFillMode(engine::FillMode::MirroredTiled);
    badge->SetTextureSize(badge->width() / 2, badge->height());
    badge->SetFlip(true, false);
  }
  const TableRef icon = TableOrEmpty(desc, "house_icon");
  // Without `show` no icon is made and `house_icon_` stays null, which OnOpening tests before it
  // uses the icon.
  if (IsTrue(icon->RawGet("show"))) {
    auto container = std::make_shared<SelectorHouseIconContainer>("house_icon", true);
    const engine::Point pos = makePoint(icon->RawGet("pos"));
    container->SetPos(pos.x, pos.y);
    container->SetScale(icon->RawGet("scale").Number().value_or(1));
    container->EnableOffset(true);
    container->SetMouseTransparent(true);
    SetField("house_icon", container);
    house_icon_ = Attach(container);
  }
}

// The slots are made once and serve every house the dialog is opened for. Nothing here may
// therefore store a house or a location: the functions below read `callbacks_` at the time of the
// call. Each pass adds one entry to each of the four lists, so the same index means the same slot
// in all of them.
void HouseDialog::CreateSlots() {
  const engine::Rect area = scroll_->rect();
  engine::Widget* content = scroll_->content();
  FriendLocationObject::Visit visit;
  // The card asks the record of the current open, whichever house that is.
  visit.add_visit_action = [this](const std::string& action) {
    // An opening without this function answers false, as if the action had not been added.
    return callbacks_.add_visit_action && callbacks_.add_visit_action(action);
  };
  visit.is_action_done = [this](const std::string& action) {
    return callbacks_.is_action_done && callbacks_.is_action_done(action);
  };
  // The locks get their location through this function, which is why UpdateSlots passes them no
  // id, unlike the card and the name. Before the first opening there is no house yet, so the
  // answer is no value.
  auto location_at = [this](std::size_t index) -> std::optional<std::string> {
    if (callbacks_.house_id.empty()) return std::nullopt;
    return Locations::GetLocationIdByIndex(callbacks_.house_id, index);
  };
  for (std::size_t slot = 1; slot <= medals_.size(); ++slot) {
    std::shared_ptr<FriendLocationObject> card = FriendLocationObject::Make(slot, area, visit);
    card->Hide();
    SetField(SlotField("location_object_", slot), card);
    // The content hands back a plain widget pointer, and the cast restores the type of the card
    // just made. The field and the content refer to the same object.
    cards_.push_back(static_cast<FriendLocationObject*>(content->Attach(card)));
    std::shared_ptr<FriendLocationLock> lock = FriendLocationLock::Make(slot, area, FriendKey());
    lock->SetLocationIdCallback(location_at);
    SetField(SlotField("friend_lock_", slot), lock);
    friend_locks_.push_back(static_cast<FriendLocationLock*>(content->Attach(lock)));
    std::shared_ptr<GameUpdateLockObject> update =
        GameUpdateLockObject::Make(slot, area, FriendKey());
    update->SetLocationIdCallback(location_at);
    SetField(SlotField("update_lock_", slot), update);
    update_locks_.push_back(static_cast<GameUpdateLockObject*>(content->Attach(update)));
    std::shared_ptr<SelectorLocationName> name =
        SelectorLocationName::Make(slot, area, FriendKey());
    name->Hide();
    SetField(SlotField("location_name_", slot), name);
    names_.push_back(static_cast<SelectorLocationName*>(content->Attach(name)));
  }
}

// Before SetOpenArguments the house id is empty, and so is the list. UpdateMedals and UpdateSlots
// then hide all they have.
std::vector<std::string> HouseDialog::HouseLocations() const {
  if (callbacks_.house_id.empty()) return {};
  return Locations::GetHouseLocationsList(callbacks_.house_id);
}

void HouseDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The view is kept from one opening to the next, so it goes back to the first page, without
  // animation, before the new house is shown.
  scroll_->ScrollToPage(0, 0, false);
  // The count comes before the content size and the arrows, as both are worked out from it. Five
  // locations with a page width of 300 give a content 1500 wide.
  number_of_locations_ = HouseLocations().size();
  scroll_->SetContentSize(static_cast<double>(number_of_locations_) * page_width_, page_height_);
  UpdateLocationScrollButtons();
  strip_->SetItems(KithavenFriend::GetHouseSearchItems(callbacks_.house_id));
  title_lbl_->SetText(Locations::GetHouseName(callbacks_.house_id));
  // Icon, decoration, medals and slots all read `callbacks_`, which now describes the house being
  // opened. The widgets were made without a house, so each of them has to be refreshed here.
  if (house_icon_) house_icon_->Initialize(callbacks_.house_id);
  UpdateDecor();
  UpdateMedals();
  UpdateSlots();
}

void HouseDialog::OnOpened() {
  ScriptBaseDialog::OnOpened();
  // The tutorial hears of the dialog only after the base class has finished its own opening step.
  // OnClosed keeps the same order.
  Tutorial::processAction(Tutorial::Action_HouseDialogOpened, engine::ScreenOf(this));
}

void HouseDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // The cells go, and their pictures stop loading.
  strip_->SetItems(nullptr);
}

void HouseDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  Tutorial::processAction(Tutorial::Action_HouseDialogClosed, engine::ScreenOf(this));
}

void HouseDialog::onCancelBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
}

// The flag comes from the same layout as in CreateDecor, so the names match the images made there.
// Only the sprite changes here, by the mastering level the opening was given. A name without an
// image is passed over.
void HouseDialog::UpdateDecor() {
  const bool arcs_on_top = IsTrue(TableOrEmpty(desc_, "dialog")->RawGet("arcs_on_top"));
  for (const std::string& part : DecorParts(arcs_on_top))
    if (auto* image = GetField<engine::Image>(part))
      image->SetSprite(LocationDialog::DecorSprite(part, callbacks_.mastering_level));
}

void HouseDialog::UpdateMedals() {
  const std::vector<std::string> locations = HouseLocations();
  // The row is chosen by this house's number of locations, so the medals of a small house get
  // places of their own rather than the first places of the largest one.
  const std::vector<engine::Rect> row = MedalRow(desc_, locations.size());
  for (std::size_t i = 0; i < medals_.size(); ++i) {
    engine::Image* medal = medals_[i];
    // In a house of 4 locations with 7 medals, the first four are placed from row 4 and the other
    // three are hidden. A row that is missing or too short also hides the medals it has no place
    // for.
    if (i >= locations.size() || i >= row.size()) {
      medal->Hide();
      continue;
    }
    const std::string& location = locations[i];
    const LocationLockState state = callbacks_.get_state(location);
    // A location that waits for coins or items gets the sprite for -1 instead of one for its
    // mastering level, and its level is not asked for.
    const bool unlock_now = state == LocationLockState::COINS || state == LocationLockState::ITEMS;
    const engine::Rect r = row[i];
    // These are absolute rectangles that replace the shifted ones, so the dialog's alignment is
    // added again. A layout x of 40 with an alignment of 60 gives 100.
    medal->SetRect(r.x + alignment_.x, r.y + alignment_.y, r.w, r.h);
    medal->SetSprite(Locations::GetLocationBigStatusSprite(
        unlock_now ? -1 : static_cast<double>(callbacks_.get_mastering_level(location))));
    // The alpha is set in both cases because the medals are reused: one that stood for a location
    // in the UPDATE state would otherwise stay half transparent for the next house.
    medal->SetAlpha(state == LocationLockState::UPDATE ? 0.5 : 1);
    medal->Show();
  }
}

// One index serves all four lists, which CreateSlots fills together. The slots beyond the house's
// locations are hidden whole, locks included, because they may still show a house opened earlier.
void HouseDialog::UpdateSlots() {
  const std::vector<std::string> locations = HouseLocations();
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    if (i >= locations.size()) {
      cards_[i]->Hide();
      friend_locks_[i]->Hide();
      update_locks_[i]->Hide();
      names_[i]->Hide();
      continue;
    }
    cards_[i]->Show();
    cards_[i]->Update(locations[i]);
    // The locks are only told to update: they ask for their location through the function given in
    // CreateSlots, so `callbacks_` must already hold the house. Unlike the card and the name, they
    // get no Show here.
    friend_locks_[i]->Update();
    update_locks_[i]->Update();
    names_[i]->Show();
    names_[i]->Update(locations[i]);
  }
}

// Does nothing when the screen has no such dialog. Otherwise it refreshes the cards, locks and
// names alone, and leaves the medals, the decoration and the scroll position as they are.
void HouseDialog::TutorialUpdate(engine::Screen* screen) {
  HouseDialog* dialog = GetInstance(screen);
  if (!dialog) return;
  dialog->UpdateSlots();
}

void HouseDialog::UpdateLocationScrollButtons() {
  // The scroll view's listeners are registered before the arrows are made, so an event during the
  // build can find them null.
  if (!location_left_btn_ || !location_right_btn_) return;
  const int page = scroll_->PageX();
  const int n = static_cast<int>(number_of_locations_);
  const int visible = static_cast<int>(visible_locations_count_);
  // With 7 locations and 3 visible, page 0 shows only the right arrow, pages 1 to 3 show both, and
  // page 4 shows only the left one, since 7 - 4 is not more than 3. A house of 3 locations or
  // fewer shows neither. The left arrow also hides while the content is pulled beyond its start.
  location_left_btn_->SetVisible(page > 0 && n > visible && ContentNotPastStart(*scroll_));
  location_right_btn_->SetVisible(n - page > visible);
}

// Enabling is kept apart from visibility: a hidden arrow stays hidden when it is enabled, so the
// end of a touch can enable both without asking for the page.
void HouseDialog::EnableLocationScrollButtons(bool enabled) {
  if (!location_left_btn_ || !location_right_btn_) return;
  location_left_btn_->SetEnabled(enabled);
  location_right_btn_->SetEnabled(enabled);
}

}  // namespace qm
