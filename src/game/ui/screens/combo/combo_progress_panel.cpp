// The combo bar at the top of a scene: its widgets, the chain timer and the reward effects.
#include "game/ui/screens/combo/combo_progress_panel.h"

#include <cmath>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/rules/screens/combo/combo_system.h"
#include "game/ui/screens/bonuses/bonus_manager.h"
#include "game/ui/screens/combo/combo_reward_effect_container.h"

namespace qm {

namespace {

constexpr const char* kComboAmuletType = "amulet_increase_combo_time";
constexpr const char* kFireplaceSound = "combo_panel_fireplace";
constexpr const char* kBox = "pandora_box";
constexpr const char* kBoxOpenSprite = "final_combo_reward_pandora_box_open_spr";
constexpr const char* kBoxCloseSprite = "final_combo_reward_pandora_box_close_spr";
constexpr const char* kBoxLockedSprite = "final_combo_reward_locked_pandora_box_spr";

// One row per plain reward type. The same icon serves the first and the final plate; only the lock
// picture differs.
struct RewardIcons {
  const char* type;
  const char* icon;
  const char* locked;
};
// The box has no row here because GetRewardSpriteForType handles it on its own. A type found in
// neither place gets empty sprite names, which the hop effects take as nothing to show.
constexpr RewardIcons kRewardIcons[] = {
    {"exp", "final_combo_reward_star_spr", "final_combo_reward_locked_star_spr"},
    {"money", "final_combo_reward_money_spr", "final_combo_reward_locked_money_spr"},
    {"energy", "final_combo_reward_candle_spr", "final_combo_reward_locked_candle_spr"},
};

}  // namespace

std::shared_ptr<ComboProgressPanel> ComboProgressPanel::Make(std::string location_id,
                                                             ComboSystem* combo) {
  std::shared_ptr<ComboProgressPanel> panel(new ComboProgressPanel(std::move(location_id), combo));
  UI::Create(panel.get(), RequireUnit(kLayoutUnit));
  return panel;
}

ComboProgressPanel::ComboProgressPanel(std::string location_id, ComboSystem* combo)
    : Widget("combo_progress_panel"), location_id_(std::move(location_id)), combo_(combo) {
  // The chain is held as a plain pointer, not owned, and later methods read it unchecked, so it
  // must outlive the panel and its timers.
  Assert(combo_ != nullptr, "a combo bar needs its combo chain");
  SetMouseTransparent(true);
}

// ---- building

std::shared_ptr<engine::Image> ComboProgressPanel::AddImage(const char* id, const char* entry,
                                                            std::string sprite) {
  auto image = engine::Make<engine::Image>(id, std::move(sprite));
  // The layout entry is separate from the widget id because several pictures share one rectangle:
  // the first reward's icon and both of its boxes use "first_combo_reward". The rectangle comes
  // from desc_, so desc_ must be set before this is called.
  image->SetRect(LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc_, entry)));
  image->SetMouseTransparent(true);
  Attach(image);
  SetField(id, image);
  return image;
}

std::shared_ptr<engine::Label> ComboProgressPanel::AddLabel(const char* id) {
  const TableRef entry = LayoutFields::TableOrEmpty(desc_, id);
  auto label = engine::Make<engine::Label>(id);
  label->SetRect(LayoutFields::RectAt(entry));
  label->SetAlignment("RIGHT|MIDDLE");
  LayoutFields::ApplyFont(*label, entry->Get("font"));
  label->SetMouseTransparent(true);
  Attach(label);
  SetField(id, label);
  return label;
}

std::shared_ptr<engine::ParticleEmitter> ComboProgressPanel::AddEmitter(const char* id,
                                                                        const char* effect,
                                                                        bool loop) {
  const TableRef entry = LayoutFields::TableOrEmpty(desc_, id);
  auto emitter = engine::Make<engine::ParticleEmitter>(id);
  const engine::Point at = LayoutFields::PairAt(entry, "position");
  // An emitter is placed by a point, so its rectangle has no width or height. UpdateFusePosition
  // moves the fuse in the same way.
  emitter->SetRect(at.x, at.y, 0, 0);
  emitter->SetEffect(effect, loop);
  emitter->SetScale(LayoutFields::NumberAt(entry, "scale", 1));
  Attach(emitter);
  SetField(id, emitter);
  return emitter;
}

void ComboProgressPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  Assert(desc != nullptr);
  // Kept for the panel's lifetime: the Add helpers below need it at once, and ModeKey and
  // FusePoint read it again on later ticks.
  desc_ = desc;
  AddImage("combo_progress_bar_back", "combo_progress_bar_back", "combo_levels_pb_back_spr");
  level_pb_ = engine::Make<engine::ProgressBar>("combo_level_pb");
  level_pb_->SetRect(LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc, "combo_level_pb")));
  level_pb_->SetFrontSprite("combo_levels_pb_spr");
  level_pb_->SetRenderMode(engine::RenderMode::LeftToRight);
  // Each level is worth 100 on the bar's scale, so six levels would give a maximum of 600.
  // UpdateComboLevelsProgressBar computes its value on this same scale.
  level_pb_->SetMaxValue(100 * Balance::getNumberOfComboLevels());
  level_pb_->SetValue(0);
  Attach(level_pb_);
  SetField("combo_level_pb", level_pb_);

  combo_timer_ = &AddTimer("combo_timer");
  combo_timer_->SetHandler([this](engine::Timer&) { onTimeElapsed(); });

  timer_pb_ = engine::Make<engine::ProgressBar>("combo_timer_pb");
  timer_pb_->SetRect(LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc, "combo_timer_pb")));
  timer_pb_->SetFrontSprite("combo_timer_pb_spr");
  timer_pb_->SetRenderMode(engine::RenderMode::LeftToRight);
  Attach(timer_pb_);
  SetField("combo_timer_pb", timer_pb_);

  // Each reward on its plate, its amount below its picture.
  AddImage("first_combo_reward_back", "first_combo_reward_back", "final_combo_reward_back_spr");
  AddImage("final_combo_reward_back", "final_combo_reward_back", "final_combo_reward_back_spr");
  // The sprite is left empty here because the open box gets its picture only in ShowFirstBoxOpen;
  // the reward icons get theirs in RewardImageManagement.
  first_box_open_ = AddImage("first_combo_box_open", "first_combo_reward", "");
  first_reward_img_ = AddImage("first_combo_reward_img", "first_combo_reward", "");
  first_reward_timer_ = &AddTimer("first_combo_reward_timer");
  first_reward_timer_->SetHandler([this](engine::Timer&) { UpdateFirstReward(); });
  first_box_close_ = AddImage("first_combo_box_close", "first_combo_reward", kBoxCloseSprite);
  first_lbl_ = AddLabel("first_combo_lbl");
  final_box_open_ = AddImage("final_combo_box_open", "final_combo_reward", "");
  final_reward_img_ = AddImage("final_combo_reward_img", "final_combo_reward", "");
  final_lbl_ = AddLabel("final_combo_lbl");
  final_lock_img_ = AddImage("final_combo_reward_lock_img", "final_combo_reward", "");
  final_reward_lock_timer_ = &AddTimer("final_combo_reward_lock_timer");
  final_reward_lock_timer_->SetHandler([this](engine::Timer&) { UpdateFinalReward(); });
  final_reward_start_timer_ = &AddTimer("final_combo_reward_start_transform_timer");
  final_reward_start_timer_->SetHandler([this](engine::Timer&) { StartTransformForFinalReward(); });
  AddImage("combo_progress_bar_frame", "combo_progress_bar_frame", "combo_levels_pb_frame_spr");

  first_reward_effect_ = AddEmitter("first_combo_reward_effect", "combo_panel_effect_prize", false);
  max_progress_ = AddEmitter("combo_panel_max_progress", "combo_panel_max_progress", false);
  effect_ice_ = AddEmitter("combo_panel_effect_ice", "combo_panel_effect_ice", false);
  fuse_ = AddEmitter("combo_fuse_effect", "combo_fuse", true);
  // The looping fuse starts out unlit; StartTimer lights it when the chain has time left.
  fuse_->Stop();
  ice_over_ = AddEmitter("combo_effect_ice_over", "combo_panel_effect_ice_over", false);

  offset_ = UI::GetAlignmentOffset(desc);
  Move(offset_.x, offset_.y);
}

