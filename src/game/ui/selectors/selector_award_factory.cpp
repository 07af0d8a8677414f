// The award entities of the town map and their drop and flight paths.
#include "game/ui/selectors/selector_award_factory.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/screen.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/ui/collections/collection_info_dialog.h"
#include "game/ui/selectors/selector_award_container.h"

namespace qm {

namespace {

// Builds the reward entities shown on the town map and computes the key frames that move them. The
// Create methods with a fixed type and sprite, and the two that read an item record, all end in
// CreateAwardEntity, which stamps on the centre, container and index in force at that moment. The
// path functions keep no state: they return lists of offsets from a start point, with times taken
// in seconds and stored in milliseconds.
constexpr double kSecond = 1000;
constexpr int kFlightSteps = 20;

// A missing record, or one whose sprite is not a string, yields the placeholder name, so callers
// always get a sprite name to pass on.
std::string RecordSprite(const TableRef& record) {
  if (!record) return "nill_spr";
  return record->RawGet("sprite").String().value_or("nill_spr");
}

std::optional<std::string> RecordId(const TableRef& record) {
  if (!record) return std::nullopt;
  return record->RawGet("id").String();
}

engine::KeyFrame Frame(double time_s, double x, double y, double scale, double angle,
                       double alpha) {
  return engine::KeyFrame{time_s * kSecond, x, y, scale, scale, angle, alpha};
}

}  // namespace

// The base class is initialised before type_, so type is still intact when the entity name is
// built from it and is moved only afterwards.
AwardEntity::AwardEntity(std::string type, std::string sprite)
    : engine::Entity(type + "_entity", std::move(sprite)), type_(std::move(type)) {}

// The centre is copied here, so SetCenterPos has to come first; moving it later does not shift
// entities already made. The index is the container's item count at this moment, or 0 without a
// container.
AwardEntityRef SelectorAwardFactory::CreateAwardEntity(std::string type, std::string sprite,
                                                       std::optional<std::string> item_id) {
  auto entity = std::make_shared<AwardEntity>(std::move(type), std::move(sprite));
  entity->SetPos(center_pos_.x, center_pos_.y);
  entity->container = container_;
  entity->item_index = container_ ? container_->item_count() : 0;
  entity->item_id = std::move(item_id);
  return entity;
}

AwardEntityRef SelectorAwardFactory::CreateEnergyAwardEntity() {
  return CreateAwardEntity("energy", "energy_object_ico_spr", std::nullopt);
}
AwardEntityRef SelectorAwardFactory::CreateMoneyAwardEntity() {
  return CreateAwardEntity("money", "money_object_ico_spr", std::nullopt);
}
AwardEntityRef SelectorAwardFactory::CreatePremiumAwardEntity() {
  return CreateAwardEntity("premium_money", "stamp_icon_big_spr", std::nullopt);
}
AwardEntityRef SelectorAwardFactory::CreateExpAwardEntity() {
  return CreateAwardEntity("exp", "exp_object_ico_spr", std::nullopt);
}
AwardEntityRef SelectorAwardFactory::CreateReputationAwardEntity() {
  return CreateAwardEntity("reputation", "icon_reputation_drop_spr", std::nullopt);
}
AwardEntityRef SelectorAwardFactory::CreateStrengthAwardEntity() {
  return CreateAwardEntity("strength", "icon_strength_spr", std::nullopt);
}

// This and CreateCollectionItemEntity split the kinds between them: for any kind exactly one of
// the two returns an entity, so a caller can try both and must check for null.
AwardEntityRef SelectorAwardFactory::CreateOtherItemEntity(std::string_view kind,
                                                           const TableRef& record) {
  if (kind == "collections") return nullptr;
  return CreateAwardEntity("other_item", RecordSprite(record), RecordId(record));
}

AwardEntityRef SelectorAwardFactory::CreateCollectionItemEntity(std::string_view kind,
                                                                const TableRef& record) {
  if (kind != "collections") return nullptr;
  std::optional<std::string> id = RecordId(record);
  std::string sprite = RecordSprite(record);
  // A sprite found for the id replaces the one in the record; without an id the record's sprite
  // stays and no dialog actions are set below.
  if (id) {
    if (std::optional<std::string> dlc = CollectionsItemsBase::GetItemDLCSprite(*id)) sprite = *dlc;
  }
  AwardEntityRef entity = CreateAwardEntity("collection_item", std::move(sprite), id);
  if (id) {
    const std::string item = *id;
    // The screen is looked up once and both actions keep the plain pointer, so it must still exist
    // when they run. The id is captured by value because the record may be gone by then.
    engine::Screen* screen = engine::ScreenOf(container_);
    entity->apply = [screen, item] { CollectionInfoDialog::SetItemId(screen, item); };
    entity->callback = [screen, item] { CollectionInfoDialog::StartAnimation(screen, item); };
  }
  return entity;
}

// ---------------------------------------------------------------- paths

namespace AwardPaths {

std::vector<double> SectorMiddles(int n) {
  std::vector<double> angles;
  // For n = 3 the sectors are 60 degrees wide and the middles are -60, 0 and 60; one entity falls
  // straight down at 0. With n = 0 the loop never runs, so nothing is divided by zero.
  for (int i = 1; i <= n; ++i) angles.push_back(180.0 / n * (i - 0.5) - 90);
  return angles;
}

double DropDelay(double base_delay, int i) {
  // The gaps widen by 0.01 s each time: from a base of 0.4 the first three delays are 0.41, 0.43
  // and 0.46.
  return base_delay + 0.01 * (static_cast<double>(i) * (i + 1) / 2);
}

std::vector<engine::KeyFrame> DropFrames(double angle, double scale,
                                         const std::vector<double>& distances, double delay_s) {
  const double radians = angle * std::numbers::pi / 180;
  // A distance list shorter than eight counts as 0 from its end on, which puts those frames at the
  // centre, apart from the fixed lifts.
  auto d = [&distances](std::size_t k) { return k < distances.size() ? distances[k] : 0.0; };
  auto dx = [&](std::size_t k) { return d(k) * std::sin(radians); };
  auto dy = [&](std::size_t k) { return d(k) * std::cos(radians); };
  const double s = scale;
  return {
      Frame(delay_s, dx(0), dy(0), 0.9 * s, 0, 0),
      Frame(delay_s + 0.08, dx(1), dy(1) - 10, s, 0, 1),
      Frame(delay_s + 0.18, dx(2), dy(2) - 20, s, 0, 1),
      Frame(delay_s + 0.30, dx(3), dy(3), s, 0, 1),
      Frame(delay_s + 0.42, dx(4), dy(4) - 3, s, 0, 1),
      Frame(delay_s + 0.56, dx(5), dy(5) - 6, s, 0, 1),
      Frame(delay_s + 0.70, dx(6), dy(6), s, 0, 1),
      Frame(delay_s + 0.82, dx(7), dy(7), s, 0, 1),
  };
}

std::vector<engine::KeyFrame> GenerateTransformationTable(double x0, double y0, double x1,
                                                          double y1, double scale) {
  const double a = x1 - x0;
  const double b = y1 - y0;
  std::vector<engine::KeyFrame> frames{Frame(0, 0, 0, scale, 0, 1)};
  for (int k = 1; k <= kFlightSteps; ++k) {
    const double t = static_cast<double>(k) / kFlightSteps;
    // Halfway, at t = 0.5, the entity has covered half the width but only a quarter of the height.
    // The last step has t exactly 1, so the flight ends on the target.
    frames.push_back(Frame(t, a * t, b * t * t, scale, 0, 1));
  }
  return frames;
}

std::vector<engine::KeyFrame> SpinFrames(double scale) {
  return {Frame(0, 0, 0, scale, 0, 1), Frame(1.3, 0, 0, 0, 180, 0)};
}

void AddAlphaTransform(std::vector<engine::KeyFrame>& frames) {
  if (frames.empty()) return;
  // Copied by value because the push_back calls below may reallocate the vector. After a flight
  // ending at 1000 ms, the hold frame is at 1000 and the fade at 1500.
  engine::KeyFrame hold = frames.back();
  hold.angle = 0;
  hold.alpha = 1;
  engine::KeyFrame fade = hold;
  fade.alpha = 0;
  fade.time_ms = hold.time_ms + 0.5 * kSecond;
  frames.push_back(hold);
  frames.push_back(fade);
}

}  // namespace AwardPaths

}  // namespace qm
