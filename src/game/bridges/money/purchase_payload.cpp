// Writing and reading the payload texts of real-money purchases.
#include "game/bridges/money/purchase_payload.h"

#include <cctype>
#include <cmath>

#include "core/number_text.h"
#include "game/bridges/system/purchase_restore.h"

namespace qm::PurchasePayload {

namespace {

bool IsIdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The bare offer id, or nil; nothing when the id is refused.
std::optional<std::string> BareId(std::optional<std::string_view> id) {
  // An absent id is written as the word nil, while an unfit one yields nothing and makes the whole
  // form fail.
  if (!id) return std::string("nil");
  if (!IsPayloadId(*id)) return std::nullopt;
  return std::string(*id);
}

// The id in quotes, or "nil" in quotes for an absent one; nothing when refused.
std::optional<std::string> QuotedId(std::optional<std::string_view> id) {
  if (!id) return std::string("\"nil\"");
  if (!IsPayloadId(*id)) return std::nullopt;
  return "\"" + std::string(*id) + "\"";
}

}  // namespace

std::string NumberText(double value) {
  // Below this bound a double holds whole numbers exactly and the cast fits a long long: 5.0
  // becomes "5". Fractions, larger values, infinities and NaN go to FormatNumber14.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9007199254740992.0)
    return std::to_string(static_cast<long long>(value));
  return FormatNumber14(value);
}

bool IsPayloadId(std::string_view id) {
  // Quotes, braces and spaces are refused below, so an id cannot end its own string or add fields
  // to the payload.
  if (id.empty()) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-')
      return false;
  return true;
}

std::string MoneyForm(std::optional<double> money, std::optional<double> premium_money) {
  auto amount = [](std::optional<double> v) { return v ? NumberText(*v) : std::string("nil"); };
  return "return { money = " + amount(money) + ", premium_money = " + amount(premium_money) + " }";
}

std::optional<std::string> ChestPart(std::string_view chest_id, double quantity) {
  if (!IsPayloadId(chest_id)) return std::nullopt;
  // The closing comma lets the part stand directly in front of the fields that follow "return {".
  return "chest_offer = { item_id = \"" + std::string(chest_id) +
         "\", quantity = " + NumberText(quantity) + ", },";
}

std::string JoinChestPart(const std::string& payload, const std::string& chest_part) {
  if (chest_part.empty()) return payload;
  // In "return { money = 5 }" the word is found at 0 and the brace at 7. The output gets "return
  // {" and the chest part, pos becomes 8, and the rest, " money = 5 }", is copied after the loop.
  std::string out;
  std::size_t pos = 0;
  while (pos < payload.size()) {
    const std::size_t found = payload.find("return", pos);
    if (found == std::string::npos) break;
    const std::size_t after = found + 6;
    std::size_t brace = after;
    while (brace < payload.size() && std::isspace(static_cast<unsigned char>(payload[brace])))
      ++brace;
    // The character before must not belong to an identifier, so "myreturn {" is left alone. After
    // the word only white space and the brace are accepted, which rules out "returns {".
    const bool word = (found == 0 || !IsIdentChar(payload[found - 1]));
    if (word && brace < payload.size() && payload[brace] == '{') {
      out.append(payload, pos, found - pos);
      out += "return {" + chest_part;
      pos = brace + 1;
    } else {
      // Copied up to and including the word, so the search moves forward and cannot find the same
      // place again.
      out.append(payload, pos, after - pos);
      pos = after;
    }
  }
  out.append(payload, pos, std::string::npos);
  return out;
}

std::optional<std::string> OfferItemForm(std::optional<std::string_view> offer_id,
                                         std::optional<std::string_view> item_id, double quantity) {
  auto offer = BareId(offer_id);
  auto item = QuotedId(item_id);
  if (!offer || !item) return std::nullopt;
  return "return { offer_id = " + *offer + ", item_id = " + *item +
         ", quantity = " + NumberText(quantity) + " }";
}

std::optional<std::string> OfferPackForm(std::optional<std::string_view> offer_id,
                                         const std::vector<PackEntry>& entries) {
  auto offer = BareId(offer_id);
  if (!offer) return std::nullopt;
  std::string text = "return { offer_id = " + *offer + ", ";
  for (const PackEntry& e : entries) {
    auto item = QuotedId(e.item_id ? std::optional<std::string_view>(*e.item_id) : std::nullopt);
    // One refused id gives up the whole pack; a payload never lists only part of what was bought.
    if (!item) return std::nullopt;
    text += "{item_id = " + *item + ", quantity = " + NumberText(e.quantity) + "},";
  }
  return text + "}";
}

TableRef Read(std::string_view payload) {
  // The parser lives with the purchase restore, so a change to the forms written here has to stay
  // within what it reads.
  return PurchaseRestore::ParsePurchaseInfo(payload);
}

}  // namespace qm::PurchasePayload
