// The pending scene award.
#include "game/profile/user/user_pending_award.h"

#include "core/error.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Keeps one award record in the save, `location_awards`, which SetAward fills, the getters read
// and FreeAward empties. They reach it through Award, which makes the record when it is missing,
// while IsHasAwardIn requires it to exist already in the tree it is given. The text in
// `location_id` alone decides whether an award is pending. `is_award_droped` lives in the same
// record, but neither SetAward nor FreeAward touches it.
TableRef AwardIn(const TableRef& save) {
  return UserRecords::Ensure(save, "location_awards", "");
}

TableRef Award() {
  return AwardIn(UserSaves::Data());
}

Value OrNil(const std::optional<double>& v) {
  return v ? Value(*v) : Value();
}

}  // namespace

void SetAward(std::string_view location_id, std::optional<int> regime,
              std::optional<std::vector<int>> modes, std::optional<int64_t> mastering_level,
              const SceneAward& award) {
  Assert(!location_id.empty(), "assertion failed!");
  TableRef record = Award();
  record->Set("location_id", std::string(location_id));
  record->Set("ho_regime", regime ? Value(*regime) : Value());
  // An empty `modes` is stored as an empty list and an absent one as nil, so readers can tell the
  // two apart.
  Value mode_list;
  if (modes) {
    TableRef list = Table::New();
    for (int m : *modes) list->Append(Value(m));
    mode_list = list;
  }
  record->Set("ho_mode", mode_list);
  record->Set("mastering_level", mastering_level ? Value(*mastering_level) : Value());
  record->Set("exp", award.exp.value_or(0));
  record->Set("money", award.money.value_or(0));
  record->Set("premium_money", award.premium_money.value_or(0));
  record->Set("found_items", award.found_items ? Value(award.found_items) : Value());
  record->Set("energy", OrNil(award.energy));
}

TableRef GetAwardData() {
  return Award();
}

AwardState GetAwardState() {
  TableRef record = Award();
  return {record->Get("location_id"), record->Get("ho_regime"), record->Get("ho_mode"),
          record->Get("mastering_level")};
}

AwardAmounts GetAward() {
  TableRef record = Award();
  return {record->Get("money"), record->Get("premium_money"), record->Get("exp"), GetAwardItems(),
          record->Get("energy")};
}

TableRef GetAwardItems() {
  return UserRecords::Child(Award(), "found_items", "location_awards");
}

std::optional<std::string> AwardItemsIterator::Next() {
  while (items_ && position_ < items_->Length()) {
    // The position moves on before the id is tested, so an entry without a text id is passed over
    // once: ids "a", nil, "b" yield "a", "b", then nothing.
    Value id = GetPath(items_->ListPart()[position_++], {"id"});
    if (id.IsString()) return id.AsString();
  }
  return std::nullopt;
}

AwardItemsIterator AllAwardItems() {
  return AwardItemsIterator(GetAwardItems());
}

bool IsHasAward() {
  return IsHasAwardIn(UserSaves::Data());
}

bool IsHasAwardIn(const TableRef& save) {
  Value location = UserRecords::Require(save, "location_awards", "")->Get("location_id");
  return !(location.IsString() && location.AsString().empty());
}

void FreeAward() {
  TableRef record = Award();
  // Has to be the empty text: IsHasAwardIn takes nil or any other value for a pending award, so
  // removing the field would not clear it.
  record->Set("location_id", "");
  record->Set("ho_regime", Value());
  record->Set("ho_mode", false);
  record->Set("money", 0);
  record->Set("premium_money", 0);
  record->Set("exp", 0);
  record->Set("mastering_level", 0);
  record->Set("collection_items", Table::New());
  record->Set("cats", Table::New());
  record->Set("other_items", Table::New());
}

void SetAwardDroped(bool value) {
  Award()->Set("is_award_droped", value);
}

bool IsAwardDroped() {
  return UserRecords::Flag(*Award(), "is_award_droped");
}

}  // namespace qm::User
