// The profile's seams of the current run.
#include "game/profile/user/user_seams.h"

#include "core/run.h"

namespace qm::User {

// Looks the seams up in the current run at each call, and gives those that answer yes or no a
// default while unconnected.
ProfileSeams& GetSeams() {
  return Run().Get<ProfileSeams>();
}

void SendReport(const Report& report) {
  Tell(GetSeams().report, report);
}

bool IsContentMissing(std::string_view location_id) {
  const auto& missing = GetSeams().downloads.content_missing;
  // The emptiness test comes first because calling an empty std::function throws
  // std::bad_function_call.
  return missing && missing(location_id);
}

bool IsPackDownloaded(std::optional<std::string_view> pack_id) {
  const auto& downloaded = GetSeams().downloads.pack_downloaded;
  return !downloaded || downloaded(pack_id);
}

bool IsQuestAllowed(std::string_view quest_id) {
  const auto& allowed = GetSeams().quests.allowed;
  return !allowed || allowed(quest_id);
}

}  // namespace qm::User