void ComboProgressPanel::RewardImageManagement() {
  const RewardSprites sprites = GetFinalComboImgSprite();
  first_reward_img_->SetSprite(sprites.first);
  final_reward_img_->SetSprite(sprites.final);
  final_lock_img_->SetSprite(sprites.locked);
  const std::string amount = ComboSystem::RewardAmountText(location_id_);
  first_lbl_->SetText(amount);
  final_lbl_->SetText(amount);
  // The two hop layers are made on the first call only, so a repeated call just refreshes sprites
  // and amounts. Until then both pointers are null, and the methods that start hops return without
  // doing anything.
  if (!reward_effect_cnt_) {
    reward_effect_cnt_ = ComboRewardEffectContainer::Make("combo_reward_effect_cnt", this, offset_);
    Attach(reward_effect_cnt_);
    SetField("combo_reward_effect_cnt", reward_effect_cnt_);
    pandora_effect_cnt_ =
        ComboRewardEffectContainer::Make("combo_pandora_reward_effect_cnt", this, offset_);
    Attach(pandora_effect_cnt_);
    SetField("combo_pandora_reward_effect_cnt", pandora_effect_cnt_);
  }
  // A location with no reward type compares unequal too, so its boxes are hidden as well.
  if (User::GetComboRewardType(location_id_) != std::optional<std::string>(kBox)) {
    first_box_open_->Hide();
    first_box_close_->Hide();
  }
}

void ComboProgressPanel::Initialize() {
  UpdateComboLevelsProgressBar();
  // The bar's maximum is in ticks, the same unit as combo_time_left, so the remaining time can be
  // set on it directly.
  timer_pb_->SetMaxValue(ComboTimerFillTimeSelection());
  StartTimer();
  UpdateFirstReward();
  UpdateFinalReward();
  // Comes after StartTimer, which may have lit the fuse: this puts it at the end of the saved fill
  // and puts it out again if 10 ticks or fewer are left.
  UpdateFusePosition();
}

// ---- the chain timer

double ComboProgressPanel::GetComboTimerAmuletModifier() {
  // The result is a factor on the chain's length: an increase of 25 gives 1 + 25 / 100 = 1.25. No
  // amulet of this type, or one without a numeric increase, gives 1, which changes nothing.
  std::optional<std::string> amulet = User::GetAmuletFromPanelByType({kComboAmuletType});
  if (!amulet) return 1;
  std::optional<double> increase =
      Balance::GetAmuletUseData(*amulet).Get(Value("increase_combo_time")).Number();
  return increase ? 1 + *increase / 100 : 1;
}

std::string ComboProgressPanel::ModeKey() const {
  const char* mode = "day";
  // The first matching mode wins, so night takes precedence when several hold, and "day" remains
  // when none does. The layout's "modes" table may rename the key; without an entry the key itself
  // is used for the balance lookup.
  if (User::IsNightMode(location_id_))
    mode = "night";
  else if (User::IsImageRegime(location_id_))
    mode = "silhouette";
  else if (User::IsMirrorMode(location_id_))
    mode = "mirror";
  else if (User::IsIceMode(location_id_))
    mode = "ice";
  else if (User::IsDiffMode(location_id_))
    mode = "diff";
  return LayoutFields::TextAt(LayoutFields::TableOrEmpty(desc_, "modes"), mode).value_or(mode);
}

