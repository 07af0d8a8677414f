// The seams of the store floor, filled with the modules above it: the friends service takes the
// player's name and the written saves, the profile's delegates hear the changes of the live tree
// and the analytics report what failed to load.
#include "game/top/main/seams.h"

#include <optional>
#include <string>

#include "core/run.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_held_items.h"
#include "game/profile/user/user_session.h"
#include "game/store/user_saves.h"

namespace qm::Seams {

namespace {

struct StoreSeamsState {
  bool connected = false;
};

}  // namespace

void ConnectStore() {
  StoreSeamsState& state = Run().Get<StoreSeamsState>();
  if (state.connected) return;
  state.connected = true;
  UserSaves::SaveEnvironment& e = UserSaves::Environment();
  e.player_changing = [] { return Kithaven::PlayerChanging(); };
  e.store_ingame_data = [] { Kithaven::StoreIngameData(); };
  e.send_user_data = [](const std::string&, const std::shared_ptr<const std::string>& bytes) {
    Kithaven::SendUserData(bytes);
  };
  e.set_user_name = [](const std::string& name) { User::setUserName(name); };
  e.change_delegates = [] {
    User::Delegates& d = User::GetDelegates();
    return UserSaves::ChangeDelegates{&d.onChangeMoney, &d.onChangeEnergy, &d.onChangeExp};
  };
  e.after_patching = [] { User::HeldIndex::Forget(); };
  e.forget_resumed_screen = [] {
    User::SetCurrentScreen(std::nullopt);
    User::SetNextScreenId(std::nullopt);
  };
  e.load_failed = [](bool primary, const std::optional<std::string>& reason) {
    KalvoLogSavegameLoadFailure(primary, reason);
  };
  e.upgrade_failed = [](bool primary, const std::optional<std::string>& reason) {
    KalvoLogSavegameUpgradeFailure(primary, reason);
  };
}

}  // namespace qm::Seams
