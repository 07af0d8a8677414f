// Experience, player levels and reputation.
#include "game/profile/user/user_experience.h"

#include <cmath>
#include <string>

#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_visits.h"
#include "game/profile/user/user_amounts.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/profile/user/user_seams.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_visit_events.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Creates the section when missing, so the getters built on it can add an empty table to the save.
// GetUserLevel goes through GetUserLevelIn and does not.
TableRef Section(const char* key) {
  return UserRecords::Ensure(UserSaves::Data(), key, "");
}

TableRef Experience() {
  return Section("experience");
}
TableRef Reputation() {
  return Section("reputation");
}

int64_t Level() {
  return GetUserLevel().value_or(1);
}

bool InFriendsTown() {
  // Which screen shows is the question.
  engine::Screen* screen = engine::CurrentScreen();
  // With no current screen the answer is false, so addExperience may then raise the level.
  return screen && screen->GetId() == LocationsId::FriendSelectorScreen;
}

// The threshold of a level whose balance row exists; nothing past the last row.
std::optional<double> Threshold(int64_t level) {
  // The row is checked first, so that past the end of the table isLevelUp finds no threshold and
  // the climb stops.
  if (Balance::GetLevelUpData(level).IsNil()) return std::nullopt;
  return Balance::getLevelUpNecessaryExp(level);
}

}  // namespace

std::optional<int64_t> GetUserLevelIn(const TableRef& save) {
  if (!save) return std::nullopt;
  const Value experience = save->Get("experience");
  Table* record = experience.TablePtr();
  const Value level = record ? record->Get("level") : Value();
  // A level that is no sensible whole number (a friend's copy is outside input) reads as none.
  if (!level.IsInteger() || std::abs(level.AsNumber()) > 1e9) return std::nullopt;
  return level.AsInt();
}

std::optional<int64_t> GetUserLevel() {
  return GetUserLevelIn(UserSaves::Data());
}

void SetUserLevel(int64_t level) {
  Experience()->Set("level", level);
}

double getExperienceValue() {
  return Experience()->Get("value").Number().value_or(0);
}

bool isLevelCapReached() {
  // A level already above the cap counts as reached too.
  return static_cast<double>(Level()) >= Balance::getLevelCap();
}

bool isLevelUp() {
  std::optional<double> next = Threshold(Level() + 1);
  return next && getExperienceValue() >= *next;
}

void addExperience(double amount) {
  // The cap comes first: at the cap even an unusable amount is not examined, and no event,
  // statistic or report follows.
  if (isLevelCapReached() || !IsUsableAmount(amount, "addExperience")) return;
  Experience()->Set("value", getExperienceValue() + amount);
  PushEventToStack(VisitFriendEvent::ADD_EXPERIENCE, {amount});
  IncreaseExperienceGainedValue(amount);
  Tell(GetSeams().quests.experience_gained);
  // A single step, not a loop. With thresholds of 100 for level 2 and 250 for level 3, a gain of
  // 300 from level 1 stops at level 2; isLevelUp stays true and UpdateExperience can take the next
  // step. In a friend's town the points are kept and the level waits.
  if (isLevelUp() && !InFriendsTown()) {
    IncreaseExperienceLevel();
    onUserExperienceLevelUp();
  }
  ReportIngameStat();
}

// Raises the level without testing the points, so callers check isLevelUp first.
void IncreaseExperienceLevel() {
  const int64_t next = Level() + 1;
  SetUserLevel(next);
  PushEventToStack(VisitFriendEvent::ADD_EXPERIENCE_LEVEL, {1});
  // Cuts off the surplus on arrival at the cap: if the cap level needs 1000 and the player holds
  // 1040, 1000 is stored.
  if (static_cast<double>(next) == Balance::getLevelCap())
    Experience()->Set("value", Balance::getLevelUpNecessaryExp(next));
  SendReport(Reports::IncLevel{static_cast<double>(next)});
}

void UpdateExperience() {
  // Ends because each round raises the level while the points never grow. The cap needs its own
  // test, since the balance may have rows beyond it.
  while (isLevelUp() && !isLevelCapReached()) {
    IncreaseExperienceLevel();
    onUserAutoExperienceLevelUp();
  }
}

void onUserExperienceLevelUp() {
  if (auto* hook = CurrentScreenHook<ExperienceLevelUpHook>())
    hook->onUserExperienceLevelUp(Level());
  else
    LogMissingScreenHook("onUserExperienceLevelUp");
}

void onUserAutoExperienceLevelUp() {
  if (auto* hook = CurrentScreenHook<AutoExperienceLevelUpHook>())
    hook->onUserAutoExperienceLevelUp(Level());
  else
    LogMissingScreenHook("onUserAutoExperienceLevelUp");
}

std::pair<bool, std::optional<int64_t>> TestIfAddExperienceActivateLevelUp(double amount) {
  const int64_t next = Level() + 1;
  std::optional<double> threshold = Threshold(next);
  // Uses the same "at least" comparison as isLevelUp, and answers one level up even if the amount
  // would cover several.
  if (threshold && getExperienceValue() + amount >= *threshold) return {true, next};
  return {false, std::nullopt};
}

// ---------------------------------------------------------------- reputation

int64_t GetReputationLevel() {
  Value level = Reputation()->Get("level");
  return level.IsInteger() ? level.AsInt() : 1;
}

double GetReputationExperience() {
  return Reputation()->Get("value").Number().value_or(0);
}

bool isReputationLevelUp() {
  // Unlike isLevelUp, this tests neither for a balance row nor for a cap.
  return GetReputationExperience() >=
         Balance::GetLevelUpNecessaryReputation(GetReputationLevel() + 1);
}

void AddReputationExperience(double amount) {
  if (!IsUsableAmount(amount, "AddReputationExperience")) return;
  Reputation()->Set("value", GetReputationExperience() + amount);
  // Fired before the level is raised, so listeners to "experience" still see the old reputation
  // level; the "level" notice follows from IncreseReputationLevel.
  GetDelegates().onReputationChanged("experience");
  if (isReputationLevelUp()) IncreseReputationLevel(1);
  PushEventToStack(VisitFriendEvent::ADD_REPUTATION_EXP, {amount});
}

void IncreseReputationLevel(int64_t value) {
  Reputation()->Set("level", GetReputationLevel() + value);
  PushEventToStack(VisitFriendEvent::ADD_REPUTATION_LEVEL, {value});
  GetDelegates().onReputationChanged("level");
  // The level is read again after the write, so the report carries the change and the resulting
  // level: from 3 with a value of 1, it sends 1 and 4.
  SendReport(Reports::ResourceChange{"reputation", static_cast<double>(value),
                                     static_cast<double>(GetReputationLevel()),
                                     std::string(KalvoLogCause::EARNED_REPUTATION_LEVELUP)});
}

}  // namespace qm::User
