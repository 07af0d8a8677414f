// The house dialog: its frame and decor by badge level, the paged row of location cards with
// their locks, name plates and medals, the findable-item strip, the panels, and the refreshes
// after an unlock.
#include "game/ui/selectors/location_dialog.h"

#include "game/kit/base/script_base_screen.h"
#include "game/ui/tutorial/adviser.h"

#include <array>
#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/field_path.h"
#include "game/bridges/system/game_events.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/geometry_functions.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_search_items.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/selectors/download_lock_object.h"
#include "game/ui/selectors/event_item_panel.h"
#include "game/ui/selectors/house_notices.h"
#include "game/ui/selectors/location_card_parts.h"
#include "game/ui/selectors/location_object.h"
#include "game/ui/selectors/selector_house.h"
#include "game/ui/shop/energy_ui_container.h"
#include "game/ui/shop/shop_container.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Runs the dialog of one house, whose row holds a card, several locks and a name plate for each
// location. GenerateLocations makes them during layout and stores them as fields named by location
// id plus a postfix, and the refreshes find them again under those names. OnOpening sizes the row,
// refreshes every location, then brings the item strip, panels, arrows and decor up to date. When
// a lock changes later, LocationLockUpdateWithAlphaTransform refreshes that one location with fade
// settings. A location refresh ends by refreshing the map's houses too, except during opening,
// where the requests are gathered into one.
constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kOpenSound = "int_dialog_open_snd";
constexpr const char* kCloseSound = "int_dialog_close_snd";

// The id serves as layout key, image name and field name at once, and the postfix ends the sprite
// name. At level 5 "header_line" is drawn with "sel_loc_dlg_back_gold_header_line_spr".
struct DecorPart {
  const char* id;
  const char* postfix;
};
// In drawing order, the arches below the footer (the layout may put them on top).
constexpr DecorPart kDecor[] = {
    {"header_decorate_angle_left", "_header_decorate_angle_spr"},
    {"header_decorate_angle_right", "_header_decorate_angle_f_spr"},
    {"header_decorate_center_left", "_header_decorate_center_spr"},
    {"header_decorate_center_right", "_header_decorate_center_f_spr"},
    {"header_decorate_arch_left", "_header_decorate_arch_spr"},
    {"header_decorate_arch_right", "_header_decorate_arch_f_spr"},
    {"footer_decorate_center_left", "_footer_decorate_center_spr"},
    {"footer_decorate_center_right", "_footer_decorate_center_f_spr"},
    {"footer_decorate_down_center", "_footer_decorate_down_center_spr"},
    {"footer_decorate_angle_left", "_footer_decorate_angle_spr"},
    {"footer_decorate_angle_right", "_footer_decorate_angle_f_spr"},
    {"footer_decorate_left", "_footer_decorate_spr"},
    {"footer_decorate_right", "_footer_decorate_f_spr"},
    {"header_line", "_header_line_spr"},
    {"header_line_left", "_header_line_angle_spr"},
    {"header_line_right", "_header_line_angle_f_spr"},
    {"cancel_btn_back", "_close_btn_spr"},
};

// The content's left edge against the view's is 0 or less, unless the content has been pulled
// past its start.
bool ContentNotPastStart(const engine::ScrollView& view) {
  // A row scrolled on by 300 gives -300 and passes; one pulled 20 past its start has the offset
  // -20, gives 20 and fails.
  return -view.Offset().x <= 0;
}

bool IsArch(std::string_view id) {
  return id == "header_decorate_arch_left" || id == "header_decorate_arch_right";
}

// The postfix under which the dialog keeps a location's card or lock.
const char* PartPostfix(MapHouses::LocationPart part) {
  switch (part) {
    case MapHouses::LocationPart::Card:
      return LocationDialog::kCardPostfix;
    case MapHouses::LocationPart::MoneyLock:
      return LocationDialog::kMoneyLockPostfix;
    case MapHouses::LocationPart::ItemsLock:
      return LocationDialog::kItemsLockPostfix;
    case MapHouses::LocationPart::PremiumLock:
      return LocationDialog::kPremiumLockPostfix;
    case MapHouses::LocationPart::DownloadLock:
      return LocationDialog::kDownloadLockPostfix;
  }
  // Reached by a value outside the five cases above, which is then treated as a card.
  return LocationDialog::kCardPostfix;
}

}  // namespace

