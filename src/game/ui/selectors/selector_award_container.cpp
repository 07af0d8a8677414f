// The award layer of the town map and its observer.
#include "game/ui/selectors/selector_award_container.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/random.h"
#include "core/run.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "engine/zoom_view.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/geometry_functions.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_features.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/kit/system/display_settings.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/selectors/town_map_model.h"
#include "game/ui/collections/collection_complete_dialog.h"
#include "game/ui/collections/collection_info_dialog.h"
#include "game/ui/money/money_ui_container.h"

namespace qm {

namespace {

// Pays awards into the profile and shows them as entities that drop onto the town map and then fly
// to their counters. An entity waits in objects_queue_, moves to given_objects_list_ when
// DropItemsOntoTheScene places it, and sits in objects_tmp_ during its flight. A press or the
// timer starts that flight, and one collected collection item takes the others of its collection
// along. Times are counted in timer ticks through ticks_, not in clock time. SelectorAwardManager
// at the end offers the drop operation to the town map model and records the outcome.
constexpr const char* kTimerId = "auto_garbage_timer";
// The reasons the results of a scene and of a mini-game give their awards.
constexpr const char* kSceneCompleteReason = "earned_scene_complete";
constexpr const char* kMiniGameCompleteReason = "earned_minigame_complete";
constexpr const char* kClickSound = "click_items_selector_snd";

double Amount(const Value& v) {
  return v.Number().value_or(0);
}

// A null table gives a nil value, so callers can chain lookups through optional parts of the
// layout without checking each one.
Value Path(const TableRef& t, std::initializer_list<Value> keys) {
  return t ? GetPath(Value(t), keys) : Value();
}

// Anything but a table gives no point, which lets GetDestinationPos fall through to its next
// candidate.
std::optional<engine::Point> PointAt(const Value& v) {
  if (!v.IsTable()) return std::nullopt;
  return makePoint(v);
}

// The {id, quantity} records of a list, skipping broken ones.
std::vector<std::pair<std::string, double>> ItemRecords(const TableRef& items) {
  std::vector<std::pair<std::string, double>> out;
  if (!items) return out;
  for (const Value& entry : items->ListPart()) {
    if (!entry.IsTable()) continue;
    const Table& r = *entry.TablePtr();
    std::optional<std::string> id = r.RawGet("id").String();
    if (!id) continue;
    // A record without a quantity is kept with 0; only one without an id is dropped.
    out.emplace_back(*id, r.RawGet("quantity").Number().value_or(0));
  }
  return out;
}

// Ticks of the collection timer in a span of seconds.
double SecondsToTicks(double seconds) {
  // The result may be fractional. With a timer period of 500 ms, for example, 1.25 seconds would
  // be 2.5 ticks.
  return seconds * 1000 / SelectorAwardContainer::kTimerResetMs;
}

}  // namespace

// ---------------------------------------------------------------- class state

// ---------------------------------------------------------------- construction

SelectorAwardContainer::SelectorAwardContainer(engine::ZoomView* zoom_view, engine::Screen* map)
    : engine::Widget(kId), zoom_(zoom_view), map_(map) {}

std::shared_ptr<SelectorAwardContainer> SelectorAwardContainer::Make(engine::ZoomView* zoom_view,
                                                                     engine::Screen* map) {
  auto layer = engine::detail::MakeUnbuilt<SelectorAwardContainer>(zoom_view, map);
  UI::Create(layer.get(), RequireUnit(kLayoutUnit));
  return layer;
}

void SelectorAwardContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  ui_desc_ = desc;
  const engine::Rect screen = Settings::GetScreenRect();
  SetRect(screen);
  // The layer covers the whole screen, so it must let touches through to the map below; the moving
  // holder is set up in the same way.
  SetMouseTransparent(true);
  auto holder = engine::Make<engine::EntityHolder>("awards_moving_holder");
  holder->SetRect(screen);
  holder->SetShareTouches(true);
  holder->SetMouseTransparent(true);
  moving_holder_ = Attach(holder);
  engine::Timer& timer = AddTimer(kTimerId);
  timer.SetHandler([this](engine::Timer&) { onAutoGarbageTimerElapsed(); });
  // The handler asks for the next run itself, so this call only starts the chain.
  timer.Run(kTimerResetMs);
}