double ComboProgressPanel::ComboTimerFillTimeSelection() const {
  const double seconds =
      Balance::getComboTimeLength(ModeKey(), User::GetMasteringLvlValue(location_id_)).value_or(0);
  // Rounding up happens on seconds, before the conversion to ticks. With 10 seconds and a factor
  // of 1.25, 12.5 becomes 13, and 13 * 40 gives 520 ticks. The result is therefore a whole number,
  // which steps of one can bring to exactly 0, as onTimeElapsed expects. A missing balance entry
  // gives 0.
  return ComboTimeFillTime * std::ceil(seconds * GetComboTimerAmuletModifier());
}

bool ComboProgressPanel::isComboActive() const {
  return combo_->combo_time_left > 0;
}

void ComboProgressPanel::StartTimer() {
  // The fuse is lit only for a running chain, but the timer is armed either way, with the period
  // last chosen in timer_cycle_.
  if (combo_->combo_time_left > 0) StartFuseEffect();
  combo_timer_->Run(timer_cycle_);
}

void ComboProgressPanel::ResetTimer() {
  combo_->SetTimeLeft(ComboTimerFillTimeSelection());
  // Refills the chain and leaves the timer stopped; StartTimer has to follow for the time to run
  // down again.
  combo_timer_->Stop();
  UpdateComboTimerProgressBar();
}

void ComboProgressPanel::PauseTimer(bool pause) {
  if (pause)
    combo_timer_->Pause();
  else
    combo_timer_->Resume();
}

void ComboProgressPanel::onTimeElapsed() {
  combo_->SetTimeLeft(combo_->combo_time_left - 1);
  // Runs before the timer is armed again, so the period it picks applies to the very next tick.
  ComboPauseManagement();
  if (combo_->combo_time_left > 0) {
    combo_timer_->Run(timer_cycle_);
    UpdateComboTimerProgressBar();
    return;
  }
  // Exactly 0 means that this tick used up a running chain: the level drops to 0, the max-combo
  // effect ends and the final reward is locked again. A value below 0 comes from a tick with no
  // chain running, such as the first one of a visit without a saved chain; it is only brought back
  // to 0, with no end-of-chain effects.
  if (combo_->combo_time_left == 0) {
    combo_->SetLevel(0);
    UpdateComboLevelsProgressBar();
    StopMaxComboEffect();
    StopFuseEffect();
    StartFinalRewardRestorationEffect();
  } else {
    combo_->SetTimeLeft(0);
    StopFuseEffect();
  }
  // Reached only when no time is left. The timer is not armed again here, so ticking rests until
  // the next StartTimer, and a leftover pause mode is dropped so that it can't slow the next
  // chain.
  timer_pb_->SetValue(combo_->combo_time_left);
  setPauseComboTimerMode(false);
}

void ComboProgressPanel::ComboPauseManagement() {
  // The pause mode is checked before the palette, so while both hold, the pause sets the period
  // and the palette waits.
  if (is_combo_timer_paused_) {
    timer_cycle_ = getSlowCycleTimerValue();
    // The pause time is kept in seconds and the period in milliseconds, hence the conversion. Each
    // slow tick pays for the period about to be armed: at 50 ms, a pause of 1 second goes to 0.95
    // and is used up after 20 ticks. The 20th still runs at the slow period, because timer_cycle_
    // was set before the flag is cleared.
    combo_timer_pause_time_ = (combo_timer_pause_time_ * 1000 - timer_cycle_) / 1000;
    // Within a rounding error of the steps taken, the pause time is used up.
    if (combo_timer_pause_time_ <= 1e-9) is_combo_timer_paused_ = false;
    return;
  }
  // The bonus manager may be unset, which counts as no active palette.
  const Bonus* palette = bonuses_ ? bonuses_->FindBonus(GameBonusId::PALETTE) : nullptr;
  if (palette && palette->IsActive()) {
    PaletteSlowComboTimer();
    return;
  }
  // Undoes any slowing left from earlier ticks; without it the chain would stay slow after the
  // pause or the palette ends.
  resetTimerCycleValue();
}

