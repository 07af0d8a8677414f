// The card pairs on their rules model, without a screen: the shipped decks, a deck's data refused
// with what is wrong, the deal of a skill level, the taps of a turn (the first card up and down,
// the second, a pair and two others, the single card of suit 2 only as the last), the skip's peek
// and its restored route, and the board's keys in the save, given back or refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/rules/screens/puzzles/puzzle_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// Plays turns on a card board and checks what each call returns and what state it leaves. NewBoard
// deals the cards, BySuit finds them without relying on where the deal put a suit, and a turn runs
// as TapCard, TapCard, SecondTurned. Until SecondTurned is called the board ignores further taps,
// so the helpers keep to that order. For the refusals, a good save or deck record is spoiled by
// one change and must be turned down with a reason.
class CardPairsTest : public PuzzleGameTest {
 protected:
  // A new board of the mini-game's deck at its first skill level.
  CardPairs& NewBoard(const char* id = kCards) {
    // This destroys the board of an earlier call, so a reference that call returned is dead from
    // here on.
    cards_ = std::make_unique<CardPairs>(id, CardDeckOf(id));
    cards_->Reset();
    return *cards_;
  }
  // The cards on the board by suit.
  static std::map<int, std::vector<int>> BySuit(const CardPairs& cards) {
    std::map<int, std::vector<int>> out;
    for (int card : cards.CardsOnBoard()) out[cards.Suit(card)].push_back(card);
    return out;
  }
  // Turns up the two cards and lets the second finish its turn.
  static CardPairs::Turn TurnPair(CardPairs& cards, int first, int second) {
    // No card may be up on entry, or this tap would count as the second of a turn and answer
    // SecondTurning.
    EXPECT_EQ(cards.TapCard(first), CardPairs::Tap::FirstUp);
    EXPECT_EQ(cards.TapCard(second), CardPairs::Tap::SecondTurning);
    return cards.SecondTurned();
  }
  // Every pair taken off the board.
  static void ClearPairs(CardPairs& cards) {
    // BySuit runs once, before the loop, so taking cards off does not disturb the iteration. Two
    // cards per suit are enough at the first skill level: its seven cards are three pairs and the
    // single card.
    for (const auto& [suit, list] : BySuit(cards))
      if (suit != CardDeck::kLastSuit) TurnPair(cards, list[0], list[1]);
  }

  std::unique_ptr<CardPairs> cards_;
};

TEST_F(CardPairsTest, TheShippedDecksDealTheBalancesCardsAtEverySkillLevel) {
  for (const char* id : {kCards, kRunes}) {
    const std::shared_ptr<const CardDeck> deck = CardDeckOf(id);
    ASSERT_NE(deck, nullptr);
    for (std::size_t level = 1; level <= deck->suit_mix.size(); ++level)
      EXPECT_EQ(static_cast<double>(deck->suit_mix[level - 1].size()),
                Balance::getPuzzlePiecesPerMasteringLevel(id, static_cast<int64_t>(level)))
          << id << " level " << level;
  }
}

