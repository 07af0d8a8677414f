// One row of the zoom settings tool: a parameter's name, a "+" button, its edited value and a "-"
// button, in one strip. Each press moves the value by the row's step; the value may go anywhere,
// negative included. The labels show the step with two decimals and the value with three; the
// value itself is kept unrounded.
//
// Layout: `support_zoom_setting_container_desc` (tablet and phone): container (the strip),
// name_lbl, inc_btn, value_lbl, dec_btn, each a rect within the strip.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm::engine {
class Button;
class Label;
}  // namespace qm::engine

namespace qm {

class SupportZoomSettingContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/support_zoom_setting_container_desc";
  static constexpr double kDefaultStep = 10;

  // A row with an empty name, step 10 and value 0, its labels not yet written.
  static std::shared_ptr<SupportZoomSettingContainer> Make(std::string id);

  // The texts the labels show.
  static std::string NameText(const std::string& name);
  static std::string StepText(char sign, double step);
  static std::string ValueText(double value);

  void SetSettingName(std::string name) { setting_name_ = std::move(name); }
  void SetStep(double step) { step_ = step; }
  void SetValue(double value) { curr_val_ = value; }
  const std::string& setting_name() const { return setting_name_; }
  double step() const { return step_; }
  double value() const { return curr_val_; }

  // Writes the name, both step buttons and the value.
  void UpdateLabels();
  void onIncBtnClick();
  void onDecBtnClick();

  engine::Label* name_lbl() const { return name_lbl_; }
  engine::Label* value_lbl() const { return value_lbl_; }
  engine::Button* inc_btn() const { return inc_btn_; }
  engine::Button* dec_btn() const { return dec_btn_; }

 protected:
  explicit SupportZoomSettingContainer(std::string id) : engine::Widget(std::move(id)) {}

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Label* AddRowLabel(const TableRef& desc, const char* id);
  engine::Button* AddRowButton(const TableRef& desc, const char* id,
                               void (SupportZoomSettingContainer::*tap)());

  std::string setting_name_;
  double step_ = kDefaultStep;
  double curr_val_ = 0;
  engine::Label* name_lbl_ = nullptr;
  engine::Label* value_lbl_ = nullptr;
  engine::Button* inc_btn_ = nullptr;
  engine::Button* dec_btn_ = nullptr;
};

}  // namespace qm
