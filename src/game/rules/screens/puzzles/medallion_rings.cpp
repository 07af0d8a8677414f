// The medallion's rings.
#include "game/rules/screens/puzzles/medallion_rings.h"

#include <cmath>
#include <set>

#include "core/random.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"

namespace qm {

namespace {

// Reads a level's rings, deals them random angles, turns them on taps and skips, and tells when
// all of them stand at 0. Read checks that each link index names a ring of the list; Tap and
// CheckSolvable rely on that and index with link.index - 1 unchecked. After construction rings_
// stays as given, while angles_, one entry per ring in the same order, is the state that play
// changes and that Save and Restore carry. IsPieceOnCorrectPos decides both completion and the
// skip's choice, so the skip finds no ring exactly when the game is complete.
constexpr double kTolerance = 0.1;
// The largest number of ring places the solvability search walks.
constexpr long kMaxPlaces = 2000000;

}  // namespace

std::optional<std::vector<MedallionRings::Ring>> MedallionRings::Read(const Value& list,
                                                                      const Value& common_step,
                                                                      const std::string& where,
                                                                      std::string& error) {
  const Table* rings = PuzzleData::List(list);
  // An empty table passes as a level without rings even when List gives null for it; count then
  // falls back to 0.
  if (!rings && !(list.IsTable() && list.AsTable()->Length() == 0)) {
    error = where + ": the rings are no list";
    return std::nullopt;
  }
  std::vector<Ring> out;
  const int count = rings ? static_cast<int>(rings->Length()) : 0;
  for (int n = 1; n <= count; ++n) {
    const std::string at = where + ", ring " + std::to_string(n);
    const Table* record = rings->RawGet(n).TablePtr();
    if (!record) {
      error = at + ": no ring record";
      return std::nullopt;
    }
    Ring ring;
    // Only an absent own step falls back to the common one; an own step that does not read is an
    // error.
    const Value own = record->RawGet("rotation_size");
    const std::optional<double> step = PuzzleData::Delay(own.IsNil() ? common_step : own);
    if (!step || *step <= 0 || *step > 360) {
      error = at + ": the step must be a number above 0 and at most 360";
      return std::nullopt;
    }
    ring.step = *step;
    if (const Value moves = record->RawGet("moves"); !moves.IsNil()) {
      const Table* links = moves.TablePtr();
      if (!links) {
        error = at + ": 'moves' is no list";
        return std::nullopt;
      }
      for (const Value& entry : links->ListPart()) {
        const Table* link = entry.TablePtr();
        const std::optional<int> index =
            link ? PuzzleData::WholeNumber(link->RawGet("index")) : std::nullopt;
        const std::optional<int> rotation =
            link ? PuzzleData::WholeNumber(link->RawGet("rotation")) : std::nullopt;
        // The index is checked against the whole list's count, so a link may name a ring that is
        // read later. Negative rotations pass and turn the linked ring backwards.
        if (!index || !rotation || *index < 1 || *index > count) {
          error = at + ": a link must name a ring of the level and whole steps";
          return std::nullopt;
        }
        ring.links.push_back({*index, *rotation});
      }
    }
    out.push_back(std::move(ring));
  }
  return out;
}

bool MedallionRings::IsPieceOnCorrectPos(double angle) {
  // Stored angles grow without limit, so whole turns come off first. fmod keeps the sign: -719.95
  // becomes -359.95, whose size is 0.05 from 360 and counts as home.
  if (angle >= 360 || angle <= -360) angle = std::fmod(angle, 360.0);
  const double a = std::fabs(angle);
  return a <= kTolerance || std::fabs(a - 360) <= kTolerance;
}

// Walks breadth-first from home over all combinations of ring places. Two rings of step 90 make 16
// combinations: without links all are reached, but if each turns the other by 1, both move
// together and only 4 are.
std::string MedallionRings::CheckSolvable(const std::vector<Ring>& rings) {
  // Every ring has m places (multiples of its step); a tap adds a fixed step count to each ring it
  // turns. The starts that taps bring home are the combinations the taps reach from home, since
  // the turns commute and every one of them repeated comes back to where it started.
  std::vector<long> places;
  long total = 1;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const double m = 360.0 / rings[i].step;
    // The division may be slightly inexact, hence the small margin; a step of 100 gives 3.6 places
    // and is refused.
    if (std::fabs(m - std::round(m)) > 1e-9)
      return "ring " + std::to_string(i + 1) + ": its step does not divide a whole turn";
    places.push_back(static_cast<long>(std::round(m)));
    total *= places.back();
    if (total > kMaxPlaces) return "the rings have too many places to check";
  }
  // Numbers a state in mixed radix, so each combination has its own slot in seen: with 4 and 6
  // places, {2, 5} becomes 2 * 6 + 5 = 17. Home is 0.
  auto encode = [&](const std::vector<long>& state) {
    long code = 0;
    for (std::size_t i = 0; i < state.size(); ++i) code = code * places[i] + state[i];
    return code;
  };
  std::vector<char> seen(static_cast<std::size_t>(total), 0);
  std::vector<std::vector<long>> queue{std::vector<long>(rings.size(), 0)};
  seen[0] = 1;
  long reached = 1;
  // The queue grows during the walk, so it is read by index and each state is copied before
  // push_back can move the storage.
  for (std::size_t q = 0; q < queue.size(); ++q) {
    for (std::size_t r = 0; r < rings.size(); ++r) {
      std::vector<long> next = queue[q];
      next[r] = (next[r] + 1) % places[r];
      for (const Link& link : rings[r].links) {
        const std::size_t l = static_cast<std::size_t>(link.index - 1);
        // The remainder of a negative count is negative in C++, so places[l] is added before the
        // second reduction: -1 of 4 places becomes 3.
        next[l] = ((next[l] + link.rotation) % places[l] + places[l]) % places[l];
      }
      const long code = encode(next);
      if (seen[static_cast<std::size_t>(code)]) continue;
      seen[static_cast<std::size_t>(code)] = 1;
      ++reached;
      queue.push_back(std::move(next));
    }
  }
  if (reached != total)
    return "taps reach " + std::to_string(reached) + " of the " + std::to_string(total) +
           " starts the draw can make";
  return {};
}

