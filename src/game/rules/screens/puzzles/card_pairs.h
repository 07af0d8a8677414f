// The rules of the card-pairs mini-games, apart from the widgets that show them.
//
// `CardDeck` is a concrete mini-game's deck as its data record gives it: the cards by number with
// their places and pictures, the suits dealt at each skill level, the order of the skip's peek,
// the delays, sounds and animations; read and checked once. `CardPairs` is one game over a deck:
// the deal (the skill level's suits drawn at random onto cards 1 to the balance's count), the taps
// (two cards a turn, each costing a move; a pair leaves the board, two others turn back; the one
// card of suit 2 turns only as the last card and solves the game), the skip's restored route, and
// the board's keys in the save record (`__data`), checked against the deck when they come back.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "game/rules/screens/puzzles/puzzle_game.h"

namespace qm {

struct CardDeck {
  // The suit that pairs with no card: it turns only as the last card.
  static constexpr int kLastSuit = 2;

  struct Card {
    int number = 0;
    engine::Point position;
    // The piece record of the card (full_sprite, cut_sprite, layer, rotation, scale, ...), as the
    // data holds it.
    TableRef piece;
  };

  std::string source;       // the data file, for messages
  std::vector<Card> cards;  // card k at k - 1
  engine::Point field_start;
  engine::Point cell_size;
  // The suits of each skill level (level l at l - 1).
  std::vector<std::vector<int>> suit_mix;
  std::vector<int> skip_queue;
  double solve_delay = 0;  // ms
  double open_delay = 0;   // ms
  std::string click_sound;
  std::string found_sound;
  std::string found_effect;
  // The prefix of the cards' animations: prefix + suit + "_ani" turns a card up,
  // prefix + suit + "_reverse_ani" turns it down.
  std::string animation = "card_pzl_";

  // Reads a deck from a data record; none, with what is wrong (naming the file and the field),
  // when the record does not hold one.
  static std::shared_ptr<const CardDeck> Read(const TableRef& record, const std::string& source,
                                              std::string& error);
  // The suits a card of the deck can have.
  std::set<int> Suits() const;
  std::string FaceUp(int suit) const;
  std::string FaceDown(int suit) const;
};

class CardPairs : public PuzzleGame::Kind {
 public:
  // What a tap did.
  enum class Tap {
    Ignored,        // a second card is turning, or the card is not on the board
    FirstUp,        // the first card of a turn is up (a move spent)
    FirstDown,      // the first card was tapped again and turns down (no move)
    SecondTurning,  // the second card turns (a move spent)
    LastTurning,    // the last card of the board, of suit 2, turns (no move)
  };
  // The end of the second card's turn.
  struct Turn {
    int first = 0;
    int second = 0;
    bool pair = false;
  };

  CardPairs(std::string puzzle_id, std::shared_ptr<const CardDeck> deck);

  const CardDeck& Deck() const { return *deck_; }
  // The skill level: the balance's for the mini-game's mastery level, from 1.
  int64_t SkillLevel() const { return skill_level_; }
  // How many cards the skill level deals (the balance's, read anew).
  int CardsToDeal() const;

  // ---- PuzzleGame::Kind
  void Reset() override;
  bool Restore(const TableRef& section, std::string& why) override;
  void Save(const TableRef& section) const override;
  bool IsComplete() const override { return dealt_ > 0 && found_ == dealt_; }

  // ---- the board
  int Dealt() const { return dealt_; }
  int Found() const { return found_; }
  bool OnBoard(int card) const { return on_board_.count(card) != 0; }
  // The cards still on the board, in number order.
  std::vector<int> CardsOnBoard() const { return {on_board_.begin(), on_board_.end()}; }
  int Suit(int card) const;
  std::optional<int> FirstCard() const { return first_; }
  bool IsSecondTurning() const { return second_.has_value(); }
  bool IsLastTurning() const { return last_.has_value(); }
  // The skip's route was taken (the game is solved or its route is under way).
  bool Skipped() const { return skipped_; }
  void SetSkipped(bool skipped) { skipped_ = skipped; }

  // ---- play
  Tap TapCard(int card);
  // The second card has turned: a pair leaves the board; no card is up afterwards.
  Turn SecondTurned();
  // The last card has turned: it leaves the board. The card, or none when no last card turned.
  std::optional<int> LastTurned();
  // The cards of the skip queue still on the board, in queue order (what the peek shows).
  std::vector<int> PeekCards() const;
  // The restored skip route's next card: the first of the skip queue still on the board leaves
  // it and counts as found; none when the queue has no card left on the board.
  std::optional<int> NextRouteCard();

 private:
  // The deal of a new board.
  void Deal();
  void Remove(int card);

  std::string id_;
  std::shared_ptr<const CardDeck> deck_;
  int64_t skill_level_ = 1;
  int dealt_ = 0;
  int found_ = 0;
  std::vector<int> suits_;  // card k at k - 1
  std::set<int> on_board_;
  bool skipped_ = false;
  std::optional<int> first_;
  std::optional<int> second_;
  std::optional<int> last_;
};

}  // namespace qm
