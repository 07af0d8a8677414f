// Names of the analytics reports.
#include "services/analytics.h"

namespace qm::services {

// Maps each report kind to a fixed lower-case name through a switch that has no default case, so a
// compiler that warns about unhandled enumerators can point out a kind added without a name. The
// results are string literals, which last for the whole program and must not be freed.
const char* ReportName(ReportKind kind) {
  switch (kind) {
    case ReportKind::Version:
      return "version";
    case ReportKind::Achievement:
      return "achievement";
    case ReportKind::QuestReceived:
      return "quest_received";
    case ReportKind::QuestCompleted:
      return "quest_completed";
    case ReportKind::MissionStart:
      return "mission_start";
    case ReportKind::MissionEnd:
      return "mission_end";
    case ReportKind::Level:
      return "level";
    case ReportKind::SocialAction:
      return "social_action";
    case ReportKind::ResourceBalance:
      return "resource_balance";
    case ReportKind::GameQuantumBegin:
      return "game_quantum_begin";
    case ReportKind::GameQuantumEnd:
      return "game_quantum_end";
    case ReportKind::DownloadPrompt:
      return "download_prompt";
    case ReportKind::DownloadConfirm:
      return "download_confirm";
    case ReportKind::ItemConsumed:
      return "item_consumed";
    case ReportKind::ItemGift:
      return "item_gift";
    case ReportKind::ItemEarned:
      return "item_earned";
    case ReportKind::ItemBoughtForMoney:
      return "item_bought_for_money";
    case ReportKind::ItemBoughtForResource:
      return "item_bought_for_resource";
  }
  // Reached only when the value matches no enumerator, such as an out-of-range integer cast to
  // ReportKind.
  return "unknown";
}

}  // namespace qm::services
