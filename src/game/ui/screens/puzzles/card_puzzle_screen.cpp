// The card-pairs kind of mini-game.
#include "game/ui/screens/puzzles/card_puzzle_screen.h"

#include <cmath>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "engine/tree_dump.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/screens/puzzles/pzl_piece.h"
#include "game/ui/shop/shop_item_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Runs a card-pairs board in which `cards_` decides what a tap means and the screen plays the
// matching turn, reporting back when the animation ends. Each card has two widgets: an image that
// shows it and a transparent piece that takes the taps and later carries the found effect.
// Completion goes through timers: CheckSolve arms the solve delay, whose end calls the base
// class's onSolve. A skip asked for during play only shows cards for a while, whereas a game
// restored as skipped is played out card by card through RouteStep.
constexpr const char* kPiecePrefix = "piece";
constexpr const char* kImagePrefix = "card_pzl_img_";

// Rounds to two decimals, so 12.346 is printed as 12.35.
std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

}  // namespace

void CardPuzzleScreen::RegisterKind() {
  PuzzleKinds::RegisterKind(kKind,
                            [](std::shared_ptr<const PuzzleKinds::Record> record,
                               std::string& error) -> engine::ScreenRef {
                              std::shared_ptr<const CardDeck> deck =
                                  CardDeck::Read(record->data, record->file, error);
                              // An unreadable deck gives no screen, so the constructor only ever
                              // gets a deck that was read.
                              if (!deck) return nullptr;
                              // The screen gets its own copy of the data because doCreate writes
                              // `pzl_back` into it, while the record is shared and const.
                              return engine::MakeScreen<CardPuzzleScreen>(
                                  record->puzzle_id, DeepCopy(record->data), deck);
                            });
}

CardPuzzleScreen* CardPuzzleScreen::Current() {
  // For the runner and the tests; the game\'s own parts get their screen handed in.
  return dynamic_cast<CardPuzzleScreen*>(engine::CurrentScreen());
}

CardPuzzleScreen::CardPuzzleScreen(std::string puzzle_id, TableRef data,
                                   std::shared_ptr<const CardDeck> deck)
    : PuzzleScreen(puzzle_id, std::move(data)), cards_(puzzle_id, std::move(deck)) {}

TableRef CardPuzzleScreen::getUIDescTable() const {
  TableRef desc = PuzzleScreen::getUIDescTable();
  OverlayLayoutEntries(desc, RequireUnit(kLayoutUnit));
  return desc;
}

std::map<std::string, int, std::less<>> CardPuzzleScreen::KindDialogsOrder() const {
  // The name has to stay the same as the one Create asks GetDialogOrder for.
  return {{"magic_particle_layer", kParticleLayerOrder}};
}

void CardPuzzleScreen::Create() {
  PuzzleScreen::Create();
  auto layer = engine::Make<MagicParticleLayer>("card_pzl_magic_particle_layer");
  layer->SetZ(GetDialogOrder("magic_particle_layer"));
  particle_layer_ = Attach(layer);
  SetField("card_pzl_magic_particle_layer", layer);
}

// ---- the board

engine::Rect CardPuzzleScreen::CardRect(int card) const {
  const CardDeck& deck = cards_.Deck();
  // Cards are numbered from 1, the deck's list from 0.
  const engine::Point at = deck.cards[static_cast<std::size_t>(card - 1)].position;
  // The scale applies to the offsets within the board but not to its origin: origin 100, field
  // start 10, card at 50 and scale 2 give 100 + 60 * 2 = 220.
  return {board_origin_.x + (deck.field_start.x + at.x) * piece_scale_.x,
          board_origin_.y + (deck.field_start.y + at.y) * piece_scale_.y,
          deck.cell_size.x * piece_scale_.x, deck.cell_size.y * piece_scale_.y};
}

