// The table of chained sprite animations (`CommonAnimation`): each model strings several sprite
// animations of one figure into named steps that follow one another through `next_anim`, with an
// optional pause and sound between them. The chained-animation player builds one animated image
// from a model; the effect layers and dialog layouts name models by key. The table is read once
// per run from the data unit kUnit and is read-only afterwards.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::CommonAnimation {

inline constexpr std::string_view kUnit = "assets/data/scripts/animation/common_animation";

struct Step {
  std::string animation_alias;           // the sprite animation of the step ("..._ani")
  std::optional<std::string> next_anim;  // the step that follows; none: the chain stops here
  std::optional<double> delay;           // ms between this step's end and the next step
  std::optional<std::string> effect;     // sound played once when this step's animation ends
};

struct Model {
  std::string initial_name;
  std::map<std::string, Step, std::less<>> sequences;
};

using Models = std::map<std::string, Model, std::less<>>;

struct State {
  bool loaded = false;
  Models models;
  // Models refused when the table was read, one line each ("<file>: model '<key>': ...").
  std::vector<std::string> errors;
};

// Reads the table from kUnit once per run (later calls do nothing). A missing or unreadable unit
// is a GameError naming the file; a model that breaks the form (a step without its animation, an
// initial or next step that is not a step of the model, a field of the wrong kind) is left out,
// logged and listed in Errors(), and the other models stand.
void Load();
// Reads the models from a table in the data form (what Load does with the unit's table).
Models ReadModels(const std::string& file, const TableRef& table, std::vector<std::string>* errors);

// The models (read on first use).
const Models& All();
// The model of that key, or none.
const Model* Find(std::string_view model_key);
// The step of that model, or none.
const Step* FindStep(std::string_view model_key, std::string_view step_name);
const std::vector<std::string>& Errors();

}  // namespace qm::CommonAnimation
