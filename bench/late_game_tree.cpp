// The late-game save tree of the measurements, drawn from a fixed generator.
#include "late_game_tree.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/number_text.h"

namespace qm::bench {

namespace {

// A fixed linear congruential generator, so that every run builds the same tree.
class Lcg {
 public:
  // Advances the state and returns its top 31 bits, so a result lies in 0 to 2147483647. The low
  // bits of a generator whose modulus is a power of two repeat after short periods, hence the
  // shift.
  uint32_t Next() {
    // Unsigned overflow wraps modulo 2^64, which is the modulus this generator relies on; a signed
    // state would make the overflow undefined.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state_ >> 33);
  }
  // A draw in 0 to n - 1. Zero is not allowed for n, since the remainder would divide by it.
  uint32_t Below(uint32_t n) { return Next() % n; }
  // Dividing a 31-bit draw by 2^31 gives a fraction from 0 up to, but never reaching, 1.
  double Unit() { return Next() / 2147483648.0; }
  // True about once in `one_in` draws: Chance(4) holds when the draw leaves remainder 0, a quarter
  // of the time.
  bool Chance(uint32_t one_in) { return Below(one_in) == 0; }

 private:
  uint64_t state_ = 20260101;
};

const char* const kWords[] = {"marsh",  "quill",  "lantern", "heron", "reed",   "mist",
                              "amulet", "totem",  "wheel",   "coin",  "scroll", "key",
                              "attic",  "cellar", "garden",  "tower", "mill",   "harbour"};
constexpr uint32_t kWordCount = sizeof kWords / sizeof kWords[0];

// Takes exactly one draw per word, so adding to kWords changes the texts but not the values drawn
// after them.
std::string Words(Lcg& r, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += ' ';
    s += kWords[r.Below(kWordCount)];
  }
  return s;
}

// A text as players and data leave them: mostly plain, now and then with quotes, backslashes,
// line breaks, a carriage return or the bytes the save writes in a form of their own.
std::string Text(Lcg& r, int words) {
  std::string s = Words(r, words);
  // Drawn after the words; five of the ten outcomes leave the text plain.
  switch (r.Below(10)) {
    case 0:
      s += " \"found\" again";
      break;
    case 1:
      s += " C:\\saves\\marsh";
      break;
    case 2:
      s += "\nsecond line\r\n";
      break;
    case 3:
      s += std::string(" end") + char(26);
      break;
    case 4:
      // The zero byte is appended as a char because a literal holding it would be cut off there;
      // the string keeps it in the middle, with "after" behind it.
      s += std::string(" nul") + char(0) + "after";
      break;
    default:
      break;
  }
  return s;
}

// Numbers as the save holds them: counts, times in seconds, quarters and long fractions.
double Amount(Lcg& r) {
  // Whichever case is chosen, one more draw follows, so an amount always costs two draws.
  switch (r.Below(5)) {
    case 0:
      return r.Below(100);
    case 1:
      return 1767225600 + r.Below(50000000);
    case 2:
      return r.Below(1000) / 4.0;
    case 3:
      // The cast comes before the minus: negating the unsigned draw itself would wrap to a huge
      // positive number.
      return -static_cast<double>(r.Below(500));
    default:
      return r.Unit() * 1000;
  }
}

std::string Id(const char* prefix, uint32_t n) {
  return std::string(prefix) + std::to_string(n);
}

std::size_t Count(double scale, double base) {
  auto n = static_cast<std::size_t>(scale * base + 0.5);
  return n == 0 ? 1 : n;
}

TableRef List(std::initializer_list<Value> values) {
  return Table::List(values);
}

// Callers draw random values inside the braces. Braced lists are evaluated from left to right, so
// those draws happen in the written order; plain function arguments would give no such guarantee.
TableRef Map(std::initializer_list<std::pair<Value, Value>> entries) {
  return Table::Map(entries);
}

// The sections every save has, as the default save gives them.
void PutFixedSections(const TableRef& root) {
  // The sum, 1802822400, still fits a 32-bit int. Nothing in this function draws, so these values
  // are the same at every scale.
  root->RawSet("save_time", 1767225600 + 86400 * 412);
  root->RawSet("created", true);
  root->RawSet("user_name", "Marsh \"Heron\" Keeper");
  root->RawSet("__money", 1284530);
  root->RawSet("__premium_money", 4210);
  root->RawSet("energy", Map({{"__value", 73}, {"__max_value", 180}, {"timer", Table::New()}}));
  root->RawSet("experience", Map({{"__value", 9812345}, {"__level", 214}}));
  root->RawSet("reputation", Map({{"value", 45120}, {"level", 88}}));
  root->RawSet("strength", Map({{"value", 31}, {"max_value", 120}, {"timer", Table::New()}}));
  root->RawSet("daily_award", Map({{"is_activate", true}, {"days_played_in_row", 311}}));
  root->RawSet("shop_container", "energy");
  root->RawSet("tutorial", Map({{"bonuses", Table::New()}, {"stage", 48}, {"is_active", false}}));
  root->RawSet("login_data", Map({{"facebook_post", true}, {"twitter_post", false}}));
  root->RawSet("real_time_elapsed", 35601234.25);
  root->RawSet("last_adventure", "location_0007");
  root->RawSet("number_of_misclicks", 81234);
  root->RawSet("update_notificatin_shown", true);
}

// One location's record: purchase and mastery, the play modes and the recent combos.
TableRef LocationRecord(Lcg& r) {
  // The modes and combos are filled before the record's own fields, and a record takes 30 draws in
  // all. A field added with a draw of its own shifts every random value that follows in the tree.
  TableRef modes = Table::New();
  for (const char* mode : {"day", "night"}) {
    modes->RawSet(mode, Map({{"played", r.Below(300)},
                             {"best_score", r.Below(200000)},
                             {"best_time", Amount(r)},
                             {"stars", List({r.Chance(2), r.Chance(2), r.Chance(3)})}}));
  }
  TableRef combos = Table::New();
  for (int c = 0; c < 8; ++c) combos->Append(r.Below(1000));
  return Map({{"purchased", true},
              {"hidden", r.Chance(20)},
              {"mastering_level", r.Below(9)},
              {"mastering_sub_level", r.Below(40)},
              {"mastering_points", r.Unit() * 5000},
              {"ho_mode_index", r.Below(5)},
              {"last_play", Amount(r)},
              {"cat_pieces", List({1, 2, 3, 4})},
              {"stamp_pieces", List({true, false, r.Chance(2)})},
              {"modes", modes},
              {"combo_history", combos}});
}

void PutLocations(const TableRef& root, Lcg& r, std::size_t locations) {
  // The first two tables are keyed by the same location ids, so each location has both a record
  // and its statistics.
  TableRef scenes = Table::New();
  TableRef statistics_scenes = Table::New();
  TableRef house_mastering = Table::New();
  for (uint32_t loc = 0; loc < locations; ++loc) {
    std::string id = Id("location_", loc);
    scenes->RawSet(id, LocationRecord(r));
    statistics_scenes->RawSet(id, Map({{"played", r.Below(900)},
                                       {"found", r.Below(20000)},
                                       {"misclicks", r.Below(3000)},
                                       {"hints_used", r.Below(200)},
                                       {"time_total", Amount(r)}}));
    // One house for every ten locations, made at the first of them: location_0 brings house_0 and
    // location_10 brings house_1, so 25 locations give three houses.
    if (loc % 10 == 0)
      house_mastering->RawSet(Id("house_", loc / 10),
                              Map({{"level", r.Below(6)}, {"progress", r.Unit()}}));
  }
  root->RawSet("ho_scenes", scenes);
  root->RawSet("house_mastering", house_mastering);
  TableRef statistics = Map({{"all_game", r.Below(100000)}, {"ho_scenes", statistics_scenes}});
  // A log of completed locations by date.
  TableRef completed = Table::New();
  // Multiplies before dividing, so 2000 locations give 1500 entries and 3 give 2; a single
  // location leaves the log empty. Days stop at 28 to be valid in every month, and a location may
  // appear more than once.
  for (std::size_t i = 0; i < locations * 3 / 4; ++i)
    completed->Append(
        Map({{"year", 2026 + r.Below(2)},
             {"month", 1 + r.Below(12)},
             {"day", 1 + r.Below(28)},
             {"location", Id("location_", r.Below(static_cast<uint32_t>(locations)))}}));
  statistics->RawSet("date_locations_completed", completed);
  root->RawSet("statistics", statistics);
}

void PutItems(const TableRef& root, Lcg& r, std::size_t per_section) {
  TableRef items = Table::New();
  for (const char* kind : {"other", "keys", "tools", "energy", "special", "hints", "amulets",
                           "complex", "complect", "strength", "collections", "artifacts"}) {
    // The kind is part of each item's id, so ids stay unique across the sections as well as within
    // one.
    TableRef section = Table::New();
    for (uint32_t i = 0; i < per_section; ++i)
      section->RawSet(std::string(kind) + "_item_" + std::to_string(i),
                      Map({{"quantity", r.Below(100)},
                           {"is_new", r.Chance(4)},
                           {"update_ver", "1.10." + std::to_string(r.Below(60))}}));
    items->RawSet(kind, section);
  }
  root->RawSet("items", items);
}

void PutQuests(const TableRef& root, Lcg& r, std::size_t quests) {
  TableRef data = Table::New();
  for (uint32_t q = 0; q < quests; ++q) {
    TableRef tasks = Table::New();
    // The limit is drawn again at each check, so the draws used vary with the quest. The first
    // check always passes and a fifth never can, which gives one to four tasks.
    for (uint32_t t = 0; t < 1 + r.Below(4); ++t)
      tasks->RawSet(Id("task_", t), Map({{"count", r.Below(50)},
                                         {"done", r.Chance(2)},
                                         {"item_id", Id("quest_item_", r.Below(300))}}));
    data->RawSet(Id("quest_", q), Map({{"state", r.Below(4)},
                                       {"title", Text(r, 3)},
                                       {"start_time", Amount(r)},
                                       {"tasks", tasks}}));
  }
  TableRef queue = Table::New();
  // Twelve entries at any scale, each naming a quest that exists, possibly the same one twice.
  for (uint32_t q = 0; q < 12; ++q)
    queue->Append(Id("quest_", r.Below(static_cast<uint32_t>(quests))));
  root->RawSet("quests", Map({{"page", Map({{"x", 0}, {"y", 3}})},
                              {"queue_quest", queue},
                              {"data", data},
                              {"daily_quest", Map({{"type_index", 3}, {"data", Table::New()}})}}));
}

// Log lists: friends' visits, purchase checksums, analytics events and the screen history,
// whose newest entry is also the current screen (one table in two places).
void PutLogs(const TableRef& root, Lcg& r, std::size_t events) {
  TableRef visits = Table::New();
  for (std::size_t e = 0; e < events; ++e)
    visits->Append(Map({{"kind", r.Chance(2) ? "add_money" : "send_gift"},
                        {"amount", r.Below(500)},
                        {"from", Text(r, 2)}}));
  root->RawSet("visit_friend_events_stack", visits);
  TableRef crcs = Table::New();
  // Raw 31-bit draws; with a single event the halving gives 0 and the list stays empty.
  for (std::size_t p = 0; p < events / 2; ++p) crcs->Append(r.Next());
  root->RawSet("purchases_crc", crcs);
  TableRef analytics = Table::New();
  for (std::size_t e = 0; e < events; ++e) analytics->Append(Text(r, 4));
  root->RawSet("kalvo_events", analytics);
  TableRef history = Table::New();
  for (uint32_t s = 0; s < 10; ++s)
    history->Append(Map({{"id", Id("location_", s)}, {"type", s % 2 ? "hidden" : "adventure"}}));
  root->RawSet("screen_history", history);
  // List positions start at 1, so 10 is the last of the ten entries appended above; change the
  // loop's limit and this index together. CountTree counts the shared table once, while ToJson
  // writes it out in both places.
  root->RawSet("current_screen", history->RawGet(10));
}

// A deep chain of notebook pages and a wide table of shown pop-ups.
void PutDeepAndWide(const TableRef& root, Lcg& r, std::size_t wide) {
  TableRef pages = Table::New();
  // `page` is a moving handle on the chain, while `pages` keeps its head. Each new table is linked
  // in while still empty and filled on the next turn, so the chain ends in an empty table after 64
  // filled pages.
  TableRef page = pages;
  for (int depth = 0; depth < 64; ++depth) {
    TableRef next = Table::New();
    page->RawSet("text", Text(r, 5));
    page->RawSet("seen", r.Chance(2));
    page->RawSet("next", next);
    page = next;
  }
  root->RawSet("notebook", Map({{"pages", pages}, {"active_page", Table::New()}}));
  TableRef popups = Table::New();
  for (uint32_t i = 0; i < wide; ++i) popups->RawSet(Id("popup_", i), Amount(r));
  root->RawSet("khvl_popups", popups);
}

// Walks the tree with a stack of its own instead of recursion, so the depth of the notebook chain
// costs no call stack. A table is marked as seen when it is pushed, so one reachable by two paths
// is visited once.
void CountTree(LateGameTree& tree) {
  std::vector<const Table*> todo{tree.root.get()};
  std::unordered_set<const Table*> seen{tree.root.get()};
  while (!todo.empty()) {
    const Table* t = todo.back();
    todo.pop_back();
    tree.entries += t->Size();
    t->ForEach([&](const Value& k, const Value& v) {
      // Keys are looked at as well as values, since a table may itself serve as a key.
      for (const Value* x : {&k, &v})
        if (x->IsTable() && seen.insert(x->TablePtr()).second) todo.push_back(x->TablePtr());
    });
  }
  tree.tables = seen.size();
}

}  // namespace

