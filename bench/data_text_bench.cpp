// Reading a balance-sized data file (about 6 MB of text), beside parsing the same tree as JSON;
// and the shipped data files that a start reads, read, deep-copied and taken from the cache of
// parsed texts (a later start's cost of them).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/data_cache.h"
#include "core/data_text.h"
#include "core/id_tables.h"
#include "core/run.h"
#include "frame_costs.h"
#include "game/common/constants/game_constants.h"

namespace {

// A balance-like text: per-location records with names, numbers, lists and member references.
std::string BalanceText(bool json) {
  // The two forms open differently: JSON starts with a bare object, while the data text assigns
  // its table to a name, balance, which the read options in BM_ReadDataText repeat.
  std::string out = json ? "{" : "balance = {\n";
  // Both forms derive every value from i, so they hold the same records: record 5 is location_5
  // with cost 15 and the name "Location number 5" in either one.
  for (int i = 0; i < 12000; ++i) {
    std::string id = "location_" + std::to_string(i);
    if (json) {
      // JSON allows no comma after the last member, so the comma goes in front of every record but
      // the first. The data text below ends each record with a comma, the last one included.
      if (i) out += ",";
      out +=
          "\"" + id + "\": {\"cost\": " + std::to_string(i * 3) +
          ", \"chance\": 0.125, \"name\": \"Location number " + std::to_string(i) +
          "\", \"times\": {\"2\": [180, 170, 160, 150, 140, 130, 120, 110]}, \"unlocked\": true}";
    } else {
      // The key [HOMode.Day] is a reference that the reader has to resolve, and the trailing
      // comment is text that it has to pass over. The JSON form has neither: it spells the key as
      // "2".
      out += "  " + id + " = { cost = " + std::to_string(i * 3) +
             ", chance = 0.125, name = \"Location number " + std::to_string(i) +
             "\", times = { [HOMode.Day] = { 180, 170, 160, 150, 140, 130, 120, 110 } }, "
             "unlocked = true }, -- a comment\n";
    }
  }
  out += json ? "}" : "}\n";
  return out;
}

// The text is built once before the loop, so the figure covers reading alone.
void BM_ReadDataText(benchmark::State& state) {
  qm::ScopedRun run;
  // Registered before the first read because every record uses [HOMode.Day] as a key. Day is 2
  // here to match the key "2" in the JSON form; change one and the two trees differ.
  qm::IdTables::RegisterIdTable("HOMode", qm::Table::Map({{"Night", 1}, {"Day", 2}}));
  std::string text = BalanceText(false);
  for (auto _ : state) {
    auto result = qm::ReadDataText(text, "balance.tbl", {"balance", false});
    // Marks the table as used, so that the compiler cannot drop the read as work without effect.
    benchmark::DoNotOptimize(result.table);
  }
  // Gives the rate in bytes of source text. The two forms spell the same tree in different
  // lengths, so compare the time per iteration as well as the rate.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadDataText)->Unit(benchmark::kMillisecond);

void BM_ParseJsonReference(benchmark::State& state) {
  std::string text = BalanceText(true);
  // The tree is a local of the loop body, so the time of freeing it counts along with that of
  // parsing it.
  for (auto _ : state) {
    auto tree = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseJsonReference)->Unit(benchmark::kMillisecond);

// The data files a start on a fresh home reads, by folder and name (each a ".tbl" file).
const std::pair<const char*, std::vector<const char*>> kStartDataFiles[] = {
    {"assets/data/res", {"fonts"}},
    {"assets/data/scripts/achievements", {"achievements_data"}},
    {"assets/data/scripts/base", {"debug_popup_desc"}},
    {"assets/data/scripts/desc",
     {"amulet_panel_desc",
      "counter_tokens_desc",
      "energy_container_desc",
      "event_item_panel_desc",
      "experience_panel_desc",
      "money_container_desc",
      "notebook_unread_pages_counter_desc",
      "quest_giver_container_desc",
      "quest_reward_container_desc",
      "quest_task_container_desc",
      "quests_panel_desc",
      "selector_award_container_desc",
      "selector_background_container_desc",
      "selector_bottom_panel_desc",
      "selector_bottom_panel_wheel_of_fortune_desc",
      "selector_house_desc",
      "selector_house_medal_desc",
      "selector_location_items_lock_desc",
      "selector_location_name_desc",
      "selector_location_object_back_desc",
      "selector_screen_desc",
      "shop_panel_desc",
      "social_web_desc",
      "support_fps_container_desc",
      "zq_panel_desc"}},
    {"assets/data/scripts/dialogs/desc",
     {"money_replenish_dlg_desc", "pause_dialog_desc", "premium_money_replenish_dlg_desc",
      "quest_complete_dialog_desc", "selector_location_dialog_desc", "tutorial_intro_dialog_desc"}},
    {"assets/data/scripts",
     {"downloads", "found_item_container_desc", "houses", "locations", "locations_in_house",
      "store"}},
    {"assets/data/scripts/items_data",
     {"amulet_items", "artifacts_data", "collections_data", "complect_items", "complex_items",
      "energy_items", "hint_items", "key_items", "other_items", "special_items", "strength_items",
      "tool_items", "totem_items", "totem_items_desc"}},
    {"assets/data/scripts/loading", {"loading_screen_desc"}},
    {"assets/data/scripts/managers", {"audio_manager"}},
    {"assets/data/scripts/notebook", {"notebook_pages"}},
    {"assets/data/scripts/quest",
     {"quest_templates", "quests_1_0", "quests_1_1", "quests_1_10", "quests_1_2", "quests_1_3",
      "quests_1_4", "quests_1_5", "quests_1_6", "quests_1_7", "quests_1_8", "quests_1_9"}},
    {"assets/data/scripts/screens", {"location_res_files", "pointer_obj_desc", "screen_registry"}},
    {"assets/data/scripts/selectors",
     {"selector_dialogs_order", "selector_house_mastering", "selector_location_download_lock_desc",
      "selector_location_gameupdate_lock_desc", "selector_location_money_lock_desc",
      "selector_location_object_desc", "selector_location_premium_lock_desc"}},
    {"assets/data/scripts/shop", {"buy_item_effect_desc"}},
    {"assets/data/scripts/system", {"default_save", "string-table"}},
    {"assets/data/scripts/tutorial", {"tutorial_stage_settings"}},
    {"assets/downloadable", {"balance", "dynamic"}},
    {"assets/downloadable/khv_config", {"config"}},
};

// The start's data files as texts, with their names; empty when one does not read here.
std::vector<std::pair<std::string, std::string>> StartDataTexts() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& [folder, names] : kStartDataFiles) {
    for (const char* name : names) {
      // The name kept with the text is relative, for example assets/data/res/fonts.tbl; the source
      // folder is put in front only to open the file.
      const std::string file = std::string(folder) + "/" + name + ".tbl";
      std::ifstream in(std::string(QM_SOURCE_DIR) + "/" + file, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      // This catches a file that did not open. Copying through rdbuf() leaves the state of the
      // input stream alone, so an empty file is still added, as an empty text. One missing file
      // gives up the whole list, so callers need only test for empty().
      if (!in) return {};
      texts.emplace_back(file, bytes.str());
    }
  }
  return texts;
}

// Reads every text; false (with the error on stderr) when one fails.
bool ReadAll(const std::vector<std::pair<std::string, std::string>>& texts,
             std::vector<qm::TableRef>* tables) {
  // Stops at the first text that fails; tables added before it stay in the caller's vector. An
  // empty list counts as success, which is why callers test for that separately.
  for (const auto& [file, text] : texts) {
    qm::DataReadResult result = qm::ReadDataText(text, file);
    if (!result) {
      std::fprintf(stderr, "%s\n", result.error.c_str());
      return false;
    }
    // Callers that only time the reading pass null and keep no tables.
    if (tables) tables->push_back(result.table);
    benchmark::DoNotOptimize(result.table);
  }
  return true;
}

// Counts processor time of the calling thread only, so waits and other threads do not show. Use
// the difference of two calls on the same thread: 2 s and 500,000,000 ns come out as 2500 ms.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

std::size_t TotalBytes(const std::vector<std::pair<std::string, std::string>>& texts) {
  std::size_t bytes = 0;
  for (const auto& entry : texts) bytes += entry.second.size();
  return bytes;
}

void BM_ReadStartDataFiles(benchmark::State& state) {
  qm::ScopedRun run;
  qm::Constants::Initialize();
  const auto texts = StartDataTexts();
  // This untimed pass proves that every file reads, so the loop can ignore the result of ReadAll.
  // Leaving early also keeps the mean from being taken over zero iterations.
  if (texts.empty() || !ReadAll(texts, nullptr)) {
    state.SkipWithError("the start's data files do not read here");
    return;
  }
  const double start = ThreadCpuMs();
  for (auto _ : state) ReadAll(texts, nullptr);
  // The mean for the whole set of files, not for one: 1200 ms over 300 iterations is 4 ms, which
  // meets the goal.
  const double ms = (ThreadCpuMs() - start) / double(state.iterations());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(TotalBytes(texts)));
  qm::bench::ReportGoal(state, "the start's data files read in under 6 ms", ms, "ms", ms < 6);
}
BENCHMARK(BM_ReadStartDataFiles)->Unit(benchmark::kMillisecond);

void BM_DeepCopyStartDataFiles(benchmark::State& state) {
  qm::ScopedRun run;
  qm::Constants::Initialize();
  const auto texts = StartDataTexts();
  std::vector<qm::TableRef> tables;
  // The tables are read once, outside the timing, and serve as the source of every copy.
  if (texts.empty() || !ReadAll(texts, &tables)) {
    state.SkipWithError("the start's data files do not read here");
    return;
  }
  const double start = ThreadCpuMs();
  for (auto _ : state)
    for (const qm::TableRef& table : tables) benchmark::DoNotOptimize(qm::DeepCopy(table));
  const double ms = (ThreadCpuMs() - start) / double(state.iterations());
  // Counts the bytes of the source texts, not of the copied tables, so the rate stands on the same
  // base as those of the reading and cache benchmarks.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(TotalBytes(texts)));
  qm::bench::ReportGoal(state, "the start's data files deep-copied in under 4 ms", ms, "ms",
                        ms < 4);
}
BENCHMARK(BM_DeepCopyStartDataFiles)->Unit(benchmark::kMillisecond);

void BM_DecodeStartDataFiles(benchmark::State& state) {
  qm::ScopedRun run;
  qm::Constants::Initialize();
  const auto texts = StartDataTexts();
  qm::DataCache made;
  for (const auto& [file, text] : texts) {
    qm::DataReadOptions options;
    // Of the listed files only assets/downloadable/balance.tbl matches. The lookup in the timed
    // loop sets the same option by the same test; keep the two in step.
    options.entry_lines = file.ends_with("balance.tbl");
    made.Add(text, options, qm::ReadDataText(text, file, options));
  }
  const std::string bytes = made.Write("bench");
  // The cache has to hold one entry for each text before the lookups are timed.
  if (texts.empty() || made.Entries() != texts.size()) {
    state.SkipWithError("the start's data files do not all read here");
    return;
  }
  const double start = ThreadCpuMs();
  for (auto _ : state) {
    // A new cache for each iteration makes loading the bytes part of the figure, as a later start
    // pays for it, and carries nothing over from the iteration before.
    qm::DataCache cache;
    cache.Load(bytes, "bench");
    for (const auto& [file, text] : texts) {
      qm::DataReadOptions options;
      options.entry_lines = file.ends_with("balance.tbl");
      benchmark::DoNotOptimize(cache.Find(text, file, options));
    }
  }
  const double ms = (ThreadCpuMs() - start) / double(state.iterations());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(TotalBytes(texts)));
  qm::bench::ReportGoal(state, "the start's data files taken from the cache in under 3 ms", ms,
                        "ms", ms < 3);
}
BENCHMARK(BM_DecodeStartDataFiles)->Unit(benchmark::kMillisecond);

}  // namespace
