// Save-store analytics events, sent as custom events of the analytics service.
#include "game/system/save_analytics.h"

#include "game/system/user_saves.h"
#include "services/services.h"

namespace qm {

namespace {

// A quote inside a reason would end the event's text field early.
std::string Quoted(std::string text) {
  for (char& c : text)
    if (c == '\'') c = '"';
  return "'" + text + "'";
}

void Report(const char* name, bool primary, const std::optional<std::string>& reason) {
  std::string text = std::string(name) + "(" + Quoted(UserSaves::GameVersion()) + ", " +
                     (primary ? "true" : "false") + ", " +
                     Quoted(reason && !reason->empty() ? *reason : "UNKNOWN") + ")";
  services::Analytics().SendCustomEvent(std::move(text));
}

}  // namespace

void KalvoLogSavegameLoadFailure(bool primary, const std::optional<std::string>& reason) {
  Report("savegame_load_failed", primary, reason);
}

void KalvoLogSavegameUpgradeFailure(bool primary, const std::optional<std::string>& reason) {
  Report("savegame_upgrade_failed", primary, reason);
}

}  // namespace qm
