// The combo chain of a visit, its rewards and their payout.
#include "game/rules/screens/combo/combo_system.h"

#include <cmath>

#include "core/random.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/data/balance/balance_drops.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/user_save_records.h"

namespace qm {

namespace {

// The box is a reward type that stands for another one: its content, held by User, supplies the
// coefficient and the type that gets credited.
constexpr const char* kBox = "pandora_box";
// Draws of the location's reward type before the first allowed type of the list is taken.
constexpr int kMaxRewardDraws = 16;

// Indexed by level minus 1 in AddPoints, which caps the level at kFinalRewardLevel, so the array
// needs one entry per level up to that constant; a higher constant without more sounds would read
// past the end.
constexpr const char* kLevelSounds[] = {"loc_combo_snd",   "loc_combo_2_snd", "loc_combo_3_snd",
                                        "loc_combo_4_snd", "loc_combo_5_snd", "loc_combo_6_snd"};

void StoreChainValue(const char* key, double value) {
  User::EnsureVisitRecord()->Set(key, value);
}

}  // namespace

// The level goes straight into the field, not through SetLevel, because a resumed visit may
// already have a stored level that this would overwrite before ReadFromSave takes it. The box's
// content, in contrast, is drawn anew and stored by each construction.
ComboSystem::ComboSystem(std::string location_id) : location_id_(std::move(location_id)) {
  combo_level = Balance::isComboImmediate() ? 1 : 0;
  UpdatePandoraBoxRewardType();
}

// Keeps field and visit record in step. Assigning the public field directly leaves the record
// behind until Serialize runs.
void ComboSystem::SetLevel(double level) {
  combo_level = level;
  StoreChainValue("combo_level", level);
}

void ComboSystem::SetTimeLeft(double ticks) {
  combo_time_left = ticks;
  StoreChainValue("combo_time_left", ticks);
}

void ComboSystem::SetValue(double value) {
  combo_value = value;
  User::SetCurrentComboValue(value);
}

void ComboSystem::Initialize() {
  TableRef section = User::EnsureVisitRecord();
  // These defaults come from the fields as the constructor left them, in the order of `keys`
  // below. They fill in missing or non-numeric entries, so a resumed visit keeps its stored chain;
  // loading that chain into the fields is left to ReadFromSave.
  const double start[] = {combo_value, combo_level, combo_time_left};
  const char* keys[] = {"combo_value", "combo_level", "combo_time_left"};
  for (int i = 0; i < 3; ++i)
    if (!section->Get(Value(keys[i])).IsNumber()) section->Set(keys[i], start[i]);
  const std::string location = LocationId();
  // The stored status keeps a second Initialize of the same visit from restarting the timer. The
  // progress panel has to be attached before this point: without one the status is still set, but
  // no timer starts.
  if (Balance::isComboImmediate() && !location.empty() && !User::isComboStarted(location)) {
    User::setComboStatus(location, true);
    ResetProgressPanel();
  }
  generator_.Initialize(location_id_);
}

void ComboSystem::ReadFromSave() {
  TableRef section = User::EnsureVisitRecord();
  const char* keys[] = {"combo_level", "combo_value", "combo_time_left"};
  // Parallel to `keys`: both arrays must keep the same order, or a value lands in the wrong field.
  double* fields[] = {&combo_level, &combo_value, &combo_time_left};
  for (int i = 0; i < 3; ++i) {
    std::optional<double> value = section->Get(Value(keys[i])).Number();
    if (!value || !std::isfinite(*value) || *value < 0) continue;
    // The level and the ticks count whole steps; the points may hold a fraction.
    *fields[i] = fields[i] == &combo_value ? *value : std::floor(*value);
  }
}

void ComboSystem::Serialize() const {
  TableRef section = User::EnsureVisitRecord();
  section->Set("combo_level", combo_level);
  section->Set("combo_value", combo_value);
  section->Set("combo_time_left", combo_time_left);
}

void ComboSystem::ResetProgressPanel() {
  if (!progress_panel_) return;
  progress_panel_->ResetTimer();
  progress_panel_->StartTimer();
}

// A level for which the balance gives no finite value earns the base points instead. Without this,
// one infinity or NaN would stay in the visit's sum, since later finds add to it.
double ComboSystem::GetComboItemValue() const {
  const double value = Balance::getComboItemValue(combo_level);
  return std::isfinite(value) ? value : Balance::getBaseComboItemValue();
}

// The order matters. Points are taken at the level before the find, then the level rises, and the
// statistics and GiveReward work with the raised level. Starting from level 0, the third find
// reaches level 3 and brings the first reward; starting from level 1, the second find does.
void ComboSystem::AddPoints() {
  const double points = GetComboItemValue();
  SetValue(combo_value + points);
  SetLevel(combo_level + 1);
  UpdateComboStatistics();
  if (points_panel_) points_panel_->UpdateCurrentComboValue();
  if (progress_panel_) {
    progress_panel_->UpdateComboLevelsProgressBar();
    progress_panel_->ResetTimer();
    progress_panel_->StartTimer();
  }
  GiveReward();
  // Levels beyond the last one reuse its sound: level 9 becomes 6 and plays entry 5.
  const int level = static_cast<int>(std::min<double>(combo_level, kFinalRewardLevel));
  if (level >= 1) engine::PlaySound(kLevelSounds[level - 1]);
  // Refreshed after GiveReward because paying out a box draws new content, which can change the
  // coefficient and so the amount on display.
  if (progress_panel_) {
    progress_panel_->TimedUpdateFinalReward();
    progress_panel_->TimedUpdateFirstReward();
    progress_panel_->UpdateFinalComboLbl(0);
  }
}

// Adds points outside the chain: the level, timer, rewards, statistics and panels stay as they
// are.
void ComboSystem::SupportAddPoints(double points) {
  SetValue(combo_value + points);
}

std::optional<double> ComboSystem::GetComboRewardCoeffWithPandora(std::string_view reward_type,
                                                                  std::string_view location_id) {
  // The coefficient is looked up under the content's type. While no content is stored there is
  // none, and the box then pays nothing.
  if (reward_type == kBox) {
    std::optional<std::string> content = User::getPandoraRewardType();
    if (!content) return std::nullopt;
    return Balance::GetComboRewardCoeff(*content, location_id);
  }
  return Balance::GetComboRewardCoeff(reward_type, location_id);
}

std::optional<double> ComboSystem::GetRewardAmount(std::string_view reward_type,
                                                   std::string_view location_id) {
  std::optional<double> coeff = GetComboRewardCoeffWithPandora(reward_type, location_id);
  if (!coeff) return std::nullopt;
  // Whole coins, experience and energy: the panel's counter shows the whole part, and that is
  // what is credited.
  return std::floor(Balance::GetComboRewardValue(reward_type) * *coeff);
}

std::optional<double> ComboSystem::GetRewardQuantity(std::string_view reward_type) const {
  return GetRewardAmount(reward_type, LocationId());
}

std::string ComboSystem::RewardAmountText(std::string_view location_id) {
  if (location_id.empty()) return {};
  std::optional<std::string> type = User::GetComboRewardType(location_id);
  std::optional<double> amount = type ? GetRewardAmount(*type, location_id) : std::nullopt;
  if (!amount || !std::isfinite(*amount)) return {};
  return SafeFormat("+%d", std::trunc(*amount));
}

// Runs once per find, after the level was raised. Levels below 3, and 4 and 5, match no branch and
// pay nothing. The quantity is fixed before any payout, so a box's amount belongs to the content
// it held at that moment.
void ComboSystem::GiveReward() {
  const std::string location = LocationId();
  std::optional<std::string> type =
      location.empty() ? std::nullopt : User::GetComboRewardType(location);
  if (!type) return;
  std::optional<double> quantity = GetRewardQuantity(*type);
  if (!quantity) return;
  const bool hidden = User::isHideCombo();
  if (combo_level == kFirstRewardLevel) {
    // While the combo is hidden the status stays unset, so a later chain of the visit can still
    // earn the first reward at level 3.
    if (!hidden && !User::GetFirstRewardGivenStatus(location)) {
      User::SetFirstRewardGivenStatus(location, true);
      ShowFirstReward();
      onComboAchieved(*quantity);
      engine::PlaySound("found_pair_puzzle_item_complete");
    }
    return;
  }
  // The unlock is recorded even while hidden, but then without payment. The return below prevents
  // a double payout, as the next condition would already hold for this same find. A second chain
  // reaching level 6 skips this branch and is paid by the last one.
  if (combo_level == kFinalRewardLevel && !User::GetFinalRewardUnlockedStatus(location)) {
    User::SetFinalRewardUnlockedStatus(location, true);
    if (!hidden) {
      ShowFinalRewardUnlock();
      onComboAchieved(*quantity);
    }
    return;
  }
  if (combo_level >= kFinalRewardLevel && User::GetFinalRewardUnlockedStatus(location) && !hidden) {
    ShowFinalReward();
    onComboAchieved(*quantity);
  }
}

// This and the two methods below drive effects and sound; crediting happens in onComboAchieved, so
// a missing panel costs the player no reward.
void ComboSystem::ShowFirstReward() {
  if (!progress_panel_) return;
  progress_panel_->StartFirstRewardEffect();
  if (CheckIsRewardPandoraBox()) {
    progress_panel_->ShowFirstBoxOpen();
  } else {
    progress_panel_->StartComboTransformEffectFirstItem(kFirstRewardLevel);
  }
}

void ComboSystem::ShowFinalRewardUnlock() {
  if (!progress_panel_) return;
  if (CheckIsRewardPandoraBox()) progress_panel_->ShowFinalBoxOpen();
  progress_panel_->StartFinalRewardIceEffect();
  progress_panel_->TimedStartFinalReward();
}

void ComboSystem::ShowFinalReward() {
  if (progress_panel_) progress_panel_->StartMaxComboEffect();
  if (CheckIsRewardPandoraBox()) {
    if (progress_panel_) progress_panel_->ShowFinalBoxOpen();
    engine::PlaySound("plate_destruction");
  } else if (progress_panel_) {
    progress_panel_->StartComboTransformEffectFinalItem(static_cast<int>(combo_level));
  }
}

// A type already stored for the location is kept, so repeated calls change nothing. Up to
// kMaxRewardDraws random draws look for an allowed type; the limit keeps the loop finite when the
// generator keeps returning disallowed ones. If the list has no allowed type either, nothing is
// stored and GiveReward pays nothing.
void ComboSystem::GenerateReward() {
  const std::string location = LocationId();
  if (location.empty() || User::GetComboRewardType(location)) return;
  std::string type;
  bool allowed = false;
  for (int draw = 0; draw < kMaxRewardDraws && !allowed; ++draw) {
    type = generator_.GetResult();
    allowed = generator_.isRewardAllowed(type);
  }
  if (!allowed) {
    Balance::Ref types = Balance::GetComboRewardList();
    // The list counts from 1 and ends at the first entry that is not a string.
    for (int64_t i = 1;; ++i) {
      std::optional<std::string> candidate = types.Get(Value(i)).String();
      if (!candidate) break;
      if (generator_.isRewardAllowed(*candidate)) {
        type = *candidate;
        allowed = true;
        break;
      }
    }
  }
  if (allowed && !type.empty()) User::SetComboRewardType(location, type);
}

bool ComboSystem::CheckIsRewardPandoraBox() const {
  const std::string location = LocationId();
  return !location.empty() &&
         User::GetComboRewardType(location) == std::optional<std::string>(kBox);
}

// A box is credited under its content's type, not as "pandora_box", a key that UnpackComboRewards
// has no branch for.
void ComboSystem::onComboAchieved(double value) {
  const std::string location = LocationId();
  if (CheckIsRewardPandoraBox()) {
    OpenPandoraBox(value);
    return;
  }
  if (std::optional<std::string> type = User::GetComboRewardType(location))
    User::AddComboReward(location, *type, value);
}

std::optional<std::string> ComboSystem::GetPandoraBoxRewardType() {
  TableRef list = Balance::GetPandoraBoxRewardList();
  const int64_t count = list ? static_cast<int64_t>(list->Length()) : 0;
  // Leaves before the draw, as an empty list has no index to draw from.
  if (count == 0) return std::nullopt;
  return list->Get(Value(Random::NextInt(1, count))).String();
}

void ComboSystem::UpdatePandoraBoxRewardType() {
  User::setPandoraRewardType(GetPandoraBoxRewardType());
}

// The content is read before the redraw, because `value` was computed with its coefficient;
// reading it afterwards could credit the amount to a different type. The icon is refreshed after
// the redraw so that it follows the next content.
void ComboSystem::OpenPandoraBox(double value) {
  std::optional<std::string> content = User::getPandoraRewardType();
  if (content && progress_panel_)
    progress_panel_->StartBoxContentEffect(*content, combo_level == kFirstRewardLevel,
                                           static_cast<int>(combo_level));
  UpdatePandoraBoxRewardType();
  if (progress_panel_) progress_panel_->UpdateFinalItemIcon();
  if (content) User::AddComboReward(LocationId(), *content, value);
}

// Sums onto what the award already holds: 100 money with a total of 30 becomes 130. The location's
// totals are not cleared here, so a second call on the same award would add them again. Types
// without a branch below are skipped.
void ComboSystem::UnpackComboRewards(const TableRef& award) {
  const std::string location = LocationId();
  if (!award || location.empty()) return;
  TableRef totals = User::GetComboReward(location);
  auto add = [&award](const char* key, double amount) {
    const double held = award->Get(Value(key)).Number().value_or(0);
    award->Set(key, held + amount);
  };
  for (const auto& [key, amount_value] : totals->Entries()) {
    std::optional<std::string> type = key.String();
    std::optional<double> amount = amount_value.Number();
    if (!type || !amount || !std::isfinite(*amount)) continue;
    if (*type == "exp") {
      add("exp", *amount);
    } else if (*type == "money") {
      add("money", *amount);
    } else if (*type == "premium") {
      add("premium_money", *amount);
    } else if (*type == "energy") {
      add("energy", *amount);
      User::AddCommonResourceInfo("energy", 0, *amount, 0, 0);
      // The second figure is the resulting balance, current energy plus the amount, since the
      // energy has so far been put into the award and not onto the player's balance.
      KalvoLogCeResourceChange("energy", *amount, *amount + User::GetValueEnergy(),
                               "earned_energy_combo_bonus");
    }
  }
}

std::optional<double> ComboSystem::getEnergyReward() const {
  const std::string location = LocationId();
  if (location.empty()) return std::nullopt;
  return User::GetComboReward(location)->Get(Value("energy")).Number();
}

// Ends the chain but not the visit: the points and the reward statuses remain. A new chain
// therefore climbs from 0, gets no second first reward, and is paid again from level 6 on if the
// final reward was unlocked.
void ComboSystem::resetComboSystem() {
  SetLevel(0);
  SetTimeLeft(0);
  if (progress_panel_) {
    progress_panel_->UpdateComboTimerProgressBar();
    progress_panel_->UpdateComboLevelsProgressBarFast();
    progress_panel_->StopMaxComboEffect();
  }
}

void ComboSystem::resetComboValue() {
  SetValue(0);
}

void ComboSystem::UpdateComboStatistics() {
  // A single find is not yet a combo. From level 2 on each find counts as one, so a chain going
  // from 0 to 4 adds 3 to the total.
  if (combo_level <= 1) return;
  if (combo_level > User::GetMaximumComboAchievedValue()) {
    User::SetMaximumComboAchievedValue(combo_level);
    User::SetMaximumComboAchieved(combo_level);
  }
  User::IncreaseTotallNumberOfCombosGainded(1);
}

}  // namespace qm
