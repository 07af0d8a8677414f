// Reading a quest record of the quest data tables.
#include "game/rules/managers/quest_records.h"

#include "core/data_text.h"
#include "game/common/utils/strings.h"

namespace qm {

namespace {

class Reader {
 public:
  Reader(const std::string& quest_id, const std::string& place)
      : quest_id_(quest_id), place_(place) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // The first fault of the record, at the record's place.
  void Fail(const std::string& what) { FailAt(place_, what); }
  // The same at the place of the entry under the key of `table`, where that one is known.
  void Fail(const Table& table, const Value& key, const std::string& what) {
    const std::string at = PlaceOf(table, key);
    FailAt(at.empty() ? place_ : at, what);
  }

  // A text field: a string-table id of the quest texts, read as the text it names.
  std::optional<std::string> Text(const Table& table, const char* field, const std::string& where) {
    const Value v = table.RawGet(field);
    if (v.IsNil()) return std::nullopt;
    if (!v.IsString() || v.AsString().empty()) {
      Fail(table, field, where + field + " must be a text id");
      return std::nullopt;
    }
    return GetString(kQuestTextSection, v.AsString());
  }

  // A plain name (a sprite, a giver, a version, a callable).
  std::optional<std::string> Name(const Table& table, const char* field, const std::string& where) {
    const Value v = table.RawGet(field);
    if (v.IsNil()) return std::nullopt;
    if (!v.IsString() || v.AsString().empty()) {
      Fail(table, field, where + field + " must be a name");
      return std::nullopt;
    }
    return v.AsString();
  }

  bool Flag(const Table& table, const char* field, const std::string& where) {
    const Value v = table.RawGet(field);
    if (v.IsNil()) return false;
    if (!v.IsBool()) Fail(table, field, where + field + " must be true or false");
    return IsTrue(v);
  }

  std::optional<QuestFontPair> Fonts(const Table& table, const char* field) {
    const Value v = table.RawGet(field);
    if (v.IsNil()) return std::nullopt;
    const Table* list = v.TablePtr();
    std::optional<std::string> font = list ? list->RawGet(1).String() : std::nullopt;
    std::optional<std::string> shadow = list ? list->RawGet(2).String() : std::nullopt;
    if (!font || !shadow) {
      Fail(table, field, std::string(field) + " must be a font and its shadow font");
      return std::nullopt;
    }
    return QuestFontPair{*font, *shadow};
  }

  std::optional<int64_t> Whole(const Table& table, const char* field) {
    const Value v = table.RawGet(field);
    if (v.IsNil()) return std::nullopt;
    if (!v.IsInteger()) {
      Fail(table, field, std::string(field) + " must be a whole number");
      return std::nullopt;
    }
    return v.AsInt();
  }

  QuestTaskRecord Task(const Table& tasks, std::size_t position) {
    QuestTaskRecord task;
    const std::string where = "task " + std::to_string(position) + ": ";
    const Value key(static_cast<double>(position));
    const Table* table = tasks.RawGet(key).TablePtr();
    if (!table) {
      Fail(tasks, key, where + "a task must be a record");
      return task;
    }
    task.id = Name(*table, "id", where).value_or("");
    if (task.id.empty()) Fail(*table, "id", where + "a task needs its id");
    task.img = Name(*table, "img", where);
    task.desc = Text(*table, "desc", where);
    task.desc_cursor = Text(*table, "desc_cursor", where);
    task.btn_lbl = Text(*table, "btn_lbl", where);
    task.func = Name(*table, "func", where);
    task.dynamic_condition = Name(*table, "dynamic_condition", where);
    task.user_score = Name(*table, "user_score", where);
    task.no_button = Flag(*table, "no_button", where);
    return task;
  }

 private:
  void FailAt(const std::string& place, const std::string& what) {
    if (error_.empty()) error_ = place + ": quest '" + quest_id_ + "': " + what;
  }

  const std::string& quest_id_;
  const std::string& place_;
  std::string error_;
};

}  // namespace

std::string QuestDataPlace(const Table& table, const Value& key, const std::string& file) {
  std::string place = PlaceOf(table, key);
  return place.empty() ? file : place;
}

QuestRecordRead ReadQuestRecord(const std::string& quest_id, const Value& data,
                                const std::string& place) {
  Reader read(quest_id, place);
  const Table* table = data.TablePtr();
  if (!table) {
    read.Fail("a quest must be a record");
    return {std::nullopt, read.error()};
  }
  QuestRecord record;
  const Table* tasks = table->RawGet("Tasks").TablePtr();
  if (!tasks || tasks->Length() == 0)
    read.Fail(*table, "Tasks", "Tasks must list at least one task");
  if (tasks)
    for (std::size_t i = 1; i <= tasks->Length(); ++i) record.Tasks.push_back(read.Task(*tasks, i));
  record.title = read.Text(*table, "title", "");
  record.details = read.Text(*table, "details", "");
  record.complete_details = read.Text(*table, "complete_details", "");
  record.hint = read.Text(*table, "hint", "");
  record.hint_cursor = read.Text(*table, "hint_cursor", "");
  record.no_hint = read.Flag(*table, "no_hint", "");
  record.panel_spr = read.Name(*table, "panel_spr", "");
  record.giver_type = read.Name(*table, "giver_type", "");
  record.giver_fnt = read.Fonts(*table, "giver_fnt");
  record.giver_iphone_fnt = read.Fonts(*table, "giver_iphone_fnt");
  record.update_ver = read.Name(*table, "update_ver", "");
  if (std::optional<int64_t> event = read.Whole(*table, "support_type"))
    record.support_type = static_cast<SelectorSkins>(*event);
  record.support_index = read.Whole(*table, "support_index");
  if (read.failed()) return {std::nullopt, read.error()};
  return {std::move(record), ""};
}

}  // namespace qm
