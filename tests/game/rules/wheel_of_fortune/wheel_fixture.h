// The wheel's test fixture: a profile whose balance holds the wheel (a token, a torch, an empty
// slot and coins by default), a current screen that writes every prize dropped onto it, and the
// counts of the wheel's change notices.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/user/user_fixture.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"

namespace qm::testing {

inline constexpr const char* kToken = "special_items_token";
inline constexpr const char* kTorch = "energy_item_torch";

// A screen that shows rewards falling: each drop written to the calls.
class DropScreen : public HookedScreen, public ItemInSceneTarget {
 public:
  // The journal is passed to the base and also kept here, so hook calls and drops land in one list
  // in the order they happen. It is not owned and must outlive the screen.
  DropScreen(std::string id, NoticeJournal* calls)
      : HookedScreen(std::move(id), calls), calls_(calls) {}
  // Energy and experience are left unnamed because the line does not report them.
  void AddItemInScene(double, double coins, double stamps, double, const TableRef& items) override {
    // For 300 coins the line reads "drop coins 300 stamps 0", with each item's id and quantity
    // after it.
    std::string line = "drop coins " + FormatNumber14(coins) + " stamps " + FormatNumber14(stamps);
    // The list is null when the drop has no items, as with a prize of coins.
    if (items)
      for (const Value& item : items->ListPart())
        line += " " + item.AsTable()->RawGet("id").AsString() + " x" +
                FormatNumber14(item.AsTable()->RawGet("quantity").AsNumber());
    calls_->push_back(line);
  }

 private:
  NoticeJournal* calls_;
};

class WheelFixture : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    AddCatalogueItem("special_items", kToken, {{"sprite", "token_spr"}, {"item_name", "Token"}});
    AddCatalogueItem("energy", kTorch, {{"sprite", "torch_spr"}, {"item_name", "Torch"}});
    // Tests name slots by position from 1: 2 is the torch, 3 the empty slot. The torch and the
    // coins have weight 0, so a draw does not pick them while other slots have weight.
    SetRewards(
        {Slot(kToken, 2, 10), Slot(kTorch, 1, 0), Slot(nullptr, 0, 5), Slot("coins", 300, 0)});
    screen_ = engine::MakeScreen<DropScreen>("SelectorScreen", &calls_);
    engine::SetCurrentScreen(screen_.get());
    // The handlers write to this fixture's counters, registered with the fixture as their owner.
    // Generating a token raises both notices, buying one only the first.
    WheelOfFortuneLogic::GetDelegates().onChangeCountTokens.Add(this, [this] { ++changes_; });
    WheelOfFortuneLogic::GetDelegates().onGenerateToken.Add(this, [this] { ++generated_; });
  }
  static Value Slot(const char* item, double amount, double chance) {
    TableRef slot = Table::Map({{"chance", chance}});
    // An empty slot has no item_id or amount at all, instead of zeros, and the amount passed in is
    // ignored.
    if (item) {
      slot->RawSet("item_id", Value(item));
      slot->RawSet("amount", amount);
    }
    return Value(slot);
  }
  // A test may call this again in mid-run: it rebuilds the whole wheel record around the new slots
  // and publishes it anew, with prices and periods unchanged.
  static void SetRewards(std::vector<Value> slots) {
    TableRef list = Table::List({});
    for (Value& slot : slots) list->Append(std::move(slot));
    TableRef balance = ProfileBalance();
    // A spin costs 3 tokens and a period of 7200 seconds gives 1, so a player with none waits 3
    // periods, 21600 seconds, for a free spin. A token costs 2 stamps.
    balance->Set("wheel_of_fortune", Table::Map({{"enabled", true},
                                                 {"unlock_level", 7},
                                                 {"token_id", kToken},
                                                 {"cost_spin_by_tokens", 3},
                                                 {"cost_token_by_stamps", 2},
                                                 {"time_generate_tokens", 7200},
                                                 {"amount_generate_tokens", 1},
                                                 {"list_rewards", list}}));
    // Published last, once the wheel's record is complete.
    Balance::Publish(Balance::Ref(Value(balance)));
  }
  std::vector<std::string> Drops() { return Calls("drop"); }
  // GoogleTest builds a new fixture for each test, so both counts start at zero.
  int changes_ = 0;
  int generated_ = 0;
};

}  // namespace qm::testing
