// The locations' data files: reading and checking.
#include "game/rules/screens/ho/location_scenes.h"

#include <cmath>
#include <set>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "game/data/units/unit_lookup.h"

namespace qm::LocationScenes {

namespace {

// The table of loaded definitions lives in the state of the current run; Load and Put write to it
// and Find reads it.
State& S() {
  return Run().Get<State>();
}

const Table* TableIn(const Value& v) {
  return v.TablePtr();
}

// Reads a pair from indexes 1 and 2. A missing or non-numeric coordinate gives no point at all, so
// callers never see a half-filled one.
std::optional<engine::Point> PointOf(const Value& v) {
  const Table* t = TableIn(v);
  if (!t) return std::nullopt;
  Value x = t->RawGet(1);
  Value y = t->RawGet(2);
  if (!x.IsNumber() || !y.IsNumber()) return std::nullopt;
  return engine::Point{x.AsNumber(), y.AsNumber()};
}

bool IsText(const Value& v) {
  return v.IsString() && !v.AsString().empty();
}

// A placement record: id, both sprites known, a position; optional numbers where numbers go.
// Empty when it is usable, else what is wrong with it.
std::string PlacementProblem(const Value& record, bool needs_full, const SpriteCheck& has_sprite) {
  const Table* t = TableIn(record);
  if (!t) return "is not a record";
  Value id = t->RawGet("id");
  if (!IsText(id) && !id.IsNumber()) return "has no id";
  if (!PointOf(t->RawGet("position"))) return "has no position {x, y}";
  // These fields may be absent, but a value of another type is a problem.
  for (const char* field : {"layer", "rotation", "scale"}) {
    Value v = t->RawGet(field);
    if (!v.IsNil() && !v.IsNumber()) return std::string("has a '") + field + "' that is no number";
  }
  for (const char* field : {"cut_sprite", "full_sprite"}) {
    Value sprite = t->RawGet(field);
    // The cut sprite is needed in every record checked here, the full sprite only when needs_full
    // is set. An optional sprite that is given must still be non-empty text and pass the picture
    // check.
    const bool required = needs_full || std::string_view(field) == "cut_sprite";
    if (sprite.IsNil() && !required) continue;
    if (!IsText(sprite)) return std::string("has no '") + field + "'";
    // With an empty checker the existence of pictures is not tested, only that they are named.
    if (has_sprite && !has_sprite(sprite.AsString()))
      return std::string("names the missing picture '") + sprite.AsString() + "'";
  }
  return {};
}

// Used for messages only. Ids that are neither text nor number show as "?".
std::string IdText(const Value& id) {
  if (id.IsString()) return id.AsString();
  if (id.IsNumber()) return std::to_string(id.AsInt());
  return "?";
}

// `SearchItems`: every record usable, ids unique. Empty when fine, else the refusal.
std::string CheckItems(const std::string& file, const Value& items, const SpriteCheck& has_sprite) {
  const Table* list = TableIn(items);
  if (!list) return file + ": SearchItems must be a list of item records";
  std::set<std::string> ids;
  // Counted from 1, so the first record is reported as SearchItems[1].
  std::size_t position = 0;
  for (const Value& item : list->ListPart()) {
    ++position;
    const Table* record = TableIn(item);
    const std::string where = file + ": SearchItems[" + std::to_string(position) + "]";
    if (!record) return where + " is not a record";
    Value id = record->RawGet("id");
    if (!IsText(id)) return where + " has no id";
    // insert reports false in its second member when the id is already in the set, which catches
    // duplicates in the same step that records the id.
    if (!ids.insert(id.AsString()).second) return where + ": the id '" + id.AsString() + "' twice";
    // The image list shows every item that can be asked for in both looks.
    for (const char* picture : {"sprite", "silhouette"}) {
      const Value sprite = record->RawGet(picture);
      if (!IsText(sprite))
        return where + " ('" + id.AsString() + "') has no '" + picture + "' for the image list";
      if (has_sprite && !has_sprite(sprite.AsString()))
        return where + " ('" + id.AsString() + "') names the missing picture '" +
               sprite.AsString() + "' as its '" + picture + "'";
    }
    const Table* pieces = TableIn(record->RawGet("pieces"));
    // HOVisit walks the placements of an item without testing for a missing list, so that case has
    // to be refused here.
    if (!pieces || pieces->Length() == 0)
      return where + " ('" + id.AsString() + "') has no placements";
    std::size_t p = 0;
    for (const Value& piece : pieces->ListPart()) {
      ++p;
      std::string problem = PlacementProblem(piece, true, has_sprite);
      if (!problem.empty())
        return where + " ('" + id.AsString() + "'): placement " + std::to_string(p) + " " + problem;
    }
  }
  return {};
}

// `SearchItemsLevel`: item id -> placement number as text -> whole number from 1.
std::string CheckLevels(const std::string& file, const Value& levels) {
  // Missing levels pass this check, but OffersSomething then finds nothing to draw and the
  // location is refused there.
  if (levels.IsNil()) return {};
  const Table* map = TableIn(levels);
  if (!map) return file + ": SearchItemsLevel must be a map of item ids";
  std::string problem;
  map->ForEach([&](const Value& item_id, const Value& by_piece) {
    // ForEach goes on after a problem is found, so the remaining calls return at once and the
    // first message is kept.
    if (!problem.empty()) return;
    const Table* pieces = TableIn(by_piece);
    if (!pieces) {
      problem = file + ": SearchItemsLevel of '" + IdText(item_id) + "' must be a map";
      return;
    }
    pieces->ForEach([&](const Value& piece, const Value& level) {
      if (!problem.empty()) return;
      // 1 and 3 pass; 0, 2.5 and text do not.
      const bool whole = level.IsNumber() && level.AsNumber() >= 1 &&
                         std::floor(level.AsNumber()) == level.AsNumber();
      if (!whole)
        problem = file + ": SearchItemsLevel of '" + IdText(item_id) + "' placement " +
                  IdText(piece) + " must be a whole number from 1";
    });
  });
  return problem;
}

// Whether the location offers something to find: an item every placement of which lies in an
// area (the others are never asked for), with levels to draw it by.
bool OffersSomething(const Value& items, const Value& levels) {
  // Only the presence of the level map matters. An item missing from it still counts, as the visit
  // gives its placements level 1.
  if (!levels.IsTable()) return false;
  for (const Value& item : items.AsTable()->ListPart()) {
    bool inside = true;
    for (const Value& piece : item.AsTable()->RawGet("pieces").AsTable()->ListPart()) {
      // Dereferences the tables and the point without checks, so it may run only after CheckItems
      // has accepted the list.
      if (GetAreaIndexByPos(*PointOf(piece.AsTable()->RawGet("position"))) < 0) inside = false;
    }
    if (inside) return true;
  }
  return false;
}

// The usable records of a `Stamps` or `Cats` list (none without a list); others are logged.
TableRef UsableHidden(const std::string& file, const char* name, const Value& list, bool needs_cut,
                      const SpriteCheck& has_sprite) {
  // No list and a bad list differ: null makes HOVisit::CreateCats return before storing a count,
  // while the empty table returned below makes it store 0.
  if (list.IsNil()) return nullptr;
  auto usable = Table::New();
  const Table* records = TableIn(list);
  if (!records) {
    engine::LogWarning("[ho_screen] " + file + ": " + name + " is not a list; none placed");
    return usable;
  }
  std::size_t position = 0;
  for (const Value& record : records->ListPart()) {
    ++position;
    std::string problem;
    // Stamps go through the full placement check with an optional full sprite. Cats need only an
    // id and a position, plus a proper pair if an offset is given.
    if (const Table* t = TableIn(record); t && needs_cut) {
      problem = PlacementProblem(record, false, has_sprite);
    } else if (t) {
      // A cat may have neither sprite (it is drawn as the placeholder then).
      Value id = t->RawGet("id");
      if (!IsText(id) && !id.IsNumber())
        problem = "has no id";
      else if (!PointOf(t->RawGet("position")))
        problem = "has no position {x, y}";
      else if (Value off = t->RawGet("offset"); !off.IsNil() && !PointOf(off))
        problem = "has an offset that is no pair";
    } else {
      problem = "is not a record";
    }
    if (problem.empty()) {
      // Good records keep their order but close the gaps: if the second of three is bad, the third
      // becomes the second.
      usable->Append(record);
    } else {
      engine::LogWarning("[ho_screen] " + file + ": " + name + "[" + std::to_string(position) +
                         "] " + problem + "; left out");
    }
  }
  return usable;
}

}  // namespace

// Gives the number of the first area that holds the point, counted from 1, or -1 for none. All
// four edges belong to the area, so a point on a border shared by two areas goes to the one listed
// first.
int GetAreaIndexByPos(engine::Point position) {
  for (std::size_t i = 0; i < Areas.size(); ++i) {
    const engine::Rect& a = Areas[i];
    if (position.x >= a.x && position.x <= a.Right() && position.y >= a.y &&
        position.y <= a.Bottom())
      return static_cast<int>(i) + 1;
  }
  return -1;
}

// Runs the checks in order and keeps the first refusal; an empty refused text means all of them
// passed. A refused definition is returned with only its id, file and reason filled in. Bad stamps
// and cats never refuse a location, they are just left out.
Definition Check(const std::string& location_id, const std::string& file, const TableRef& root,
                 const SpriteCheck& has_sprite) {
  Definition d;
  d.location_id = location_id;
  d.file = file;
  if (!root) {
    d.refused = file + ": no location data";
    return d;
  }
  Value items = root->RawGet("SearchItems");
  Value levels = root->RawGet("SearchItemsLevel");
  Value data = root->RawGet("Data");
  d.refused = CheckItems(file, items, has_sprite);
  if (d.refused.empty()) d.refused = CheckLevels(file, levels);
  if (d.refused.empty() && !data.IsTable()) d.refused = file + ": Data must be a record";
  // Must stay behind the earlier checks, because OffersSomething relies on well-formed items. The
  // refused test short-circuits and keeps it from running on bad data.
  if (d.refused.empty() && !OffersSomething(items, levels))
    d.refused = file + ": nothing to find (no item lies wholly in the placement areas with levels)";
  if (!d.refused.empty()) return d;
  d.search_items = items.AsTable();
  d.search_items_level = levels.IsTable() ? levels.AsTable() : nullptr;
  d.data = data.AsTable();
  d.stamps = UsableHidden(file, "Stamps", root->RawGet("Stamps"), true, has_sprite);
  d.cats = UsableHidden(file, "Cats", root->RawGet("Cats"), false, has_sprite);
  if (Value loc_id = root->RawGet("loc_id"); loc_id.IsString()) d.loc_id = loc_id.AsString();
  return d;
}

// Turns a GameError raised while reading into a refusal, so the caller gets a definition back in
// that case too.
Definition Read(const std::string& location_id, std::string_view unit,
                const SpriteCheck& has_sprite) {
  // This name is the fallback for messages when the path lookup itself throws.
  std::string file = std::string(unit) + kUnitFileExtension;
  TableRef root;
  std::string read_error;
  try {
    file = RequireUnitPath(unit);
    DataReadOptions options;
    options.root_name = location_id;
    root = RequireUnit(unit, options);
  } catch (const GameError& e) {
    read_error = e.what();
  }
  Definition definition = Check(location_id, file, root, has_sprite);
  // After a failed read Check reports only that there is no location data; the reader's own
  // message replaces it because it says why.
  if (!read_error.empty()) definition.refused = read_error;
  return definition;
}

// Stores the definition even when it is refused, so Find can still hand out the reason. Loading
// the same id again replaces the entry, while holders of the earlier shared pointer keep the old
// definition.
std::shared_ptr<const Definition> Load(const std::string& location_id, std::string_view unit) {
  auto definition = std::make_shared<Definition>(
      Read(location_id, unit, [](const std::string& sprite) { return engine::HasSprite(sprite); }));
  if (!definition->playable())
    engine::LogError("[ho_screen] the location " + location_id +
                     " is refused: " + definition->refused);
  S().definitions[location_id] = definition;
  return definition;
}

// Null means nothing is stored under this id. A refused location comes back non-null, so callers
// have to look at the refusal as well.
std::shared_ptr<const Definition> Find(std::string_view location_id) {
  auto it = S().definitions.find(location_id);
  return it == S().definitions.end() ? nullptr : it->second;
}

// Stores a ready definition under its own location_id, replacing any earlier one, without running
// Check.
void Put(std::shared_ptr<const Definition> definition) {
  Assert(definition != nullptr);
  // std::move is only a cast, so the pointer is still intact when location_id is read for the key;
  // the transfer happens in the assignment.
  S().definitions[definition->location_id] = std::move(definition);
}

}  // namespace qm::LocationScenes