void ComboProgressPanel::PaletteSlowComboTimer() {
  // The balance value multiplies the base period: 2 would double the time between ticks and so
  // halve the drain. Without a value the factor is 1, the normal speed.
  timer_cycle_ = ComboPanelUpdateTime *
                 Balance::getBonusComboDelayTime(std::string(GameBonusId::PALETTE)).value_or(1);
}

double ComboProgressPanel::getSlowCycleTimerValue() const {
  return ComboPanelUpdateTime * Balance::getComboPanelUpdateSlowFactor();
}

// ---- the bars

double ComboProgressPanel::getProgressBarModifier() const {
  const double level = std::floor(combo_->combo_level);
  // Written as a negation so that NaN also ends here, before it could be cast to an array index.
  if (!(level >= 1)) return 0;
  // The table has six entries, so higher levels borrow the first one, a full 100 per level,
  // instead of reading past its end.
  if (level > 6) return ComboLevelsProgressBarModifier[0];
  return ComboLevelsProgressBarModifier[static_cast<int>(level) - 1];
}

void ComboProgressPanel::UpdateComboLevelsProgressBar() {
  const double levels = Balance::getNumberOfComboLevels();
  const double level = std::min(combo_->combo_level, levels);
  // The modifier scales the whole fill, not just the newest level: at level 4 the value is 98.5 *
  // 4 = 394 rather than 400. The level is capped at the number of levels, which keeps a longer
  // chain from asking for more levels than the bar has.
  level_pb_->SetValue(std::floor(getProgressBarModifier() * level));
}

void ComboProgressPanel::UpdateComboTimerProgressBar() {
  timer_pb_->SetValue(combo_->combo_time_left);
  UpdateFusePosition();
}

double ComboProgressPanel::LevelBarValue() const {
  return level_pb_->value();
}

double ComboProgressPanel::TimerBarValue() const {
  return timer_pb_->value();
}

// ---- the fuse

void ComboProgressPanel::StartFuseEffect() {
  // A burning fuse is left alone, so calling StartTimer again during a chain does not restart its
  // particles.
  if (!fuse_->IsRunning()) fuse_->Start();
}

void ComboProgressPanel::StopFuseEffect() {
  fuse_->Stop();
}

engine::Point ComboProgressPanel::FusePoint(double extra) const {
  const TableRef fuse = LayoutFields::TableOrEmpty(desc_, "combo_fuse_effect");
  const engine::Rect bar =
      LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc_, "combo_timer_pb"));
  const double full = ComboTimerFillTimeSelection();
  // The share of the fill that is left sets the fuse's place along the bar: with 130 of 520 ticks
  // left it is 0.25, so on a bar at x 100 and 200 wide the fuse stands at 150 before the offsets.
  // A full time of 0 gives a share of 0 instead of a division by zero. The height does not change
  // with the time; it comes from the fuse's own layout position.
  const double share = full > 0 ? combo_->combo_time_left / full : 0;
  return {bar.x + bar.w * share + LayoutFields::NumberAt(fuse, "offset") + extra + offset_.x,
          LayoutFields::PairAt(fuse, "position").y + offset_.y};
}

void ComboProgressPanel::UpdateFusePosition() {
  const engine::Point at = FusePoint(0);
  fuse_->SetRect(at.x, at.y, 0, 0);
  // Also covers a chain with no time at all, so moving the fuse never leaves it burning on an
  // empty bar.
  if (combo_->combo_time_left <= kFuseOutTicks) StopFuseEffect();
}

void ComboProgressPanel::UpdateFuseTutorialPosition() {
  // Uses the same place as during play, shifted by the layout's tutorial offset, but without the
  // burn-out check, so the fuse keeps its state.
  const engine::Point at = FusePoint(LayoutFields::NumberAt(
      LayoutFields::TableOrEmpty(desc_, "combo_fuse_effect"), "tutorial_offset"));
  fuse_->SetRect(at.x, at.y, 0, 0);
}