void CardPuzzleScreen::doCreate() {
  const TableRef& desc = ui_desc_t();
  // CardRect uses `piece_scale_` and `board_origin_`, so both must be set before the loop that
  // places the cards.
  piece_scale_ = LayoutFields::PairAt(TableOrEmpty(desc, "piece_scale"), "value", {1, 1});
  const TableRef effect = TableOrEmpty(desc, "card_effect");
  card_effect_offset_ = LayoutFields::PairAt(effect, "offset");
  card_effect_scale_ = LayoutFields::NumberAt(effect, "scale", 1);
  const engine::Rect holder_rect =
      UI::MakeRectWithAlignment(TableOrEmpty(desc, "board_entity_holder")->Get("rect"));
  board_origin_ = {holder_rect.x, holder_rect.y};
  // The board's picture lies where the layout puts it.
  if (std::optional<std::string> sprite = Data()->RawGet("board_sprite").String())
    Data()->Set("pzl_back", Table::Map({{"rect", TableOrEmpty(desc, "pzl_back")->Get("rect")},
                                        {"sprite", *sprite}}));
  auto holder = engine::Make<engine::EntityHolder>("doska");
  holder->SetRect(holder_rect);
  const CardDeck& deck = cards_.Deck();
  // Only cards still in play get widgets, so a restored game comes up without the pairs already
  // found.
  for (int card : cards_.CardsOnBoard()) {
    auto image = engine::Make<engine::Image>(kImagePrefix + std::to_string(card));
    image->SetRect(CardRect(card));
    // The animation is only set here; Turn is what plays it.
    image->SetAnimation(deck.FaceUp(cards_.Suit(card)));
    // Lets taps pass through the picture to the piece at the same place.
    image->SetMouseTransparent(true);
    images_[card] = puzzle_back_cnt()->Attach(image);
    puzzle_back_cnt()->SetField(image->id(), image);
    auto piece = engine::Make<PzlPiece>(kPiecePrefix + std::to_string(card),
                                        deck.cards[static_cast<std::size_t>(card - 1)].piece);
    piece->SetState(PieceState::Active);
    piece->SetScale(piece_scale_.x, piece_scale_.y);
    const engine::Rect rect = CardRect(card);
    piece->SetPosition({rect.x, rect.y});
    // The piece takes the taps; the card's image shows it.
    piece->SetAlpha(0);
    piece->particle_id = deck.found_effect;
    piece->effect_offset = card_effect_offset_;
    piece->effect_scale = card_effect_scale_;
    piece->AttachToControl(holder.get());
    // A plain pointer that owns nothing: the piece lives through the holder it was just attached
    // to.
    pieces_[card] = piece.get();
  }
  board_ = puzzle_back_cnt()->Attach(holder);
  puzzle_back_cnt()->SetField("doska", holder);
  // One listener serves all pieces; OnTap tells them apart by the id of the event's source.
  board_->AddListener(
      engine::kEventEntityPress, [this](const engine::Event& e) { OnTap(e); }, &lifetime());
  skip_solve_delay_timer_ = &AddTimer("skip_solve_delay_timer");
  skip_solve_delay_timer_->SetHandler([this](engine::Timer&) { CheckSolve(); });
  skip_rotate_timer_ = &AddTimer("skip_rotate_timer");
  // Each route step ends here: it either starts the final delay or turns the next card, so the
  // timer keeps the route going until every dealt card is found.
  skip_rotate_timer_->SetHandler([this](engine::Timer&) {
    if (cards_.Found() == cards_.Dealt())
      skip_solve_delay_timer_->Run(SkipSolveDelay);
    else
      RouteStep();
  });
  solve_delay_timer_ = &AddTimer("solve_delay_timer");
  solve_delay_timer_->SetHandler([this](engine::Timer&) { PuzzleScreen::onSolve(); });
  open_delay_timer_ = &AddTimer("open_delay_timer");
  open_delay_timer_->SetHandler([this](engine::Timer&) { EndPeek(); });
  // A game saved as solved reopens its completion at the fade-in: the kind runs no solve of its
  // own, the skip route included.
  if (cards_.Skipped() && !Game().solved()) {
    // CheckSolve also marks the game as skipped, so a game left during its solve delay comes back
    // here with all cards found and only needs the delay again. Otherwise the route goes on with
    // the cards that are left.
    if (cards_.Found() == cards_.Dealt())
      skip_solve_delay_timer_->Run(SkipSolveDelay);
    else
      StartRoute();
  } else if (!Game().solved()) {
    cards_.SetSkipped(false);
  }
}

PzlPiece* CardPuzzleScreen::Piece(int card) const {
  auto it = pieces_.find(card);
  return it == pieces_.end() ? nullptr : it->second;
}

engine::Image* CardPuzzleScreen::CardImage(int card) const {
  auto it = images_.find(card);
  return it == images_.end() ? nullptr : it->second;
}

std::optional<engine::Point> CardPuzzleScreen::TapPoint(int card) const {
  const PzlPiece* piece = Piece(card);
  // RemoveCard drops a found card's image but leaves its piece in `pieces_`, so having a piece
  // does not prove the card is in play.
  if (!piece || !cards_.OnBoard(card)) return std::nullopt;
  return piece->rect().Center();
}

// ---- taps

void CardPuzzleScreen::Turn(int card, const std::string& animation, std::function<void()> at_end) {
  engine::Image* image = CardImage(card);
  // Without an image nothing is played and `at_end` is never called.
  if (!image) return;
  // A new turn cancels the end handler of one still running on the same card, so that handler
  // never fires.
  image->RemoveListeners(engine::kEventAnimationFinished);
  image->SetAnimation(animation);
  if (at_end)
    image->AddListener(
        engine::kEventAnimationFinished,
        [image, at_end = std::move(at_end)](const engine::Event&) {
          // The listener goes before `at_end` runs, because `at_end` may turn this same card again
          // or delete its image.
          image->RemoveListeners(engine::kEventAnimationFinished);
          at_end();
        },
        &lifetime());
  image->Play();
}

