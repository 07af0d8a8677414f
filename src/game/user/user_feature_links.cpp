// The feature records' links to their neighbours, with their defaults.
#include "game/user/user_feature_links.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "game/items_data/common_items_ids.h"
#include "game/items_data/common_items_records.h"
#include "game/utils/utils_platform.h"
#include "services/downloads.h"
#include "services/services.h"

namespace qm::User {

namespace {

template <class F, class D>
void Fill(F& member, D fallback) {
  if (!member) member = std::move(fallback);
}

// The `type` list of the catalogue record of a registered amulet.
std::vector<std::string> CatalogueAmuletTypes(std::string_view amulet_id) {
  Assert(!amulet_id.empty());
  Assert(CommonItems::CheckItemValid(amulet_id),
         "\n\nNo such item in CommonItems: " + std::string(amulet_id));
  std::vector<std::string> kinds;
  const auto& records = Run().Get<CommonItems::RecordsState>().records;
  auto it = records.find(std::string(amulet_id));
  if (it == records.end() || !it->second) return kinds;
  Value type = it->second->RawGet("type");
  if (Table* list = type.TablePtr())
    for (const Value& kind : list->ListPart())
      if (kind.IsString()) kinds.push_back(kind.AsString());
  return kinds;
}

bool EventPackDownloaded(SelectorSkins event) {
  std::optional<std::string_view> pack = GetEventDownloadPackId(event);
  return !pack || !Utils::IsDLCPackMissing(*pack);
}

}  // namespace

FeatureLinks& GetFeatureLinks() {
  FeatureLinksState& state = Run().Get<FeatureLinksState>();
  if (state.ready) return state.links;
  FeatureLinks& l = state.links;
  Fill(l.AchievementLevelIds, [] { return std::vector<std::string>(); });
  Fill(l.GetNumberOfAchievementLevels, [](int64_t) { return int64_t{0}; });
  Fill(l.GetAchievementId, [](int64_t, int64_t) { return std::optional<std::string>(); });
  Fill(l.CollectionsDataBase, [] { return Value(Table::New()); });
  Fill(l.ArtifactsDataBase, [] { return Value(Table::New()); });
  Fill(l.GetAmuletTypeTable, CatalogueAmuletTypes);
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