TEST_F(CardPairsTest, ADealTakesTheSkillLevelsSuitsOntoTheFirstCards) {
  CardPairs& cards = NewBoard();
  EXPECT_EQ(cards.SkillLevel(), 1);
  ASSERT_EQ(cards.Dealt(), 7);
  EXPECT_EQ(cards.Found(), 0);
  std::vector<int> suits;
  for (int card = 1; card <= cards.Dealt(); ++card) suits.push_back(cards.Suit(card));
  // Sorting both lists compares which suits were dealt and how often, and leaves open which card
  // got which suit.
  std::vector<int> mix = cards.Deck().suit_mix[0];
  std::sort(suits.begin(), suits.end());
  std::sort(mix.begin(), mix.end());
  EXPECT_EQ(suits, mix);
  EXPECT_EQ(cards.CardsOnBoard(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(CardPairsTest, TheFirstCardTurnsDownWhenTappedAgainAndANewTurnBegins) {
  CardPairs& cards = NewBoard();
  const auto suits = BySuit(cards);
  const int card = suits.at(1)[0];
  EXPECT_EQ(cards.TapCard(card), CardPairs::Tap::FirstUp);
  EXPECT_EQ(cards.FirstCard(), card);
  EXPECT_EQ(cards.TapCard(card), CardPairs::Tap::FirstDown);
  EXPECT_FALSE(cards.FirstCard());
  // This answers FirstUp because the tap before cleared the first card. Had that card stayed up,
  // the answer would be SecondTurning.
  EXPECT_EQ(cards.TapCard(suits.at(3)[0]), CardPairs::Tap::FirstUp);
}

TEST_F(CardPairsTest, APairLeavesTheBoardAndTwoOthersStay) {
  CardPairs& cards = NewBoard();
  const auto suits = BySuit(cards);
  const CardPairs::Turn miss = TurnPair(cards, suits.at(1)[0], suits.at(3)[0]);
  EXPECT_FALSE(miss.pair);
  EXPECT_EQ(cards.Found(), 0);
  EXPECT_FALSE(cards.FirstCard()) << "no card is up after a turn";
  const CardPairs::Turn pair = TurnPair(cards, suits.at(1)[0], suits.at(1)[1]);
  EXPECT_TRUE(pair.pair);
  // Found counts cards, not pairs, so one pair makes 2.
  EXPECT_EQ(cards.Found(), 2);
  EXPECT_FALSE(cards.OnBoard(suits.at(1)[0]));
  EXPECT_FALSE(cards.OnBoard(suits.at(1)[1]));
  EXPECT_EQ(cards.TapCard(suits.at(1)[0]), CardPairs::Tap::Ignored) << "a card off the board";
}

TEST_F(CardPairsTest, TapsWhileTheSecondCardTurnsAreIgnored) {
  CardPairs& cards = NewBoard();
  const auto suits = BySuit(cards);
  // SecondTurned is not called in this test, so the turn stays between its second tap and its end,
  // where a new card and the card already up are both refused.
  cards.TapCard(suits.at(1)[0]);
  cards.TapCard(suits.at(3)[0]);
  EXPECT_TRUE(cards.IsSecondTurning());
  EXPECT_EQ(cards.TapCard(suits.at(4)[0]), CardPairs::Tap::Ignored);
  EXPECT_EQ(cards.TapCard(suits.at(1)[0]), CardPairs::Tap::Ignored);
}

TEST_F(CardPairsTest, TheSingleCardTurnsAsAnOrdinaryCardUntilItIsTheLast) {
  CardPairs& cards = NewBoard();
  const auto suits = BySuit(cards);
  const int single = suits.at(CardDeck::kLastSuit)[0];
  EXPECT_EQ(cards.TapCard(single), CardPairs::Tap::FirstUp) << "other cards remain";
  EXPECT_EQ(cards.TapCard(suits.at(1)[0]), CardPairs::Tap::SecondTurning);
  EXPECT_FALSE(cards.SecondTurned().pair) << "it pairs with no other suit";
  // Six of the seven cards go. The tap that answered FirstUp before now answers LastTurning, and
  // LastTurned ends it instead of SecondTurned, which takes Found from 6 to 7.
  ClearPairs(cards);
  ASSERT_EQ(cards.CardsOnBoard(), std::vector<int>{single});
  EXPECT_FALSE(cards.IsComplete());
  EXPECT_EQ(cards.TapCard(single), CardPairs::Tap::LastTurning);
  EXPECT_TRUE(cards.IsLastTurning());
  EXPECT_EQ(cards.TapCard(single), CardPairs::Tap::Ignored);
  EXPECT_EQ(cards.LastTurned(), single);
  EXPECT_TRUE(cards.IsComplete());
  EXPECT_EQ(cards.Found(), 7);
}

TEST_F(CardPairsTest, ThePeekShowsTheQueuesCardsOnTheBoardAndTheRouteTakesThemInOrder) {
  CardPairs& cards = NewBoard();
  const auto suits = BySuit(cards);
  TurnPair(cards, suits.at(3)[0], suits.at(3)[1]);
  std::vector<int> left;
  // The expected order is that of skip_queue, not of the board. The two cards of suit 3 are gone,
  // so 7 - 2 = 5 cards are left.
  for (int card : cards.Deck().skip_queue)
    if (cards.OnBoard(card)) left.push_back(card);
  EXPECT_EQ(cards.PeekCards(), left);
  EXPECT_EQ(cards.Found(), 2) << "the peek takes nothing";
  for (int card : left) EXPECT_EQ(cards.NextRouteCard(), card);
  EXPECT_FALSE(cards.NextRouteCard());
  EXPECT_TRUE(cards.IsComplete());
}

// ---- the save

TEST_F(CardPairsTest, TheBoardComesBackFromTheSave) {
  CardPairs& cards = NewBoard();
  const auto suits = BySuit(cards);
  TurnPair(cards, suits.at(4)[0], suits.at(4)[1]);
  cards.SetSkipped(true);
  const TableRef section = Table::New();
  cards.Save(section);
  // Reset is not called on this board, so Restore has to supply the deal, the suits and the finds.
  CardPairs restored(kCards, CardDeckOf(kCards));
  std::string why;
  ASSERT_TRUE(restored.Restore(section, why)) << why;
  EXPECT_EQ(restored.Dealt(), 7);
  EXPECT_EQ(restored.Found(), 2);
  EXPECT_EQ(restored.CardsOnBoard(), cards.CardsOnBoard());
  for (int card = 1; card <= 7; ++card) EXPECT_EQ(restored.Suit(card), cards.Suit(card));
  EXPECT_TRUE(restored.Skipped());
  EXPECT_FALSE(restored.FirstCard()) << "no card is up on a restored board";
}

struct BrokenBoard {
  const char* name;
  std::function<void(const TableRef& data)> change;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const BrokenBoard& c, std::ostream* os) {
  *os << c.name;
}

class BrokenBoardTest : public CardPairsTest, public ::testing::WithParamInterface<BrokenBoard> {};

TEST_P(BrokenBoardTest, IsRefusedWithTheReason) {
  CardPairs& cards = NewBoard();
  const TableRef section = Table::New();
  cards.Save(section);
  // The edit goes through a handle into the section itself, so Restore reads the spoiled table.
  GetParam().change(section->Get("__data").AsTable());
  CardPairs restored(kCards, CardDeckOf(kCards));
  std::string why;
  EXPECT_FALSE(restored.Restore(section, why));
  EXPECT_FALSE(why.empty());
}

TableRef Pieces(const TableRef& data) {
  return data->Get("pieces").AsTable();
}

// The save under test has 7 cards dealt and none found. A deal of 9 does not fit the skill level,
// 8 found is more than 7, and card 12 lies outside the deal. Cards on the board plus cards found
// must make the deal, so clearing one entry gives 6 + 0, not 7.
const BrokenBoard kBrokenBoards[] = {
    {"a deal of another size", [](const TableRef& d) { d->Set("search_items_count", 9); }},
    {"more found than dealt", [](const TableRef& d) { d->Set("found_items_count", 8); }},
    {"a suit the deck does not deal",
     [](const TableRef& d) { Pieces(d)->Get(1).AsTable()->Set("card_suit_id", 9); }},
    {"a suit dealt too often",
     [](const TableRef& d) {
       // The deck does deal suit 2, so looking at one card at a time would find nothing wrong. It
       // takes a count against the level's mix to see that seven are too many.
       for (int card = 1; card <= 7; ++card) Pieces(d)->Get(card).AsTable()->Set("card_suit_id", 2);
     }},
    {"a card without a suit", [](const TableRef& d) { Pieces(d)->Set(3, Value()); }},
    {"a card on the board off the deal",
     [](const TableRef& d) { d->Get("search_items_indexes").AsTable()->Set(12, 12); }},
    {"cards on the board and found not adding up",
     [](const TableRef& d) { d->Get("search_items_indexes").AsTable()->Set(1, Value()); }},
    {"skipped is text", [](const TableRef& d) { d->Set("skipped", "yes"); }},
    {"no board", [](const TableRef& d) { d->Set("pieces", 4); }},
};

INSTANTIATE_TEST_SUITE_P(Saves, BrokenBoardTest, ::testing::ValuesIn(kBrokenBoards), ByName());

// ---- the deck's data

struct BrokenDeck {
  const char* name;
  std::function<void(const TableRef& record)> change;
  const char* says;
};
void PrintTo(const BrokenDeck& c, std::ostream* os) {
  *os << c.name;
}

class BrokenDeckTest : public PuzzleGameTest, public ::testing::WithParamInterface<BrokenDeck> {};

TEST_P(BrokenDeckTest, IsRefusedNamingTheFileAndTheField) {
  const std::string unit = "assets/data/scripts/puzzles/card_puzzle";
  const TableRef record = DeepCopy(RequireUnit(unit));
  GetParam().change(record);
  std::string error;
  EXPECT_EQ(CardDeck::Read(record, "card_puzzle.tbl", error), nullptr);
  // The path in the message comes from the record, not from the name passed to Read. Calling rfind
  // with position 0 matches at the very start of the message or not at all.
  const std::string place = RequireUnitPath(unit) + ":";
  ASSERT_EQ(error.rfind(place, 0), 0u) << error;
  // The line number follows the colon. The cast is needed because isdigit is undefined for
  // negative char values, and a message ending here would yield the null character, which is no
  // digit.
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(error[place.size()]))) << error;
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

TableRef Card(const TableRef& record, int number) {
  return record->Get("pieces").AsTable()->Get(number).AsTable();
}

// Each entry breaks one field, so the message can be tied to it. Card 2 with the id 5 breaks the
// rule that an id equals the card's place in the list, and 40 in the skip queue names a card the
// deck does not have.
const BrokenDeck kBrokenDecks[] = {
    {"no cards", [](const TableRef& r) { r->Set("pieces", Table::New()); }, "'pieces'"},
    {"a card numbered as another", [](const TableRef& r) { Card(r, 2)->Set("id", 5); },
     "card 2: its 'id' must be its number 2"},
    {"a card without a place", [](const TableRef& r) { Card(r, 3)->Set("position", Value()); },
     "card 3: 'position'"},
    {"a card without its picture", [](const TableRef& r) { Card(r, 1)->Set("cut_sprite", 4); },
     "card 1: 'cut_sprite'"},
    {"no field start", [](const TableRef& r) { r->Set("FieldStartPos", Value()); },
     "'FieldStartPos'"},
    {"a suit of no whole number",
     [](const TableRef& r) { r->Get("card_suit_mix").AsTable()->Get(1).AsTable()->Set(1, 1.5); },
     "skill level 1"},
    {"a skip of an unknown card",
     [](const TableRef& r) { r->Get("skip_queue").AsTable()->Append(40); }, "card 40"},
    {"a negative delay", [](const TableRef& r) { r->Set("open_delay", -1); }, "'open_delay'"},
    {"no found sound", [](const TableRef& r) { r->Set("found_sound", Value()); }, "'found_sound'"},
};

INSTANTIATE_TEST_SUITE_P(Data, BrokenDeckTest, ::testing::ValuesIn(kBrokenDecks), ByName());

// A fault is named at the line where its part of the record stands: a card's at the card's line,
// a field of the record at the record's, also in the record's copy for the device.
TEST_F(PuzzleGameTest, ABadDeckNamesTheLineOfItsFault) {
  struct Case {
    const char* card;
    const char* says;
  };
  const Case cases[] = {
      {"{ id = 2, full_sprite = \"a\", cut_sprite = \"b\" }",
       "deck.tbl:4: card 2: 'position' must be a pair of numbers"},
      {"{ id = 2, position = { 0, 0 }, full_sprite = \"a\", cut_sprite = \"b\" }",
       "deck.tbl:1: 'FieldStartPos' must be a pair of numbers"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("deck = {\n  pieces = {\n") +
                             "    { id = 1, position = { 0, 0 }, full_sprite = \"a\", cut_sprite = "
                             "\"b\" },\n    " +
                             c.card + ",\n  },\n}\n";
    const DataReadResult read = ReadDataText(text, "deck.tbl");
    ASSERT_TRUE(read) << read.error;
    // Both tables must give the same message, so ForDevice has to carry the line of each part over
    // to its result.
    for (const TableRef& record : {read.table, PuzzleData::ForDevice(read.table, "1024x768")}) {
      std::string error;
      EXPECT_EQ(CardDeck::Read(record, "card_puzzle.tbl", error), nullptr);
      EXPECT_EQ(error, c.says);
    }
  }
}

}  // namespace
}  // namespace qm::testing