LateGameTree BuildLateGameTree(double scale) {
  // A new generator for each call, so equal scales give equal trees. The sections below share it,
  // so reordering them, or changing how much one draws, alters the random values of all that come
  // later.
  Lcg r;
  LateGameTree tree;
  tree.root = Table::New();
  PutFixedSections(tree.root);
  PutLocations(tree.root, r, Count(scale, 2000));
  PutItems(tree.root, r, Count(scale, 120));
  PutQuests(tree.root, r, Count(scale, 500));
  PutLogs(tree.root, r, Count(scale, 1000));
  PutDeepAndWide(tree.root, r, Count(scale, 1000));
  CountTree(tree);
  return tree;
}

// Converts recursively, going 67 tables deep on the notebook chain. Unlike CountTree it remembers
// no visited tables, so a table that contained itself would never finish.
nlohmann::json ToJson(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Nil:
      return nullptr;
    case Value::Kind::Boolean:
      return value.AsBool();
    case Value::Kind::String:
      return value.AsString();
    case Value::Kind::Number:
      // Whole numbers become JSON integers, so 3 is written as 3 and not as 3.0.
      if (value.IsInteger()) return static_cast<int64_t>(value.AsNumber());
      return value.AsNumber();
    case Value::Kind::Table:
      break;
  }
  const Table& t = *value.AsTable();
  // An array only when every entry belongs to the list part: {1, 2, 3, 4} has length 4 and size 4.
  // An empty table becomes {}, and a list with a named key besides becomes an object with its
  // positions as text keys.
  if (t.Length() > 0 && t.Size() == t.Length()) {
    nlohmann::json a = nlohmann::json::array();
    for (const Value& e : t.ListPart()) a.push_back(ToJson(e));
    return a;
  }
  nlohmann::json o = nlohmann::json::object();
  t.ForEach([&](const Value& k, const Value& e) {
    // JSON keys must be text, so position 1 becomes "1"; a string key "1" in the same table would
    // land on the same member, and the later one visited would stay.
    o[k.IsString() ? k.AsString() : FormatInteger(k.AsNumber())] = ToJson(e);
  });
  return o;
}

}  // namespace qm::bench