void CardPuzzleScreen::OnTap(const engine::Event& event) {
  const engine::Widget* piece = event.source;
  if (!piece || piece->id().rfind(kPiecePrefix, 0) != 0) return;
  // The card number is the rest of the id: "piece12" gives 12. The ids made in doCreate must keep
  // this form.
  const int card = std::atoi(piece->id().c_str() + std::string(kPiecePrefix).size());
  const CardDeck& deck = cards_.Deck();
  const int suit = cards_.Suit(card);
  // TapCard both updates the pairs' state and names the turn to play, so call it just once per
  // tap.
  switch (cards_.TapCard(card)) {
    case CardPairs::Tap::Ignored:
      return;
    case CardPairs::Tap::SecondTurning:
      // Whether the cards match is settled in OnSecondTurned, once the card has finished turning,
      // but the move is charged at once.
      Turn(card, deck.FaceUp(suit), [this] { OnSecondTurned(); });
      decreasePuzzleNumberOfMoves(1);
      CheckFailed();
      engine::PlaySound(deck.click_sound);
      return;
    // Turning the first card back down costs no move and does not refund the one it cost to turn
    // it up.
    case CardPairs::Tap::FirstDown:
      Turn(card, deck.FaceDown(suit));
      engine::PlaySound(deck.click_sound);
      return;
    case CardPairs::Tap::LastTurning:
      Turn(card, deck.FaceUp(suit), [this] { OnLastTurned(); });
      // Locks the board until the last card has turned; its outcome is handled in OnLastTurned.
      LockPuzzleUI(true);
      return;
    case CardPairs::Tap::FirstUp:
      Turn(card, deck.FaceUp(suit));
      engine::PlaySound(deck.click_sound);
      // Each card turned up costs one move, so a full try costs two. CheckFailed is not called
      // here but after the second card.
      decreasePuzzleNumberOfMoves(1);
      return;
  }
}

void CardPuzzleScreen::OnSecondTurned() {
  const CardDeck& deck = cards_.Deck();
  const CardPairs::Turn turn = cards_.SecondTurned();
  // Card numbers start at 1, so 0 means that there is no pair to settle.
  if (turn.first == 0) return;
  if (turn.pair) {
    engine::PlaySound(deck.found_sound);
    for (int card : {turn.second, turn.first}) RemoveCard(card);
    return;
  }
  engine::PlaySound(deck.click_sound);
  // No match: both cards go back down with no end handler, since nothing waits for these turns.
  Turn(turn.second, deck.FaceDown(cards_.Suit(turn.second)));
  Turn(turn.first, deck.FaceDown(cards_.Suit(turn.first)));
}

void CardPuzzleScreen::OnLastTurned() {
  engine::PlaySound(cards_.Deck().found_sound);
  if (const std::optional<int> last = cards_.LastTurned()) RemoveCard(*last);
  // Solving is checked before failing, so a last card that completes the board wins even when no
  // moves are left.
  CheckSolve();
  if (!IsSolved()) CheckFailed();
}

void CardPuzzleScreen::RemoveCard(int card) {
  // The effect runs on the piece, which is why it goes on after the image is deleted below.
  StartFoundEffect(card);
  if (engine::Image* image = CardImage(card)) {
    // The container's named field is cleared first, so that it does not outlive the image it
    // refers to.
    puzzle_back_cnt()->RemoveField(image->id());
    image->Delete();
    images_.erase(card);
  }
}

void CardPuzzleScreen::StartFoundEffect(int card) {
  PzlPiece* piece = Piece(card);
  if (!piece) return;
  const std::string sound = cards_.Deck().found_sound;
  std::vector<PzlPiece::FoundFrame> frames;
  // The sound and particles start when the first frame runs, not when the frames are set up. The
  // sound name is captured by value, while the particle layer is read from the screen at that
  // moment.
  frames.push_back({{0, -10, 0, 1, 1, 0, 1}, [this, piece, sound] {
                      engine::PlaySound(sound);
                      piece->StartParticleCompleteEffect(particle_layer_);
                    }});
  frames.push_back({{1010, -10, 0, 1, 1, 0, 1}, nullptr});
  frames.push_back({{1200, -10, 0, 1, 1, 0, 0}, nullptr});
  frames.push_back({{1210, -10, 0, 0, 0, 0, 0}, nullptr});
  piece->SetFoundTransform(std::move(frames));
  // Found: it takes no more taps.
  piece->SetMouseTransparent(true);
  // The piece has been invisible since doCreate; it must show now to carry the effect in place of
  // the deleted image.
  piece->SetAlpha(1);
  piece->SetState(PieceState::Moving);
}

