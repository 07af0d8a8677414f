// The payload text of a real-money purchase: what the purchase gives, written when it starts and
// read back when it has to be given again. Four forms: coins and stamps of a bank pack, the same
// with a chest joined in, one item of a real-money offer, and a pack of items of an offer. Ids
// written into a payload are letters, digits, '_', '.' and '-' only, so every payload reads back;
// the text is read as data, never run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::PurchasePayload {

// A number as a payload writes it: a whole number as its digits, any other with up to 14
// significant digits.
std::string NumberText(double value);
// Whether an id may stand in a payload: not empty, letters, digits, '_', '.' and '-' only.
bool IsPayloadId(std::string_view id);

// "return { money = M, premium_money = P }", an absent amount written as nil.
std::string MoneyForm(std::optional<double> money, std::optional<double> premium_money);
// "chest_offer = { item_id = "C", quantity = N, },"; nothing for an id a payload cannot hold.
std::optional<std::string> ChestPart(std::string_view chest_id, double quantity);
// The chest part joined after every "return {" of the payload (white space between the two
// allowed); the payload as it is when the part is empty.
std::string JoinChestPart(const std::string& payload, const std::string& chest_part);

// "return { offer_id = O, item_id = "I", quantity = Q }": the offer id bare, nil when absent;
// nothing when an id is not a payload id.
std::optional<std::string> OfferItemForm(std::optional<std::string_view> offer_id,
                                         std::optional<std::string_view> item_id, double quantity);
struct PackEntry {
  std::optional<std::string> item_id;
  double quantity = 0;
};
// "return { offer_id = O, {item_id = "I", quantity = Q},...}"; nothing when an id is refused.
std::optional<std::string> OfferPackForm(std::optional<std::string_view> offer_id,
                                         const std::vector<PackEntry>& entries);

// The table a payload reads as, or none for any text outside the payload grammar.
TableRef Read(std::string_view payload);

}  // namespace qm::PurchasePayload