// ---- the rewards

ComboProgressPanel::RewardSprites ComboProgressPanel::GetRewardSpriteForType(
    const std::string& reward_type) {
  // The box borrows the icons of its current content and keeps its own lock picture: a box holding
  // "money" gives the money icon twice and the locked box. With no content known, both icons stay
  // empty. The test against kBox stops the recursion if the content is itself given as a box.
  if (reward_type == kBox) {
    RewardSprites content;
    if (std::optional<std::string> inside = User::getPandoraRewardType())
      if (*inside != kBox) content = GetRewardSpriteForType(*inside);
    content.locked = kBoxLockedSprite;
    return content;
  }
  for (const RewardIcons& icons : kRewardIcons)
    if (reward_type == icons.type) return {icons.icon, icons.icon, icons.locked};
  return {};
}

ComboProgressPanel::RewardSprites ComboProgressPanel::GetFinalComboImgSprite() const {
  // A location without a reward type becomes an empty string, which matches no row, so all three
  // sprite names come back empty.
  return GetRewardSpriteForType(User::GetComboRewardType(location_id_).value_or(""));
}

void ComboProgressPanel::UpdateFinalComboLbl(int /*level*/) {
  final_lbl_->SetText(ComboSystem::RewardAmountText(location_id_));
}

void ComboProgressPanel::UpdateFinalItemIcon() {
  final_reward_img_->SetSprite(GetFinalComboImgSprite().final);
}

void ComboProgressPanel::UpdateFirstReward() {
  // Once the reward has been given, everything on its plate goes, boxes included. Otherwise only
  // the icon and the amount are shown again; the boxes keep their state, since whether they belong
  // there depends on the reward type and on an earlier opening.
  if (User::GetFirstRewardGivenStatus(location_id_)) {
    first_reward_img_->Hide();
    first_lbl_->Hide();
    first_box_close_->Hide();
    first_box_open_->Hide();
  } else {
    first_reward_img_->Show();
    first_lbl_->Show();
  }
}

void ComboProgressPanel::TimedUpdateFirstReward() {
  // The given status is read when the timer fires, not now, so a change made during the delay
  // still counts.
  first_reward_timer_->Run(kFirstRewardDelay);
}

void ComboProgressPanel::UpdateFinalReward() {
  final_lock_img_->SetVisible(!User::GetFinalRewardUnlockedStatus(location_id_));
}

void ComboProgressPanel::TimedUpdateFinalReward() {
  // The lock picture keeps its old state until this fires, then follows the profile's status at
  // that moment.
  final_reward_lock_timer_->Run(kFinalRewardLockDelay);
}

void ComboProgressPanel::TimedStartFinalReward() {
  final_reward_start_timer_->Run(kFinalRewardStartDelay);
}

void ComboProgressPanel::StartTransformForFinalReward() {
  // A box has no icon of its own to send off, so the final item's hop is skipped for it; hops of
  // box contents go through StartBoxContentEffect. The max-combo effect starts in both cases.
  if (!combo_->CheckIsRewardPandoraBox())
    StartComboTransformEffectFinalItem(static_cast<int>(combo_->combo_level));
  StartMaxComboEffect();
}

void ComboProgressPanel::StartMaxComboEffect() {
  max_progress_->Stop();
  max_progress_->Start();
  // A channel of -1 means that no loop is playing. Without this check a second start would
  // overwrite the channel number, and the first loop could no longer be stopped.
  if (fireplace_channel_ < 0) fireplace_channel_ = engine::PlaySound(kFireplaceSound, true);
}

void ComboProgressPanel::StopMaxComboEffect() {
  max_progress_->Stop();
  if (fireplace_channel_ < 0) return;
  engine::StopSound(fireplace_channel_);
  // Marks the loop as ended, so a later start plays it again and a repeated stop does nothing.
  fireplace_channel_ = -1;
}

