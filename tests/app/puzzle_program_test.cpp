// The card-pairs mini-game played on the runner as a player plays it: from a save where the police
// house is open, the house dialog, the card and its entry, the cards turned pair by pair where
// `show` says a tap reaches them, the completion with its award and mastery bar and the award
// poured onto the map once; the same game lost (the moves run out, an extra move used, a pack
// bought, an offer that ends unclaimed, the failure dialog) and left through the exit
// confirmation; and a game killed between the solve and the completion's close, taken up again
// after a restart.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game_play.h"
#include "mini_game_moves.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

constexpr const char* kPoliceHouse =
    "background_container.zoom_container.content.above_night_fixed.3.police_cnt.house_touch_btn";
constexpr const char* kCardsCard = "police_dlg.MatchCardPuzzle_object.location_btn";
constexpr const char* kOffer = "pzl_buy_and_use_bonus_dlg";

// A card on the board as the last `show` of the transcript lists it.
struct ShownCard {
  int number = 0;
  int suit = 0;
  std::string at;  // "X Y", where a tap reaches it
};

std::vector<ShownCard> CardsShown(const std::string& transcript) {
  static const std::regex card(
      R"(^puzzle   card ([0-9]+) suit ([0-9]+) at (-?[0-9.]+),(-?[0-9.]+)$)");
  std::vector<ShownCard> cards;
  for (const std::vector<std::string>& m : testing::Matches(testing::LastShow(transcript), card))
    cards.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3] + " " + m[4]});
  return cards;
}

// The moves left and the card turned up first, as the last `show` lists them.
int MovesShown(const std::string& transcript) {
  std::smatch m;
  const std::string last = testing::LastShow(transcript);
  return std::regex_search(last, m, std::regex(R"(\npuzzle moves left ([0-9]+))")) ? std::stoi(m[1])
                                                                                   : 0;
}
std::optional<int> CardUpShown(const std::string& transcript) {
  std::smatch m;
  const std::string last = testing::LastShow(transcript);
  if (!std::regex_search(last, m, std::regex(R"(\npuzzle board [^\n]*, card ([0-9]+) up)")))
    return std::nullopt;
  return std::stoi(m[1]);
}

// The cards of the last `show` by suit.
std::map<int, std::vector<ShownCard>> CardsBySuit(const std::string& transcript) {
  std::map<int, std::vector<ShownCard>> by_suit;
  for (const ShownCard& card : CardsShown(transcript)) by_suit[card.suit].push_back(card);
  return by_suit;
}

// The taps that turn up a pair, the second card after the first has turned.
std::vector<std::string> TurnPair(const std::vector<ShownCard>& pair) {
  return {"tap " + pair[0].at, "wait 600", "tap " + pair[1].at, "wait 1500"};
}

// "@pair cards": every pair turned up, then the single card of suit 2, which solves the game.
std::vector<std::string> PairCards(const std::string& transcript) {
  std::map<int, std::vector<ShownCard>> by_suit = CardsBySuit(transcript);
  std::vector<std::string> lines;
  for (const auto& [suit, cards] : by_suit)
    if (suit != 2 && cards.size() == 2) {
      const std::vector<std::string> taps = TurnPair(cards);
      lines.insert(lines.end(), taps.begin(), taps.end());
    }
  if (by_suit.count(2)) lines.insert(lines.end(), {"tap " + by_suit[2].front().at, "wait 600"});
  return lines;
}

// "@one pair": one pair turned up, then the first card of another.
std::vector<std::string> OnePair(const std::string& transcript) {
  std::vector<std::vector<ShownCard>> pairs;
  for (const auto& [suit, cards] : CardsBySuit(transcript))
    if (suit != 2 && cards.size() == 2) pairs.push_back(cards);
  if (pairs.size() < 2) return {"# fewer than two pairs on the board"};
  std::vector<std::string> lines = TurnPair(pairs[0]);
  lines.insert(lines.end(), {"tap " + pairs[1][0].at, "wait 600"});
  return lines;
}

