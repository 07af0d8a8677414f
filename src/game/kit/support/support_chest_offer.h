// The support mode's test chest offer: the JSON text of the support data file
// "support/support_json_chest_offer", handed to the offers service bridge as an offer the player
// touched on the town map's arrival, so that the offers manager stores it as the player's chest
// offer exactly as a pushed one. The offer test dialog's "Chest Offer" button and the support
// hooks that open the chest offer dialogs (and assign the chest-offer amulet) feed it.
//
// A file that is missing, holds no text, does not decode or is no chest offer the profile would
// store is named in the support debug pop-up and changes nothing; a feed answers whether a chest
// offer whose first chest has an id stands stored afterwards, so that the hooks go on only then.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::SupportChestOffer {

inline constexpr const char* kUnit = "assets/data/scripts/support/support_json_chest_offer";
// The place and the category the offer is touched with.
inline constexpr const char* kPlacement = "on_the_city_map_enter";
inline constexpr const char* kCategory = "Regular";
// How long the debug pop-up shows a refusal, in seconds.
inline constexpr double kMessageSeconds = 5;

// The JSON text of the unit's `json` entry; a GameError naming the file when it is missing or
// holds no text.
std::string ReadText(std::string_view unit = kUnit);
// The chest data of the text as the offers manager hands them to the profile (read case-blind,
// under the type's own field or at the top level); nil when the text does not decode or is of
// another type.
Value Deal(const std::string& text);
// Why the text is no chest offer the profile would store (read case-blind, as the offers manager
// reads it); empty when it is one.
std::string Problem(const std::string& text);
// Feeds a checked text; false, with the problem in the debug pop-up, when it is none or when no
// chest offer with a first chest id stands stored afterwards.
bool FeedText(const std::string& text);
// Reads the unit and feeds its text; a missing file is a refusal like any other.
bool Feed(std::string_view unit = kUnit);
// Whether the stored chest offer's first chest has an id.
bool IsStored();

}  // namespace qm::SupportChestOffer
