// The check of the stage settings data: a row for every stage that reads one, and hint settings
// records that the overlay and the presenters can show.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/data_text.h"
#include "game/common/constants/game_constants.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/rules/tutorial/tutorial.h"

namespace qm::Tutorial {

namespace {

// The stages that take no row of the settings data.
constexpr std::array<int64_t, 8> kStagesWithoutRow = {
    Stage_FirstEnterTheGame, Stage_WaitForFirstItemFound,
    Stage_FirstItemFoundDlg, Stage_WaitForAllItemFound,
    Stage_FirstLevelUpDlg,   Stage_SecondHOWaitForItemCollect,
    Stage_DailyAward,        Stage_StampQuest};

// Lists count from 1, and the slot after the last one must be nil, so the length is exact: for a
// count of 2, {10, 20} passes, {10} fails at slot 2 and {10, 20, 30} fails at slot 3.
bool IsNumberList(const Value& value, int count) {
  if (!value.IsTable()) return false;
  const Table& list = *value.TablePtr();
  for (int i = 1; i <= count; ++i)
    if (!list.RawGet(Value(i)).IsNumber()) return false;
  return list.RawGet(Value(count + 1)).IsNil();
}

// The map zoom of a stage row or of a hint.
void CheckScale(const Table& owner, std::vector<std::string>& faults) {
  const Value scale = owner.RawGet("scale_settings");
  if (scale.IsNil()) return;
  // The table test stands first because the tests after it go through TablePtr(). However many of
  // the three fields are bad, the owner gets a single fault.
  const bool good = scale.IsTable() && IsNumberList(scale.TablePtr()->RawGet("point"), 2) &&
                    scale.TablePtr()->RawGet("scale").IsNumber() &&
                    scale.TablePtr()->RawGet("scale_time").IsNumber();
  if (!good)
    faults.push_back(PlacedError(owner, Value("scale_settings"),
                                 "scale_settings must give point {x, y}, scale and scale_time"));
}

// Appends every fault it finds instead of stopping at the first. The record comes straight from
// the data or is one that CheckLayoutFields has merged for a layout.
void CheckHint(const Table& hint, std::vector<std::string>& faults) {
  auto fault = [&](const char* key, const std::string& what) {
    faults.push_back(PlacedError(hint, Value(key), what));
  };
  const Value radius = hint.RawGet("radius");
  const Value rect = hint.RawGet("rect");
  const bool has_control = hint.RawGet("control_id").IsString();
  // A radius that is set decides the shape of the spot, and rect is then not looked at; rect is
  // checked only while radius is nil.
  if (radius.IsNil() && rect.IsNil()) {
    faults.push_back(PlacedError(hint, Value(), "radius or rect must be set"));
  } else if (!radius.IsNil() && !radius.IsNumber()) {
    fault("radius", "radius must be a number");
  } else if (radius.IsNil() && rect.IsString()) {
    // The word "control" is accepted only together with a string control_id; any other string is
    // refused before the control is considered.
    if (rect.AsString() != "control")
      fault("rect", "rect must be \"control\" or {x, y, w, h}");
    else if (!has_control)
      fault("rect", "control must be set");
  } else if (radius.IsNil() && !IsNumberList(rect, 4)) {
    fault("rect", "rect must be \"control\" or {x, y, w, h}");
  }
  const Value direction = hint.RawGet("direction");
  static constexpr std::array<std::string_view, 5> kDirections = {"up", "down", "left", "right",
                                                                  "center"};
  // A direction that is no string must be caught before AsString() is called on it; the message
  // then shows empty quotes.
  if (!direction.IsString() ||
      std::find(kDirections.begin(), kDirections.end(), direction.AsString()) == kDirections.end())
    fault("direction", "direction must be: up,down,left, right. The real value is '" +
                           (direction.IsString() ? direction.AsString() : std::string()) + "'");
  // Nil is not a bool, so a record has to write this field out; leaving it out does not count as
  // false.
  if (!hint.RawGet("do_action_after_close").IsBool())
    fault("do_action_after_close", "do_action_after_close must be true or false");
  // Only a string control_id counts as a control. A record with control_id 5, rect "control", no
  // radius and no offset gets three faults: the control must be set, the offset is missing, and
  // control_id must be a text.
  if (!has_control && !IsNumberList(hint.RawGet("offset"), 2))
    fault("offset", "a hint without a control_id gives its spot in offset {x, y}");
  // Nil passes here, so these fields are optional as far as this loop goes. An offset of {5} in a
  // record without a control_id is reported twice, above and here.
  for (const char* key : {"offset", "cnt_offset", "pointer_offset", "text_offset"}) {
    const Value value = hint.RawGet(key);
    if (!value.IsNil() && !IsNumberList(value, 2)) fault(key, std::string(key) + " must be {x, y}");
  }
  CheckScale(hint, faults);
  for (const char* key :
       {"text", "hint_text", "title", "text_touch", "text_cursor", "hint_text_touch",
        "hint_text_cursor", "log_id", "control_id", "spot_control", "click_btn_id", "fade_spr"}) {
    const Value value = hint.RawGet(key);
    if (!value.IsNil() && !value.IsString()) fault(key, std::string(key) + " must be a text");
  }
}

// A hint's fields for one layout, under the layout's key: a table of the fields that differ there,
// which with the rest of the record must make a hint the overlay can show.
void CheckLayoutFields(const Table& hint, std::vector<std::string>& faults) {
  for (std::string_view layout : {TabletKey, SmartPhoneKey}) {
    const Value key{std::string(layout)};
    const Value fields = hint.RawGet(key);
    if (fields.IsNil()) continue;
    if (!fields.IsTable()) {
      faults.push_back(PlacedError(hint, key, "a layout's fields must be a table"));
      continue;
    }
    // The faults of the merged record go to a list of their own, so that each can be given the
    // layout's prefix below. A fault of the base record that the layout does not override turns up
    // here again.
    std::vector<std::string> merged;
    // On a const table shared_from_this() gives a pointer to const, hence the cast before it is
    // wrapped in a Value. HintForLayout works on a copy, so the record under check keeps its
    // fields.
    CheckHint(*HintForLayout(Value(std::const_pointer_cast<Table>(hint.shared_from_this())), layout)
                   .TablePtr(),
              merged);
    // The prefix points at the layout's own table; when that has no known place, only "on 480x320:
    // " and the like is put before the fault.
    const std::string place = PlaceOf(*fields.TablePtr());
    for (const std::string& fault : merged)
      faults.push_back((place.empty() ? std::string() : place + ": ") + "on " +
                       std::string(layout) + ": " + fault);
  }
}

// A friend's town lights no widget: each of its hints gives its spot by radius and offset, and the
// location-charge stage zooms to a location's house and then acts on a location.
void CheckFriendStageRow(const Table& settings, int64_t stage, std::vector<std::string>& faults) {
  const Value key(static_cast<double>(stage));
  const Value row = settings.RawGet(key);
  const Value hints = row.IsTable() ? row.TablePtr()->RawGet("hint_dialog_settings") : Value();
  // Without a table at hint 1 the check ends here, because the location-charge part below goes
  // through hint 1 with no further test.
  if (!hints.IsTable() || !hints.TablePtr()->RawGet(Value(1)).IsTable()) {
    faults.push_back(PlacedError(settings, key, "a friend's town stage needs hint 1"));
    return;
  }
  const Table& list = *hints.TablePtr();
  // Entries that are no tables are passed over, since CheckStageSettings has already reported them
  // in its own loop over the hints.
  for (const Value& hint : list.ListPart()) {
    if (!hint.IsTable()) continue;
    const Table& record = *hint.TablePtr();
    if (!record.RawGet("control_id").IsNil())
      faults.push_back(
          PlacedError(record, Value("control_id"),
                      "a friend's town hint lights no control: give radius and offset"));
    else if (!record.RawGet("radius").IsNumber())
      faults.push_back(
          PlacedError(record, Value(), "a friend's town hint gives its spot a radius"));
  }
  // From here on the order of the hints matters: hint 1 is the house to zoom to, hint 2 the
  // location that is acted on.
  if (stage != Stage_ShowLocationChargeTutorial) return;
  const Value zoom_hint = list.RawGet(Value(1));
  const Table& house = *zoom_hint.TablePtr();
  if (!IsTrue(house.RawGet("zoom")) || !house.RawGet("scale_settings").IsTable())
    faults.push_back(
        PlacedError(house, Value(), "the house hint must set zoom and scale_settings"));
  // Hint 2 is fetched by its number and may be absent, so it must be proved a table before the
  // loop below reads location_id from both records.
  const Value card = list.RawGet(Value(2));
  if (!card.IsTable()) {
    faults.push_back(PlacedError(list, Value(), "the location-charge stage needs hint 2"));
    return;
  }
  for (const Value& record : {zoom_hint, card})
    if (!record.TablePtr()->RawGet("location_id").IsString())
      faults.push_back(
          PlacedError(*record.TablePtr(), Value(), "the hint must name its location_id"));
}

}  // namespace

std::vector<std::string> CheckStageSettings(const Table& settings) {
  std::vector<std::string> faults;
  for (const auto& [key, row] : settings.Entries()) {
    if (!row.IsTable()) {
      faults.push_back(PlacedError(settings, key, "a stage's row must be a table"));
      continue;
    }
    const Table& fields = *row.TablePtr();
    const Value hints = fields.RawGet("hint_dialog_settings");
    if (hints.IsNil()) continue;
    if (!hints.IsTable()) {
      faults.push_back(
          PlacedError(fields, Value("hint_dialog_settings"), "a list of hint records"));
      continue;
    }
    // Entries() is walked rather than the list part, so a hint under an unusual key is checked
    // too.
    for (const auto& [number, hint] : hints.TablePtr()->Entries()) {
      if (!hint.IsTable()) {
        faults.push_back(PlacedError(*hints.TablePtr(), number, "a hint record must be a table"));
        continue;
      }
      CheckHint(*hint.TablePtr(), faults);
      CheckLayoutFields(*hint.TablePtr(), faults);
    }
    CheckScale(fields, faults);
  }
  // Counts through the ids of the friend's town stages, so those must stay one unbroken run from
  // the first to the last. A row that is absent is left to MissingStageRows.
  for (int64_t stage = Stage_ShowReputationPanel; stage <= Stage_ShowExitFriendScreen; ++stage)
    if (!settings.RawGet(Value(static_cast<double>(stage))).IsNil())
      CheckFriendStageRow(settings, stage, faults);
  return faults;
}

// The maps are sorted, so the answer lists the numbered stages by rising id and then the named
// ones by key. Stages() puts only the first of them in its error.
std::vector<std::string> MissingStageRows(const StageTable& table, const Table& settings) {
  std::vector<std::string> missing;
  auto wants_row = [](int64_t stage) {
    return std::find(kStagesWithoutRow.begin(), kStagesWithoutRow.end(), stage) ==
           kStagesWithoutRow.end();
  };
  // A row that is present but no table counts as missing, just like an absent one.
  for (const auto& [stage, entry] : table.numbered)
    if (wants_row(stage) && !settings.RawGet(Value(static_cast<double>(stage))).IsTable())
      missing.push_back(std::to_string(stage));
  // The list of exempt stages holds numbers only, so a named stage has no way round having a row.
  for (const auto& [stage, entry] : table.named)
    if (!settings.RawGet(Value(stage)).IsTable()) missing.push_back(stage);
  return missing;
}

}  // namespace qm::Tutorial