// ---------------------------------------------------------------- paying

void SelectorAwardContainer::AddFoundObject() {
  // Without a pending award nothing is paid or shown, so the method may be called on every
  // arrival.
  if (!User::IsHasAward()) return;
  const User::AwardState state = User::GetAwardState();
  const std::string location = state.location_id.String().value_or("");
  const bool in_house = Locations::GetHouseId(location).has_value();
  if (!in_house) {
    // Paid all the same, so that the award is never lost and later arrivals do not stop on it.
    engine::LogError("House with id nil for location " + location + " not found.");
  }
  QuestManager::IncreaseTaskCounterByAddAward();
  const User::AwardAmounts award = User::GetAward();
  const double money = Amount(award.money);
  const double stamps = Amount(award.premium_money);
  const double exp = Amount(award.exp);
  const double energy = Amount(award.energy);
  // An award without items gets an empty table, so the steps below need no separate case for it.
  TableRef items = award.found_items ? award.found_items : Table::New();
  // The puzzle question is asked only for a location that belongs to a house; an unknown one is
  // booked as an ordinary scene.
  const bool puzzle = in_house && Locations::IsPuzzle(location);
  const std::string cause(puzzle ? KalvoLogCause::PUZZLE_SCENE : KalvoLogCause::HO_SCENE);
  // The profile gets the full quantities here. The entities made afterwards are only the display,
  // and there may be fewer of them than items paid.
  for (const auto& [id, quantity] : ItemRecords(items)) User::AddItem(id, quantity, cause);
  AddItemInScene(energy, money, stamps, exp, items);
  // The amounts are the visit's completion award, whether the result dialog told it just now or
  // in a session before a restart.
  User::AddResourcesInUserSave(energy, money, stamps, exp,
                               puzzle ? kMiniGameCompleteReason : kSceneCompleteReason);
  User::AddCommonResourceInfo("stamps", 0, stamps, 0, 0);
  KalvoLogCeResourceChange("stamps", stamps, User::GetPremiumValue(), "found_in_scene");
  StartCollectionCompleteDialog(items);
  // Released last, once the amounts have been read, paid and shown; until then the award stays
  // pending in the save.
  User::FreeAward();
}

void SelectorAwardContainer::AddCertainObjects(double money, double premium_money,
                                               double experience,
                                               const std::vector<User::FoundItem>& found_items,
                                               double energy, const std::string& cause) {
  // The items are both credited and turned into the id and quantity records that the shared
  // display and collection steps read. The money, premium money, experience and energy are not
  // stored here, only passed on for display, unlike in AddFoundObject.
  TableRef list = Table::New();
  for (const User::FoundItem& item : found_items) {
    User::AddItem(item.item_id, item.quantity, cause);
    list->Append(Value(Table::Map({{"id", item.item_id}, {"quantity", item.quantity}})));
  }
  AddItemInScene(energy, money, premium_money, experience, list);
  StartCollectionCompleteDialog(list);
}

void SelectorAwardContainer::AddItemInScene(double energy, double money, double premium_money,
                                            double experience, const TableRef& found_items) {
  SelectorAwardFactory factory(this);
  const engine::Point centre = Settings::GetScreenCenter();
  factory.SetCenterPos(centre.x, centre.y);
  AddAwardEntities(factory, energy, money, premium_money, experience, found_items);
}

void SelectorAwardContainer::Queue(AwardEntityRef entity) {
  // A factory that makes no entity for an award is tolerated: nothing is queued and the count
  // stays as it was.
  if (!entity) return;
  ++item_count_;
  Record record{entity->type(), entity, entity->item_id};
  objects_queue_.push_back(std::move(record));
}

