// `DialogBackEffect`: a looping particle effect that congratulation and reward dialogs place
// behind themselves. The owner sets its position, scale and effect, then starts and stops it.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/particle_emitter.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class DialogBackEffect : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kEmitterId = "back_effect";
  static constexpr const char* kDefaultEffect = "congratulation_window_big";
  // The data unit of the effect's layout (its "back_effect" under each layout key).
  static constexpr const char* kLayoutUnit = "assets/data/scripts/screens/dialog_back_effect_desc";

  // A built back effect, laid out from its layout unit; its emitter does not run yet.
  static std::shared_ptr<DialogBackEffect> Make(std::string id);

  void SetPos(double x, double y);
  void SetScale(double scale);
  // Keeps the effect id and sets it on the emitter with the kept looping flag.
  void SetParticles(const std::string& effect_id);
  void Start();
  void Stop();
  // Moves the emitter by (dx, dy) from where it is now.
  void AddOffset(double dx, double dy);
  // Takes a dialog layout's entry for one of its types: `pos` (default `default_pos`), `scale`
  // (default 1) and the particles `id` (when given), then moves by `offset` plus `extra`.
  void ApplyLayout(const TableRef& entry, engine::Point default_pos = {}, engine::Point extra = {});

  engine::ParticleEmitter* emitter() const { return emitter_; }
  const std::string& effect_id() const { return effect_id_; }
  bool looping() const { return loop_; }

 protected:
  // Sets the id only; `Make` builds the container and its emitter from the built-in layout.
  explicit DialogBackEffect(std::string id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  engine::ParticleEmitter* emitter_ = nullptr;
  std::string effect_id_;
  bool loop_ = false;
};

}  // namespace qm