// "@spend moves": every move left spent on two cards of different suits turned in turn, which
// never pair; a card already up is the first of them.
std::vector<std::string> SpendMoves(const std::string& transcript) {
  const std::vector<ShownCard> cards = CardsShown(transcript);
  const std::optional<int> up = CardUpShown(transcript);
  const ShownCard* first = nullptr;
  const ShownCard* second = nullptr;
  for (const ShownCard& card : cards)
    if (up ? card.number == *up : card.suit != 2) first = first ? first : &card;
  for (const ShownCard& card : cards)
    if (first && !second && card.suit != first->suit && card.suit != 2) second = &card;
  if (!first || !second) return {"# no two cards of different suits"};
  std::vector<std::string> lines;
  bool first_is_up = up.has_value();
  for (int move = 0; move < MovesShown(transcript); ++move) {
    lines.push_back("tap " + (first_is_up ? second : first)->at);
    lines.push_back(first_is_up ? "wait 1500" : "wait 600");
    first_is_up = !first_is_up;
  }
  return lines;
}

const testing::Directives kCardPlay = {
    {"@pair cards", PairCards}, {"@one pair", OnePair}, {"@spend moves", SpendMoves}};

// The number of frames the runner plays for the script: each `wait` in 16 ms frames, one for
// each other command but `show`, `save` and `quit`, and the first frame.
int FramesOf(const std::string& script) {
  int frames = 1;
  for (const std::string& line : testing::TranscriptLines(script)) {
    if (line.rfind("wait ", 0) == 0)
      frames += (std::stoi(line.substr(5)) + 15) / 16;
    else if (!line.empty() && line.rfind("show", 0) != 0 && line.rfind("save", 0) != 0 &&
             line != "quit")
      ++frames;
  }
  return frames;
}