// ---- solving

void CardPuzzleScreen::CheckSolve() {
  // Both the last turn and the skip delay lead here. An armed timer or a settled game ends the
  // call, so the delay is not restarted and the solve does not run twice.
  if (!IsSolved() || solve_delay_timer_->IsArmed() || Game().IsSettled()) return;
  solve_delay_timer_->Run(cards_.Deck().solve_delay);
  cards_.SetSkipped(true);
  LockPuzzleUI(true);
}

bool CardPuzzleScreen::doIsCompleting() const {
  // Covers the turn of the last card and the delays of both the solve and the route, but not the
  // timed look at the cards, which completes nothing.
  return cards_.IsLastTurning() || solve_delay_timer_->IsArmed() ||
         skip_solve_delay_timer_->IsArmed() || skip_rotate_timer_->IsArmed();
}

// ---- the skip

void CardPuzzleScreen::LockPuzzleUI(std::optional<bool> lock) {
  // The argument is optional, but a call without a value is an error.
  Assert(lock.has_value());
  if (*lock)
    lock_btn()->Show();
  else
    lock_btn()->Hide();
}

bool CardPuzzleScreen::IsUILocked() const {
  // The lock button's visibility is the only record of the lock, so showing or hiding it elsewhere
  // would change what doCanSkip answers.
  return lock_btn()->IsVisible();
}

bool CardPuzzleScreen::doCanSkip() const {
  // The lock also refuses a second skip while the cards are being shown, since doSkip locks first
  // and EndPeek unlocks.
  return !IsUILocked() && !cards_.IsSecondTurning() && !cards_.IsLastTurning() &&
         !cards_.IsComplete() && !cards_.Skipped();
}

void CardPuzzleScreen::doSkip() {
  LockPuzzleUI(true);
  // The list is kept so that EndPeek turns down the same cards that were turned up. The game is
  // not marked as skipped here.
  peeked_ = cards_.PeekCards();
  for (int card : peeked_) Turn(card, cards_.Deck().FaceUp(cards_.Suit(card)));
  open_delay_timer_->Run(cards_.Deck().open_delay);
}

void CardPuzzleScreen::EndPeek() {
  for (int card : peeked_)
    if (cards_.OnBoard(card)) Turn(card, cards_.Deck().FaceDown(cards_.Suit(card)));
  peeked_.clear();
  LockPuzzleUI(false);
}

void CardPuzzleScreen::StartRoute() {
  LockPuzzleUI(true);
  // Marked before the first step, so that a game left midway through the route is taken up again
  // by doCreate.
  cards_.SetSkipped(true);
  RouteStep();
}

void CardPuzzleScreen::RouteStep() {
  // No card left means that the board is already finished, so only the closing delay remains.
  const std::optional<int> card = cards_.NextRouteCard();
  if (!card) {
    skip_solve_delay_timer_->Run(SkipSolveDelay);
    return;
  }
  // The route turns cards up without removing them, so their images stay on the board.
  Turn(*card, cards_.Deck().FaceUp(cards_.Suit(*card)));
  skip_rotate_timer_->Run(SkipRotateDelay);
  // Heard once, on the step that brings the found count up to the number dealt; the timer just
  // started then leads to the closing delay.
  if (cards_.Found() == cards_.Dealt()) engine::PlaySound(cards_.Deck().found_sound);
}

std::string CardPuzzleScreen::GetSkipInfo() const {
  // The base text serves as the format, filled with whole seconds: 45900 milliseconds show as 45.
  return SafeFormat(PuzzleScreen::GetSkipInfo(), std::floor(GetSkipOpenTime() / 1000));
}

// ---- what the runner shows

std::vector<std::string> CardPuzzleScreen::BoardLines() const {
  std::vector<std::string> lines;
  std::string state = "board " + std::to_string(cards_.Found()) + " of " +
                      std::to_string(cards_.Dealt()) + " cards found, skill level " +
                      std::to_string(cards_.SkillLevel());
  if (std::optional<int> first = cards_.FirstCard())
    state += ", card " + std::to_string(*first) + " up";
  if (cards_.IsSecondTurning() || cards_.IsLastTurning()) state += ", turning";
  if (IsUILocked()) state += ", locked";
  lines.push_back(state);
  for (int card : cards_.CardsOnBoard()) {
    std::string line =
        "  card " + std::to_string(card) + " suit " + std::to_string(cards_.Suit(card));
    // A card without a tap point is still listed, just without coordinates.
    if (std::optional<engine::Point> at = TapPoint(card))
      line += " at " + Num(at->x) + "," + Num(at->y);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qm
