// The black-cat and stamp pieces a hidden-object location hides besides its listed items. A piece
// found in a visit is only provisionally the player's: leaving or giving up the visit forgets it
// (the scene places it again next time); a successful visit hands it out (a black cat item, or one
// stamp per stamp piece) and it is never placed again. Per location: `found_cats` and
// `found_stamps` (piece id → {found, gain}) and `cats_count` of the `ho_scenes` record.
//
// `pieces` is the scene's list of piece descriptors, each with an `id`, in the scene's order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::User {

enum class CatPieceState { NotFound = 0, Found = 1, Gain = 2 };
enum class StampPieceState { NotFound = 0, Found = 1, Gain = 2 };

// Creates the map and the piece's record (both flags false) when absent.
void CatPieceInitialize(std::string_view location_id, const Value& piece_id);
void StampPieceInitialize(std::string_view location_id, const Value& piece_id);
// `found` = true / `gain` = true; the record must exist (an assertion otherwise).
void CatPieceSetFound(std::string_view location_id, const Value& piece_id);
void StampPieceSetFound(std::string_view location_id, const Value& piece_id);
void CatPieceSetAddAward(std::string_view location_id, const Value& piece_id);
void StampPieceSetAddAward(std::string_view location_id, const Value& piece_id);
// NotFound without an id or record, Found when found and not handed out, Gain when handed out.
// Asserts the location ("\n\n ho sceneid nil value").
CatPieceState GetCatPieceState(std::string_view location_id, const Value& piece_id);
StampPieceState GetStampPieceState(std::string_view location_id, const Value& piece_id);

// Forgets the provisional finds of the visit: the records of the listed pieces not handed out.
void ClearFoundAndNotGainCatPieceOnExitHoScene(std::string_view location_id, const Value& pieces);
void ClearFoundAndNotGainStampPieceOnExitHoScene(std::string_view location_id, const Value& pieces);
// Hands out the listed pieces found in the visit, marking each given: one black cat item id per
// cat; the number of stamp pieces. A piece that was not found is not handed out.
std::vector<std::string> GetCatPieceFoundAndNotGain(std::string_view location_id,
                                                    const Value& pieces);
int64_t GetStampPieceFoundAndNotGain(std::string_view location_id, const Value& pieces);

// `cats_count`: how many cat pieces the location's scene holds.
void SetCatsCountInLocation(std::string_view location_id, int64_t count);
// Whether cats remain to be found: false once every record is found or handed out and (when the
// count is known) there are as many records as cats; always false for a mini-game. Asserts the
// location ("\n\n ho sceneid nil value").
bool HasBlackCatsInLocation(std::string_view location_id);

}  // namespace qm::User