void SelectorAwardContainer::AddAwardEntities(SelectorAwardFactory& factory, double energy,
                                              double money, double premium_money, double experience,
                                              const TableRef& found_items) {
  // Each resource gets one entity whatever its amount, so 5 or 500 money both drop a single one.
  // Zero amounts drop nothing.
  if (energy != 0) Queue(factory.CreateEnergyAwardEntity());
  if (money != 0) Queue(factory.CreateMoneyAwardEntity());
  if (premium_money != 0) Queue(factory.CreatePremiumAwardEntity());
  if (experience != 0) Queue(factory.CreateExpAwardEntity());
  // During the tutorial only the resource entities appear. The callers have credited the items
  // already, so the player still owns them.
  if (User::isTutorialActive().value_or(false)) return;
  // The quantity plays no part here: a record of three copies queues one entity.
  for (const auto& [id, quantity] : ItemRecords(found_items)) {
    std::optional<CommonItems::ItemInfo> info = CommonItems::GetItemInfo(id);
    if (!info) {
      // An id without item data is logged and passed over, so one unknown item does not keep the
      // rest of the batch from the map.
      engine::LogError("[award] no item '" + id + "' to show on the map");
      continue;
    }
    if (info->type == "collections")
      Queue(factory.CreateCollectionItemEntity(info->type, info->data));
    else
      Queue(factory.CreateOtherItemEntity(info->type, info->data));
  }
}

void SelectorAwardContainer::StartCollectionCompleteDialog(const TableRef& found_items) {
  // What the whole batch brought of each item: an item that came in several entries or copies is
  // still the one that completed its collection.
  const std::vector<std::pair<std::string, double>> records = ItemRecords(found_items);
  // For entries of 1 and 2 of the same item the total is 3, and the call for either entry passes
  // 3.
  std::map<std::string, double, std::less<>> received;
  for (const auto& [id, quantity] : records) received[id] += quantity;
  for (const auto& [id, quantity] : records) {
    const CollectionsItemsBase::Entry* entry = CollectionsItemsBase::GetCollectionItemData(id);
    if (!entry || entry->type != "collections") continue;
    CollectionCompleteDialog::OpenInstance(map_, id, received[id]);
  }
  // Reset only after the loop, so the status holds across all the dialogs requested for one batch.
  User::resetCollectionCompleteDialogStatus();
}

// ---------------------------------------------------------------- dropping

