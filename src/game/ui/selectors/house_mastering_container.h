// The house mastery effects on the map (`HouseMasteringContainer`): a layer inside the map's
// zoom view showing the effects due now for every house (its mastering level's effects and those
// of its compiled collections), and the salute (`FireworkObject`) that goes up when one more scene
// of a house reaches gold or a collection tied to a house is compiled, after which the effects of
// the new level are swapped in. The salute waits until the map's dialog queue is empty.
//
// The container reads the player's state only through its callbacks, so that a friend's town can
// show the friend's effects with readers over the friend's save.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/widget.h"

namespace qm {

class BackEffectContainer;

// The salute: a series of one-shot "mastering_salute" emitters at given points, a delay apart,
// and a finishing call a while after the last one.
class FireworkObject : public engine::Widget {
 public:
  static constexpr const char* kEffect = "mastering_salute";
  static constexpr const char* kSound = "sel_mastering_salute_snd";

  explicit FireworkObject(std::string id);
  void SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }
  // Salutes at the points (at `effect_pos` for every one when the count differs), `delay_ms`
  // apart; the finishing call `time_ms` after the last one.
  void StartFirework(engine::Point effect_pos, int number_of_fireworks, double delay_ms,
                     double time_ms, std::vector<engine::Point> points);
  // How many salutes went up in the current series.
  int launched() const { return launched_; }

 private:
  void Launch();

  std::function<void()> callback_;
  engine::Point effect_pos_;
  int count_ = 0;
  double delay_ms_ = 0;
  double time_ms_ = 0;
  std::vector<engine::Point> points_;
  int launched_ = 0;
};

class HouseMasteringContainer : public engine::Widget {
 public:
  static constexpr const char* kId = "house_mastering_cnt";
  static constexpr double FIREWORK_DELAY = 300;
  static constexpr double ON_FINISH_FIREWORK_DELAY = 1000;

  struct Callbacks {
    std::function<bool(std::string_view house_id)> is_hidden;
    std::function<int64_t(std::string_view house_id)> mastering_level;
    std::function<bool(std::string_view collection_id)> is_completed;
  };
  // The player's own readers.
  static Callbacks UserCallbacks();

  explicit HouseMasteringContainer(Callbacks callbacks);

  void SetHouseId(std::string_view house_id);
  void SetCollectionItemId(std::string_view collection_item_id);
  const std::optional<std::string>& pending_house() const { return house_id_; }
  const std::optional<std::string>& pending_collection_item() const { return collection_item_id_; }
  // Starts the salute when something is pending; nothing otherwise.
  void StartNewMasteringFireworks();
  // Every shown part goes and the effects due now come back, fading in.
  void ResetEffects();
  // The part records of every effect due now.
  std::vector<Value> GetEffectsForHouseUpgradeOnFadeIn() const;
  // The ids of the parts shown now.
  std::vector<std::string> ShownEffects() const;
  void Unload();

  BackEffectContainer* effect_layer() const { return layer_; }
  FireworkObject* firework() const { return firework_; }

 private:
  bool HouseCounts(std::string_view house_id) const;
  void StartNewEffects();

  Callbacks callbacks_;
  std::optional<std::string> house_id_;
  std::optional<std::string> collection_item_id_;
  BackEffectContainer* layer_ = nullptr;
  FireworkObject* firework_ = nullptr;
};

}  // namespace qm
