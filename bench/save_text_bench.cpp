// Writing and reading a late-game save in the save text form, beside nlohmann-json dumping and
// parsing the same tree as JSON.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/save_text.h"
#include "core/value.h"

namespace {

using qm::Table;
using qm::TableRef;
using qm::Value;

// A fixed linear congruential generator, so every run builds the same tree.
class Lcg {
 public:
  uint32_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state_ >> 33);
  }
  uint32_t Below(uint32_t n) { return Next() % n; }
  double Unit() { return Next() / 2147483648.0; }

 private:
  uint64_t state_ = 20240601;
};

const char* const kWords[] = {"marsh",  "quill", "lantern", "heron", "reed",   "mist",
                              "amulet", "totem", "wheel",   "coin",  "scroll", "key"};

std::string Words(Lcg& r, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += ' ';
    s += kWords[r.Below(12)];
  }
  return s;
}

// A text as players and data leave them: mostly plain, now and then quotes, backslashes,
// line breaks.
std::string Note(Lcg& r) {
  std::string s = Words(r, 1 + static_cast<int>(r.Below(3)));
  switch (r.Below(8)) {
    case 0:
      s += " \"found\"";
      break;
    case 1:
      s += "\\path\\to";
      break;
    case 2:
      s += "\nsecond line\r\n";
      break;
    default:
      break;
  }
  return s;
}

double Amount(Lcg& r) {
  switch (r.Below(4)) {
    case 0:
      return r.Below(100);
    case 1:
      return 1700000000 + r.Below(50000000);  // a time in seconds
    case 2:
      return r.Below(1000) / 4.0;
    default:
      return r.Unit() * 1000;  // more digits than the save keeps
  }
}

struct SaveTree {
  TableRef root;
  std::size_t tables = 0;
  std::size_t entries = 0;
};

TableRef NewTable(SaveTree& tree) {
  ++tree.tables;
  return Table::New();
}

void Put(SaveTree& tree, const TableRef& t, Value key, Value value) {
  t->RawSet(key, std::move(value));
  ++tree.entries;
}

// Item records with their positions and flags, quest records with steps, a log of events and a
// few shared reward tables.
SaveTree BuildSaveTree() {
  Lcg r;
  SaveTree tree;
  tree.root = NewTable(tree);
  const TableRef& root = tree.root;
  Put(tree, root, "__money", 125000);
  Put(tree, root, "__version", "1.14.2");

  std::vector<TableRef> rewards;
  for (int i = 0; i < 8; ++i) {
    auto w = NewTable(tree);
    Put(tree, w, "coins", 50 * (i + 1));
    Put(tree, w, "energy", 5 + i);
    Put(tree, w, "item", "reward_" + std::to_string(i));
    rewards.push_back(w);
  }

  auto items = NewTable(tree);
  Put(tree, root, "items", items);
  for (int i = 0; i < 16000; ++i) {
    auto item = NewTable(tree);
    Put(tree, items, "item_" + std::to_string(i), item);
    Put(tree, item, "id", i);
    Put(tree, item, "name", Words(r, 2));
    Put(tree, item, "count", r.Below(50));
    Put(tree, item, "found", Amount(r));
    Put(tree, item, "ratio", r.Unit());
    Put(tree, item, "new", r.Below(2) == 0);
    auto pos = NewTable(tree);
    for (int k = 0; k < 12; ++k) Put(tree, pos, k + 1, r.Below(2048));
    Put(tree, item, "pos", pos);
    auto flags = NewTable(tree);
    for (int k = 0; k < 3; ++k) Put(tree, flags, k + 1, r.Below(3) == 0);
    Put(tree, item, "flags", flags);
  }

  auto quests = NewTable(tree);
  Put(tree, root, "quests", quests);
  for (int i = 0; i < 2500; ++i) {
    auto q = NewTable(tree);
    Put(tree, quests, i + 1, q);
    Put(tree, q, "id", "quest_" + std::to_string(i));
    Put(tree, q, "title", Note(r));
    Put(tree, q, "started", Amount(r));
    Put(tree, q, "state", r.Below(4));
    Put(tree, q, "reward", rewards[r.Below(8)]);
    auto steps = NewTable(tree);
    int n = 10 + static_cast<int>(r.Below(20));
    for (int k = 0; k < n; ++k) {
      auto step = NewTable(tree);
      Put(tree, step, "text", Note(r));
      Put(tree, step, "done", r.Below(2) == 0);
      Put(tree, step, "at", Amount(r));
      Put(tree, steps, k + 1, step);
    }
    Put(tree, q, "steps", steps);
  }

  auto log = NewTable(tree);
  Put(tree, root, "log", log);
  for (int i = 0; i < 150000; ++i) {
    Put(tree, log, i + 1, r.Below(2) ? Note(r) : Value(r.Below(100)));
    if (i % 3 == 0) Put(tree, log, "t" + std::to_string(i), Amount(r));
  }

  auto scores = NewTable(tree);
  Put(tree, root, "scores", scores);
  for (int i = 0; i < 200000; ++i)
    Put(tree, scores, i + 1, r.Below(8) == 0 ? Amount(r) : r.Below(1000));
  return tree;
}

nlohmann::json ToJson(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Nil:
      return nullptr;
    case Value::Kind::Boolean:
      return v.AsBool();
    case Value::Kind::String:
      return v.AsString();
    case Value::Kind::Number: {
      double d = v.AsNumber();
      if (v.IsInteger()) return static_cast<int64_t>(d);
      return d;
    }
    case Value::Kind::Table:
      break;
  }
  const Table& t = *v.AsTable();
  if (t.Size() == t.Length()) {
    nlohmann::json a = nlohmann::json::array();
    for (const Value& e : t.ListPart()) a.push_back(ToJson(e));
    return a;
  }
  nlohmann::json o = nlohmann::json::object();
  t.ForEach([&](const Value& k, const Value& e) {
    o[k.IsString() ? k.AsString() : qm::FormatInteger(k.AsNumber())] = ToJson(e);
  });
  return o;
}

void Report(benchmark::State& state, std::size_t bytes, const SaveTree& tree) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["tables"] = static_cast<double>(tree.tables);
  state.counters["entries"] = static_cast<double>(tree.entries);
  state.counters["MB"] = bytes / 1e6;
}

void BM_SaveTextWrite(benchmark::State& state) {
  SaveTree tree = BuildSaveTree();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = qm::WriteSaveText(tree.root);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  Report(state, bytes, tree);
}
BENCHMARK(BM_SaveTextWrite)->Unit(benchmark::kMillisecond);

void BM_SaveTextRead(benchmark::State& state) {
  SaveTree tree = BuildSaveTree();
  std::string text = qm::WriteSaveText(tree.root);
  for (auto _ : state) {
    auto result = qm::ReadSaveText(text, "user.tbl");
    if (!result) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result.root.get());
  }
  Report(state, text.size(), tree);
}
BENCHMARK(BM_SaveTextRead)->Unit(benchmark::kMillisecond);

void BM_JsonDump(benchmark::State& state) {
  SaveTree tree = BuildSaveTree();
  nlohmann::json json = ToJson(tree.root);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = json.dump();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  Report(state, bytes, tree);
}
BENCHMARK(BM_JsonDump)->Unit(benchmark::kMillisecond);

void BM_JsonParse(benchmark::State& state) {
  SaveTree tree = BuildSaveTree();
  std::string text = ToJson(tree.root).dump();
  for (auto _ : state) {
    auto json = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(json.size());
  }
  Report(state, text.size(), tree);
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

}  // namespace
