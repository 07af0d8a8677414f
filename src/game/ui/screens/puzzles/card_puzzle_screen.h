// `CardPuzzleScreen`: the memory-pairs kind of mini-game. A deal of cards lies face down; the
// player turns up two cards a turn, each costing a move; two cards of the same suit leave the
// board as a pair, two others turn back. One card of suit 2 has no partner: it turns only as the
// last card, and turning it solves the game. The skip lets the player peek at every card for a
// few seconds. The rules are the model's (`CardPairs`, card_pairs.h); this screen lays out the
// cards (an image per card playing its turns, a tap piece per card over it) and plays the model's
// answers. A concrete mini-game of this kind is a data record of kind "card_pairs" with its deck
// (the police house's MatchCardPuzzle, the apartment's MatchRunePuzzle).
//
// Layout: the kind's entries over the mini-game screen's, "assets/data/scripts/puzzles/desc/
// card_puzzle_screen_desc": `piece_scale`, `board_entity_holder` and `card_effect`.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/entity_holder.h"
#include "engine/image.h"
#include "engine/timer.h"
#include "game/rules/screens/puzzles/card_pairs.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm {

class MagicParticleLayer;
class PzlPiece;

class CardPuzzleScreen : public PuzzleScreen {
 public:
  static constexpr const char* kKind = "card_pairs";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/puzzles/desc/card_puzzle_screen_desc";
  static constexpr double SkipRotateDelay = 100;
  static constexpr double SkipSolveDelay = 2000;
  static constexpr int kParticleLayerOrder = 11;

  // Registers the kind with the concrete mini-games' records.
  static void RegisterKind();
  // The current screen when it is one of this kind, or none.
  static CardPuzzleScreen* Current();

  CardPairs& Cards() { return cards_; }
  const CardPairs& Cards() const { return cards_; }
  // The peek's length: the deck's `open_delay`.
  double GetSkipOpenTime() const { return cards_.Deck().open_delay; }
  std::string GetSkipInfo() const override;
  // Opens (true) or closes the screen's full-screen input lock.
  void LockPuzzleUI(std::optional<bool> lock);
  bool IsUILocked() const;
  void CheckSolve() override;
  std::vector<std::string> BoardLines() const override;

  // The card pieces and images on the board, by card number.
  PzlPiece* Piece(int card) const;
  engine::Image* CardImage(int card) const;
  // The screen point a tap on the card reaches.
  std::optional<engine::Point> TapPoint(int card) const;
  engine::EntityHolder* board() const { return board_; }
  MagicParticleLayer* particle_layer() const { return particle_layer_; }

 protected:
  CardPuzzleScreen(std::string puzzle_id, TableRef data, std::shared_ptr<const CardDeck> deck);

  PuzzleGame::Kind& KindModel() override { return cards_; }
  TableRef getUIDescTable() const override;
  std::map<std::string, int, std::less<>> KindDialogsOrder() const override;
  void Create() override;
  void doCreate() override;
  void doSkip() override;
  bool doCanSkip() const override;
  bool doIsCompleting() const override;

 private:
  void OnTap(const engine::Event& event);
  void Turn(int card, const std::string& animation, std::function<void()> at_end = nullptr);
  void OnSecondTurned();
  void OnLastTurned();
  void StartFoundEffect(int card);
  void RemoveCard(int card);
  void EndPeek();
  void StartRoute();
  void RouteStep();
  engine::Rect CardRect(int card) const;

  CardPairs cards_;
  engine::Point piece_scale_{1, 1};
  engine::Point card_effect_offset_;
  double card_effect_scale_ = 1;
  engine::Point board_origin_;
  engine::EntityHolder* board_ = nullptr;
  MagicParticleLayer* particle_layer_ = nullptr;
  std::map<int, engine::Image*> images_;
  std::map<int, PzlPiece*> pieces_;
  std::vector<int> peeked_;
  engine::Timer* skip_solve_delay_timer_ = nullptr;
  engine::Timer* skip_rotate_timer_ = nullptr;
  engine::Timer* solve_delay_timer_ = nullptr;
  engine::Timer* open_delay_timer_ = nullptr;
};

}  // namespace qm