bool SelectorAwardContainer::DropItemsOntoTheScene(engine::Point offset, double delay) {
  // On false the queue is untouched, so the same entities can be dropped by a later call, for
  // example once the zoom animation has ended.
  if (objects_queue_.empty() || !zoom_ || zoom_->IsZoomAnimating()) return false;
  // The drop is centred on the part of the map now in view, in content coordinates, and shifted by
  // the offset.
  const engine::Rect visible = zoom_->VisibleContent();
  const engine::Point centre{visible.x + visible.w / 2 + offset.x,
                             visible.y + visible.h / 2 + offset.y};

  auto anchor = engine::Make<engine::Widget>("anchor_cnt");
  // Both rects are centred on the drop point: for (500, 300) the anchor starts at (495, 295) and
  // the holder at (300, 100).
  anchor->SetRect(centre.x - 5, centre.y - 5, 10, 10);
  auto holder = engine::Make<engine::EntityHolder>("award_holder");
  holder->SetRect(centre.x - 200, centre.y - 200, 400, 400);
  holder->SetSmartTap(true);
  holder->SetShareTouches(true);
  holder->AddListener(
      engine::kEventEntityPress,
      [this](const engine::Event& e) {
        if (auto* entity = dynamic_cast<AwardEntity*>(e.source)) OnEntityPressed(entity);
      },
      &lifetime());
  engine::EntityHolder* holder_ptr = anchor->Attach(holder);
  zoom_->AttachWidgetEx(anchor, true, false);
  // Remembered so that OnFadeOut can take the holder off the map; each drop adds its own.
  holders_queue_.push_back(anchor);

  const TableRef item = Path(ui_desc_, {Value("award_item")}).IsTable()
                            ? Path(ui_desc_, {Value("award_item")}).AsTable()
                            : Table::New();
  const double scale = Path(item, {Value("scale"), Value(1)}).Number().value_or(1);
  std::vector<double> distances;
  // An absent list leaves the distances empty, and an entry that is not a number counts as 0.
  if (Value list = item->RawGet("diametrs"); list.IsTable())
    for (const Value& d : list.TablePtr()->ListPart()) distances.push_back(d.Number().value_or(0));

  // Sized by the queue before the loop empties it. The loop takes one sector per entity, so it
  // relies on this list not running out first.
  std::vector<double> free_sectors =
      AwardPaths::SectorMiddles(static_cast<int>(objects_queue_.size()));
  int i = 0;
  while (!objects_queue_.empty()) {
    Record record = std::move(objects_queue_.front());
    objects_queue_.pop_front();
    ++i;
    const std::size_t pick =
        static_cast<std::size_t>(Random::NextInt(0, static_cast<int64_t>(free_sectors.size()) - 1));
    const double angle = free_sectors[pick];
    // The used sector is removed, so no two entities of one drop pick the same list entry and they
    // spread around the centre.
    free_sectors.erase(free_sectors.begin() + static_cast<std::ptrdiff_t>(pick));
    const double delay_i = AwardPaths::DropDelay(delay, i);
    AwardEntity& entity = *record.object;
    // Kept in content coordinates, so that GarbageEntity can work out the screen position later,
    // after the map has been scrolled or zoomed.
    entity.drop_center = centre;
    entity.SetPos(centre.x, centre.y);
    holder_ptr->AddEntity(record.object);
    engine::KeyFrameTransform drop;
    drop.frames = AwardPaths::DropFrames(angle, scale, distances, delay_i);
    drop.anchor = centre;
    entity.RunTransform(std::move(drop));
    // The waiting time counts from when this entity's own delay ends, not from the call, so later
    // entities in the drop also stay longer.
    entity.time = ticks_ + SecondsToTicks(delay_i);
    entity.given = true;
    given_objects_list_.push_back(std::move(record));
  }
  return true;
}

// ---------------------------------------------------------------- collecting

bool SelectorAwardContainer::IsCollectionEntity(const AwardEntity& entity) const {
  return entity.item_id && CollectionsItemsBase::GetCollectionItemData(*entity.item_id) != nullptr;
}

std::optional<std::string> SelectorAwardContainer::CollectionOf(const AwardEntity& entity) const {
  if (!IsCollectionEntity(entity)) return std::nullopt;
  return CollectionsItemsBase::GetCollectionIdByItemId(*entity.item_id);
}

void SelectorAwardContainer::OnEntityPressed(AwardEntity* entity) {
  // An entity already collected has left this list, so a second press on it does nothing. The
  // pointer is only compared until it is found there.
  const bool listed = std::any_of(given_objects_list_.begin(), given_objects_list_.end(),
                                  [entity](const Record& r) { return r.object.get() == entity; });
  if (!listed) return;
  const bool collection = IsCollectionEntity(*entity);
  // While a sweep is active a press on a collection item is ignored, unless the item is also a
  // candy and so falls to the next branch. A candy takes all other dropped candies with it;
  // anything else goes alone.
  if (collection && !TownMapModel::AwardSweepActive()) {
    CollectEntity(entity);
    GarbageEntitiesFromCollection(entity);
  } else if (entity->item_id && Balance::IsCandyItem(*entity->item_id)) {
    CollectEntity(entity);
    GarbageAllCandies();
  } else if (!collection) {
    CollectEntity(entity);
  }
}

void SelectorAwardContainer::RemoveFromLists(const AwardEntity* entity) {
  // Records are matched by item_index, not by pointer, so that number has to be unique among the
  // entities in both lists.
  auto same = [entity](const Record& r) { return r.object->item_index == entity->item_index; };
  objects_queue_.erase(std::remove_if(objects_queue_.begin(), objects_queue_.end(), same),
                       objects_queue_.end());
  given_objects_list_.erase(
      std::remove_if(given_objects_list_.begin(), given_objects_list_.end(), same),
      given_objects_list_.end());
}

