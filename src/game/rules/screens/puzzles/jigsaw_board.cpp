// The jigsaw board.
#include "game/rules/screens/puzzles/jigsaw_board.h"

#include <cmath>
#include <set>

#include "core/random.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"

namespace qm {

namespace {

// Joins the piece list, the layout and the optional particles by piece id into one checked set of
// data, then plays a board over it. Sizes count only when both numbers are above zero. A board
// deals some of the pieces at random, and each dealt piece carries a flag that is true while it is
// loose. A drop near the right place or a skip clears the flag, and the board is complete once no
// flag is left. The order of the deal is kept in the save, since skips follow it.
std::optional<engine::Point> SizeOf(const Value& v) {
  const Table* t = v.TablePtr();
  if (!t) return std::nullopt;
  const std::optional<double> w = t->RawGet(1).Number();
  const std::optional<double> h = t->RawGet(2).Number();
  if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
  return engine::Point{*w, *h};
}

}  // namespace

std::shared_ptr<const JigsawData> JigsawData::Read(const Value& pieces, const Value& particles,
                                                   const TableRef& layout,
                                                   const std::string& source, std::string& error) {
  auto data = std::make_shared<JigsawData>();
  const Table* list = PuzzleData::List(pieces);
  if (!list || list->Length() == 0) {
    error = PuzzleData::Fault(source, {pieces.TablePtr()}, "'pieces' must list the pieces");
    return nullptr;
  }
  const Table* places = layout ? layout->RawGet("pieces").TablePtr() : nullptr;
  if (!places) {
    error = PuzzleData::Fault(source, {layout.get()}, "the layout has no 'pieces'");
    return nullptr;
  }
  // Particles are optional: when they are no table, no piece gets one. The layout's places for
  // them matter only to a piece that has an effect.
  const Table* effects = particles.TablePtr();
  const Table* effect_places = layout->RawGet("magic_particles").TablePtr();
  std::set<std::string> ids;
  data->start_layouts = 0;
  for (const Value& entry : list->ListPart()) {
    const Table* record = entry.TablePtr();
    Piece piece;
    const std::optional<std::string> id =
        record ? PuzzleData::Text(record->RawGet("id")) : std::nullopt;
    const std::optional<std::string> sprite =
        record ? PuzzleData::Text(record->RawGet("sprite")) : std::nullopt;
    // The id goes into the set only after both texts are known to exist; a failed insert means
    // that an earlier piece has the same id.
    if (!id || !sprite || !ids.insert(*id).second) {
      error = PuzzleData::Fault(source, {record, list},
                                "every piece needs an id of its own and a 'sprite'");
      return nullptr;
    }
    piece.id = *id;
    piece.sprite = *sprite;
    const Table* place = places->RawGet(*id).TablePtr();
    const std::optional<engine::Point> correct =
        place ? PuzzleData::Pair(place->RawGet("correct")) : std::nullopt;
    const std::optional<engine::Point> size = place ? SizeOf(place->RawGet("size")) : std::nullopt;
    if (!correct || !size) {
      error = PuzzleData::Fault(source, {place, places},
                                "the layout has no place, size and start of " + *id);
      return nullptr;
    }
    piece.correct = *correct;
    piece.size = *size;
    const Value start = place->RawGet("position");
    // A single point counts as one start place, a list of points as one for each entry, so {{10,
    // 20}, {30, 40}} gives two.
    if (std::optional<engine::Point> one = PuzzleData::Pair(start)) {
      piece.starts.push_back(*one);
    } else if (const Table* starts = PuzzleData::List(start)) {
      for (const Value& s : starts->ListPart()) {
        const std::optional<engine::Point> p = PuzzleData::Pair(s);
        if (!p) {
          error = PuzzleData::Fault(source, {place}, "a start place of " + *id + " is no point");
          return nullptr;
        }
        piece.starts.push_back(*p);
      }
    }
    // Catches an empty list as well as a position that is neither a point nor a list.
    if (piece.starts.empty()) {
      error = PuzzleData::Fault(source, {place}, "the layout has no start place of " + *id);
      return nullptr;
    }
    const int layouts = static_cast<int>(piece.starts.size());
    // Zero means that no piece has been read yet, which works because a piece without starts was
    // refused above. The first piece sets the number: if it has 3 start places, a later one with 2
    // is refused.
    if (data->start_layouts != 0 && layouts != data->start_layouts) {
      error = PuzzleData::Fault(source, {place},
                                *id + " has " + std::to_string(layouts) + " start places, not " +
                                    std::to_string(data->start_layouts));
      return nullptr;
    }
    data->start_layouts = layouts;
    if (effects) {
      // A piece without an entry here simply has no particle, but an entry must be complete, with
      // both its effect and its place in the layout.
      if (const Table* effect = effects->RawGet(*id).TablePtr()) {
        piece.particle = PuzzleData::Text(effect->RawGet("particle"));
        const Table* at = effect_places ? effect_places->RawGet(*id).TablePtr() : nullptr;
        if (!piece.particle || !at || !PuzzleData::Pair(at->RawGet("position"))) {
          error = PuzzleData::Fault(
              source, {effect}, "the particle of " + *id + " needs an effect and a layout place");
          return nullptr;
        }
        piece.particle_position = PuzzleData::Pair(at->RawGet("position"));
      }
    }
    data->pieces.push_back(std::move(piece));
  }
  return data;
}

// The pointer leads into the data's own list, so it is good only while the data lives; an unknown
// id gives null.
const JigsawData::Piece* JigsawData::Find(const std::string& id) const {
  for (const Piece& piece : pieces)
    if (piece.id == id) return &piece;
  return nullptr;
}

JigsawBoard::JigsawBoard(std::shared_ptr<const JigsawData> data, int count)
    : data_(std::move(data)) {
  // With 10 pieces, a count of 12 becomes 10 and a negative one becomes 0. The member is read
  // because the parameter has been moved from.
  count_ = std::max(0, std::min(count, static_cast<int>(data_->pieces.size())));
}

// Each axis is tested on its own and the limit is included, so the catching area is a square: a
// corner off by exactly Delta on both axes still snaps.
bool JigsawBoard::Snaps(engine::Point corner, engine::Point correct) {
  return std::fabs(correct.x - corner.x) <= Delta && std::fabs(correct.y - corner.y) <= Delta;
}

// Draws without putting back: 3 of 5 pieces are picked from 5, then 4, then 3 ids, so no piece is
// dealt twice.
void JigsawBoard::Reset() {
  skipped_ = false;
  deal_.clear();
  std::vector<std::string> copy;
  for (const JigsawData::Piece& piece : data_->pieces) copy.push_back(piece.id);
  for (int n = 0; n < count_ && !copy.empty(); ++n) {
    const std::size_t at =
        static_cast<std::size_t>(Random::NextInt(1, static_cast<int64_t>(copy.size())) - 1);
    deal_.push_back({copy[at], true});
    copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

// The deal is built aside and swapped in after the last check, so a refused save leaves the board
// unchanged.
bool JigsawBoard::Restore(const TableRef& section, std::string& why) {
  const Value saved = section->Get("pieces");
  const Table* list = PuzzleData::List(saved);
  // An empty table is accepted as a deal of no pieces, which counts as complete.
  if (!list && !(saved.IsTable() && saved.AsTable()->Length() == 0)) {
    why = "the deal is no list";
    return false;
  }
  std::vector<Dealt> deal;
  std::set<std::string> seen;
  if (list)
    for (const Value& entry : list->ListPart()) {
      const Table* record = entry.TablePtr();
      const std::optional<std::string> id =
          record ? PuzzleData::Text(record->RawGet("id")) : std::nullopt;
      // Refusing repeated ids keeps each id to one entry, so a lookup by id has a single answer.
      if (!id || !data_->Find(*id) || !seen.insert(*id).second) {
        why = "the deal names a piece the picture lacks, or one twice";
        return false;
      }
      const Value enable = record->RawGet("enable");
      // The flag has no default: a missing one is refused, whereas a missing 'skipped' is
      // accepted.
      if (!enable.IsBool()) {
        why = "piece " + *id + " has no 'enable' flag";
        return false;
      }
      deal.push_back({*id, enable.AsBool()});
    }
  const Table* data = section->Get("__data").TablePtr();
  const Value skipped = data ? data->RawGet("skipped") : Value();
  if (!skipped.IsNil() && !skipped.IsBool()) {
    why = "'skipped' is no flag";
    return false;
  }
  deal_ = std::move(deal);
  skipped_ = IsTrue(skipped);
  return true;
}

void JigsawBoard::Save(const TableRef& section) const {
  TableRef pieces = Table::New();
  for (const Dealt& d : deal_) pieces->Append(Table::Map({{"id", d.id}, {"enable", d.enable}}));
  section->Set("pieces", pieces);
  section->Set("__data", Table::Map({{"skipped", skipped_}}));
}

// Only the loose flags decide; the skipped flag has no say here.
bool JigsawBoard::IsComplete() const {
  return LooseCount() == 0;
}

// False covers both a piece already placed and one that was not dealt.
bool JigsawBoard::IsLoose(const std::string& id) const {
  for (const Dealt& d : deal_)
    if (d.id == id) return d.enable;
  return false;
}

int JigsawBoard::LooseCount() const {
  int loose = 0;
  for (const Dealt& d : deal_) loose += d.enable ? 1 : 0;
  return loose;
}

// A refused drop changes nothing: the piece must be known, still loose and close enough to its
// place. A second drop of a placed piece therefore returns false.
bool JigsawBoard::Drop(const std::string& id, engine::Point corner) {
  const JigsawData::Piece* piece = data_->Find(id);
  if (!piece || !IsLoose(id) || !Snaps(corner, piece->correct)) return false;
  for (Dealt& d : deal_)
    if (d.id == id) d.enable = false;
  return true;
}

// Places the first loose piece in deal order and returns its id, so the caller can show it; none
// when all are placed. The skipped flag is not touched.
std::optional<std::string> JigsawBoard::Skip() {
  for (Dealt& d : deal_)
    if (d.enable) {
      d.enable = false;
      return d.id;
    }
  return std::nullopt;
}

void JigsawBoard::PlaceAll() {
  // The entries stay in the deal with their flags cleared, so a save still lists every dealt
  // piece.
  for (Dealt& d : deal_) d.enable = false;
}

}  // namespace qm
