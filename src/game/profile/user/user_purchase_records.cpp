// Real-money records of the save: spending, conversion, credited purchases and promo codes.
#include "game/profile/user/user_purchase_records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/number_text.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Reads a top-level field of the live save through its hooks; the save is looked up anew each
// time, so nothing here outlives a replaced save.
Value Root(const char* key) {
  return UserSaves::Data()->Get(key);
}

void SetRoot(const char* key, Value value) {
  UserSaves::Data()->Set(key, std::move(value));
}

// Accepts a checksum stored as a number or as text, so `42` and "42" compare equal. The text must
// be a number to its last character: "42x", an empty text and "inf" all give nothing.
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

template <class Match>
bool ListHolds(const char* key, Match match) {
  Value list = Root(key);
  // An absent or damaged list holds nothing, and asking does not create it.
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
  Assert(amount.has_value());
  // A save without a total starts from 0: a first purchase of 4.99 stores 4.99, and a second of
  // 1.99 makes it 6.98.
  SetRoot("spent_dollars", GetCommonSpentDollars() + *amount);
}

// The purchase booking checks this before it reports a conversion and sets the flag afterwards,
// which keeps that report to once per save.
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
  // Judged by whether the field exists, not by its value. The first call stores true and returns
  // true; the second finds the field, stores false and returns false, as do later ones.
  const bool first = Root("first_spent_dollars").IsNil();
  SetRoot("first_spent_dollars", first);
  return first;
}

void addPurchaseCRC(const Value& crc) {
  TableRef list = ListOf("purchases_crc");
  // An unreadable checksum is not recorded, though the list itself is still made. Duplicates are
  // not filtered here; the caller checks HasPurchaseCRC first.
  if (auto n = ChecksumNumber(crc)) list->Append(*n);
}

bool HasPurchaseCRC(double crc) {
  return ListHolds("purchases_crc", [crc](const Value& v) {
    auto n = ChecksumNumber(v);
    return n && *n == crc;
  });
}

std::string UncheckedPurchaseKey(std::string_view product_id, double time) {
  // A time no 64-bit number holds (a damaged store record) keeps its digits as text.
  const bool whole = time >= -9223372036854775808.0 && time < 9223372036854775808.0;
  // The cast drops the fraction, so times 1700.2 and 1700.9 of one product share the key ending in
  // `|1700`. The upper bound is exclusive because 2^63 itself does not fit the type.
  const std::string when =
      whole ? std::to_string(static_cast<long long>(time)) : FormatNumber14(time);
  return std::string(product_id) + "|" + when;
}

// Tells purchases apart by their info text instead of their time.
std::string KeptPurchaseKey(std::string_view product_id, std::string_view info) {
  return std::string(product_id) + "|" + std::string(info);
}

// Matches the whole text exactly, so the key must be built the same way as the one that was added.
bool HasUncheckedPurchase(std::string_view key) {
  return ListHolds("restored_purchases",
                   [key](const Value& v) { return v.IsString() && v.AsString() == key; });
}

void AddUncheckedPurchase(std::string_view key) {
  ListOf("restored_purchases")->Append(Value(key));
}

namespace {

constexpr const char* kPendingCodes = "redeemed_promo_codes";
constexpr const char* kOldPendingCode = "promo_code";

// The codes waiting to be shown, oldest first: the one an older save kept under `promo_code`, then
// the list. Entries that are not texts are dropped.
std::vector<std::string> PendingPromoCodes() {
  std::vector<std::string> codes;
  if (std::optional<std::string> old = Root(kOldPendingCode).String()) codes.push_back(*old);
  if (const Table* list = Root(kPendingCodes).TablePtr()) {
    // List positions start at 1, hence the inclusive upper bound.
    for (std::size_t i = 1; i <= list->Length(); ++i)
      if (std::optional<std::string> code = list->RawGet(Value(static_cast<double>(i))).String())
        codes.push_back(*code);
  }
  return codes;
}

// Writes the codes as the list alone; the older single slot goes.
void SetPendingPromoCodes(const std::vector<std::string>& codes) {
  // Clearing the old slot on every write matters: its code is already in `codes`, and leaving it
  // would make the next read return that code twice.
  SetRoot(kOldPendingCode, Value());
  if (codes.empty()) {
    SetRoot(kPendingCodes, Value());
    return;
  }
  TableRef list = Table::List({});
  for (const std::string& code : codes) list->Append(Value(code));
  SetRoot(kPendingCodes, Value(list));
}

}  // namespace

// Also moves an older save to the list form: with "A" in the old slot and "B" in the list, adding
// "C" leaves the list A, B, C. A code already waiting is added again.
void addRedeemedPromoCode(std::string_view promo_code) {
  std::vector<std::string> codes = PendingPromoCodes();
  codes.emplace_back(promo_code);
  SetPendingPromoCodes(codes);
}

bool removeRedeemedPromoCode(std::string_view promo_code) {
  std::vector<std::string> codes = PendingPromoCodes();
  auto found = std::find(codes.begin(), codes.end(), promo_code);
  // An unknown code leaves the save unwritten.
  if (found == codes.end()) return false;
  // Drops only the first match, so a code that was added twice still waits once.
  codes.erase(found);
  SetPendingPromoCodes(codes);
  return true;
}

// Returns the oldest waiting code without removing it; it keeps coming back until
// removeRedeemedPromoCode takes it out.
std::optional<std::string> GetPromoCode() {
  std::vector<std::string> codes = PendingPromoCodes();
  if (codes.empty()) return std::nullopt;
  return codes.front();
}

}  // namespace qm::User
