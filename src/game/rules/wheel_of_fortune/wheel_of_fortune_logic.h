// `WheelOfFortuneLogic`: the wheel's economy. Tokens are an inventory item the balance names; a
// spin costs tokens, tokens come free once a period or are bought for stamps, and a spin draws one
// prize slot of the balance's list by its weight. The prize drawn for a spin is kept in the save
// with the paid spin until it is granted, so it is paid exactly once: when the disc rests, at the
// map's exit, or at the next start after the game was stopped mid-spin.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/delegate.h"
#include "core/value.h"
#include "game/data/balance/balance_access.h"

namespace qm::engine {
class Screen;
}

namespace qm::WheelOfFortuneLogic {

inline constexpr const char* kSpriteEmpty = "wheel_of_fortune_icon_empty_spr";
inline constexpr const char* kSpriteCoins = "money_panel_coins_spr";
inline constexpr const char* kSpriteStamps = "premium_panel_marks_spr";

struct Delegates {
  // The token count changed here (free tokens, a bought token, a spin paid, a token prize).
  Delegate<> onChangeCountTokens;
  // Free tokens were granted; fired before onChangeCountTokens.
  Delegate<> onGenerateToken;
};
Delegates& GetDelegates();

double GetAmountTokens();
// A prize's picture and name: the item's own, the coins' and stamps' for the currencies.
std::string GetPrizeSprite(const std::string& item_id);
std::string GetPrizeName(const std::string& item_id);
std::string GetSpriteToken();
std::string GetSpriteEmpty();
// Spin cost minus tokens held, never below 0.
double GetNotEnoughTokensToSpin();
// True while the player holds fewer tokens than a spin costs.
bool IsNeedGenerateTokens();
// Adds the period's tokens, then fires onGenerateToken and onChangeCountTokens.
void GenerateTokens();
// Buys one token for the balance's stamps; too few stamps change nothing here (the screen's
// not-enough-stamps handler is told the shortfall). Answers whether it bought.
bool BuyTokenByStamps();
// Takes the spin's cost in tokens (never below 0), then fires onChangeCountTokens.
void SpendTokensToSpin();
// Grants a prize: items through the inventory (a token prize fires onChangeCountTokens, any other
// drops onto `screen`, the one that grants it), coins and stamps as the currency. Nothing when
// either is missing.
void RewardItem(engine::Screen* screen, const std::optional<std::string>& item_id,
                std::optional<double> amount);

Balance::Ref GetListRewards();
std::size_t GetCountRewards();
// The 1-based slot a weighted draw picks (the first slot also wins a draw of 0).
std::size_t GetIndexRandomReward();
// A slot's prize: its item (none for an empty slot) and amount.
struct Prize {
  std::optional<std::string> item_id;
  std::optional<double> amount;
};
Prize GetRewardAt(std::size_t index);

// The prize of the spin under way, kept in the save (`wheel_of_fortune.spin_prize`) from the spin's
// start until it is granted: stored with the spin's cost taken, in one step.
void StartSpin(std::size_t index);
bool HasSpinPrize();
// Grants the kept prize once and clears it, its drop falling on `screen` (none: no drop); nothing
// when none is kept.
void GrantSpinPrize(engine::Screen* screen);

}  // namespace qm::WheelOfFortuneLogic
