// Friends-service values of the balance: how a cloud copy of the save is judged more advanced than
// the local one, and the switches of the wishlist shared with friends.
#include "game/data/balance/balance_kithaven.h"

#include <string>

#include "game/data/balance/balance_data_check.h"

namespace qm::Balance {

namespace {

// Finds one stage's record for the three stage getters, so an empty id or an absent record stops
// in the same way whichever of them is asked. The remaining getters read their own keys under
// `kithaven` directly and answer an absent number with none or a default. The validator walks the
// same keys, stage by stage, in a copy handed to it.
Ref Stage(std::string_view stage_id) {
  Check(!stage_id.empty());
  const Ref stages = At({"kithaven", "cloud_save_check"});
  const Ref record = stages.Get(Value(stage_id));
  if (!record.IsTable())
    DataErrorAt(stages, Value(stage_id),
                "kithaven.cloud_save_check has no stage '" + std::string(stage_id) + "'");
  return record;
}

}  // namespace

bool CloudSaveCheckEnabled(std::string_view stage_id) {
  return Stage(stage_id).Get(Value("enabled")).Truthy();
}

std::optional<double> GetCloudSaveDiffValue(std::string_view stage_id) {
  return Stage(stage_id).Get(Value("diff")).Number();
}

std::optional<double> GetClousSaveCheckCost(std::string_view stage_id) {
  return Stage(stage_id).Get(Value("cost")).Number();
}

std::optional<double> GetCloudSaveMinimumTotallCost() {
  return At({"kithaven", "minimum_totall_cost"}).Number();
}

bool IsWishlistEnable() {
  return At({"kithaven", "wishlist_enable"}).Truthy();
}

double GetWishlistFacebookPostLimit() {
  return At({"kithaven", "wishlist_facebook_post_limit"}).Number().value_or(1);
}

void RegisterKithavenValidators() {
  // Reads through `root`, the copy being checked; `At` would look at the published data instead.
  AddValidator("kithaven", [](const Ref& root) -> std::optional<std::string> {
    DataCheck check;
    const Ref kithaven = root.Get(Value("kithaven"));
    if (!check.Table(kithaven, "kithaven")) return check.Result();
    const Ref stages = kithaven.Get(Value("cloud_save_check"));
    if (check.Table(stages, "kithaven.cloud_save_check")) {
      for (const char* stage : kCloudSaveStages) {
        const std::string name = std::string("kithaven.cloud_save_check.") + stage;
        const Ref record = stages.Get(Value(stage));
        // The first stage without a record ends the loop, so later stages are not looked at, but
        // the two numbers after the loop are still checked.
        if (!check.Table(record, name)) break;
        check.Number(record.Get(Value("diff")), name + ".diff");
        check.Number(record.Get(Value("cost")), name + ".cost");
      }
    }
    check.Number(kithaven.Get(Value("minimum_totall_cost")), "kithaven.minimum_totall_cost");
    // May be absent, because its getter then answers 1.
    check.OptionalNumber(kithaven.Get(Value("wishlist_facebook_post_limit")),
                         "kithaven.wishlist_facebook_post_limit");
    return check.Result();
  });
}

}  // namespace qm::Balance
