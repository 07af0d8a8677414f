// The table of chained sprite animations.
#include "game/kit/animation/common_animation.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "game/data/units/unit_lookup.h"

namespace qm::CommonAnimation {

namespace {

State& S() {
  return Run().Get<State>();
}

// A model that breaks the form; the message says what was expected.
struct BadModel {
  std::string what;
};

std::optional<std::string> OptionalText(const TableRef& t, const char* field,
                                        const std::string& where) {
  Value v = t->RawGet(field);
  if (v.IsNil()) return std::nullopt;
  if (!v.IsString() || v.AsString().empty())
    throw BadModel{where + ": expected a text in " + field};
  return v.AsString();
}

Step ReadStep(const std::string& name, const Value& value) {
  const std::string where = "step '" + name + "'";
  if (!value.IsTable()) throw BadModel{where + ": expected a table"};
  const TableRef& t = value.AsTable();
  Step step;
  std::optional<std::string> alias = OptionalText(t, "animation_alias", where);
  if (!alias) throw BadModel{where + ": expected a text in animation_alias"};
  step.animation_alias = std::move(*alias);
  step.next_anim = OptionalText(t, "next_anim", where);
  step.effect = OptionalText(t, "effect", where);
  Value delay = t->RawGet("delay");
  if (!delay.IsNil()) {
    if (!delay.IsNumber()) throw BadModel{where + ": expected a number of ms in delay"};
    step.delay = delay.AsNumber();
  }
  return step;
}

Model ReadModel(const Value& value) {
  if (!value.IsTable()) throw BadModel{"expected a table { initial_name = ..., sequences = ... }"};
  const TableRef& t = value.AsTable();
  Model model;
  std::optional<std::string> initial = OptionalText(t, "initial_name", "model");
  if (!initial) throw BadModel{"expected a text in initial_name"};
  model.initial_name = std::move(*initial);
  Value sequences = t->RawGet("sequences");
  if (!sequences.IsTable()) throw BadModel{"expected a table of steps in sequences"};
  for (const auto& [key, step] : sequences.TablePtr()->Entries()) {
    if (!key.IsString()) throw BadModel{"expected step names as the keys of sequences"};
    model.sequences.emplace(key.AsString(), ReadStep(key.AsString(), step));
  }
  if (!model.sequences.count(model.initial_name))
    throw BadModel{"initial_name '" + model.initial_name + "' is not a step of the model"};
  for (const auto& [name, step] : model.sequences) {
    if (step.next_anim && !model.sequences.count(*step.next_anim))
      throw BadModel{"step '" + name + "': next_anim '" + *step.next_anim +
                     "' is not a step of the model"};
  }
  return model;
}

}  // namespace

Models ReadModels(const std::string& file, const TableRef& table,
                  std::vector<std::string>* errors) {
  Models models;
  for (const auto& [key, value] : table->Entries()) {
    const std::string name = key.IsString() ? key.AsString() : "?";
    try {
      if (!key.IsString()) throw BadModel{"expected a model key"};
      models.emplace(name, ReadModel(value));
    } catch (const BadModel& bad) {
      std::string line = file + ": model '" + name + "': " + bad.what;
      engine::LogError("[animation] " + line);
      if (errors) errors->push_back(std::move(line));
    }
  }
  return models;
}

void Load() {
  State& s = S();
  if (s.loaded) return;
  const std::string file = RequireUnitPath(kUnit);
  DataReadOptions options;
  options.root_name = "CommonAnimation";
  TableRef table = RequireUnit(kUnit, options);
  std::vector<std::string> errors;
  s.models = ReadModels(file, table, &errors);
  s.errors = std::move(errors);
  s.loaded = true;
}

const Models& All() {
  Load();
  return S().models;
}

const Model* Find(std::string_view model_key) {
  const Models& models = All();
  auto it = models.find(model_key);
  return it == models.end() ? nullptr : &it->second;
}

const Step* FindStep(std::string_view model_key, std::string_view step_name) {
  const Model* model = Find(model_key);
  if (!model) return nullptr;
  auto it = model->sequences.find(step_name);
  return it == model->sequences.end() ? nullptr : &it->second;
}

const std::vector<std::string>& Errors() {
  Load();
  return S().errors;
}

}  // namespace qm::CommonAnimation
