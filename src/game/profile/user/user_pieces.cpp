// Cat and stamp pieces of the location records.
#include "game/profile/user/user_pieces.h"

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_locations.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Tracks each cat and stamp piece of a location as a record of two flags, `found` and `gain`, kept
// in one map per family under the location's record. A piece is initialized, marked found during
// play, then handed out once, which sets `gain`. The exported functions pick the family and share
// the same helpers. Handing out must come before the clearing on exit, because clearing removes
// the records of pieces that were found but not yet given.
constexpr const char* kNoScene = "\n\n ho sceneid nil value";
constexpr const char* kCats = "found_cats";
constexpr const char* kStamps = "found_stamps";

// GetCatPieceState and GetStampPieceState cast these numbers straight to their own enums, so the
// values must stay in step with both.
enum class Piece { NotFound = 0, Found = 1, Gain = 2 };

std::string MapPath(std::string_view location_id, const char* family) {
  return "ho_scenes." + std::string(location_id) + "." + family;
}

// The family's map of the location; nullptr when absent (or created with `create`).
TableRef Pieces(std::string_view location_id, const char* family, bool create) {
  TableRef record = GetLocationData(location_id);
  const std::string path = "ho_scenes." + std::string(location_id);
  // Readers pass `create` false so that a mere query leaves no empty map behind:
  // HasBlackCatsInLocation answers true for a missing map, but an empty one is judged by its
  // records and `cats_count`.
  return create ? UserRecords::Ensure(record, family, path)
                : UserRecords::Child(record, family, path);
}

TableRef PieceRecord(std::string_view location_id, const char* family, const Value& piece_id) {
  if (piece_id.IsNil()) return nullptr;
  TableRef map = Pieces(location_id, family, false);
  return map ? UserRecords::Child(map, piece_id, MapPath(location_id, family)) : nullptr;
}

void Initialize(std::string_view location_id, const char* family, const Value& piece_id) {
  Assert(!piece_id.IsNil());
  TableRef map = Pieces(location_id, family, true);
  // An existing record is kept, so initializing a piece again on a later visit does not wipe its
  // flags.
  if (UserRecords::Child(map, piece_id, MapPath(location_id, family))) return;
  map->Set(piece_id, Table::Map({{"found", false}, {"gain", false}}));
}

void SetFlag(std::string_view location_id, const char* family, const Value& piece_id,
             const char* flag) {
  TableRef record = PieceRecord(location_id, family, piece_id);
  // The piece must have been initialized first; a nil id ends here too, since PieceRecord gives
  // nullptr for it.
  Assert(record != nullptr, "[user] no " + std::string(family) + " record for the piece");
  record->Set(flag, true);
}

Piece State(std::string_view location_id, const char* family, const Value& piece_id) {
  Assert(!location_id.empty(), kNoScene);
  TableRef record = PieceRecord(location_id, family, piece_id);
  if (!record) return Piece::NotFound;
  const bool found = UserRecords::Flag(*record, "found");
  const bool gain = UserRecords::Flag(*record, "gain");
  // `gain` counts only together with `found`: a record with `gain` alone falls through to
  // NotFound.
  if (found && gain) return Piece::Gain;
  if (found) return Piece::Found;
  return Piece::NotFound;
}

// The ids of the descriptors, in the scene's order.
std::vector<Value> DescriptorIds(const Value& pieces) {
  std::vector<Value> ids;
  if (!pieces.IsTable()) return ids;
  for (const Value& piece : pieces.AsTable()->ListPart()) {
    Value id = GetPath(piece, {"id"});
    if (!id.IsNil()) ids.push_back(id);
  }
  return ids;
}

void ClearNotGained(std::string_view location_id, const char* family, const Value& pieces) {
  TableRef map = Pieces(location_id, family, false);
  if (!map) return;
  for (const Value& id : DescriptorIds(pieces)) {
    if (!PieceRecord(location_id, family, id)) continue;
    // Storing nil drops the whole record, so the piece reads as NotFound and needs initializing
    // again before a flag can be set. Pieces already given keep their records and cannot be handed
    // out a second time.
    if (State(location_id, family, id) != Piece::Gain) map->Set(id, Value());
  }
}

