// The combo chain of a visit.
#include "game/screens/combo/combo_system.h"

#include "core/value.h"
#include "game/balance/balance_drops.h"
#include "game/items/visit_save.h"
#include "game/screens/ho/ho_scene_links.h"

namespace qm {

namespace {

// Keeps the three numbers of the chain in step with the visit's save section. Initialize fills
// keys that hold no number, ReadFromSave then copies the section into the fields, and Serialize
// writes the fields back; without a section these three do nothing. Points, particles and rewards
// are passed on to HOSceneLinks.
constexpr const char* kKeys[] = {"combo_level", "combo_value", "combo_time_left"};

}  // namespace

ComboSystem::ComboSystem(HiddenBaseScreen* scene) : scene_(scene) {
  combo_level = Balance::isComboImmediate() ? 1 : 0;
}

void ComboSystem::Initialize() {
  TableRef section = VisitSave::CurrentScreen();
  if (!section) return;
  const double start[] = {Balance::isComboImmediate() ? 1.0 : 0.0, 0, 0};
  // A number already stored stays, so a resumed visit keeps its chain. The order of start must
  // match kKeys, as must fields in ReadFromSave.
  for (int i = 0; i < 3; ++i)
    if (!section->Get(kKeys[i]).IsNumber()) section->Set(kKeys[i], start[i]);
}

void ComboSystem::ReadFromSave() {
  TableRef section = VisitSave::CurrentScreen();
  if (!section) return;
  double* fields[] = {&combo_level, &combo_value, &combo_time_left};
  for (int i = 0; i < 3; ++i)
    if (Value v = section->Get(kKeys[i]); v.IsNumber()) *fields[i] = v.AsNumber();
}

void ComboSystem::Serialize() const {
  TableRef section = VisitSave::CurrentScreen();
  if (!section) return;
  section->Set("combo_level", combo_level);
  section->Set("combo_value", combo_value);
  section->Set("combo_time_left", combo_time_left);
}

void ComboSystem::AddPoints() {
  HOSceneLinks::Get().ComboAddPoints(scene_);
}

void ComboSystem::StartComboParticles(engine::Point at) {
  HOSceneLinks::Get().ComboStartParticles(scene_, at);
}

void ComboSystem::GenerateReward() {
  HOSceneLinks::Get().ComboGenerateReward(scene_);
}

void ComboSystem::resetComboValue() {
  combo_value = 0;
  // Cleared in the save as well, so a later ReadFromSave cannot bring the old points back.
  if (TableRef section = VisitSave::CurrentScreen()) section->Set("combo_value", 0);
  HOSceneLinks::Get().ComboResetValue(scene_);
}

}  // namespace qm
