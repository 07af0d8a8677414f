// What the balance getters ask of the player: mastery levels and scene modes of locations, the
// player's level, hidden and purchased locations and houses, coin and stamp charges, the amulet
// panel (kinds, bank booster, the amulet manager's profits) and the chest offer. The player profile
// implements it and installs it with SetPlayerState; a getter that needs it before then stops with
// a clear assertion.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_access.h"

namespace qm::Balance {

class PlayerState {
 public:
  // The list regime and the mode list (`HOMode` numbers) of a location's current scene.
  using HORegimeAndMode = Support::HORegimeAndMode;
  // What an amulet of the asked kinds in the panel gives: its balance value (a list, or nil when
  // the panel has no such amulet or the amulet no such value) and the amulet's id.
  struct AmuletProfit {
    Ref value;
    std::optional<std::string> amulet_id;
  };

  virtual ~PlayerState() = default;

  // `User`: the mastery level (0 to 8) the save holds for a location or mini-game; nothing
  // without a record.
  virtual std::optional<int64_t> GetMasteringLvlValue(std::string_view id) = 0;
  virtual HORegimeAndMode GetCurrentScreenHORegimeAndMode(std::string_view location) = 0;
  virtual int64_t GetUserLevel() = 0;
  virtual bool isLevelCapReached() = 0;
  virtual std::optional<bool> GetLocationHidden(std::string_view location) = 0;
  virtual bool IsLocationPurchased(std::string_view location) = 0;
  virtual bool IsHouseHidden(std::string_view house) = 0;
  // Charges: false (and nothing taken) when the player cannot pay; an absent amount charges
  // nothing and succeeds. The id and quantity only label the charge.
  virtual bool withdrawMoney(std::optional<double> amount, std::string_view id,
                             double quantity) = 0;
  virtual bool withdrawPremiumMoney(std::optional<double> amount, std::string_view id,
                                    double quantity) = 0;
  // The value while a bank-booster amulet is in the panel, else 0.
  virtual double GetBankBoosterValue(double value) = 0;
  // An amulet of the panel that has one of the kinds (`AmuletType` texts); nothing when none.
  virtual std::optional<std::string> GetAmuletFromPanelByType(
      const std::vector<std::string>& kinds) = 0;
  virtual bool IsChestOfferReady() = 0;
  // The `items` list of the available chest offer's chest with that id; an empty list when none.
  virtual Value GetChestOfferChestItems(std::string_view chest_id) = 0;

  // `AmuletManager`: ceiling(amount x decrease_energy_cost / 100) of a panel amulet of the kinds,
  // else 0.
  virtual double AmuletDecreaseEnergyCostGetProfit(double amount,
                                                   const std::vector<std::string>& kinds) = 0;
  // The panel amulet's `increase_possibility_found_item` / `increase_quality_found_item`.
  virtual AmuletProfit AmuletIncreaseProbabilitiesGetProfit(
      const std::vector<std::string>& kinds) = 0;
  virtual AmuletProfit AmuletIncreaseQualityGetProfit(const std::vector<std::string>& kinds) = 0;
};

struct PlayerStateState {
  std::shared_ptr<PlayerState> player;
};

// Installs the player profile's implementation for the current run (nullptr removes it).
void SetPlayerState(std::shared_ptr<PlayerState> player);
bool HasPlayerState();
// The installed player state; a GameAssertion when there is none yet.
PlayerState& Player();

}  // namespace qm::Balance
