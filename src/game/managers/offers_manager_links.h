// What the balance's purchase records and a credited store purchase ask of the offers manager:
// the data kept from the last processed offer of a type, and completing the real-money, stamps or
// gold deal the purchase belonged to. The links stand until the offers manager is built; the
// stand-ins keep no offer and complete nothing.
#pragma once

#include <string_view>

#include "core/value.h"
#include "game/base/link.h"

namespace qm::OffersManagerLinks {

struct Links {
  // getStoredData: the data kept from the last processed offer of a type ("real_deal",
  // "stamps_deal", "gold_deal"); nil when none.
  Link<Value(std::string_view offer_type)> getStoredData{"offersManager::getStoredData"};
  // The bought real-money deal (its deal info): grants the deal's items or resources.
  Link<void(const Value& deal_info)> consumeRealDeal{"offersManager::consumeRealDeal"};
  // The pending stamps or gold deal that the purchase's balance record carried.
  Link<void(const Value& stored_deal)> consumeStampsDeal{"offersManager::consumeStampsDeal"};
  Link<void(const Value& stored_deal)> consumeGoldDeal{"offersManager::consumeGoldDeal"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::OffersManagerLinks