std::string LocationDialog::DecorSprite(std::string_view part, int64_t level) {
  const std::optional<std::string> root = MasteringSpriteRoot(level);
  if (!root) return "";
  // The badge follows a naming pattern of its own and is not in kDecor, so it is answered before
  // the table is searched. At level 0 it is "house_dialog_metal_top_spr".
  if (part == "header_badge") return "house_dialog_" + *root + "_top_spr";
  for (const DecorPart& d : kDecor)
    if (part == d.id) return "sel_loc_dlg_back_" + *root + d.postfix;
  return "";
}

LocationDialog::LocationDialog(std::string id, std::string house_id, const Map& map)
    : ScriptBaseDialog(std::move(id)), map_(map), house_id_(std::move(house_id)) {
  SetDoSerialize(false);
}

void LocationDialog::RegisterShowcase() {
  DialogCreationLinks::AddShowcase(
      DialogId::HouseDialog, DialogCreationLinks::ShowcaseScreen::TownMap, [](engine::Screen& map) {
        // Goes through the house on the map, so the dialog is opened by the house itself. If the
        // screen has no such house field, nothing happens.
        if (auto* house =
                map.GetField<SelectorHouse>(SelectorHouse::FieldName(HousesId::RailwayStation)))
          house->OpenDialog();
      });
}

std::vector<std::string> LocationDialog::LayoutUnits() {
  // Covers the dialog, the widgets GenerateLocations puts in the row, the card's frame and the
  // item strip. A new kind of row widget with its own layout belongs here as well.
  return {std::string(kLayoutUnit),
          std::string(LocationObject::kLayoutUnit),
          std::string(SelectorLocationObjectBack::kLayoutUnit),
          std::string(ItemsLockObject::kLayoutUnit),
          std::string(MoneyLockObject::kLayoutUnit),
          std::string(SelectorLocationName::kLayoutUnit),
          std::string(PremiumLockObject::kLayoutUnit),
          std::string(DownloadLockObject::kLayoutUnit),
          std::string(GameUpdateLockObject::kLayoutUnit),
          std::string(ScrollViewItemsContainer::kLayoutUnit)};
}

std::shared_ptr<LocationDialog> LocationDialog::Make(std::string house_id, const Map& map) {
  Assert(!house_id.empty());
  // All three are used later without a null test: the houses in each map refresh, the totems on
  // cancel, the amulets while the cards are made.
  Assert(map.houses != nullptr && map.totems != nullptr && map.amulets != nullptr);
  // The id is put together first because the next line moves house_id away.
  std::string id = house_id + kIdPostfix;
  return engine::MakeDialog<LocationDialog>(std::move(id), std::move(house_id), map);
}

void LocationDialog::Create() {
  ScriptBaseDialog::Create();
  updateNumberOfItemsInPanel();
  // The callback takes the same path as the cancel button, so the click sound, the search for
  // newly bought locations and the totem refresh happen here too.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onCancelBtnClick(); });
}

void LocationDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because GenerateLocations, called further down, reads the medal positions from it.
  desc_ = desc;
  // The layered back of the house, in its first variant and without the centring offset.
  background_ = MessageDialogParts::AddBackground(*this, "selector_location_dlg_" + house_id_,
                                                  TableOrEmpty(desc, "background"), "background");
  const bool arcs_on_top = IsTrue(TableOrEmpty(desc, "dialog")->RawGet("arcs_on_top"));
  // A part for which no image is made gets no field, and UpdateDecor later passes over it.
  auto decor = [&](const DecorPart& part) {
    if (engine::Image* image = GUICreator::AddImage(this, part.id, TableOrEmpty(desc, part.id)))
      SetField(part.id, image->shared_from_this());
  };
  for (const DecorPart& part : kDecor)
    if (!IsArch(part.id) || !arcs_on_top) decor(part);
  // The second pass adds the arches after all other decor, which puts them on top. Without the
  // flag they have already been added at their place in the table, before the footer pieces.
  if (arcs_on_top)
    for (const DecorPart& part : kDecor)
      if (IsArch(part.id)) decor(part);
  engine::Image* badge =
      GUICreator::AddImage(this, "header_badge", TableOrEmpty(desc, "header_badge"));
  badge->SetFillMode(engine::FillMode::MirroredTiled);
  // The texture covers half the badge and is repeated as its mirror image. A badge 200 wide is
  // thus drawn from a picture 100 wide, shown twice.
  badge->SetTextureSize(badge->width() / 2, badge->height());
  badge->SetFlip(true, false);
  SetField("header_badge", badge->shared_from_this());

  engine::Label* name =
      GUICreator::AddLabel(this, "house_name_lbl", TableOrEmpty(desc, "house_name_lbl"));
  name->SetText(Locations::GetHouseName(house_id_));
  name->SetAlignment("CENTER|MIDDLE");
  SetField("house_name_lbl", name->shared_from_this());

  const TableRef cards = TableOrEmpty(desc, "scrollable_cnt");
  const engine::Rect view_rect = makeRect(cards->RawGet("container_rect"));
  // Without a page_size table the two page members keep the values they already have. They also
  // set the width of the content in OnOpening.
  if (Value page = cards->RawGet("page_size"); page.IsTable()) {
    const engine::Point size = makePoint(page);
    page_width_ = size.x;
    page_height_ = size.y;
  }
  // A layout that names no count gets 3 visible cards, and the item strip below gets 5 visible
  // items.
  visible_locations_count_ =
      static_cast<std::size_t>(cards->RawGet("visible_items_count").Number().value_or(3));
  visible_house_item_count_ = static_cast<int>(TableOrEmpty(desc, "items_scrollable_cnt")
                                                   ->RawGet("visible_items_count")
                                                   .Number()
                                                   .value_or(5));
  auto view = engine::Make<engine::ScrollView>("scrollable_cnt");
  view->SetRect(view_rect);
  view->SetScrollEnabled(true, false);
  view->SetPaging(true, false);
  // A page is one card wide, not one view wide: the content is as many pages wide as the house has
  // locations. PageX is therefore the index of the leftmost visible card.
  view->SetPageSize(page_width_, page_height_);
  view->SetPageSpacing(0);
  view->SetClipping(true);
  view->SetTapThreshold(12);
  // This listener and the next use the arrow buttons, which are made further down, so the view
  // must not be scrolled before then. Both hold a plain this and are registered with the dialog's
  // lifetime().
  view->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { UpdateLocationScrollButtons(); },
      &lifetime());
  view->AddListener(
      engine::kEventScrollFinished,
      [this](const engine::Event&) {
        // Both arrows are enabled again when the scrolling ends, and only then is their visibility
        // worked out from the page reached.
        left_btn_->Enable();
        right_btn_->Enable();
        UpdateLocationScrollButtons();
      },
      &lifetime());
  SetField("scrollable_cnt", view);
  scroll_ = Attach(view);
  // Needs scroll_ to be set, since the row takes its area and its content widget from there.
  GenerateLocations();

  left_btn_ = GUICreator::AddButton(
      this, "location_left_btn", TableOrEmpty(desc, "location_left_btn"),
      [this](engine::Widget*, const engine::Event&) {
        const int page = scroll_->PageX();
        // Page 0 is the start of the row, so there is no step to the left from it. The sound and
        // the adviser's action follow even when no page is turned.
        if (page > 0) ScrollToPage(page - 1);
        engine::PlaySound(kClickSound);
        Adviser::processAction(Adviser::Action_LocationDialogScrollingStarted, Table::New(),
                               nullptr, this);
      },
      this);
  SetField("location_left_btn", left_btn_->shared_from_this());
  right_btn_ = GUICreator::AddButton(
      this, "location_right_btn", TableOrEmpty(desc, "location_right_btn"),
      [this](engine::Widget*, const engine::Event&) {
        const int page = scroll_->PageX();
        // Steps on while more cards remain from this page than fit the view. With 5 locations and
        // 3 visible, pages 0 and 1 may step on (5 - 1 = 4), but page 2 may not (5 - 2 = 3).
        if (static_cast<int>(number_of_locations_) - page >
            static_cast<int>(visible_locations_count_))
          ScrollToPage(page + 1);
        engine::PlaySound(kClickSound);
        Adviser::processAction(Adviser::Action_LocationDialogScrollingStarted, Table::New(),
                               nullptr, this);
      },
      this);
  SetField("location_right_btn", right_btn_->shared_from_this());
  // The strip's arrows page the strip; each clicks.
  items_left_btn_ = GUICreator::AddButton(
      this, "left_btn", TableOrEmpty(desc, "left_btn"),
      [this](engine::Widget*, const engine::Event&) {
        // The strip is not made during layout but at an opening or an unlock, so the arrows must
        // cope without one.
        if (scrollable_view_cnt_) scrollable_view_cnt_->onPreviousItemButtonClick();
        engine::PlaySound(kClickSound);
      },
      this);
  SetField("left_btn", items_left_btn_->shared_from_this());
  items_right_btn_ = GUICreator::AddButton(
      this, "right_btn", TableOrEmpty(desc, "right_btn"),
      [this](engine::Widget*, const engine::Event&) {
        if (scrollable_view_cnt_) scrollable_view_cnt_->onNextItemButtonClick();
        engine::PlaySound(kClickSound);
      },
      this);
  SetField("right_btn", items_right_btn_->shared_from_this());
  engine::Label* strip_label =
      GUICreator::AddLabel(this, "scrollable_item_lbl", TableOrEmpty(desc, "scrollable_item_lbl"));
  strip_label->SetText(GetString("house_search_items_lbl"));
  strip_label->SetAlignment("LEFT|MIDDLE");
  SetField("scrollable_item_lbl", strip_label->shared_from_this());
  UI::CreateFreeSkin(this, desc);
  engine::Button* cancel = GUICreator::AddButton(
      this, "cancel_btn", TableOrEmpty(desc, "cancel_btn"),
      [this](engine::Widget*, const engine::Event&) { onCancelBtnClick(); }, this);
  SetField("cancel_btn", cancel->shared_from_this());
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  // Shifts the dialog once its own parts are in place. The panels below are attached afterwards,
  // so this offset is not applied to them.
  Move(offset.x, offset.y);
  // The panels over the dialog: coins and stamps, energy (without the energy timer's pop-up) and
  // the event item; their buy buttons lead to the bank and to the energy shop.
  std::shared_ptr<MoneyUIContainer> money = MoneyUIContainer::Make();
  SetField(MoneyUIContainer::kId, money);
  money_cnt_ = Attach(money);
  money_cnt_->AddListener(
      USER_BUY_EVENT, [this](const engine::Event&) { onMoneyBuyBtnClick(); }, &lifetime());
  std::shared_ptr<EnergyUIContainer> energy = EnergyUIContainer::Make(true);
  SetField(EnergyUIContainer::kId, energy);
  energy_cnt_ = Attach(energy);
  energy_cnt_->AddListener(
      USER_BUY_ENERGY_EVENT, [this](const engine::Event&) { onUserWantsBuyEnergy(); }, &lifetime());
  std::shared_ptr<EventItemPanel> event_panel = EventItemPanel::Make();
  SetField("event_item_panel", event_panel);
  event_item_panel_ = Attach(event_panel);
}