MedallionRings::MedallionRings(std::vector<Ring> rings)
    : rings_(std::move(rings)), angles_(rings_.size(), 0.0) {}

void MedallionRings::Reset() {
  for (std::size_t i = 0; i < rings_.size(); ++i) {
    const double s = rings_[i].step;
    // The largest multiple that stays below a whole turn: a step of 90 gives 3, so 270 degrees at
    // most.
    const int64_t top = static_cast<int64_t>(std::floor((360 - s) / s));
    angles_[i] = s * static_cast<double>(Random::NextInt(0, top));
  }
}

bool MedallionRings::Restore(const TableRef& section, std::string& why) {
  const Table* data = section->Get("__data").TablePtr();
  const Table* pieces = data ? PuzzleData::List(data->RawGet("pieces")) : nullptr;
  const std::size_t saved = pieces ? pieces->Length() : 0;
  if (!data || (!pieces && !rings_.empty()) || saved != rings_.size()) {
    why = "the saved rings are not the " + std::to_string(rings_.size()) + " rings of the level";
    return false;
  }
  // Angles collect in a local list and replace angles_ only after every record has passed, so a
  // refused save changes nothing.
  std::vector<double> angles;
  for (std::size_t n = 1; n <= saved; ++n) {
    const Table* ring = pieces->RawGet(static_cast<int64_t>(n)).TablePtr();
    const std::optional<double> angle = ring ? ring->RawGet("rotation_deg").Number() : std::nullopt;
    if (!angle || !std::isfinite(*angle) || std::fabs(*angle) > 1e9) {
      why = "ring " + std::to_string(n) + " has no angle";
      return false;
    }
    angles.push_back(*angle);
  }
  angles_ = std::move(angles);
  return true;
}

void MedallionRings::Save(const TableRef& section) const {
  TableRef pieces = Table::New();
  for (double angle : angles_) pieces->Append(Table::Map({{"rotation_deg", angle}}));
  section->Set("__data", Table::Map({{"pieces", pieces}}));
}

bool MedallionRings::IsComplete() const {
  for (double angle : angles_)
    if (!IsPieceOnCorrectPos(angle)) return false;
  return true;
}

std::vector<MedallionRings::Turn> MedallionRings::Tap(int ring) {
  std::vector<Turn> turns;
  if (ring < 1 || ring > Count()) return turns;
  // The start angle is read at the moment of each turn, so a ring turned twice in one tap gets two
  // records that join up.
  auto turn = [&](int r, double degrees) {
    const double from = angles_[r - 1];
    angles_[r - 1] = from + degrees;
    turns.push_back({r, from, angles_[r - 1]});
  };
  turn(ring, rings_[ring - 1].step);
  for (const Link& link : rings_[ring - 1].links)
    turn(link.index, rings_[link.index - 1].step * link.rotation);
  return turns;
}

std::optional<int> MedallionRings::FindPieceToSkip() const {
  for (int r = 1; r <= Count(); ++r)
    if (!IsPieceOnCorrectPos(angles_[r - 1])) return r;
  return std::nullopt;
}

double MedallionRings::CalculateTransformAngleOnSkipPiece(int ring) const {
  // Ends on exactly 360 or 0: 270 gets +90, 90 gets -90, and -90 gets +90.
  const double a = angles_.at(ring - 1);
  return a > 180 ? 360 - a : -a;
}

std::optional<MedallionRings::Turn> MedallionRings::Skip() {
  const std::optional<int> ring = FindPieceToSkip();
  if (!ring) return std::nullopt;
  const double from = angles_[*ring - 1];
  angles_[*ring - 1] = from + CalculateTransformAngleOnSkipPiece(*ring);
  return Turn{*ring, from, angles_[*ring - 1]};
}

}  // namespace qm
