// The feature records' links to their neighbours, with their defaults.
#include "game/user/user_feature_links.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "game/utils/utils_platform.h"
#include "services/downloads.h"
#include "services/services.h"

namespace qm::User {

namespace {

// Hands out the run's feature links and fills their empty members on the first call. The ready
// flag lives in the run's state beside the links, so a later call returns them as they are, and a
// member emptied after that is not filled again.
template <class F, class D>
void Fill(F& member, D fallback) {
  if (!member) member = std::move(fallback);
}

bool EventPackDownloaded(SelectorSkins event) {
  // An event without a pack counts as downloaded; the test for a missing pack comes first because
  // the next check dereferences the optional.
  std::optional<std::string_view> pack = GetEventDownloadPackId(event);
  return !pack || !Utils::IsDLCPackMissing(*pack);
}

}  // namespace

FeatureLinks& GetFeatureLinks() {
  FeatureLinksState& state = Run().Get<FeatureLinksState>();
  if (state.ready) return state.links;
  FeatureLinks& l = state.links;
  Fill(l.GetTotemHouseId, [](std::string_view) { return std::optional<std::string>(); });
  Fill(l.SkinParticles, [](SelectorSkins) { return std::optional<std::vector<std::string>>(); });
  Fill(l.CommonScreensParticle, [] { return std::vector<std::string>(); });
  Fill(l.EventEnabled, [] { return Value(Table::New()); });
  Fill(l.IsEventDownloadCompleted, EventPackDownloaded);
  Fill(l.SetIngameStat, [](std::string_view name, double value) {
    services::Friends().SetIngameStat(std::string(name), value);
  });
  state.ready = true;
  return l;
}

}  // namespace qm::User