void LocationDialog::GenerateLocations() {
  if (house_id_.empty()) return;
  const std::vector<std::string> locations = Locations::GetHouseLocationsList(house_id_);
  const std::size_t n = locations.size();
  // The positions are listed by the number of locations: in a house of 4, medal 2 takes the second
  // rect of entry 4. If the list or the rect is missing, the medal keeps its default rect.
  const Value medals = TableOrEmpty(desc_, "mastering_sprite_pos")->RawGet(static_cast<double>(n));
  const engine::Rect area = scroll_->rect();
  // Counts from 1, as the layout lists and the name plates do; the vector of ids is therefore read
  // at i - 1.
  for (std::size_t i = 1; i <= n; ++i) {
    const std::string& id = locations[i - 1];
    auto medal =
        engine::Make<engine::Image>(id + kMedalPostfix, Locations::GetLocationBigStatusSprite(0));
    if (medals.IsTable()) {
      const Value r = medals.AsTable()->RawGet(static_cast<double>(i));
      if (r.IsTable()) medal->SetRect(makeRect(r));
    }
    medal->SetMouseTransparent(true);
    SetField(id + kMedalPostfix, medal);
    // The medal is attached to the dialog and not to the scrolled content, so it stays in place
    // while the cards move.
    Attach(medal);

    engine::Widget* content = scroll_->content();
    auto add = [&](std::shared_ptr<engine::Widget> widget, const char* postfix) {
      // The field takes its copy of the pointer first, because the next line moves the widget into
      // the content.
      SetField(id + postfix, widget);
      content->Attach(std::move(widget));
    };
    std::shared_ptr<LocationObject> card = LocationObject::Make(i, area, map_.houses);
    // The callback holds the card weakly: it neither keeps the card alive nor touches it once it
    // is gone.
    std::weak_ptr<LocationObject> weak = card;
    map_.amulets->onChangeAmuletInPanel().Add(
        card.get(), [weak](std::string types, Value state, std::string) {
          if (auto c = weak.lock()) c->updateAmuletProfit({types}, state.String().value_or(""));
        });
    add(card, kCardPostfix);
    // These locks are given the dialog before they join the row. The download and game update
    // locks below go through add directly and work with callbacks instead.
    auto lock = [&](std::shared_ptr<LockWidget> widget, const char* postfix) {
      widget->SetHouseDialog(this);
      add(std::move(widget), postfix);
    };
    // From here the order of adding is also the order of layers over the card: items lock, money
    // lock, name plate, premium lock, download lock and, last, the game update lock.
    lock(ItemsLockObject::Make(i, area, house_id_), kItemsLockPostfix);
    lock(MoneyLockObject::Make(i, area, house_id_), kMoneyLockPostfix);
    add(SelectorLocationName::Make(i, area, std::string(SaveAccessKey::USER)), kNamePostfix);
    lock(PremiumLockObject::Make(i, area, std::string(SaveAccessKey::USER)), kPremiumLockPostfix);
    std::shared_ptr<DownloadLockObject> download =
        DownloadLockObject::Make(i, area, std::string(SaveAccessKey::USER));
    download->SetOnStateChangeCallback([this](const std::string& location_id) {
      // Empty settings still count as a fade refresh, because LocationLockUpdate receives a
      // pointer that is not null. It therefore leaves alone the download lock that is making this
      // call.
      LocationLockUpdateWithAlphaTransform(location_id, {});
    });
    add(download, kDownloadLockPostfix);
    std::shared_ptr<GameUpdateLockObject> update =
        GameUpdateLockObject::Make(i, area, std::string(SaveAccessKey::USER));
    // Captures a copy of the house id and not the dialog, so the callback does not depend on the
    // dialog's lifetime.
    update->SetLocationIdCallback([house = house_id_](std::size_t index) {
      return Locations::GetLocationIdByIndex(house, index);
    });
    add(update, kGameUpdateLockPostfix);
  }
}

void LocationDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kOpenSound);
  is_open_ = true;
  number_of_locations_ = Locations::getNumberOfLocationsInHouse(house_id_);
  // With 5 locations and a page width of 200 the content is 1000 wide. The count is read anew at
  // each opening.
  scroll_->SetContentSize(static_cast<double>(number_of_locations_) * page_width_, page_height_);
  {
    // Without the hold, each location in the loop would refresh all the houses of the map. While
    // it is set, LocationLockUpdate merely notes that a refresh is wanted.
    map_refresh_held_ = true;
    // Clears the hold when the block is left, even by an exception, so that later unlocks do not
    // find the map refresh still blocked.
    struct Held {
      bool& held;
      ~Held() { held = false; }
    } held{map_refresh_held_};
    for (const std::string& location : Locations::GetHouseLocationsList(house_id_))
      LocationLockUpdate(house_id_, location);
  }
  // Takes the request and clears it in one step, so that the whole loop costs one map refresh. A
  // house without locations asks for none.
  if (std::exchange(map_refresh_asked_, false)) RefreshMap();
  // Must come before the strip is made, because the strip is built from the item table read here.
  updateNumberOfItemsInPanel();
  // The refresh above may have made the strip already (a location found open the first time).
  if (!scrollable_view_cnt_) {
    CreateScrollingItemPanel();
  } else {
    // No single location caused this refresh, so none is named.
    scrollable_view_cnt_->UpdateScrollingItemPanel(std::nullopt, house_id_);
  }
  money_cnt_->Initialize();
  energy_cnt_->Initialize();
  event_item_panel_->Initialize();
  // Back to the first card before the arrows are worked out, since they depend on the current
  // page.
  scroll_->ScrollToPage(0, 0, false);
  UpdateLocationScrollButtons();
  UpdateItemsScrollButtons();
  // Done at each opening, as the house may have gained a badge level since the last one.
  UpdateDecor();
}