void ComboProgressPanel::StartComboTransformEffectFinalItem(int level) {
  const std::string sprite = GetFinalComboImgSprite().final;
  // Nothing hops before RewardImageManagement has made the layer, or when the reward type has no
  // icon.
  if (!reward_effect_cnt_ || sprite.empty()) return;
  reward_effect_cnt_->AddEffectComboItemTransform(sprite, final_reward_img_->position(), level);
}

void ComboProgressPanel::StartComboTransformEffectFirstItem(int level) {
  const std::string sprite = GetFinalComboImgSprite().first;
  if (!reward_effect_cnt_ || sprite.empty()) return;
  // The hop starts from the first reward's icon, and the level is passed on to the effect.
  reward_effect_cnt_->AddEffectComboItemTransform(sprite, first_reward_img_->position(), level);
}

void ComboProgressPanel::StartFinalRewardRestorationEffect() {
  if (User::GetFinalRewardUnlockedStatus(location_id_)) {
    // The status is cleared before UpdateFinalReward below reads it; in the other order the lock
    // would stay hidden. The ice and the fade-in play only when there was an unlocked reward to
    // lock again, so a chain that ended earlier shows neither.
    User::SetFinalRewardUnlockedStatus(location_id_, false);
    ice_over_->Stop();
    ice_over_->Start();
    FinalRewardLockOpenTransform();
  }
  UpdateFinalReward();
}

void ComboProgressPanel::FinalRewardLockOpenTransform() {
  // Only animates the lock's opacity from clear to solid; its visibility is set by
  // UpdateFinalReward, which the caller runs right after.
  final_lock_img_->RunAlphaTransform(0, 1, kLockFadeIn);
}

void ComboProgressPanel::StartFirstRewardEffect() {
  // Stopping first makes the burst play from its beginning even if the last one is still running.
  first_reward_effect_->Stop();
  first_reward_effect_->Start();
}

void ComboProgressPanel::StartFinalRewardIceEffect() {
  effect_ice_->Stop();
  effect_ice_->Start();
}

void ComboProgressPanel::ShowFirstBoxOpen() {
  // The image was built without a sprite, so the picture has to be set before it is shown.
  first_box_open_->SetSprite(kBoxOpenSprite);
  first_box_open_->Show();
  first_box_close_->Hide();
}

void ComboProgressPanel::ShowFinalBoxOpen() {
  final_box_open_->SetSprite(kBoxOpenSprite);
  final_box_open_->Show();
}

void ComboProgressPanel::StartBoxContentEffect(const std::string& content, bool first, int level) {
  // Box contents hop on a layer of their own, apart from the one for plain rewards, but it is also
  // made in RewardImageManagement and is null before that.
  if (!pandora_effect_cnt_) return;
  const RewardSprites sprites = GetRewardSpriteForType(content);
  const std::string& sprite = first ? sprites.first : sprites.final;
  // The content leaves from the icon of the plate that was opened, so one method serves both
  // boxes.
  const engine::Point from = first ? first_reward_img_->position() : final_reward_img_->position();
  if (!sprite.empty()) pandora_effect_cnt_->AddEffectComboItemTransform(sprite, from, level);
}

void ComboProgressPanel::HideFirstRewardAtHop() {
  // Hides at once, without waiting for the delayed refresh. When UpdateFirstReward runs next, it
  // shows the label and icon again unless the profile says the reward was given; the open box
  // stays hidden.
  first_lbl_->Hide();
  first_reward_img_->Hide();
  first_box_open_->Hide();
}

bool ComboProgressPanel::IsFirstRewardShown() const {
  return first_reward_img_->IsVisible();
}

bool ComboProgressPanel::IsFinalRewardLocked() const {
  // Answers from the picture, not from the profile. The two can differ for a moment after an
  // unlock, until the timer armed by TimedUpdateFinalReward refreshes the lock.
  return final_lock_img_->IsVisible();
}

}  // namespace qm