void SelectorAwardContainer::CollectEntity(AwardEntity* entity) {
  // Taking the entity out of its holder and the lists may drop the references that kept it alive,
  // so one is held here until the end.
  AwardEntityRef keep = std::static_pointer_cast<AwardEntity>(entity->shared_from_this());
  StartGarbageEntity(entity);
  RemoveFromLists(entity);
  engine::PlaySound(kClickSound);
}

void SelectorAwardContainer::StartGarbageEntity(AwardEntity* entity) {
  // The entity's apply runs at the start of the flight, its callback only at the end in
  // FlightEnded.
  if (entity->apply) entity->apply();
  GarbageEntity(entity);
  // This reference keeps the entity alive while it flies, as the finish handler holds only a raw
  // pointer.
  objects_tmp_.push_back(std::static_pointer_cast<AwardEntity>(entity->shared_from_this()));
}

void SelectorAwardContainer::GarbageEntitiesFromCollection(AwardEntity* entity) {
  // Set before anything is collected and not cleared in this method. Until it is cleared, presses
  // on other collection items start no new sweep.
  TownMapModel::SetAwardSweepActive(true);
  const std::optional<std::string> collection = CollectionOf(*entity);
  // CollectEntity erases from the list, which would upset a loop running over it directly. The
  // copied records also keep their entities alive.
  std::vector<Record> copy(given_objects_list_.begin(), given_objects_list_.end());
  for (const Record& r : copy) {
    // Without a known collection nothing matches. The times are still recalculated and the info
    // dialog is still requested.
    if (!collection || CollectionOf(*r.object) != collection) continue;
    CollectEntity(r.object.get());
  }
  RecalculateCollectionItemsDropTime();
  CollectionInfoDialog::OpenInstance(map_);
}

void SelectorAwardContainer::GarbageAllCandies() {
  std::vector<Record> copy(given_objects_list_.begin(), given_objects_list_.end());
  for (const Record& r : copy)
    if (r.object->item_id && Balance::IsCandyItem(*r.object->item_id))
      CollectEntity(r.object.get());
  RecalculateCollectionItemsDropTime();
}

void SelectorAwardContainer::RecalculateCollectionItemsDropTime() {
  int i = 0;
  for (Record& r : given_objects_list_) {
    // The index counts every dropped entity, though only collection items get a new time. In a
    // list of money, item, item, the two items use 2 and 3, so their waits restart one
    // NextDropDelayDelta apart.
    ++i;
    if (!IsCollectionEntity(*r.object)) continue;
    r.object->time = ticks_ + SecondsToTicks(DropDelay + i * NextDropDelayDelta);
  }
}

void SelectorAwardContainer::onAutoGarbageTimerElapsed() {
  if (!given_objects_list_.empty()) {
    // The count advances only while something lies on the map, so an empty map adds nothing to it.
    // The entities' times are on the same count.
    ++ticks_;
    AwardEntityRef first = given_objects_list_.front().object;
    // Only the oldest entity is tested, so at most one is collected per tick, apart from those its
    // collection sweep brings. With a 500 ms period, an entity timed at tick 4 has waited 3000 ms
    // at tick 10.
    if ((ticks_ - first->time) * kTimerResetMs >= kAutoGarbageDelayMs) {
      StartGarbageEntity(first.get());
      RemoveFromLists(first.get());
      // The first one has already left the list, so the sweep handles only the others. The local
      // reference keeps it usable for the lookup.
      if (IsCollectionEntity(*first)) GarbageEntitiesFromCollection(first.get());
    }
  }
  // Requested on every pass, also when the list is empty; otherwise entities dropped later would
  // not be collected by themselves.
  if (engine::Timer* timer = GetTimer(kTimerId)) timer->Run(kTimerResetMs);
}

// ---------------------------------------------------------------- flights