void LocationDialog::OnOpened() {
  ScriptBaseDialog::OnOpened();
  // The bars are filled after the opening, by which time OnOpening has refreshed the cards. The
  // adviser and the tutorial are told afterwards.
  FillProgressBar();
  Adviser::processAction(Adviser::Action_LocationDialogOpened, Table::New(), nullptr, this);
  Tutorial::processAction("Action_LocationDialogOpened");
}

void LocationDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
  // The strip itself is kept; the next opening updates it and does not build a new one.
  if (scrollable_view_cnt_) scrollable_view_cnt_->DisableSpriteBackgroundLoad();
  is_open_ = false;
}

void LocationDialog::onCancelBtnClick() {
  engine::PlaySound(kClickSound);
  // What follows belongs to leaving by this path: OnClosing neither looks for newly bought
  // locations nor refreshes the totems. The screen is still asked for after Close, so closing must
  // not detach the dialog from it.
  Close();
  NewLocationUnlockedDialog::OpenInstance(GetScreen());
  map_.totems->InitializeTotems();
}

void LocationDialog::onMoneyBuyBtnClick() {
  // On a screen without a money container the buy request is dropped.
  if (MoneyDialogContainer* money = MoneyDialogContainer::Of(GetScreen()))
    money->onUserWantsBuySomething();
}

void LocationDialog::onUserWantsBuyEnergy() {
  ShopContainer::onUserWantsBuyEnergy(GetScreen());
}

void LocationDialog::UpdateDecor() {
  const int64_t level = User::GetHouseBadgeMasteringLevel(house_id_);
  // Walks the same table that the layout used, so a piece added to kDecor is re-skinned here
  // without further work.
  for (const DecorPart& part : kDecor)
    if (auto* image = GetField<engine::Image>(part.id))
      image->SetSprite(DecorSprite(part.id, level));
  if (auto* badge = GetField<engine::Image>("header_badge"))
    badge->SetSprite(DecorSprite("header_badge", level));
}

void LocationDialog::UpdateLocationScrollButtons() {
  const int page = scroll_->PageX();
  const int n = static_cast<int>(number_of_locations_);
  const int visible = static_cast<int>(visible_locations_count_);
  // With 5 locations and 3 visible, page 0 shows the right arrow, page 1 both and page 2 the left
  // one. The left arrow also goes while the row is pulled past its start. The counts are signed
  // here, so the subtraction below cannot wrap round.
  left_btn_->SetVisible(page > 0 && n > visible && ContentNotPastStart(*scroll_));
  right_btn_->SetVisible(n - page > visible);
}

void LocationDialog::ScrollToPage(int page) {
  scroll_->ScrollToPage(page, 0, true);
}

void LocationDialog::FillProgressBar() {
  for (const std::string& location : Locations::GetHouseLocationsList(house_id_))
    if (auto* card = Member<LocationObject>(location, kCardPostfix))
      card->FillProgressBar(User::CalculateLocationExp(location));
}

void LocationDialog::LocationLockUpdate(std::string_view /*house_id*/,
                                        std::string_view location_id) {
  // The house id is not used, since the widgets are found by location id alone. The null pointer
  // asks for a refresh without fading.
  LocationLockUpdate(location_id, nullptr);
}

