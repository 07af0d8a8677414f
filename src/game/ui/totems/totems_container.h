// The house totems on the town map: `Totem`, one totem's picture, tap area (on the shared button
// layer, over the houses), effects and boost mark, and `TotemsContainer` ("totems_cnt"), which
// activates and builds the totems due and drives their charge every second. The rules are those
// of TotemModel; the screen that owns the container hands in where the found items drop and what a
// tap on a charging totem or a pending level opens, and a collected award's rewards drop onto the
// map's award layer while it stands. A friend's town builds the read-only kinds of
// friend_totems.h on the same widgets.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/particle_emitter.h"
#include "engine/widget.h"
#include "engine/zoom_view.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/rules/totems/totem_model.h"

namespace qm {

// What the owner of the totems gives them.
struct TotemsOwner {
  ItemInSceneTarget* drops = nullptr;
  std::function<void()> start_award_observer;
  // A tap on a totem that is not full (the info dialog).
  std::function<void(const std::string& totem_id)> open_info;
  // A level to announce (the level dialog); the announcement is marked shown when asked.
  std::function<void(const std::string& totem_id)> announce_level;
  // Whether the owner's dialog queue is empty now.
  std::function<bool()> is_queue_empty;
  // A friend's town: records a visit action (true when it was recorded), and whether the town's
  // list of recorded actions holds one.
  std::function<bool(const std::string& action)> add_visit_action;
  std::function<bool(const std::string& action)> is_action_recorded;
};

class Totem : public engine::Widget {
 public:
  static constexpr double kAppearanceMs = 1000;
  // Builds the totem on the button layer (both required) for the owner.
  static std::shared_ptr<Totem> Make(const std::string& totem_id, engine::Widget* buttons,
                                     const TotemsOwner* owner);

  ~Totem() override = default;
  const std::string& totem_id() const { return model_.id(); }
  TotemModel::HouseTotem& model() { return model_; }
  // The level and the show rule, from the player's own save.
  virtual int64_t Level() const { return model_.Level(); }
  virtual bool MayShow() const { return model_.MayShow(); }
  virtual void Update();
  virtual void OnTotemClick();
  virtual void SetTotemFull();
  virtual void UpdateOnTotemReceived();
  virtual void UpdateMastering();
  // The owner's dialog queue emptied: a reveal that waited for it runs.
  virtual void OnDialogQueueEmptied();
  void Pause(bool value) { model_.Pause(value); }
  bool IsPause() const { return model_.IsPause(); }
  engine::Image* GetImageControl() const { return image_; }
  engine::Button* button() const { return button_; }
  engine::Image* check_mark() const { return check_mark_; }
  engine::ParticleEmitter* award_effect() const { return award_effect_; }
  engine::ParticleEmitter* full_effect() const { return full_effect_; }
  engine::ParticleEmitter* appearing_effect() const { return appearing_effect_; }

 protected:
  Totem(std::string totem_id, engine::Widget* buttons, const TotemsOwner* owner);
  // Builds the widgets, then refreshes the check mark, hides the totem, gives the record its next
  // charge time, runs the show step and announces a pending level.
  void Build();
  virtual void UpdateCheckMark();
  virtual void InitRespawnTime() { model_.InitRespawnTime(); }
  void ShowStep();
  const TotemsOwner* owner() const { return owner_; }

 private:
  void OnCreationAppearance();
  void StartFullEffect();
  void StopFullEffect();

  TotemModel::HouseTotem model_;
  engine::Widget* buttons_;
  const TotemsOwner* owner_;
  engine::Image* image_ = nullptr;
  engine::Button* button_ = nullptr;
  engine::Image* check_mark_ = nullptr;
  engine::ParticleEmitter* award_effect_ = nullptr;
  engine::ParticleEmitter* full_effect_ = nullptr;
  engine::ParticleEmitter* appearing_effect_ = nullptr;
  bool waits_for_empty_queue_ = false;
};

// The totems' part of a town: it builds, charges and shows the totems and is the map's totems
// slice (`MapTotems`).
class TotemsContainer : public engine::Widget, public MapTotems {
 public:
  static constexpr const char* kId = "totems_cnt";
  static constexpr const char* kUpdateVersion = "1.6";
  static constexpr double kChargeMs = 1000;

  // Builds the button layer and starts the charge timer.
  static std::shared_ptr<TotemsContainer> Make(TotemsOwner owner);
  ~TotemsContainer() override = default;

  // Activates, builds the totems due and announces pending levels; built totems stay.
  virtual void Init();
  void AttachTotemButtons(engine::Widget* container);
  // The map's form: the button layer over the houses of its zoom view.
  void AttachTotemButtons(engine::ZoomView* zoom);
  void UpdateOnTotemReceived(std::string_view totem_id) override;
  void OnTotemClick(std::string_view totem_id) override;
  void SetTotemFull(std::string_view totem_id) override;
  void PauseTotem(std::string_view totem_id, bool value);
  void PauseAllTotems(bool value) override;
  engine::Image* GetTotemControl(std::string_view totem_id) const;
  bool IsAnyTotemExist() const override { return !totems_.empty(); }
  void InitializeTotems() override { Init(); }
  // Called by the owner when its dialog queue has emptied.
  void OnDialogQueueEmptied();
  Totem* Find(std::string_view totem_id) const;
  engine::Widget* buttons() const { return buttons_.get(); }
  const std::map<std::string, Totem*, std::less<>>& totems() const { return totems_; }

 protected:
  explicit TotemsContainer(TotemsOwner owner);
  // One expiry of the charge timer: re-armed, then every built totem charges.
  virtual void OnChargeTimer(engine::Timer& timer);
  // Keeps a built totem under its id.
  void Keep(const std::shared_ptr<Totem>& totem);
  const TotemsOwner& owner() const { return owner_; }

 private:
  TotemsOwner owner_;
  std::shared_ptr<engine::Widget> buttons_;
  std::map<std::string, Totem*, std::less<>> totems_;
};

}  // namespace qm