std::optional<engine::Point> SelectorAwardContainer::GetDestinationPos(
    const std::optional<std::string>& item_id, std::string_view type) const {
  const Value destinations = Path(ui_desc_, {Value("destinations")});
  // While the wheel of fortune is enabled its own position wins, but only if the layout has one;
  // otherwise the plain "pos" stays.
  const bool wheel = Balance::IsEnabledWheelOfFortune();
  std::optional<engine::Point> target;
  const Value entry = GetPath(destinations, {Value(std::string(type))});
  if (entry.IsTable()) {
    target = PointAt(entry.TablePtr()->RawGet("pos"));
    if (wheel)
      if (auto w = PointAt(entry.TablePtr()->RawGet("pos_wheel_of_fortune"))) target = w;
  }
  if (!item_id) return target;
  if (type == "collection_item") {
    // A collection item flies to the place of its slot within the collection; with no slot or no
    // position for it, the position of the type is used.
    if (std::optional<int64_t> slot = CollectionsItemsBase::GetItemIndexInCollection(*item_id))
      if (auto p =
              PointAt(GetPath(destinations, {Value("collection_item"),
                                             Value(static_cast<double>(*slot)), Value("pos")})))
        return p;
    return target;
  }
  // For other items the order is: the custom entry, the item's own entry under "destinations",
  // then the position of the type. The first that yields a point wins.
  const Value custom = Path(ui_desc_, {Value("custom_destinations"), Value(*item_id)});
  if (custom.IsTable()) {
    std::optional<engine::Point> p = PointAt(custom.TablePtr()->RawGet("pos"));
    if (wheel)
      if (auto w = PointAt(custom.TablePtr()->RawGet("pos_wheel_of_fortune"))) p = w;
    if (p) return p;
  }
  const Value own = GetPath(destinations, {Value(*item_id)});
  if (own.IsTable())
    if (auto p = PointAt(own.TablePtr()->RawGet("pos"))) return p;
  return target;
}

engine::Point SelectorAwardContainer::CalculateDestination(engine::Point target,
                                                           std::string_view type) const {
  if (type == "money" || type == "premium_money") {
    // The money counters move with the screen size instead of the common alignment, the premium
    // one by twice the x step. With an offset of (10, 5), a target of (100, 20) becomes (110, 25)
    // for money and (120, 25) for premium money.
    const engine::Point d = MoneyUIContainer::OffsetBasedOnScreenSize();
    return type == "money" ? engine::Point{target.x + d.x, target.y + d.y}
                           : engine::Point{target.x + 2 * d.x, target.y + d.y};
  }
  const engine::Point o = UI::GetAlignmentOffset();
  return {target.x + o.x, target.y + o.y};
}

void SelectorAwardContainer::GarbageEntity(AwardEntity* entity) {
  AwardEntityRef keep = std::static_pointer_cast<AwardEntity>(entity->shared_from_this());
  // Where the player sees it now: its drop centre on the screen plus its hop offset.
  const engine::VisualState look = entity->visual();
  engine::Point p0 = entity->pos();
  double s = 1;
  if (zoom_) {
    const engine::Point c = zoom_->ContentToScreen(entity->drop_center);
    p0 = {c.x + look.dx, c.y + look.dy};
    s = look.scale_x;
  }
  entity->StopTransforms();
  entity->ResetVisual();
  // The entity must leave its holder on the map before it joins the moving holder, which lies on
  // the screen and does not scroll with the map.
  if (entity->parent()) entity->Detach();
  moving_holder_->AddEntity(keep);
  entity->SetPos(p0.x, p0.y);

  std::vector<engine::KeyFrame> frames;
  const std::string& type = entity->type();
  if (std::optional<engine::Point> target = GetDestinationPos(entity->item_id, type)) {
    const engine::Point to = CalculateDestination(*target, type);
    frames = AwardPaths::GenerateTransformationTable(p0.x, p0.y, to.x, to.y, s);
  } else {
    // With no destination in the layout the entity spins on the spot, so it still gets frames to
    // play.
    frames = AwardPaths::SpinFrames(s);
  }
  // Overrides the scale of the last frame only, so the entity reaches this size at the end of its
  // flight. False means there was no pair or no frame, and the caller may try another entry.
  auto final_scale = [&frames](const Value& pair) {
    if (!pair.IsTable() || frames.empty()) return false;
    const engine::Point scale = makePoint(pair);
    frames.back().scale_x = scale.x;
    frames.back().scale_y = scale.y;
    return true;
  };
  // Candies are tested before the type, so one of type "other_item" gets a final scale and not the
  // alpha change. The custom entry is tried first, then the one under "destinations".
  if (entity->item_id && Balance::IsCandyItem(*entity->item_id)) {
    if (!final_scale(Path(ui_desc_, {Value("custom_destinations"), Value(*entity->item_id),
                                     Value("final_scale")})))
      final_scale(
          Path(ui_desc_, {Value("destinations"), Value(*entity->item_id), Value("final_scale")}));
  } else if (type == "other_item") {
    AwardPaths::AddAlphaTransform(frames);
  } else if (type == "collection_item") {
    final_scale(
        Path(ui_desc_, {Value("destinations"), Value("collection_item"), Value("final_scale")}));
  }
  engine::KeyFrameTransform flight;
  flight.frames = std::move(frames);
  flight.anchor = p0;
  flight.on_finish = [this, entity](engine::Widget&) { FlightEnded(entity); };
  entity->RunTransform(std::move(flight));
  entity->SetMouseTransparent(true);
}

