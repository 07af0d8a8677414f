// The scene's timer display.
#include "game/ui/screens/ho/ho_timer_panel.h"

#include <cmath>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

namespace {

// Builds the timer's widgets from the layout and switches them between the normal and the alarm
// look. Make constructs the panel and then runs CreateUIWithDesc, which fills the fields that the
// other methods use unchecked. StartTimeEndEffect and StopTimeEndEffect change the blinking
// overlay and the label together, whereas SetAlarmView and SetNormalView touch only the label's
// font and the flag.
constexpr const char* kRight = "RIGHT";
constexpr const char* kSafeRight = "SAFEAREA_RIGHT";

// A null entry is passed on as a nil Value, so a layout without the entry does not dereference a
// null table here. RightPoint does the same for a point under a given key.
engine::Rect RightRect(const TableRef& entry) {
  return UI::MakeRectWithAlignment(entry ? entry->RawGet("rect") : Value(), kRight, kSafeRight);
}

engine::Point RightPoint(const TableRef& entry, const char* key) {
  return UI::MakePointWithAlignment(entry ? entry->RawGet(key) : Value(), kRight, kSafeRight);
}

}  // namespace

std::shared_ptr<HOTimerPanel> HOTimerPanel::Make() {
  std::shared_ptr<HOTimerPanel> panel(new HOTimerPanel());
  UI::Create(panel.get(), RequireUnit(kLayoutUnit));
  return panel;
}

HOTimerPanel::HOTimerPanel() : Widget("ho_timer_panel") {}

void HOTimerPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  auto back = engine::Make<engine::Image>("back_img", "scn_interface_timer_spr");
  back->SetRect(RightRect(LayoutFields::TableAt(desc, "back_img")));
  // The back plate, the overlay's layer and the label are all mouse-transparent, which leaves
  // clicks to the plus button.
  back->SetMouseTransparent(true);
  Attach(back);

  buy_btn_ = engine::Make<engine::Button>("ho_buy_time_btn");
  buy_btn_->SetRect(RightRect(LayoutFields::TableAt(desc, "ho_buy_time_btn")));
  buy_btn_->SetSprites("plus_btn_small_up_spr", "plus_btn_small_over_spr",
                       "plus_btn_small_down_spr", "plus_btn_small_down_spr",
                       "plus_btn_small_up_spr");
  // The lambda holds a bare `this`; the lifetime() token ties the listener to the panel.
  buy_btn_->AddListener(
      engine::kEventClick, [this](const engine::Event&) { on_buy_time_btn_click_callback(); },
      &lifetime());
  Attach(buy_btn_);
  SetField("ho_buy_time_btn", buy_btn_);

  const TableRef effect = LayoutFields::TableAt(desc, "panel_effect");
  panel_effect_ = engine::Make<engine::ParticleEmitter>("panel_effect");
  const engine::Point at = RightPoint(effect, "position");
  // The layout gives the emitter a point, not an area, so its rectangle has no width or height.
  panel_effect_->SetRect(at.x, at.y, 0, 0);
  panel_effect_->SetEffect(LayoutFields::TextAt(effect, "particle").value_or(""), false);
  panel_effect_->SetScale(LayoutFields::NumberAt(effect, "scale", 1));
  Attach(panel_effect_);

  // The overlay is an entity, so it needs an entity holder as its layer.
  auto layer = engine::Make<engine::EntityHolder>("time_end_layer");
  layer->SetMouseTransparent(true);
  Attach(layer);
  const TableRef end = LayoutFields::TableAt(desc, "time_end_effect");
  time_end_ = engine::Make<FlashingEntity>("time_end_effect");
  time_end_->SetSprite("timer_splash_spr");
  const engine::Point size = LayoutFields::PairAt(end, "size");
  const engine::Point scale = LayoutFields::PairAt(end, "scale", {1, 1});
  time_end_->SetScale(scale.x, scale.y);
  // The anchor is half the layout's size, so the position set below names the overlay's centre: a
  // size of 200 x 80 gives the anchor 100, 40.
  time_end_->SetAnchorPoint({size.x / 2, size.y / 2});
  const engine::Point position = RightPoint(end, "position");
  time_end_->SetPos(position.x, position.y);
  time_end_->SetFlashInterval(LayoutFields::NumberAt(end, "interval", 0.5));
  layer->AddEntity(time_end_);

  const TableRef label = LayoutFields::TableAt(desc, "entire_timer_lbl");
  const TableRef fonts = LayoutFields::TableAt(label, "font");
  // Both names are kept because the look changes later without the layout at hand; a missing name
  // becomes an empty string.
  normal_font_ = LayoutFields::TextAt(fonts, "normal").value_or("");
  alarm_font_ = LayoutFields::TextAt(fonts, "alarm").value_or("");
  label_ = engine::Make<engine::Label>("entire_timer_lbl");
  label_->SetRect(RightRect(label));
  label_->SetAlignment("CENTER|MIDDLE");
  label_->SetMouseTransparent(true);
  label_->SetFont(normal_font_);
  Attach(label_);
  SetField("entire_timer_lbl", label_);
}

// The two values are shown as given, with no carry from seconds to minutes: 4.9 and 7.8 show as
// 04:07, and 75 seconds would show as 75.
void HOTimerPanel::SetTime(double minutes, double seconds) {
  label_->SetText(
      SafeFormat("%02d:%02d", static_cast<int64_t>(minutes), static_cast<int64_t>(seconds)));
}

void HOTimerPanel::BuyTimeEnable(bool value) {
  buy_btn_->SetEnabled(value);
}

void HOTimerPanel::FirePanelEffect() {
  // Stopping first lets a call made while the effect is running begin it again.
  panel_effect_->Stop();
  panel_effect_->Start();
}

void HOTimerPanel::StartTimeEndEffect() {
  time_end_->Start();
  SetAlarmView();
}

void HOTimerPanel::StopTimeEndEffect() {
  time_end_->Stop();
  SetNormalView();
}

// The flag and the font change together, so IsAlarmView() agrees with what the label shows.
void HOTimerPanel::SetAlarmView() {
  alarm_view_ = true;
  label_->SetFont(alarm_font_);
}

void HOTimerPanel::SetNormalView() {
  alarm_view_ = false;
  label_->SetFont(normal_font_);
}

}  // namespace qm
