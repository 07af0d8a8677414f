// The mini-games the game plays: each concrete mini-game is a data record and its row of the
// screen registry. The row's module names the record's unit (the row "MatchCardPuzzle" loads
// "puzzles/card_puzzle", the file assets/data/scripts/puzzles/card_puzzle.tbl), whose table holds
// the mini-game under its id with the `kind` it plays and the kind's data:
//
//   MatchCardPuzzle = { kind = "card_pairs", pieces = { ... }, ... }
//
// A kind registers how it builds its screen from a record (`RegisterKind`); `Define` gives every
// mini-game row whose record ships the screen class of its row, which reads the record when the
// row's create loads the module and builds the kind's screen of the row's id. A row without a
// record keeps the registry's bare screen. A record that does not read, or names a kind the game
// does not know, is logged and its row builds the bare screen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/screen.h"

namespace qm::PuzzleKinds {

// A concrete mini-game's record as its unit holds it.
struct Record {
  std::string puzzle_id;
  std::string kind;
  std::string file;  // the unit's file, for messages
  TableRef data;
};

// Builds a kind's screen for a record; none, with the reason, when the record's data does not
// hold what the kind needs.
using Factory =
    std::function<engine::ScreenRef(std::shared_ptr<const Record> record, std::string& error)>;

struct State {
  std::map<std::string, Factory, std::less<>> kinds;
  // By a record's kind and a variant's name: the kind that plays it.
  std::map<std::pair<std::string, std::string>, std::string> variants;
  // By mini-game: the variant its next screen plays.
  std::map<std::string, std::string, std::less<>> asked;
  std::map<std::string, std::shared_ptr<const Record>, std::less<>> records;
  bool defined = false;
};

// The folder of the records' units: a row's module below it names its record's unit.
inline constexpr const char* kRecordsFolder = "assets/data/scripts/";

void RegisterKind(std::string kind, Factory factory);
// A kind that a record of another kind plays when asked for by the variant's name (a record of
// the differences with a colour set plays the colour differences as "colour").
void RegisterVariant(std::string record_kind, std::string variant, std::string kind);
// The next screen of the mini-game plays the variant; the reason when its record has none.
std::string AskVariant(const std::string& puzzle_id, const std::string& variant);
bool HasKind(std::string_view kind);
// The variants the mini-game's record can play, by name; none when it ships no record.
std::vector<std::string> VariantsOf(const std::string& puzzle_id);
// Registers the game's kinds and defines the screen class of every mini-game row whose record
// ships; once per run.
void Define();
// Reads the record of a mini-game from a unit (the row's module); none, with the reason, when it
// does not read or lacks the mini-game or its kind.
std::shared_ptr<const Record> ReadRecord(const std::string& puzzle_id, const std::string& unit,
                                         std::string& error);
// Registers the mini-games' dialog modules (their creators and sample openings).
void RegisterDialogs();
// The record read last for the mini-game, or none.
std::shared_ptr<const Record> Find(std::string_view puzzle_id);

}  // namespace qm::PuzzleKinds