void LocationDialog::LocationLockUpdate(std::string_view location_id,
                                        const LockFadeSettings* fade) {
  Assert(!location_id.empty());
  // Runs before the widgets are refreshed, so that they show the state the check leaves behind.
  if (User::GetLocationState(location_id) == LocationLockState::OPEN)
    User::LocationUnlockCheck(location_id, false);
  const LockFadeSettings none;
  // Default settings stand in for a missing fade, so the locks below need no null test. Whether
  // fade itself is null still matters for the download lock.
  const LockFadeSettings& settings = fade ? *fade : none;
  // The fade refresh leaves the download lock alone: after a download it fades by itself.
  if (!fade)
    if (auto* lock = Member<DownloadLockObject>(location_id, kDownloadLockPostfix))
      lock->Update(location_id);
  if (auto* lock = Member<GameUpdateLockObject>(location_id, kGameUpdateLockPostfix))
    lock->Update();
  if (auto* lock = Member<PremiumLockObject>(location_id, kPremiumLockPostfix))
    lock->Update(location_id, settings.stamps);
  // This lock and the money lock are not told the location here: they were made with the house id
  // and their index in it.
  if (auto* lock = Member<ItemsLockObject>(location_id, kItemsLockPostfix))
    lock->Update(settings.items);
  if (auto* lock = Member<MoneyLockObject>(location_id, kMoneyLockPostfix))
    lock->Update(settings.coins);
  if (auto* card = Member<LocationObject>(location_id, kCardPostfix)) card->Update(location_id);
  if (auto* plate = Member<SelectorLocationName>(location_id, kNamePostfix))
    plate->Update(location_id);
  UpdateMasteringLevelImg(location_id);
  // During the loop in OnOpening the wish is only noted; OnOpening carries it out after the last
  // location.
  if (map_refresh_held_) {
    map_refresh_asked_ = true;
    return;
  }
  RefreshMap();
}

void LocationDialog::RefreshMap() {
  // The hold is not tested here. LocationLockUpdate looks at it before calling, and OnOpening
  // calls once the hold is over.
  map_.houses->MasteringLvlInitialize();
}

void LocationDialog::LocationLockUpdateWithAlphaTransform(std::string_view location_id,
                                                          const LockFadeSettings& settings) {
  Assert(!location_id.empty());
  const std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id);
  // A location that belongs to no house is ignored without an error.
  if (!home) return;
  // A location of another house: that house's dialog does it.
  if (home->house_id != house_id_) return map_.houses->UpdateLocationLock(location_id, &settings);
  // The adviser hears of a location that is now open before the widgets are refreshed. A lock that
  // gave way to another lock is not reported.
  if (User::GetLocationState(location_id) == LocationLockState::OPEN)
    Adviser::processAction(Adviser::Action_LocationOpen,
                           Table::Map({{"location_id", std::string(location_id)}}), nullptr, this);
  LocationLockUpdate(location_id, &settings);
}

void LocationDialog::UpdateMasteringLevelImg(std::string_view location_id) {
  auto* medal = Member<engine::Image>(location_id, kMedalPostfix);
  if (!medal) return;
  const LocationLockState state = User::GetLocationState(location_id);
  // A location still waiting for items or coins gets the sprite of level -1, which sets it apart
  // from one at level 0. In the other states the mastery level is shown, with a missing value
  // counted as 0.
  if (state == LocationLockState::ITEMS || state == LocationLockState::COINS) {
    medal->SetSprite(Locations::GetLocationBigStatusSprite(-1));
  } else {
    medal->SetSprite(Locations::GetLocationBigStatusSprite(
        static_cast<double>(User::GetMasteringLvlValue(location_id).value_or(0))));
  }
  // Set on every call, so that a medal dimmed for a needed update returns to full strength when
  // the state changes.
  medal->SetAlpha(state == LocationLockState::UPDATE ? 0.5 : 1);
}

void LocationDialog::CreateScrollingItemPanel() {
  // Both callers make sure that no strip exists yet and that house_item_table_ has just been read.
  scrollable_view_cnt_ = std::make_unique<ScrollViewItemsContainer>(this, house_item_table_,
                                                                    std::nullopt, false, house_id_);
  scrollable_view_cnt_->setNumberOfVisibleItems(visible_house_item_count_);
  // The listener belongs to this strip's own scroll view, so it has to be added again whenever a
  // strip is made.
  scrollable_view_cnt_->scrollable_cnt()->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { UpdateItemsScrollButtons(); },
      &lifetime());
}

