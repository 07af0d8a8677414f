// A mini-game's game without its screen: the shipped catalogue and balance with a new player's save
// (its mini-game records made as the start-up makes them), the mini-games of the police house and
// the apartment opened at their first mastery level, the town map as the save's current screen,
// and a recording stand-in for a kind's board. The card-pairs decks are read from their shipped
// records.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/random.h"
#include "engine/files.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_profile.h"
#include "game/profile/user/user_session.h"
#include "game/rules/items_data/shipped_catalogue_fixture.h"
#include "game/rules/screens/puzzles/card_pairs.h"
#include "game/rules/screens/puzzles/puzzle_game.h"
#include "game/store/user_saves.h"

namespace qm::testing {

// A kind's board that keeps what the game asks of it.
class RecordingKind : public PuzzleGame::Kind {
 public:
  void Reset() override { ++resets; }
  bool Restore(const TableRef& section, std::string& why) override {
    ++restores;
    if (!fits) {
      why = "the board is broken";
      return false;
    }
    board = section->Get("__data");
    return true;
  }
  void Save(const TableRef& section) const override { section->Set("__data", board); }
  bool IsComplete() const override { return complete; }

  int resets = 0;
  int restores = 0;
  bool fits = true;
  bool complete = false;
  Value board = Value("a board");
};

class PuzzleGameTest : public ShippedCatalogueTest {
 protected:
  static constexpr const char* kCards = "MatchCardPuzzle";  // a move game
  static constexpr const char* kRunes = "MatchRunePuzzle";  // a time game

  void SetUp() override {
    ShippedCatalogueTest::SetUp();
    std::filesystem::create_directories(home_.path() / "user");
    engine::SetUserFolder((home_.path() / "user").string());
    User::Initialize();
    for (const char* id : {kCards, kRunes}) User::SetLocationMasteringLevel(id, 1);
    GoToTheMap();
    Random::Seed(2026);
  }
  void TearDown() override { UserSaves::FinishSaving(); }

  // The town map's fade-in makes the save's current screen its own.
  static void GoToTheMap() {
    User::SetCurrentScreen(Table::New());
    User::SetCurrentScreenId("SelectorScreen");
  }
  // The mini-game's fade-in: the section emptied and named, then the game written into it.
  static void FadeIn(const PuzzleGame& game) {
    User::SetCurrentScreen(Table::New());
    User::SetCurrentScreenId(game.Id());
    game.Serialize();
  }
  static TableRef Section() { return UserSaves::Data()->Get(User::kVisitRecordKey).AsTable(); }

  // A shipped deck.
  static std::shared_ptr<const CardDeck> Deck(const char* stem) {
    std::string error;
    auto deck = CardDeck::Read(RequireUnit(std::string("assets/data/scripts/puzzles/") + stem),
                               stem, error);
    EXPECT_NE(deck, nullptr) << error;
    return deck;
  }
  static std::shared_ptr<const CardDeck> CardDeckOf(const std::string& id) {
    return Deck(id == kCards ? "card_puzzle" : "rune_puzzle");
  }
};

}  // namespace qm::testing
