// The support mode's test chest offer.
#include "game/kit/support/support_chest_offer.h"

#include "core/error.h"
#include "core/value.h"
#include "engine/html_log.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/rules/managers/offers_manager.h"
#include "services/json.h"

namespace qm::SupportChestOffer {

namespace {

// Takes a chest offer's JSON text through three steps: read it from a data unit, check it, hand it
// to the offers bridge. Problem and Deal view the text as the offers manager would, so a bad offer
// is turned away before the bridge hears of it. The bridge call gives no answer that is used here,
// so FeedText then asks the profile whether a chest is stored. Failures on this path end in
// Refuse, which logs and shows the reason, and in false.
constexpr const char* kChestDeal = "chest_deal";

void Refuse(const std::string& why) {
  const std::string line = "Chest offer not stored: " + why;
  engine::LogWarning("[support.offers] " + line);
  DebugMessage(line, kMessageSeconds);
}

std::string UnitFile(std::string_view unit) {
  // Keeps what follows the last slash; without a slash, rfind gives npos, npos + 1 wraps to 0 and
  // the whole name stays.
  return std::string(unit.substr(unit.rfind('/') + 1)) + kUnitFileExtension;
}

}  // namespace

std::string ReadText(std::string_view unit) {
  const Value json = RequireUnit(unit)->Get("json");
  if (!json.IsString() || json.AsString().empty())
    throw GameError(UnitFile(unit) + ": a text under 'json' expected");
  return json.AsString();
}

Value Deal(const std::string& text) {
  services::json::DecodeResult decoded = services::json::TryDecode(text, "chest offer");
  if (!decoded.ok()) return Value();
  const Value offer = offersManager::LowerCasedOffer(decoded.value);
  const Table* record = offer.TablePtr();
  if (!record || record->RawGet("type") != Value(kChestDeal)) return Value();
  const Value deal = record->RawGet(kChestDeal);
  // The chests may sit under the type's own field or beside `type`; without that field the whole
  // record is the deal.
  return deal.IsNil() ? offer : deal;
}

std::string Problem(const std::string& text) {
  services::json::DecodeResult decoded = services::json::TryDecode(text, "chest offer");
  // Decoded here as well as in Deal, whose nil answer could not tell a decoding error from a wrong
  // type.
  if (!decoded.ok()) return decoded.error;
  const Value deal = Deal(text);
  if (deal.IsNil()) return "its type is not chest_deal";
  switch (User::CheckChestOfferData(deal)) {
    case User::ChestOfferUpdate::Stored:
      return {};
    case User::ChestOfferUpdate::Invalid:
      return "a chest grade or an item is not acceptable";
    case User::ChestOfferUpdate::Malformed:
      return "its chests or buttons are not lists of records";
  }
  return "not a chest offer";
}

bool IsStored() {
  const TableRef chests = User::GetChestOfferChests();
  const Value first = chests ? chests->RawGet(1) : Value();
  return first.IsTable() && first.AsTable()->RawGet("id").IsString();
}

bool FeedText(const std::string& text) {
  if (const std::string problem = Problem(text); !problem.empty()) {
    Refuse(problem);
    return false;
  }
  KalvoOfferManager::OnOfferTouched(kPlacement, text, kCategory);
  if (!IsStored()) {
    Refuse("the offers manager kept no chest");
    return false;
  }
  return true;
}

bool Feed(std::string_view unit) {
  std::string text;
  try {
    text = ReadText(unit);
  } catch (const GameError& e) {
    Refuse(e.what());
    return false;
  }
  return FeedText(text);
}

}  // namespace qm::SupportChestOffer