// The listed pieces found in this visit, each marked given.
std::vector<Value> HandOut(std::string_view location_id, const char* family, const Value& pieces) {
  std::vector<Value> given;
  if (!Pieces(location_id, family, false)) return given;
  for (const Value& id : DescriptorIds(pieces)) {
    if (State(location_id, family, id) != Piece::Found) continue;
    // Marking while collecting makes the call pay once: with pieces Found, Gain and NotFound the
    // first call returns one id and the next returns none. An id listed twice is also given once,
    // as its second turn already reads Gain.
    SetFlag(location_id, family, id, "gain");
    given.push_back(id);
  }
  return given;
}

}  // namespace

void CatPieceInitialize(std::string_view location_id, const Value& piece_id) {
  Initialize(location_id, kCats, piece_id);
}

void StampPieceInitialize(std::string_view location_id, const Value& piece_id) {
  Initialize(location_id, kStamps, piece_id);
}

void CatPieceSetFound(std::string_view location_id, const Value& piece_id) {
  SetFlag(location_id, kCats, piece_id, "found");
}

void StampPieceSetFound(std::string_view location_id, const Value& piece_id) {
  SetFlag(location_id, kStamps, piece_id, "found");
}

void CatPieceSetAddAward(std::string_view location_id, const Value& piece_id) {
  SetFlag(location_id, kCats, piece_id, "gain");
}

void StampPieceSetAddAward(std::string_view location_id, const Value& piece_id) {
  SetFlag(location_id, kStamps, piece_id, "gain");
}

CatPieceState GetCatPieceState(std::string_view location_id, const Value& piece_id) {
  return static_cast<CatPieceState>(State(location_id, kCats, piece_id));
}

StampPieceState GetStampPieceState(std::string_view location_id, const Value& piece_id) {
  return static_cast<StampPieceState>(State(location_id, kStamps, piece_id));
}

void ClearFoundAndNotGainCatPieceOnExitHoScene(std::string_view location_id, const Value& pieces) {
  ClearNotGained(location_id, kCats, pieces);
}

void ClearFoundAndNotGainStampPieceOnExitHoScene(std::string_view location_id,
                                                 const Value& pieces) {
  ClearNotGained(location_id, kStamps, pieces);
}

std::vector<std::string> GetCatPieceFoundAndNotGain(std::string_view location_id,
                                                    const Value& pieces) {
  std::vector<std::string> items;
  // HandOut changes the flags, so it is called once, in the loop's initializer; in the loop
  // condition it would return an empty list on the second check. Each piece becomes one BlackCat
  // item, whatever its own id.
  for (std::size_t i = 0, n = HandOut(location_id, kCats, pieces).size(); i < n; ++i)
    items.emplace_back(KeyItemId::BlackCat);
  return items;
}

int64_t GetStampPieceFoundAndNotGain(std::string_view location_id, const Value& pieces) {
  return static_cast<int64_t>(HandOut(location_id, kStamps, pieces).size());
}

void SetCatsCountInLocation(std::string_view location_id, int64_t count) {
  GetLocationData(location_id)->Set("cats_count", count);
}

bool HasBlackCatsInLocation(std::string_view location_id) {
  Assert(!location_id.empty(), kNoScene);
  if (Locations::IsPuzzle(location_id)) return false;
  TableRef map = Pieces(location_id, kCats, false);
  // No map means no cat piece was ever initialized here, so the cats are still to be found.
  if (!map) return true;
  std::size_t records = 0;
  bool all_found = true;
  map->ForEach([&](const Value&, const Value& record) {
    ++records;
    Table* piece = record.TablePtr();
    if (!piece || !(UserRecords::Flag(*piece, "found") || UserRecords::Flag(*piece, "gain")))
      all_found = false;
  });
  std::optional<int64_t> count = UserRecords::WholeNumber(
      *GetLocationData(location_id), "cats_count", "ho_scenes." + std::string(location_id));
  // The records alone can't prove that the location is finished, since clearing removes the pieces
  // not given. With `cats_count` 3 and one given cat left in the map, every record is found but 1
  // is not 3, so cats remain. Without a stored count the flags decide alone.
  const bool every_cat = !count || static_cast<int64_t>(records) == *count;
  return !(all_found && every_cat);
}

}  // namespace qm::User
