// The presentation record of a quest as the quest data tables give it: its texts (final texts in
// the loaded language), icons, giver, fonts, version, event and its tasks in display order, each
// task with its texts and the names of the registered callables that belong to it (the action of
// its button, the count it credits when its cell is made, the score it follows). A task's type and
// condition are not here: they are the balance's.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"

namespace qm {

struct QuestTaskRecord {
  std::string id;
  std::optional<std::string> img;
  std::optional<std::string> desc;
  std::optional<std::string> desc_cursor;
  std::optional<std::string> btn_lbl;
  // Names of registered callables (QuestCallables): the button's action, the count credited when
  // the quest's cell is made, the player's value a score task follows.
  std::optional<std::string> func;
  std::optional<std::string> dynamic_condition;
  std::optional<std::string> user_score;
  bool no_button = false;
};

// A font and its shadow font.
using QuestFontPair = std::pair<std::string, std::string>;

struct QuestRecord {
  std::vector<QuestTaskRecord> Tasks;
  std::optional<std::string> title;
  std::optional<std::string> details;
  std::optional<std::string> complete_details;
  std::optional<std::string> hint;
  std::optional<std::string> hint_cursor;
  bool no_hint = false;
  std::optional<std::string> panel_spr;
  std::optional<std::string> giver_type;
  std::optional<QuestFontPair> giver_fnt;
  std::optional<QuestFontPair> giver_iphone_fnt;
  std::optional<std::string> update_ver;
  // The seasonal event the quest belongs to, as stored; none for an ordinary quest.
  std::optional<SelectorSkins> support_type;
  std::optional<int64_t> support_index;
};

// The section of the string table that holds the texts the quest data names.
inline constexpr const char* kQuestTextSection = "quests";

// Reads one record of a quest data table: its text fields are ids of the string table's section
// `quests`, read in the language loaded now. A field of the wrong kind, a task without an id or a
// record without tasks is an error text ("<place>: quest '<id>': ..."), and no record. `place`
// is where the record stands ("<file>:<line>", see QuestDataPlace); a task's error names the
// task's own line where its table was read from the file.
struct QuestRecordRead {
  std::optional<QuestRecord> record;
  std::string error;
};
QuestRecordRead ReadQuestRecord(const std::string& quest_id, const Value& data,
                                const std::string& place);

// Where the entry under the key of a quest data table stands: "<file>:<line>" of the file the
// table was read from, else `file` alone.
std::string QuestDataPlace(const Table& table, const Value& key, const std::string& file);

}  // namespace qm
