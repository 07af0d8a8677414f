// The card-pairs deck and the rules of one game over it.
#include "game/rules/screens/puzzles/card_pairs.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/error.h"
#include "core/random.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_puzzles.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"

namespace qm {

namespace {

// Reads and checks a card deck from its data record, then plays a game of pairs over it. Read
// builds the shared deck; CardPairs keeps the suits dealt, the cards on the board and the found
// count. A game needs Reset, which deals anew, or Restore, which takes a saved deal back, before a
// tap has any effect. TapCard notes which card turns, and SecondTurned or LastTurned then settles
// that turn and frees the board for the next tap. Cards on the board plus cards found stay equal
// to the cards dealt.
constexpr const char* kData = "__data";

}  // namespace

using PuzzleData::Delay;
using PuzzleData::Pair;
using PuzzleData::WholeNumber;
using PuzzleData::WholeNumbers;

// ---- the deck

std::shared_ptr<const CardDeck> CardDeck::Read(const TableRef& record, const std::string& source,
                                               std::string& error) {
  // The fault at the line of `at`, the part that is wrong, else of the record.
  auto fail = [&](const std::string& what,
                  const Table* at = nullptr) -> std::shared_ptr<const CardDeck> {
    error = PuzzleData::Fault(source, {at, record.get()}, what);
    return nullptr;
  };
  if (!record) return fail("no deck");
  auto deck = std::make_shared<CardDeck>();
  deck->source = source;
  const Table* pieces = record->RawGet("pieces").TablePtr();
  if (!pieces || pieces->Length() == 0 || pieces->Length() != pieces->Size())
    return fail("'pieces' must be a list of cards", pieces);
  int number = 0;
  for (const Value& entry : pieces->ListPart()) {
    ++number;
    const std::string card = "card " + std::to_string(number);
    if (!entry.IsTable()) return fail(card + " is no table");
    const TableRef& piece = entry.AsTable();
    // Card numbers double as positions, card k at index k - 1, so an 'id' that differs from its
    // place in the list is refused. A missing 'id' compares unequal too.
    if (WholeNumber(piece->RawGet("id")) != number)
      return fail(card + ": its 'id' must be its number " + std::to_string(number), piece.get());
    std::optional<engine::Point> position = Pair(piece->RawGet("position"));
    if (!position) return fail(card + ": 'position' must be a pair of numbers", piece.get());
    for (const char* sprite : {"full_sprite", "cut_sprite"})
      if (!piece->RawGet(sprite).IsString())
        return fail(card + ": '" + sprite + "' must be a text", piece.get());
    deck->cards.push_back({number, *position, piece});
  }
  std::optional<engine::Point> start = Pair(record->RawGet("FieldStartPos"));
  std::optional<engine::Point> cell = Pair(record->RawGet("CellSize"));
  if (!start) return fail("'FieldStartPos' must be a pair of numbers");
  if (!cell) return fail("'CellSize' must be a pair of numbers");
  deck->field_start = *start;
  deck->cell_size = *cell;
  // At least one skill level is required: CardsToDeal, Deal and Restore index suit_mix at level -
  // 1 without testing for an empty list.
  const Table* mix = record->RawGet("card_suit_mix").TablePtr();
  if (!mix || mix->Length() == 0 || mix->Length() != mix->Size())
    return fail("'card_suit_mix' must be a list of suit lists, one per skill level", mix);
  int level = 0;
  for (const Value& suits : mix->ListPart()) {
    ++level;
    std::optional<std::vector<int>> list = WholeNumbers(suits);
    if (!list || std::any_of(list->begin(), list->end(), [](int s) { return s < 1; }))
      return fail(
          "skill level " + std::to_string(level) + ": the suits must be whole numbers of 1 or more",
          mix);
    deck->suit_mix.push_back(std::move(*list));
  }
  std::optional<std::vector<int>> queue = WholeNumbers(record->RawGet("skip_queue"));
  if (!queue) return fail("'skip_queue' must be a list of card numbers");
  // By now number is the count of cards read, so with 20 cards the queue may name 1 to 20. The
  // cards must be read before the queue.
  for (int card : *queue)
    if (card < 1 || card > number)
      return fail("'skip_queue' names the card " + std::to_string(card) + ", which the deck lacks");
  deck->skip_queue = std::move(*queue);
  for (auto [key, slot] :
       {std::pair{"solve_delay", &deck->solve_delay}, std::pair{"open_delay", &deck->open_delay}}) {
    std::optional<double> delay = Delay(record->RawGet(key));
    if (!delay) return fail(std::string("'") + key + "' must be a number of milliseconds");
    *slot = *delay;
  }
  for (auto [key, slot] :
       {std::pair{"click_sound", &deck->click_sound}, std::pair{"found_sound", &deck->found_sound},
        std::pair{"found_effect", &deck->found_effect}}) {
    std::optional<std::string> text = record->RawGet(key).String();
    if (!text || text->empty()) return fail(std::string("'") + key + "' must be a text");
    *slot = *text;
  }
  // An absent 'animation' keeps the default prefix; one that is present must be a non-empty text.
  if (Value animation = record->RawGet("animation"); !animation.IsNil()) {
    if (!animation.IsString() || animation.AsString().empty())
      return fail("'animation' must be a text");
    deck->animation = animation.AsString();
  }
  return deck;
}

std::set<int> CardDeck::Suits() const {
  std::set<int> suits;
  for (const std::vector<int>& level : suit_mix) suits.insert(level.begin(), level.end());
  return suits;
}

std::string CardDeck::FaceUp(int suit) const {
  return animation + std::to_string(suit) + "_ani";
}

std::string CardDeck::FaceDown(int suit) const {
  return animation + std::to_string(suit) + "_reverse_ani";
}

// ---- one game

CardPairs::CardPairs(std::string puzzle_id, std::shared_ptr<const CardDeck> deck)
    : id_(std::move(puzzle_id)), deck_(std::move(deck)) {
  Assert(deck_ != nullptr);
  // The level is read once here and kept, while CardsToDeal asks the balance again at each call.
  // Until Reset or Restore runs, dealt_ is 0 and IsComplete answers false.
  skill_level_ = PuzzleData::SkillLevel(id_);
}

// Takes the least of three counts: the balance's number, the suits listed for the level and the
// cards in the deck. A balance of 12 with 9 suits and 10 cards gives 9. A missing balance value
// counts as 0.
int CardPairs::CardsToDeal() const {
  const double count = Balance::getPuzzlePiecesPerMasteringLevel(id_, skill_level_).value_or(0);
  // Levels past the end of suit_mix use its last list: with 5 lists, level 7 takes the one at
  // index 4. The level must be at least 1, or level - 1 would wrap round.
  const std::size_t level =
      std::min<std::size_t>(static_cast<std::size_t>(skill_level_), deck_->suit_mix.size());
  const int suits = static_cast<int>(deck_->suit_mix[level - 1].size());
  const int cards = static_cast<int>(deck_->cards.size());
  return std::max(0, std::min({static_cast<int>(count), suits, cards}));
}

void CardPairs::Reset() {
  User::resetPuzzleMovesLeft(id_);
  Deal();
}

void CardPairs::Deal() {
  const int count = CardsToDeal();
  const double balance = Balance::getPuzzlePiecesPerMasteringLevel(id_, skill_level_).value_or(0);
  // Compared as a double, so a fractional balance such as 8.5, dealt as 8 cards, is logged as well
  // as one cut by the deck.
  if (count != balance)
    engine::LogWarning("[puzzle] " + id_ + ": the balance deals " + std::to_string(balance) +
                       " cards at skill level " + std::to_string(skill_level_) + ", the deck " +
                       std::to_string(count));
  const std::size_t level =
      std::min<std::size_t>(static_cast<std::size_t>(skill_level_), deck_->suit_mix.size());
  // A copy, because the draw below erases from it and the deck is shared and const.
  std::vector<int> mix = deck_->suit_mix[level - 1];
  dealt_ = count;
  found_ = 0;
  suits_.assign(static_cast<std::size_t>(count), 0);
  on_board_.clear();
  skipped_ = false;
  first_.reset();
  second_.reset();
  last_.reset();
  for (int card = 1; card <= count; ++card) {
    on_board_.insert(card);
    // Draws without putting back: r - 1 is the index, and the erase keeps one entry of the mix
    // from being dealt twice. From {3, 3, 5}, r = 3 deals suit 5 and leaves {3, 3}. count never
    // exceeds the length of the mix, so the range is never empty.
    const int64_t r = Random::NextInt(1, static_cast<int64_t>(mix.size()));
    suits_[static_cast<std::size_t>(card - 1)] = mix[static_cast<std::size_t>(r - 1)];
    mix.erase(mix.begin() + (r - 1));
  }
}

// Checks the saved board in local variables and writes the members only after the last test, so a
// refused record leaves the current game as it was.
bool CardPairs::Restore(const TableRef& section, std::string& why) {
  const Table* data = section->Get(kData).TablePtr();
  if (!data) {
    why = "no board";
    return false;
  }
  const std::optional<int> count = WholeNumber(data->RawGet("search_items_count"));
  const std::optional<int> found = WholeNumber(data->RawGet("found_items_count"));
  if (!count || *count != CardsToDeal()) {
    why = "the deal is not the " + std::to_string(CardsToDeal()) + " cards of the skill level";
    return false;
  }
  if (!found || *found < 0 || *found > *count) {
    why = "the cards found are no count of the deal";
    return false;
  }
  const Table* pieces = data->RawGet("pieces").TablePtr();
  const std::size_t level =
      std::min<std::size_t>(static_cast<std::size_t>(skill_level_), deck_->suit_mix.size());
  std::map<int, int> left;  // suits of the level's mix not dealt yet
  for (int suit : deck_->suit_mix[level - 1]) ++left[suit];
  std::vector<int> suits;
  for (int card = 1; card <= *count; ++card) {
    const Table* piece = pieces ? pieces->RawGet(card).TablePtr() : nullptr;
    const std::optional<int> suit =
        piece ? WholeNumber(piece->RawGet("card_suit_id")) : std::nullopt;
    // Each card uses up one entry of its suit. With a mix of {3, 3, 5}, a third card of suit 3
    // finds its count at 0 and is refused; an unknown suit starts at 0 in the map and fails in the
    // same way.
    if (!suit || left[*suit]-- <= 0) {
      why = "card " + std::to_string(card) + " has no suit of the deal";
      return false;
    }
    suits.push_back(*suit);
  }
  const Table* indexes = data->RawGet("search_items_indexes").TablePtr();
  std::set<int> board;
  // A missing index table reads as an empty board, which passes the sum below only when the whole
  // deal was found.
  if (indexes) {
    for (const auto& [key, value] : indexes->Entries()) {
      const std::optional<int> card = WholeNumber(key);
      if (!card || *card < 1 || *card > *count || WholeNumber(value) != card) {
        why = "the cards on the board are no cards of the deal";
        return false;
      }
      board.insert(*card);
    }
  }
  // 10 dealt and 4 found need 6 on the board. IsComplete relies on this sum, as it compares only
  // the found count with the deal.
  if (static_cast<int>(board.size()) != *count - *found) {
    why = "the cards on the board and the cards found do not add up to the deal";
    return false;
  }
  const Value skipped = data->RawGet("skipped");
  if (!skipped.IsNil() && !skipped.IsBool()) {
    why = "'skipped' is no flag";
    return false;
  }
  dealt_ = *count;
  found_ = *found;
  suits_ = std::move(suits);
  on_board_ = std::move(board);
  skipped_ = IsTrue(skipped);
  // A turn under way is not part of the record, so play goes on with no card up.
  first_.reset();
  second_.reset();
  last_.reset();
  return true;
}

// Suits are written for removed cards as well, in card order, since Restore looks one up for each
// number of the deal.
void CardPairs::Save(const TableRef& section) const {
  TableRef pieces = Table::New();
  for (int card = 1; card <= dealt_; ++card)
    pieces->Append(Table::Map({{"card_suit_id", Suit(card)}}));
  TableRef indexes = Table::New();
  for (int card : on_board_) indexes->Set(card, card);
  section->Set(kData, Table::Map({{"search_items_count", dealt_},
                                  {"found_items_count", found_},
                                  {"pieces", pieces},
                                  {"search_items_indexes", indexes},
                                  {"skipped", skipped_}}));
}

int CardPairs::Suit(int card) const {
  if (card < 1 || card > static_cast<int>(suits_.size())) return 0;
  return suits_[static_cast<std::size_t>(card - 1)];
}

// The erase reports whether the card was there, so removing it twice counts it once.
void CardPairs::Remove(int card) {
  if (on_board_.erase(card)) ++found_;
}

CardPairs::Tap CardPairs::TapCard(int card) {
  // A second or last card that is turning blocks further taps until SecondTurned or LastTurned
  // clears it. This method spends no moves itself; it only reports what the tap did.
  if (second_ || last_ || !OnBoard(card)) return Tap::Ignored;
  if (first_) {
    if (*first_ == card) {
      first_.reset();
      return Tap::FirstDown;
    }
    second_ = card;
    return Tap::SecondTurning;
  }
  // When CardsToDeal gives 9, this needs 8 cards found.
  if (Suit(card) == CardDeck::kLastSuit && found_ + 1 == CardsToDeal()) {
    last_ = card;
    return Tap::LastTurning;
  }
  first_ = card;
  return Tap::FirstUp;
}

// The numbers are copied into turn before both choices are cleared, so the caller still learns
// which cards to turn back. Without two cards chosen, the default comes back: numbers 0 and no
// pair.
CardPairs::Turn CardPairs::SecondTurned() {
  Turn turn;
  if (!first_ || !second_) return turn;
  turn.first = *first_;
  turn.second = *second_;
  turn.pair = Suit(turn.first) == Suit(turn.second);
  if (turn.pair) {
    Remove(turn.second);
    Remove(turn.first);
  }
  first_.reset();
  second_.reset();
  return turn;
}

std::optional<int> CardPairs::LastTurned() {
  const std::optional<int> card = last_;
  if (card) Remove(*card);
  last_.reset();
  return card;
}

// A card named twice in the queue is listed once, at its first place; queue cards beyond the deal
// are not on the board and drop out.
std::vector<int> CardPairs::PeekCards() const {
  std::vector<int> cards;
  for (int card : deck_->skip_queue)
    if (OnBoard(card) && std::find(cards.begin(), cards.end(), card) == cards.end())
      cards.push_back(card);
  return cards;
}

// The removal itself moves the route on: with a queue of 3, 1, 3 and both cards on the board,
// successive calls give 3, 1 and none.
std::optional<int> CardPairs::NextRouteCard() {
  for (int card : deck_->skip_queue) {
    if (!OnBoard(card)) continue;
    Remove(card);
    return card;
  }
  return std::nullopt;
}

}  // namespace qm
