// The debug pop-up of a screen: timed lines over a dark background.
#include "game/kit/base/debug_popup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/value.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

namespace {

constexpr const char* kTimerId = "debug_timer";
constexpr const char* kBackgroundId = "debug_background";
constexpr const char* kLabelPrefix = "debug_popup";
// A wrapped text taller than a row gets this many times its height.
constexpr double kTallRowFactor = 1.15;

double NumberAt(const Value& list, int index, double fallback) {
  if (!list.IsTable()) return fallback;
  return list.TablePtr()->RawGet(index).Number().value_or(fallback);
}

}  // namespace

DebugPopup::DebugPopup(std::string id) : Widget(std::move(id)) {}

void DebugPopup::Build() {
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

void DebugPopup::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Value settings = desc->Get("settings");
  if (settings.IsTable()) {
    Value pos = settings.TablePtr()->Get("pos");
    pos_ = {NumberAt(pos, 1, pos_.x), NumberAt(pos, 2, pos_.y)};
    row_height_ = settings.TablePtr()->Get("height").Number().value_or(row_height_);
  }
  row_width_ = desc->Get("screen_width").Number().value_or(row_width_);
  SetZ(kOrder);
  SetMouseTransparent(true);

  auto background = engine::Make<engine::FilledRect>(kBackgroundId, kBackgroundColor);
  background->SetFilled(true);
  background->SetOutline(true, kBackgroundColor);
  background->SetMouseTransparent(true);
  background->Hide();
  background_ = Attach(std::move(background));

  timer_ = &AddTimer(kTimerId);
  timer_->SetHandler([this](engine::Timer&) { OnTick(); });
}

void DebugPopup::Show(const std::string& message, double seconds) {
  const int index = next_index_++;
  auto label = engine::Make<engine::Label>(kLabelPrefix + std::to_string(index) + "_lbl", message);
  label->SetAlignment("LEFT|MIDDLE");
  label->SetFont(kFont);
  label->SetMouseTransparent(true);
  messages_.push_back({seconds, index, Attach(std::move(label))});
  if (timer_) {
    timer_->Stop();
    timer_->Run(kTickMs);
  }
  LayOut();
}

void DebugPopup::OnTick() {
  timer_->Run(kTickMs);
  for (Message& m : messages_) m.count -= 1;
  for (std::size_t i = messages_.size(); i >= 1; --i) {
    if (messages_[i - 1].count >= 0) continue;
    DetachChild(messages_[i - 1].label);
    messages_.erase(messages_.begin() + static_cast<std::ptrdiff_t>(i - 1));
  }
  LayOut();
}

void DebugPopup::LayOut() {
  // The lines keep to the screen's safe area and keep the first line's margin on the right too, so
  // that no letter runs off the screen or under a notch.
  const UI::SafeAreaMargins safe = UI::GetSafeAreaMargins();
  const double width = std::max(0.0, row_width_ - safe.left - safe.right - 2 * pos_.x);
  double y = pos_.y;
  for (Message& m : messages_) {
    double h = row_height_;
    const double text_height = m.label->MeasureWrapped(width).y;
    if (text_height > h) h = kTallRowFactor * text_height;
    m.label->SetWrap(true, width);
    m.label->SetRect(safe.left + pos_.x, y, width, h);
    y += h;
  }
  if (!background_) return;
  if (messages_.empty()) {
    background_->Hide();
    return;
  }
  background_->SetRect(0, 0, row_width_, y);
  background_->Show();
}

std::shared_ptr<DebugPopup> MakeDebugPopup(std::string id) {
  std::shared_ptr<DebugPopup> popup(new DebugPopup(std::move(id)));
  popup->Build();
  return popup;
}

}  // namespace qm