void LocationDialog::UpdateScrollingItemPanel(std::string_view location_id) {
  // An unlock can arrive before OnOpening has got as far as making the strip. It is then made
  // here, and OnOpening finds it and merely updates it.
  if (!scrollable_view_cnt_) {
    updateNumberOfItemsInPanel();
    CreateScrollingItemPanel();
  }
  scrollable_view_cnt_->UpdateScrollingItemPanel(std::string(location_id), house_id_);
}

void LocationDialog::updateNumberOfItemsInPanel() {
  house_item_table_ = User::GetHouseSearchItems(house_id_);
  // The table may be null, which counts as no items and leaves both strip arrows disabled.
  house_item_count_ = house_item_table_ ? static_cast<int>(house_item_table_->Length()) : 0;
}

void LocationDialog::UpdateItemsScrollButtons() {
  // Either button may still be missing, in which case there is nothing to set.
  if (!items_left_btn_ || !items_right_btn_) return;
  engine::ScrollView* view =
      scrollable_view_cnt_ ? scrollable_view_cnt_->scrollable_cnt() : nullptr;
  // Without a strip the page counts as 0, which disables the left arrow.
  const int page = view ? view->PageX() : 0;
  // These arrows are disabled and not hidden, unlike those of the cards. With 8 items and 5
  // visible, page 0 enables the right one (8 > 5), pages 1 and 2 both, and page 3 the left one
  // alone (8 - 3 = 5).
  items_left_btn_->SetEnabled(page > 0 && house_item_count_ > visible_house_item_count_ &&
                              (!view || ContentNotPastStart(*view)));
  items_right_btn_->SetEnabled(house_item_count_ - page > visible_house_item_count_);
}

std::optional<engine::Rect> LocationDialog::GetFirstEventItemRect(const Value& event_id) const {
  if (!scrollable_view_cnt_ || !house_item_table_) return std::nullopt;
  const auto& found = scrollable_view_cnt_->found_item();
  // Goes through the items in table order and returns at the first match. An entry without an id,
  // without a location in this house or with another event's location is passed over, and the
  // search goes on.
  for (const Value& entry : house_item_table_->ListPart()) {
    const Table* record = entry.TablePtr();
    const std::optional<std::string> id = record ? record->RawGet("id").String() : std::nullopt;
    if (!id) continue;
    const std::optional<std::string> location = User::FindItemsLocation(*id, house_id_);
    if (!location || CommonLocations::GetLocationSupportType(*location) != event_id) continue;
    // The strip keeps its pictures by item id plus "_back_image". A matching item whose picture is
    // absent or null does not end the search either.
    if (auto it = found.find(*id + "_back_image"); it != found.end() && it->second)
      return it->second->rect();
  }
  return std::nullopt;
}

ControlPlace LocationDialog::PartPlace(std::string_view location_id, MapHouses::LocationPart part,
                                       std::string_view name) const {
  const std::string part_name = std::string(location_id) + PartPostfix(part);
  const std::string owner = "The house dialog " + id();
  engine::Widget* widget = GetField(part_name);
  // An empty name asks for the card or lock itself, not for a widget inside it.
  if (name.empty()) return ControlPlace::Required(widget, owner, part_name);
  // Returns before the path is resolved from a null widget, and names the part as what is lacking,
  // not the path within it.
  if (!widget) return ControlPlace::Required(nullptr, owner, part_name);
  return ControlPlace::Required(engine::ResolveFieldPath(widget, name), owner,
                                part_name + "." + std::string(name));
}

std::vector<ControlPlace> LocationDialog::PageButtonPlaces(MapHouses::PageButtons buttons) const {
  const bool cards = buttons == MapHouses::PageButtons::Cards;
  const std::string owner = "The house dialog " + id();
  std::vector<ControlPlace> places;
  // The left button comes before the right in both pairs. The two arrays must have the same
  // length, because the conditional needs one common type.
  for (const char* name : cards ? std::array{"location_left_btn", "location_right_btn"}
                                : std::array{"left_btn", "right_btn"})
    places.push_back(ControlPlace::Required(GetField(name), owner, name));
  return places;
}

}  // namespace qm