class PuzzleProgramTest : public ::testing::Test {
 protected:
  // A new player's save after a first session, at level 6 (the police house and its card-pairs
  // game are open), changed further by `edit`.
  void StartFrom(const std::function<void(const TableRef& save)>& edit = nullptr) {
    std::string error;
    const std::string save = testing::FirstSessionSave(
        [&](const TableRef& save) {
          save->RawGet("experience").AsTable()->RawSet("__level", 6);
          if (edit) edit(save);
        },
        error);
    ASSERT_FALSE(save.empty()) << error;
    save_ = save;
    testing::WriteHomeSave(home_, "", save_);
  }
  // The home's save as it was at the start.
  void BackToTheStart() { testing::WriteHomeSave(home_, "", save_); }
  int Play(const std::string& script) { return testing::PlayGame(home_, script, out_, kCardPlay); }
  bool Has(const std::string& text) const { return out_.find(text) != std::string::npos; }
  int Count(const std::string& text) const {
    int n = 0;
    for (std::size_t at = out_.find(text); at != std::string::npos; at = out_.find(text, at + 1))
      ++n;
    return n;
  }
  // The value the transcript printed for `save PATH` (the index-th time): a value, or the
  // `__value` of a section.
  std::string Saved(const std::string& path, std::size_t index = 0) const {
    return testing::SavedValue(out_, path, index);
  }
  // The text of a label as the last `show` before the first echo of `before` printed it.
  std::string LabelBefore(const std::string& path, const std::string& before) const {
    const std::size_t end = out_.find("> " + before);
    const std::size_t at = out_.rfind(" path=" + path + "\n", end);
    const std::size_t tap_at = out_.rfind(" tap=" + path + "\n", end);
    const std::size_t found = at == std::string::npos       ? tap_at
                              : tap_at == std::string::npos ? at
                                                            : std::max(at, tap_at);
    if (found == std::string::npos) return "(no " + path + ")";
    const std::size_t line = out_.rfind('\n', found) + 1;
    std::smatch m;
    const std::string text = out_.substr(line, found - line);
    return std::regex_search(text, m, std::regex(R"re(text="([^"]*)")re")) ? m[1].str() : "";
  }
  // The lines of the mini-game that the last `show` before the first echo of `before` printed.
  std::vector<std::string> PuzzleLinesBefore(const std::string& before) const {
    return testing::PuzzleShowBefore(out_, before);
  }
  // The lines of the mini-game that the n-th `show` (from 0, the test's own lines included)
  // printed.
  std::vector<std::string> PuzzleLinesOfShow(int n) const { return testing::PuzzleShow(out_, n); }

  TempDir home_;
  std::string save_;
  std::string out_;
};

TEST_F(PuzzleProgramTest, FromTheHouseDialogToTheAwardOnTheMap) {
  StartFrom([](const TableRef& save) {
    // The bank action of this level came before, so that the award brings no bank notice.
    save->RawGet("amulets").AsTable()->RawSet("user_level", Table::Map({{"amulet_bank", 6}}));
  });
  ASSERT_EQ(
      Play(std::string("wait 3000\ntap ") + kPoliceHouse + "\nwait 1000\nshow\nsave energy\n" +
           "tap " + kCardsCard + "\nwait 3000\nsave energy\n" +
           "@pair cards\nwait 4000\nshow\n"
           "tap pzl_complete_dlg.complete_level_ok_btn\nwait 400\n"
           "save location_awards.location_id\nsave puzzle.MatchCardPuzzle.moves_left\n"
           "save ho_scenes.MatchCardPuzzle.mastering_sub_level\n"
           "wait 5600\nshow\nwait 8000\nshow\nsave location_awards.location_id\nquit\n"),
      kExitOk)
      << out_;
  EXPECT_FALSE(Has("script error")) << out_;
  // The house dialog's card of the mini-game, and its entry paid from the energy.
  const std::string house =
      testing::Between(out_, std::string("tap ") + kPoliceHouse, "save energy");
  EXPECT_NE(house.find("dialog opened police_dlg"), std::string::npos) << house;
  EXPECT_NE(house.find("text=\"Match the Cards\""), std::string::npos) << house;
  EXPECT_EQ(std::stoi(Saved("energy", 0)) - std::stoi(Saved("energy", 1)), 5) << out_;
  // `show` lists each card with its suit and the point a tap reaches, and the game goes to the
  // last card.
  const std::vector<std::string> dealt = testing::LinesStartingWith(out_, "puzzle   card ");
  ASSERT_GE(dealt.size(), 7u) << out_;
  EXPECT_TRUE(Has("puzzle MatchCardPuzzle limit move (new game)")) << out_;
  EXPECT_TRUE(Has("puzzle board 7 of 7 cards found")) << out_;
  // The completion: opened once, with its award and the mastery bar.
  EXPECT_EQ(Count("dialog opened pzl_complete_dlg"), 1) << out_;
  const std::string complete = testing::Between(out_, "wait 4000", "tap pzl_complete_dlg");
  EXPECT_NE(complete.find("text=\"Puzzle solved!\""), std::string::npos) << complete;
  EXPECT_NE(complete.find("text=\"50\" font=money_reward_lbl_fnt"), std::string::npos) << complete;
  EXPECT_NE(complete.find("text=\"18\" font=ho_complete_exp_lbl_fnt"), std::string::npos)
      << complete;
  EXPECT_NE(complete.find("progress=0.5 value=50/100"), std::string::npos) << complete;
  EXPECT_NE(complete.find("sprite=tool_item_wire_spr"), std::string::npos) << "the found tool\n"
                                                                           << complete;
  // Its close stores the award, raises the mastery one step and resets the moves.
  EXPECT_EQ(Saved("location_awards.location_id"), "\"MatchCardPuzzle\"") << out_;
  EXPECT_EQ(Saved("puzzle.MatchCardPuzzle.moves_left"), "36") << out_;
  EXPECT_EQ(Saved("ho_scenes.MatchCardPuzzle.mastering_sub_level"), "1") << out_;
  // The map pours the award once: its items fly, then the pending award is gone.
  const std::string map = testing::Between(out_, "wait 5600", "wait 8000");
  EXPECT_NE(map.find("screen SelectorScreen"), std::string::npos) << map;
  EXPECT_NE(map.find("sprite=tool_item_wire_spr pos="), std::string::npos) << map;
  EXPECT_EQ(Saved("location_awards.location_id", 1), "\"\"") << "paid once\n" << out_;
}

TEST_F(PuzzleProgramTest, TheMovesRunOutAndTheGameIsLostForNothing) {
  StartFrom([](const TableRef& save) {
    const TableRef hints = save->RawGet("items").AsTable()->RawGet("hints").AsTable();
    hints->RawGet("hint_item_pawn").AsTable()->RawSet("quantity", 1);
  });
  const std::string offer = std::string(kOffer) + ".";
  const std::string pack = "pzl_buy_bonus_dlg.bonus_items_cnt.bonus_item_2_object.item_buy_btn";
  ASSERT_EQ(
      Play(std::string("wait 3000\ntap ") + kPoliceHouse + "\nwait 1000\n" + "tap " + kCardsCard +
           "\nwait 3000\n" +
           // The moves run out with a pawn held: the offer uses it.
           "@spend moves\nwait 600\nshow\ntap " + offer + "buy_btn\nwait 1500\nshow\n" +
           // Out again with none held: the offer buys one pack and uses it.
           "@spend moves\nwait 600\nshow\ntap " + offer + "buy_btn\nwait 1500\nshow\n" +
           // A pack of five bought for stamps in the bonus shop, which the extra-move
           // button opens while none is held.
           "tap use_hint_btn\nwait 1000\nshow\ntap " + pack +
           "\nwait 1000\nshow\ntap pzl_buy_bonus_dlg.buy_moves_cancel_btn\n"
           "wait 1000\nshow\n"
           // Out a third time: skipped to an offer, which ends unclaimed; the game is lost.
           "@spend moves\nwait 600\ntap " +
           offer + "cancel_btn\nwait 3000\nshow\n" +
           "tap puzzle_failed_dialog.puzzle_fail_ok_btn\nwait 6000\nshow\n"
           "save puzzle.MatchCardPuzzle.moves_left\n"
           "save ho_scenes.MatchCardPuzzle.mastering_sub_level\n"
           "save location_awards.location_id\nsave items.hints.hint_item_pawn.quantity\nquit\n"),
      kExitOk)
      << out_;
  EXPECT_FALSE(Has("script error")) << out_;
  // The held pawn: the use state, five moves more, no money moved.
  const std::string first = testing::Between(out_, "show", "tap " + offer + "buy_btn");
  EXPECT_NE(first.find("puzzle moves left 0, held"), std::string::npos) << first;
  EXPECT_NE(first.find("text=\"Use\""), std::string::npos) << first;
  const std::vector<std::string> after_pawn = PuzzleLinesOfShow(2);
  ASSERT_GE(after_pawn.size(), 3u) << out_;
  EXPECT_EQ(after_pawn[1], "puzzle moves left 5");
  EXPECT_EQ(after_pawn[2], "puzzle items hint_item_hint 3 hint_item_pawn 0");
  // None held: the offer's button buys one pack at its price and uses it.
  const std::string coins = offer + "money_cnt.money_cnt.money_value_lbl";
  EXPECT_EQ(LabelBefore(coins, "tap use_hint_btn"), " 1500") << out_;
  const std::vector<std::string> after_buy = PuzzleLinesBefore("tap use_hint_btn");
  ASSERT_GE(after_buy.size(), 3u) << out_;
  EXPECT_EQ(after_buy[1], "puzzle moves left 5");
  EXPECT_EQ(after_buy[2], "puzzle items hint_item_hint 3 hint_item_pawn 0");
  // The shop's pack of five for eight stamps; the game goes on when it closes.
  const std::string purse = "pzl_buy_bonus_dlg.current_cash_cnt.";
  EXPECT_EQ(LabelBefore(purse + "premium_value_lbl", "tap " + pack), "15") << out_;
  EXPECT_EQ(LabelBefore(purse + "money_value_lbl", "tap " + pack), "1150")
      << "the pawn bought for 350 coins\n"
      << out_;
  EXPECT_EQ(LabelBefore(purse + "premium_value_lbl", "tap pzl_buy_bonus_dlg.buy_moves"), "7")
      << out_;
  EXPECT_EQ(LabelBefore(purse + "money_value_lbl", "tap pzl_buy_bonus_dlg.buy_moves"), "1150")
      << out_;
  const std::vector<std::string> after_shop = PuzzleLinesBefore("tap " + offer + "cancel_btn");
  ASSERT_GE(after_shop.size(), 3u) << out_;
  EXPECT_EQ(after_shop[2], "puzzle items hint_item_hint 3 hint_item_pawn 5");
  // The skip shows the offer; it ends unclaimed and the failure dialog follows.
  const std::string lost =
      testing::Between(out_, "tap " + offer + "cancel_btn", "tap puzzle_failed");
  EXPECT_NE(lost.find("dialog closed pzl_buy_and_use_bonus_dlg"), std::string::npos) << lost;
  EXPECT_NE(lost.find("dialog opened puzzle_failed_dialog"), std::string::npos) << lost;
  EXPECT_NE(lost.find(", failed"), std::string::npos) << lost;
  // Back on the map: nothing paid, the mastery as it was, the moves reset, the pawns kept.
  EXPECT_NE(
      testing::Between(out_, "tap puzzle_failed", "save puzzle").find("screen SelectorScreen"),
      std::string::npos)
      << out_;
  EXPECT_EQ(Saved("puzzle.MatchCardPuzzle.moves_left"), "36") << out_;
  EXPECT_EQ(Saved("ho_scenes.MatchCardPuzzle.mastering_sub_level"), "0") << out_;
  EXPECT_EQ(Saved("location_awards.location_id"), "\"\"") << out_;
  EXPECT_EQ(Saved("items.hints.hint_item_pawn.quantity"), "5") << out_;
}

TEST_F(PuzzleProgramTest, AGameKilledBeforeItsCompletionClosedCompletesOnceAfterTheRestart) {
  StartFrom();
  const std::string enter = "wait 3000\npuzzle MatchCardPuzzle\nwait 3000\n";
  // The deal, which a program on the same save deals again.
  ASSERT_EQ(Play(enter + "show\nquit\n"), kExitOk) << out_;
  const std::vector<std::string> taps = PairCards(out_);
  BackToTheStart();
  std::string solved = enter;
  for (const std::string& line : taps) solved += line + "\n";
  solved += "wait 4000\nshow\n";
  // Killed a few seconds into the completion dialog, long before the player closes it.
  const int kill = FramesOf(solved) + 200;
  const testing::ProgramRun killed =
      testing::RunQuillmarsh(home_,
                             {"--home", home_.path().string(), "--service",
                              testing::OwnServiceFolder(home_), "--log-echo", "off"},
                             solved +
                                 "wait 20000\ntap pzl_complete_dlg.complete_level_ok_btn\n"
                                 "wait 400\nquit\n",
                             {"QM_KILL_AT_FRAME=" + std::to_string(kill)});
  ASSERT_TRUE(killed.killed) << killed.out << killed.err;
  out_ = killed.out;
  ASSERT_TRUE(Has("dialog opened pzl_complete_dlg")) << out_;
  const std::string found = testing::Between(out_, "wait 4000", "wait 20000");
  std::vector<std::string> items;
  static const std::regex item(R"re(image "(\S+)_item_icon")re");
  for (std::sregex_iterator it(found.begin(), found.end(), item), end; it != end; ++it)
    items.push_back((*it)[1]);
  ASSERT_FALSE(items.empty()) << found;

  // The restart opens the completion again with the same found items; it pays once.
  ASSERT_EQ(Play("wait 4000\nshow\ntap pzl_complete_dlg.complete_level_ok_btn\nwait 400\n"
                 "save location_awards.location_id\n"
                 "save ho_scenes.MatchCardPuzzle.mastering_sub_level\nquit\n"),
            kExitOk)
      << out_;
  EXPECT_EQ(Count("dialog opened pzl_complete_dlg"), 1) << out_;
  const std::string again = testing::Between(out_, "show", "tap pzl_complete_dlg");
  std::vector<std::string> items_again;
  for (std::sregex_iterator it(again.begin(), again.end(), item), end; it != end; ++it)
    items_again.push_back((*it)[1]);
  EXPECT_EQ(items_again, items) << again;
  EXPECT_EQ(Saved("location_awards.location_id"), "\"MatchCardPuzzle\"") << out_;
  EXPECT_EQ(Saved("ho_scenes.MatchCardPuzzle.mastering_sub_level"), "1") << out_;
}

}  // namespace

const testing::Directives& testing::CardMoves() {
  return kCardPlay;
}

}  // namespace qm::app
