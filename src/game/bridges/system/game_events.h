// The game's shared events: the two purchase requests that the currency and energy panels raise
// when the player asks to buy, and `EventValue`, an event that carries one value.
#pragma once

#include <string>
#include <utility>

#include "core/value.h"
#include "engine/events.h"

namespace qm {

// Raised by the coins and stamps panel's buy button and by a currency replenish dialog that
// closes to go to the bank; screens and dialogs with a currency panel open the bank.
inline constexpr const char* USER_BUY_EVENT = "USER_BUY_EVENT";
// Raised by the energy panel's buy button; the town map and the location dialog open the small
// energy shop.
inline constexpr const char* USER_BUY_ENERGY_EVENT = "USER_BUY_ENERGY_EVENT";

// An event with a type, a target widget and one value of any kind (nil when none was given).
class EventValue : public engine::Event {
 public:
  EventValue(std::string event_type, engine::Widget* event_target, Value event_value = {}) {
    type = std::move(event_type);
    target = event_target;
    value = std::move(event_value);
  }
  const Value& GetValue() const { return value; }
};

}  // namespace qm
