// The analytics reports the player profile makes: each names the report of the analytics service
// it asks for and carries that report's values. The profile hands every one to a single seam that
// the entry connects to the analytics service at start-up; unconnected, a report goes nowhere.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace qm::User {

namespace Reports {

// A change of a resource (a custom event; sent only for a given change that is not 0).
struct ResourceChange {
  std::string resource_id;
  std::optional<double> change;
  double result = 0;
  std::string reason;
};
// The player reached a level.
struct IncLevel {
  double level = 0;
};
// An item given, added, removed or consumed.
struct GetItem {
  std::string item_id;
  double quantity = 0;
  std::optional<std::string> cause;
};
struct AddItem {
  std::string item_id;
  double quantity = 0;
  std::optional<std::string> cause;
};
struct RemoveItem {
  std::string item_id;
  double quantity = 0;
  std::optional<std::string> cause;
};
struct ItemConsume {
  std::string item_id;
  double quantity = 0;
};
// A location reached its first mastering level, and the same during an event.
struct LocationMastering {
  std::string location_id;
};
struct LocationMasteringDuringEvent {
  std::string location_id;
};
// Coins or stamps spent on an item.
struct CoinsSpent {
  double amount = 0;
  std::string item_id;
  double quantity = 0;
};
struct PremiumSpent {
  double amount = 0;
  std::string item_id;
  double quantity = 0;
};
struct FirstPurchaseAfterConversion {
  std::string item_id;
};
// A social network action ("twitter", "twitter_login").
struct SocialAction {
  std::string network_id;
  std::string action_id;
};
// The purchase reports: a real-money deal accepted, a purchase succeeded, the total spending, a
// marketing action completed and the conversion.
struct RealDealAccept {
  std::string offer_id;
  std::string purchase_id;
};
struct BuySuccess {
  std::string product_id;
  bool real_money = false;
};
struct SpentDollars {};
struct ActionComplete {
  std::string action_id;
};
struct Converted {
  std::string purchase_id;
};

}  // namespace Reports

using Report =
    std::variant<Reports::ResourceChange, Reports::IncLevel, Reports::GetItem, Reports::AddItem,
                 Reports::RemoveItem, Reports::ItemConsume, Reports::LocationMastering,
                 Reports::LocationMasteringDuringEvent, Reports::CoinsSpent, Reports::PremiumSpent,
                 Reports::FirstPurchaseAfterConversion, Reports::SocialAction,
                 Reports::RealDealAccept, Reports::BuySuccess, Reports::SpentDollars,
                 Reports::ActionComplete, Reports::Converted>;

// Hands the report to the analytics seam of the current run.
void SendReport(const Report& report);

}  // namespace qm::User
