// A card-pairs mini-game's screen with its dialogs over the shipped catalogue, data and layouts on
// a tablet, with a new player's save, built through its registry row and faded in by the engine's
// loader as the game shows it, without the rest of the game. The links to the modules that are not
// built answer with their stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/screen_loader.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_puzzles.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/items_data/catalogue_screen_fixture.h"
#include "game/ui/screens/puzzles/card_puzzle_screen.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"

namespace qm::testing {

class PuzzleScreenTest : public CatalogueScreenTest {
 protected:
  static constexpr const char* kCards = "MatchCardPuzzle";  // a move game
  static constexpr const char* kRunes = "MatchRunePuzzle";  // a time game

  void SetUp() override {
    CatalogueScreenTest::SetUp();
    ScreenRegistry::Initialize();
    CommonShopData::Initialize();
    PuzzleKinds::Define();
    for (const char* id : {kCards, kRunes}) User::SetLocationMasteringLevel(id, 1);
    if (ToursSeen()) MarkToursSeen();
  }
  // Whether the fixture starts with the mini-games' explanations and tours seen (true).
  virtual bool ToursSeen() const { return true; }
  void MarkToursSeen() {
    User::setPuzzleBuyMovesTutorialDialogStatus();
    User::setPuzzleTimeTutorialDialogStatus();
    for (const char* id : {kCards, kRunes}) User::setPuzzleTutorialDialogStatus(id, true);
  }
  void TearDown() override { UserSaves::FinishSaving(); }

  // The mini-game's screen, loaded as its row loads it and faded in.
  CardPuzzleScreen* Enter(const std::string& id) {
    const ScreenRegistry::Row* row = ScreenRegistry::Find(id);
    EXPECT_NE(row, nullptr);
    if (!row) return nullptr;
    if (ToursSeen()) User::setPuzzleTutorialDialogStatus(id, true);
    engine::SetScreenResourceLists(ScreenRegistry::ResourceListsOf(*row));
    engine::LoadRequest request;
    request.screen_id = id;
    request.create = row->create;
    engine::LoadScreen(std::move(request));
    for (int i = 0; i < 300 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    return CardPuzzleScreen::Current();
  }

  // The cards on the board by suit.
  static std::map<int, std::vector<int>> BySuit(const CardPairs& cards) {
    std::map<int, std::vector<int>> out;
    for (int card : cards.CardsOnBoard()) out[cards.Suit(card)].push_back(card);
    return out;
  }
  // A tap on the card, and the frames of its turn.
  static void TapCard(CardPuzzleScreen& screen, int card, double then_ms = 600) {
    const std::optional<engine::Point> at = screen.TapPoint(card);
    ASSERT_TRUE(at.has_value()) << "card " << card;
    Tap(at->x, at->y);
    engine::Pump(then_ms);
  }
  // Every pair of the board turned up and taken off.
  static void ClearPairs(CardPuzzleScreen& screen) {
    for (const auto& [suit, list] : BySuit(screen.Cards())) {
      if (suit == CardDeck::kLastSuit) continue;
      TapCard(screen, list[0]);
      TapCard(screen, list[1], 1500);
    }
  }
  // The only card left, of suit 2.
  static int LastCard(const CardPuzzleScreen& screen) {
    return screen.Cards().CardsOnBoard().front();
  }
  // How often the dialog stands in the screen's queue.
  static int Queued(CardPuzzleScreen& screen, const engine::Dialog* dialog) {
    int n = 0;
    for (const DialogPtr& queued : screen.GetDialogQueue().Items())
      if (queued.get() == dialog) ++n;
    return n;
  }
  static void Tap(double x, double y) {
    engine::TapAt(x, y);
    engine::Frame(16);
  }
};

}  // namespace qm::testing
