// The house mastery effects on the map and their salute.
#include "game/ui/selectors/house_mastering_container.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/particle_emitter.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_mastery.h"
#include "game/ui/dialogs/back_effect_container.h"

namespace qm {

namespace {

constexpr const char* kFireworkTimer = "firework_timer";
constexpr const char* kTotalFireworkTimer = "totall_firework_timer";

// Collects the effects' part data into one list for the layer. An id whose data is not a table is
// left out.
TableRef PartsOf(const std::vector<std::string>& ids) {
  TableRef parts = Table::New();
  for (const std::string& id : ids) {
    Value part = HouseMastering::GetEffectPartsData(id);
    if (part.IsTable()) parts->Append(part);
  }
  return parts;
}

// Whether the house is enabled in this game version (a house the registry does not know is not).
bool HouseEnabled(std::string_view house_id) {
  // The registry is asked first, so IsHouseEnabled is reached only with a house it knows.
  return Locations::IsValidHouse(house_id) && Locations::IsHouseEnabled(house_id);
}

}  // namespace

// ---------------------------------------------------------------- FireworkObject

FireworkObject::FireworkObject(std::string id) : engine::Widget(std::move(id)) {
  // The first timer spaces the launches; the second runs once after the last launch and reports
  // the end through the callback.
  AddTimer(kFireworkTimer).SetHandler([this](engine::Timer&) { Launch(); });
  AddTimer(kTotalFireworkTimer).SetHandler([this](engine::Timer&) {
    if (callback_) callback_();
  });
}

// Starts a salute from the beginning: the first firework goes off at once and the timer brings the
// others. With a count of 0 only the sound plays; neither timer starts and the callback is not
// called.
void FireworkObject::StartFirework(engine::Point effect_pos, int number_of_fireworks,
                                   double delay_ms, double time_ms,
                                   std::vector<engine::Point> points) {
  effect_pos_ = effect_pos;
  count_ = number_of_fireworks;
  delay_ms_ = delay_ms;
  time_ms_ = time_ms;
  points_ = std::move(points);
  launched_ = 0;
  engine::PlaySound(kSound);
  Launch();
}

void FireworkObject::Launch() {
  if (launched_ >= count_) return;
  // The points are used only when there is exactly one for each firework, which also keeps the
  // index in range. Otherwise every firework goes off at effect_pos_.
  const bool matched = static_cast<int>(points_.size()) == count_;
  const engine::Point at = matched ? points_[launched_] : effect_pos_;
  auto emitter = engine::Make<engine::ParticleEmitter>("firework");
  emitter->SetEffect(kEffect, false);
  emitter->SetRect(at.x, at.y, 0, 0);
  Attach(emitter)->Start();
  ++launched_;
  // With a count of 3 and a delay of 300 ms, launches come at 0, 300 and 600 ms. The closing timer
  // starts at the third, so the callback comes time_ms_ after 600.
  if (launched_ < count_)
    GetTimer(kFireworkTimer)->Run(delay_ms_);
  else
    GetTimer(kTotalFireworkTimer)->Run(time_ms_);
}

// ---------------------------------------------------------------- HouseMasteringContainer

HouseMasteringContainer::Callbacks HouseMasteringContainer::UserCallbacks() {
  // Reads the player's own progress. The container reaches hidden houses, mastery levels and
  // completed collections only through these three functions, so another set can show someone
  // else's progress.
  return {[](std::string_view house) { return User::IsHouseHidden(house); },
          [](std::string_view house) { return User::getHouseMasteringLevel(house); },
          [](std::string_view collection) { return User::getCompleteCollection(collection); }};
}

HouseMasteringContainer::HouseMasteringContainer(Callbacks callbacks)
    : engine::Widget(kId), callbacks_(std::move(callbacks)) {
  // All three are called later without a check, the first time just below, while the starting
  // effects are gathered.
  Assert(callbacks_.is_hidden && callbacks_.mastering_level && callbacks_.is_completed);
  TableRef parts = Table::New();
  for (Value& part : GetEffectsForHouseUpgradeOnFadeIn()) parts->Append(part);
  auto layer = std::make_shared<BackEffectContainer>(Value(parts));
  layer_ = Attach(layer);
  auto firework = engine::Make<FireworkObject>("firework_object");
  // The map's effects change only when the salute is over, not when the mastery is gained.
  firework->SetCallback([this] { StartNewEffects(); });
  firework_ = Attach(firework);
}

bool HouseMasteringContainer::HouseCounts(std::string_view house_id) const {
  // The order matters: is_hidden is not asked about a house that is unknown or disabled.
  return HouseEnabled(house_id) && !callbacks_.is_hidden(house_id);
}

// Works out the whole set of effects from present progress: for each house that counts, the
// effects of its mastery level, then those of its items whose collection is complete. Used for the
// first build and for ResetEffects, while StartNewEffects applies only a change.
std::vector<Value> HouseMasteringContainer::GetEffectsForHouseUpgradeOnFadeIn() const {
  std::vector<std::string> ids;
  for (const std::string& house : HouseMastering::AllHouses()) {
    if (!HouseCounts(house)) continue;
    const int level = static_cast<int>(callbacks_.mastering_level(house));
    for (std::string& id : HouseMastering::AllMasteringEffectsInHouse(house, level))
      ids.push_back(std::move(id));
    for (const std::string& item : HouseMastering::AllCollectionItemsInHouse(house)) {
      // A house's item list may hold empty ids, which have no collection to look up.
      if (item.empty()) continue;
      std::optional<std::string> collection = CollectionsItemsBase::GetCollectionIdByItemId(item);
      if (!collection || !callbacks_.is_completed(*collection)) continue;
      for (std::string& id : HouseMastering::GetHouseCollectionEffects(house, item))
        ids.push_back(std::move(id));
    }
  }
  std::vector<Value> parts;
  for (const std::string& id : ids) {
    Value part = HouseMastering::GetEffectPartsData(id);
    if (part.IsTable()) parts.push_back(part);
  }
  return parts;
}

std::vector<std::string> HouseMasteringContainer::ShownEffects() const {
  std::vector<std::string> ids;
  // Read from the layer and not from progress, so during a salute this still gives the effects
  // from before it.
  for (const auto& [id, widget] : layer_->parts()) ids.push_back(id);
  return ids;
}

// Marks the house whose new mastery is to be celebrated. Call it before
// StartNewMasteringFireworks; the id stays pending until StartNewEffects has used it.
void HouseMasteringContainer::SetHouseId(std::string_view house_id) {
  Assert(!house_id.empty());
  house_id_ = std::string(house_id);
}

void HouseMasteringContainer::SetCollectionItemId(std::string_view collection_item_id) {
  Assert(!collection_item_id.empty());
  collection_item_id_ = std::string(collection_item_id);
}

// Starts the salute for the pending house or collection item, and does nothing when neither is
// set. If both are set, the house decides where the fireworks go, but StartNewEffects still
// handles both.
void HouseMasteringContainer::StartNewMasteringFireworks() {
  if (!house_id_ && !collection_item_id_) return;
  std::vector<engine::Point> points;
  if (house_id_) {
    points = HouseMastering::GetHouseMasteringFireworksPosition(
        *house_id_, static_cast<int>(callbacks_.mastering_level(*house_id_)));
  } else if (std::optional<std::string> house =
                 HouseMastering::GetHouseIdBasedOnCollectionItem(*collection_item_id_)) {
    points = HouseMastering::GetHouseCollectionFireworksPosition(*house, *collection_item_id_);
  } else {
    points = {HouseMastering::kDefaultFireworkPos};
  }
  // Counted before the points are moved away. The count always equals the number of points, so
  // each firework gets its own place.
  const int n = static_cast<int>(points.size());
  firework_->StartFirework(HouseMastering::kDefaultFireworkPos, n, FIREWORK_DELAY,
                           FIREWORK_DELAY * n + ON_FINISH_FIREWORK_DELAY, std::move(points));
}

// Applies the pending change once the salute ends. Progress is read at this moment, so the level
// must already be raised and the collection already complete by then.
void HouseMasteringContainer::StartNewEffects() {
  std::vector<std::string> removed;
  std::vector<std::string> added;
  // A house that is hidden or disabled still gets its salute, but its effects on the map are left
  // alone.
  if (house_id_ && HouseCounts(*house_id_)) {
    const int level = static_cast<int>(callbacks_.mastering_level(*house_id_));
    HouseMastering::GetRemoveEffects(*house_id_, level, removed);
    HouseMastering::GetAddEffects(*house_id_, level, added);
  }
  if (collection_item_id_) {
    std::optional<std::string> collection =
        CollectionsItemsBase::GetCollectionIdByItemId(*collection_item_id_);
    if (collection && callbacks_.is_completed(*collection))
      HouseMastering::AddCollectionCompileEffects(*collection_item_id_, added);
  }
  // Removal comes before adding, so an effect named in both lists is on the map in the end.
  layer_->RemoveParts(Value(PartsOf(removed)));
  layer_->AddParts(Value(PartsOf(added)), false);
  // Cleared so that the next salute does not apply this change again.
  house_id_.reset();
  collection_item_id_.reset();
}

// Rebuilds the layer from progress instead of applying a difference. Pending ids are left as they
// are.
void HouseMasteringContainer::ResetEffects() {
  layer_->RemoveAllParts();
  TableRef parts = Table::New();
  for (Value& part : GetEffectsForHouseUpgradeOnFadeIn()) parts->Append(part);
  layer_->AddParts(Value(parts), false);
}

void HouseMasteringContainer::Unload() {
  if (layer_ && layer_->parent()) layer_->Detach();
  // Comes last because leaving the parent may release the last owner of this container, after
  // which no member may be touched.
  if (parent()) Detach();
}

}  // namespace qm
