// `EnergyTimerDialog`: the small bubble under an energy (or strength) panel that counts down, in
// minutes and seconds, to the next regenerated point. It is a plain engine dialog, not queued and
// never saved, built from its owner's layout (the entries "energy_timer_back_img" and
// "energy_timer_lbl"); it slides up into place as it opens and down as it closes. While disabled
// it ignores every request.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/label.h"

namespace qm {

class EnergyTimerDialog : public engine::Dialog {
 public:
  static constexpr const char* kId = "energy_timer_dlg";
  static constexpr const char* kFormat = "%02d:%02d";
  static constexpr const char* kInitialText = "02:37";
  // The slide: 20 units in 0.25 s, about the layout's centre.
  static constexpr double kSlide = 20;
  static constexpr double kSlideMs = 250;

  // The bubble built from the owner's chosen layout (a missing layout is the nil-value assertion).
  static std::shared_ptr<EnergyTimerDialog> Make(const TableRef& owner_layout);

  void Enable(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  // Shows the seconds left as minutes and seconds ("%02d:%02d"; more than 99 minutes in full).
  void Update(double seconds_left);
  // Opens the bubble unless it is open (or opening).
  void TryOpen();
  // Closes the bubble when it is open (or opening).
  void TryClose();

  engine::Image* energy_timer_back_img() const { return back_; }
  engine::Label* energy_timer_lbl() const { return label_; }

  // The countdown text of the seconds left.
  static std::string CountdownText(double seconds_left);

 protected:
  explicit EnergyTimerDialog(TableRef owner_layout);
  void Create() override;

 private:
  TableRef layout_;
  bool enabled_ = true;
  engine::Image* back_ = nullptr;
  engine::Label* label_ = nullptr;
};

}  // namespace qm
