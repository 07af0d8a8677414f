// The concrete mini-games: their records, their kinds and their screen classes.
#include "game/ui/screens/puzzles/puzzle_kinds.h"

#include <optional>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/screens/stand_in_screen.h"
#include "game/profile/user/user_session.h"
#include "game/rules/screens/puzzles/puzzle_game.h"
#include "game/ui/screens/puzzles/card_puzzle_screen.h"
#include "game/ui/screens/puzzles/diff_mod_puzzle_screen.h"
#include "game/ui/screens/puzzles/diff_puzzle_screen.h"
#include "game/ui/screens/puzzles/find_a_pair_puzzle_screen.h"
#include "game/ui/screens/puzzles/jigsaw_puzzle_screen.h"
#include "game/ui/screens/puzzles/match_row_puzzle_screen.h"
#include "game/ui/screens/puzzles/medallion_puzzle_screen.h"
#include "game/ui/screens/puzzles/potion_puzzle_screen.h"
#include "game/ui/screens/puzzles/puzzle_complete_dialog.h"
#include "game/ui/screens/puzzles/puzzle_failed_dialog.h"
#include "game/ui/screens/puzzles/pzl_buy_and_use_bonus_dialog.h"
#include "game/ui/screens/puzzles/pzl_buy_bonus_dialog.h"
#include "game/ui/screens/puzzles/pzl_exit_confirm_dialog.h"
#include "game/ui/screens/puzzles/season_puzzle_screen.h"
#include "game/ui/screens/puzzles/shelf_puzzle_screen.h"
#include "game/ui/screens/puzzles/stone_puzzle_screen.h"
#include "game/ui/screens/puzzles/zodiac_puzzle_screen.h"