void SelectorAwardContainer::FlightEnded(AwardEntity* entity) {
  // Detaching and erasing may release the other references, so this one keeps the entity valid to
  // the end. It is also the value the erase compares with.
  AwardEntityRef keep = std::static_pointer_cast<AwardEntity>(entity->shared_from_this());
  if (entity->callback) entity->callback();
  if (entity->parent()) entity->Detach();
  objects_tmp_.erase(std::remove(objects_tmp_.begin(), objects_tmp_.end(), keep),
                     objects_tmp_.end());
}

// ---------------------------------------------------------------- the screen's hooks

void SelectorAwardContainer::OnFadeOut() {
  // A pending scene award is not cleared here: it stays in the save until it is paid.
  for (Record& r : objects_queue_) {
    // Entities still waiting never reached StartGarbageEntity, so their apply is called here
    // before the queue is emptied.
    if (r.object->apply) r.object->apply();
    if (r.object->parent()) r.object->Detach();
  }
  objects_queue_.clear();
  for (engine::WidgetRef& holder : holders_queue_)
    if (holder->parent()) holder->Detach();
  holders_queue_.clear();
  given_objects_list_.clear();
  if (engine::Timer* timer = GetTimer(kTimerId)) timer->Stop();
  // The list of dropped entities is empty by now, so no stored time refers to the old count.
  ticks_ = 0;
  for (AwardEntityRef& e : objects_tmp_) {
    e->StopTransforms();
    if (e->parent()) e->Detach();
  }
  objects_tmp_.clear();
  // Leaving the map ends a sweep, so collection items can be pressed again on the next visit.
  TownMapModel::SetAwardSweepActive(false);
}

void SelectorAwardContainer::FocusGain() {
  // Restarts the timer that OnFadeOut stopped; without it dropped entities would wait for a press.
  if (engine::Timer* timer = GetTimer(kTimerId)) timer->Run(kTimerResetMs);
}

// ---------------------------------------------------------------- SelectorAwardManager

SelectorAwardManager::SelectorAwardManager(engine::Screen* screen, DropOperation drop)
    : screen_(screen), drop_(std::move(drop)) {}

void SelectorAwardManager::Observer() {
  auto* host = dynamic_cast<DialogHostScreen*>(screen_);
  // A screen that hosts no dialogs counts as having an empty queue. An empty result leaves the
  // saved flag as it was; only a definite true or false is stored.
  if (std::optional<bool> dropped = TownMapModel::DropAward(
          !host || host->IsDialogQueueEmpty(), [this] { return drop_(kDropOffset, kDropDelay); }))
    User::SetAwardDroped(*dropped);
}

}  // namespace qm
