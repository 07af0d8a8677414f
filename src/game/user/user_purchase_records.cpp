// Real-money records of the save: spending, conversion, credited purchases and promo codes.
#include "game/user/user_purchase_records.h"

#include <charconv>
#include <cmath>

#include "core/error.h"
#include "game/system/user_saves.h"
#include "game/user/user_save_records.h"

namespace qm::User {

namespace {

Value Root(const char* key) {
  return UserSaves::Data()->Get(key);
}

void SetRoot(const char* key, Value value) {
  UserSaves::Data()->Set(key, std::move(value));
}

// A checksum may come as a number or as text. Text counts only when from_chars consumes all of it
// and the result is finite: "123" gives 123, while "123x", "inf" and an empty string give nothing.
std::optional<double> ChecksumNumber(const Value& crc) {
  if (auto n = crc.Number(); n && std::isfinite(*n)) return n;
  if (!crc.IsString()) return std::nullopt;
  const std::string& text = crc.AsString();
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The list under the key, made empty when absent or damaged.
TableRef ListOf(const char* key) {
  return UserRecords::Ensure(UserSaves::Data(), key, "");
}

// Looks without creating: an absent list holds nothing and the save stays as it was. The walk goes
// on to the end of the list even after a match.
template <class Match>
bool ListHolds(const char* key, Match match) {
  Value list = Root(key);
  if (!list.IsTable()) return false;
  bool found = false;
  list.TablePtr()->ForEach([&](const Value&, const Value& v) {
    if (match(v)) found = true;
  });
  return found;
}

}  // namespace

double GetCommonSpentDollars() {
  return Root("spent_dollars").Number().value_or(0);
}

void AddCommonSpentDollars(std::optional<double> amount) {
  // The amount must be present; the assertion stands before the dereference, which is undefined
  // for an empty optional.
  Assert(amount.has_value());
  SetRoot("spent_dollars", GetCommonSpentDollars() + *amount);
}

bool GetUserConverted() {
  return Truthy(Root("user_converted"));
}
void SetUserConverted() {
  SetRoot("user_converted", true);
}

bool IsUserMadeFirstPurchaseAfterConversion() {
  return Truthy(Root("user_made_first_purchase_after_conversion"));
}
void SetUserMadeFirstPurchaseAfterConversion() {
  SetRoot("user_made_first_purchase_after_conversion", true);
}

bool isFirstLogSpentDollars() {
  // The nil test must precede the write. The first call stores and returns true; the next finds a
  // value, so it stores and returns false. Asking therefore uses up the first answer.
  const bool first = Root("first_spent_dollars").IsNil();
  SetRoot("first_spent_dollars", first);
  return first;
}

void addPurchaseCRC(const Value& crc) {
  TableRef list = ListOf("purchases_crc");
  // Stored as a number whichever form it came in; an unreadable checksum adds no entry.
  if (auto n = ChecksumNumber(crc)) list->Append(*n);
}

bool HasPurchaseCRC(double crc) {
  return ListHolds("purchases_crc", [crc](const Value& v) {
    // Stored entries pass the same conversion, so a text entry "123" matches 123.
    auto n = ChecksumNumber(v);
    return n && *n == crc;
  });
}

std::string UncheckedPurchaseKey(std::string_view product_id, double time) {
  // The cast cuts the fraction: "gems" at 1700.9 gives "gems|1700". The time must fit a long long.
  return std::string(product_id) + "|" + std::to_string(static_cast<long long>(time));
}

std::string KeptPurchaseKey(std::string_view product_id, std::string_view info) {
  return std::string(product_id) + "|" + std::string(info);
}

bool HasUncheckedPurchase(std::string_view key) {
  return ListHolds("restored_purchases",
                   [key](const Value& v) { return v.IsString() && v.AsString() == key; });
}

void AddUncheckedPurchase(std::string_view key) {
  ListOf("restored_purchases")->Append(Value(key));
}

void addRedeemedPromoCode(std::string_view promo_code) {
  SetRoot("promo_code", Value(promo_code));
}

void removeRedeemedPromoCode() {
  SetRoot("promo_code", Value());
}

std::optional<std::string> GetPromoCode() {
  return Root("promo_code").String();
}

}  // namespace qm::User