namespace qm::PuzzleKinds {

namespace {

// Turns the puzzle rows of the screen registry into playable screens. Define registers the kinds
// and gives each puzzle row whose unit is found a screen class and a module loader; the loader
// reads the record, and Build picks the kind for it and calls that kind's factory. Kinds,
// variants, asked variants and records share one State held by the current run. Variants and asked
// variants only redirect which factory Build calls; the record stays the same.
State& S() {
  return Run().Get<State>();
}

// The variant that the saved game of the mini-game plays, when it was saved in the middle.
std::optional<std::string> SavedVariant(const std::string& puzzle_id) {
  // A saved variant counts only while the profile's current screen is this very mini-game; a visit
  // to another one must not decide how this one is played.
  const TableRef section = User::FindVisitRecord();
  if (!section || User::GetCurrentScreenId() != puzzle_id) return std::nullopt;
  return section->Get(PuzzleGame::kVariantKey).String();
}

std::string RecordUnit(const ScreenRegistry::Row& row) {
  return kRecordsFolder + row.module;
}

engine::ScreenRef Build(const ScreenRegistry::Row& row) {
  std::string error;
  // Normally the module loader has just read the record. It is read here only when none is stored,
  // which is also the case after a failed read, so the reason lands in this error.
  std::shared_ptr<const Record> record = Find(row.id);
  if (!record) record = ReadRecord(row.id, RecordUnit(row), error);
  if (record) {
    std::string kind = record->kind;
    // The variant asked for, else the one of the game saved in the middle.
    std::optional<std::string> variant_name = SavedVariant(row.id);
    // An asked variant wins over the saved one and is erased as it is taken, so one request serves
    // one screen. The next build goes back to the saved variant or the record's own kind.
    if (auto asked = S().asked.find(row.id); asked != S().asked.end()) {
      variant_name = asked->second;
      S().asked.erase(asked);
    }
    if (variant_name) {
      // The key is the record's own kind together with the variant's name. A pair that is not
      // registered, such as a name from an old save, leaves the record's own kind in place.
      auto variant = S().variants.find({record->kind, *variant_name});
      if (variant != S().variants.end()) kind = variant->second;
    }
    auto it = S().kinds.find(kind);
    if (it == S().kinds.end()) {
      error = record->file + ": " + row.id + " plays the kind '" + record->kind +
              "', which the game does not know";
    } else if (engine::ScreenRef screen = it->second(record, error)) {
      return screen;
    }
  }
  // Reached when the record does not read, the kind is unknown or the factory returns no screen;
  // error carries the reason from the step that failed.
  engine::LogError("[puzzle] " + row.id + " is refused: " + error);
  return StandInScreen::Make(row.screen_id, row.type, row.playing);
}

}  // namespace

void RegisterKind(std::string kind, Factory factory) {
  // Registering a name again replaces its earlier factory.
  S().kinds[std::move(kind)] = std::move(factory);
}

void RegisterVariant(std::string record_kind, std::string variant, std::string kind) {
  S().variants[{std::move(record_kind), std::move(variant)}] = std::move(kind);
}

std::vector<std::string> VariantsOf(const std::string& puzzle_id) {
  // Both the variants and the registry's rows are filled by Define, so it has to run before either
  // is searched.
  Define();
  const ScreenRegistry::Row* row = ScreenRegistry::Find(puzzle_id);
  if (!row || row->kind != ScreenRegistry::RowKind::Puzzle) return {};
  std::string error;
  std::shared_ptr<const Record> record = ReadRecord(puzzle_id, RecordUnit(*row), error);
  if (!record) return {};
  std::vector<std::string> names;
  // The map is ordered by record kind and then by variant, so the names come out sorted and
  // without duplicates.
  for (const auto& [key, kind] : S().variants)
    if (key.first == record->kind) names.push_back(key.second);
  return names;
}

std::string AskVariant(const std::string& puzzle_id, const std::string& variant) {
  Define();
  const ScreenRegistry::Row* row = ScreenRegistry::Find(puzzle_id);
  if (!row || row->kind != ScreenRegistry::RowKind::Puzzle) return puzzle_id + " is no mini-game";
  std::string error;
  std::shared_ptr<const Record> record = ReadRecord(puzzle_id, RecordUnit(*row), error);
  if (!record) return error;
  // Checked before anything is stored, so a refused request leaves an earlier one for this
  // mini-game untouched. A successful one replaces it and returns an empty text.
  if (!S().variants.count({record->kind, variant}))
    return puzzle_id + " has no variant '" + variant + "'";
  S().asked[puzzle_id] = variant;
  return {};
}

bool HasKind(std::string_view kind) {
  return S().kinds.count(kind) != 0;
}

std::shared_ptr<const Record> ReadRecord(const std::string& puzzle_id, const std::string& unit,
                                         std::string& error) {
  // Forgets the old record first: when the new read fails, Find returns none instead of data that
  // no longer matches the unit.
  S().records.erase(puzzle_id);
  auto record = std::make_shared<Record>();
  record->puzzle_id = puzzle_id;
  // A GameError from finding or reading the unit becomes the caller's error text; other exceptions
  // pass through.
  try {
    record->file = RequireUnitPath(unit);
    DataReadOptions options;
    options.root_name = puzzle_id;
    // The unit assigns the record to the mini-game's id.
    record->data = RequireUnit(unit, options);
  } catch (const GameError& e) {
    error = e.what();
    return nullptr;
  }
  std::optional<std::string> kind = record->data->RawGet("kind").String();
  if (!kind || kind->empty()) {
    error = record->file + ": " + puzzle_id + " names no kind";
    return nullptr;
  }
  record->kind = *kind;
  // Stored only once the kind is known to be present. Holders of the previous record keep it alive
  // through their shared pointer, so a new read does not pull data from under an open screen.
  S().records[puzzle_id] = record;
  return record;
}

std::shared_ptr<const Record> Find(std::string_view puzzle_id) {
  auto it = S().records.find(puzzle_id);
  return it == S().records.end() ? nullptr : it->second;
}

void RegisterDialogs() {
  PuzzleCompleteDialog::RegisterCreationLink();
  PuzzleFailedDialog::RegisterCreationLink();
  PzlExitConfirmDialog::RegisterCreationLink();
  PzlBuyAndUseBonusDialog::RegisterCreationLink();
  PzlBuyBonusDialog::RegisterCreationLink();
}

void Define() {
  State& s = S();
  if (s.defined) return;
  // Set before the work, so a call to Define made during the registrations returns at once instead
  // of starting them again.
  s.defined = true;
  CardPuzzleScreen::RegisterKind();
  DiffModPuzzleScreen::RegisterKind();
  DiffPuzzleScreen::RegisterKind();
  FindAPairPuzzleScreen::RegisterKind();
  JigSawPuzzleScreen::RegisterKind();
  MatchRowPuzzleScreen::RegisterKind();
  MedallionPuzzleScreen::RegisterKind();
  PotionPuzzleScreen::RegisterKind();
  SeasonPuzzleScreen::RegisterKind();
  ShelfPuzzleScreen::RegisterKind();
  StonePuzzleScreen::RegisterKind();
  ZodiacPuzzleScreen::RegisterKind();
  ScreenRegistry::Initialize();
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    if (row.kind != ScreenRegistry::RowKind::Puzzle || !FindUnit(RecordUnit(row))) continue;
    // Both lambdas below run after this loop has ended, so they hold their own copy of the row and
    // no reference to it.
    const ScreenRegistry::Row copy = row;
    ScreenRegistry::DefineScreenClass(row.screen_class,
                                      [copy](const std::string&) { return Build(copy); });
    // Loading the module reads the record anew, so a record read again takes effect.
    ScreenRegistry::DefineModule(row.module, [copy] {
      std::string error;
      if (!ReadRecord(copy.id, RecordUnit(copy), error))
        engine::LogError("[puzzle] " + copy.id + " is refused: " + error);
    });
  }
}

}  // namespace qm::PuzzleKinds
