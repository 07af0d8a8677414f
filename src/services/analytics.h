// The analytics service `kalvo`: typed reports with fixed arguments, custom event texts, the
// current mode id, the bundle id it reports under and the switch that stops reporting. The game
// never waits for it and reads nothing back.
#pragma once

#include <string>
#include <vector>

#include "core/value.h"

namespace qm::services {

enum class ReportKind {
  Version,                // version text
  Achievement,            // achievement log id
  QuestReceived,          // quest log id
  QuestCompleted,         // quest log id
  MissionStart,           // mission id
  MissionEnd,             // mission id, success, result id
  Level,                  // level, flag
  SocialAction,           // network id, action id
  ResourceBalance,        // resource id, amount, spent, earned, purchased, gifted
  GameQuantumBegin,       // axis id, quantum, grind
  GameQuantumEnd,         // axis id, quantum, grind, success, duration in seconds
  DownloadPrompt,         // pack id, size
  DownloadConfirm,        // pack id, size
  ItemConsumed,           // item id, quantity, axis id, quantum
  ItemGift,               // item id, quantity
  ItemEarned,             // item id, quantity
  ItemBoughtForMoney,     // item id, quantity, price in cents
  ItemBoughtForResource,  // item id, quantity, resource id, resource amount
};

// The report's name in the service's log ("mission_end").
const char* ReportName(ReportKind kind);

struct AnalyticsReport {
  ReportKind kind;
  std::vector<Value> args;  // in the order listed above
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  virtual void SetBundleId(std::string bundle_id) = 0;
  // Off: nothing is reported until it is switched on again.
  virtual void SetReportingEnabled(bool enabled) = 0;
  // The mode the service keeps until the next one arrives.
  virtual void SetModeId(std::string mode_id) = 0;
  virtual void SendReport(AnalyticsReport report) = 0;
  virtual void SendCustomEvent(std::string text) = 0;
  // The service's own message that this version of the game is too old.
  virtual void ShowAppNeedsUpdate() = 0;
  // The service's own sign-up and tell-a-friend views.
  virtual void ShowSignUp() {}
  virtual void ShowTellAFriend() {}

  // Typed reports, one call each.
  void ReportVersion(const std::string& version) { Send(ReportKind::Version, {version}); }
  void ReportAchievement(const std::string& id) { Send(ReportKind::Achievement, {id}); }
  void ReportQuestReceived(const std::string& id) { Send(ReportKind::QuestReceived, {id}); }
  void ReportQuestCompleted(const std::string& id) { Send(ReportKind::QuestCompleted, {id}); }
  void ReportMissionStart(const std::string& id) { Send(ReportKind::MissionStart, {id}); }
  void ReportMissionEnd(const std::string& id, bool success, const std::string& result) {
    Send(ReportKind::MissionEnd, {id, success, result});
  }
  void ReportLevel(double level, bool flag) { Send(ReportKind::Level, {level, flag}); }
  void ReportSocialAction(const std::string& network, const std::string& action) {
    Send(ReportKind::SocialAction, {network, action});
  }
  void ReportResourceBalance(const std::string& resource, double amount, double spent,
                             double earned, double purchased, double gifted) {
    Send(ReportKind::ResourceBalance, {resource, amount, spent, earned, purchased, gifted});
  }
  void ReportGameQuantumBegin(const std::string& axis, double quantum, double grind) {
    Send(ReportKind::GameQuantumBegin, {axis, quantum, grind});
  }
  void ReportGameQuantumEnd(const std::string& axis, double quantum, double grind, bool success,
                            double duration_seconds) {
    Send(ReportKind::GameQuantumEnd, {axis, quantum, grind, success, duration_seconds});
  }
  void ReportDownloadPrompt(const std::string& pack, double size) {
    Send(ReportKind::DownloadPrompt, {pack, size});
  }
  void ReportDownloadConfirm(const std::string& pack, double size) {
    Send(ReportKind::DownloadConfirm, {pack, size});
  }
  void ReportItemConsumed(const std::string& item, double quantity, const std::string& axis,
                          double quantum) {
    Send(ReportKind::ItemConsumed, {item, quantity, axis, quantum});
  }
  void ReportItemGift(const std::string& item, double quantity) {
    Send(ReportKind::ItemGift, {item, quantity});
  }
  void ReportItemEarned(const std::string& item, double quantity) {
    Send(ReportKind::ItemEarned, {item, quantity});
  }
  void ReportItemBoughtForMoney(const std::string& item, double quantity, double cents) {
    Send(ReportKind::ItemBoughtForMoney, {item, quantity, cents});
  }
  void ReportItemBoughtForResource(const std::string& item, double quantity,
                                   const std::string& resource, double amount) {
    Send(ReportKind::ItemBoughtForResource, {item, quantity, resource, amount});
  }

 private:
  void Send(ReportKind kind, std::vector<Value> args) { SendReport({kind, std::move(args)}); }
};

}  // namespace qm::services
