// The award entities of the town map and their motion: the entity of each kind of reward
// (`SelectorAwardFactory`), the fan in which a batch drops around a point of the map and the
// flight that carries a collected entity to the panel that counts it. Everything here builds
// entities and key-frame lists from the award layer's layout; the award layer decides when.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/entity.h"
#include "engine/geometry.h"
#include "engine/transform.h"

namespace qm {

class SelectorAwardContainer;

// One reward shown on the map.
class AwardEntity : public engine::Entity {
 public:
  AwardEntity(std::string type, std::string sprite);
  const std::string& type() const { return type_; }
  std::optional<std::string> item_id;
  SelectorAwardContainer* container = nullptr;
  int item_index = 0;
  // The start action (collected, or discarded undropped) and the finish action (flight ended).
  std::function<void()> apply;
  std::function<void()> callback;
  engine::Point drop_center;
  double time = 0;  // the due tick of its rest
  bool given = false;

 private:
  std::string type_;
};
using AwardEntityRef = std::shared_ptr<AwardEntity>;

class SelectorAwardFactory {
 public:
  explicit SelectorAwardFactory(SelectorAwardContainer* container) : container_(container) {}
  void SetCenterPos(double x, double y) { center_pos_ = {x, y}; }

  AwardEntityRef CreateEnergyAwardEntity();
  AwardEntityRef CreateMoneyAwardEntity();
  AwardEntityRef CreatePremiumAwardEntity();
  AwardEntityRef CreateExpAwardEntity();
  AwardEntityRef CreateReputationAwardEntity();
  AwardEntityRef CreateStrengthAwardEntity();
  // None when the kind is "collections".
  AwardEntityRef CreateOtherItemEntity(std::string_view kind, const TableRef& record);
  // None unless the kind is "collections".
  AwardEntityRef CreateCollectionItemEntity(std::string_view kind, const TableRef& record);

 private:
  AwardEntityRef CreateAwardEntity(std::string type, std::string sprite,
                                   std::optional<std::string> item_id);

  SelectorAwardContainer* container_;
  engine::Point center_pos_;
};

namespace AwardPaths {

// The middle angles (degrees) of the n sectors of the half circle below the drop centre.
std::vector<double> SectorMiddles(int n);
// The delay of the i-th entity of a drop (1-based): delay + 0.01 × (1 + 2 + ... + i) seconds.
double DropDelay(double base_delay, int i);
// The eight drop key frames of an entity at `angle` degrees (0 straight down), resting scale
// `scale`, the eight distances of the layout and its delay in seconds; offsets from the centre.
std::vector<engine::KeyFrame> DropFrames(double angle, double scale,
                                         const std::vector<double>& distances, double delay_s);
// The flight of 20 steps over 1 s from (x0, y0) to (x1, y1): even across, along a parabola that
// starts level; frame 0 at the start. Offsets are from (x0, y0).
std::vector<engine::KeyFrame> GenerateTransformationTable(double x0, double y0, double x1,
                                                          double y1, double scale);
// The fallback in place: a shrinking spin that fades out in 1.3 s.
std::vector<engine::KeyFrame> SpinFrames(double scale);
// Appends the fade-out of other items: hold, then alpha 0 half a second later.
void AddAlphaTransform(std::vector<engine::KeyFrame>& frames);

}  // namespace AwardPaths

}  // namespace qm
