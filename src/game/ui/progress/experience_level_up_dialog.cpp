// The level-up dialog of the town map and the follow-up steps of a new level.
#include "game/ui/progress/experience_level_up_dialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/bridges/kithaven/kithaven_counts.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_steps.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/selectors/actions/event_manager.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/dialogs/dialog_back_effect.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/season_button.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/progress/level_up_unlocked_locations_object.h"
#include "game/ui/social/social_web_builder.h"
#include "game/ui/social/social_web_object.h"

namespace qm {

namespace {

// The reason the level-up's rewards are reported and credited with.
constexpr const char* kLevelUpReason = "earned_levelup";

using LayoutFields::TableOrEmpty;
using LayoutFields::VariantOf;

// A missing tutorial state counts as no tutorial running.
bool TutorialActive() {
  return User::isTutorialActive().value_or(false);
}

std::string Plus(double amount) {
  return "+" + FormatNumber14(amount);
}

// A null widget or an entry without a rectangle table is skipped, so the widget keeps the place it
// had.
void PlaceAt(engine::Widget* widget, const Value& rect) {
  if (widget && rect.IsTable()) widget->SetRect(LayoutFields::RectOf(rect));
}

}  // namespace

// One instance can serve several openings. The widgets are built once from the layout; each
// opening then reads the front queued level, picks a variant and fills in the values. Confirming
// hands out the rewards and takes the level off the queue, and the closed step saves.
ExperienceLevelUpDialog::ExperienceLevelUpDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {}

// Falls back to level 1 when the user has no stored level.
int64_t ExperienceLevelUpDialog::User_GetLevel() {
  return User::GetUserLevel().value_or(1);
}

const char* ExperienceLevelUpDialog::VariantName(Variant v) {
  switch (v) {
    case Variant::Full:
      return "full";
    case Variant::NoScrollbar:
      return "no_scrollbar";
    case Variant::NoSocialWebAndNoScrollbar:
      return "no_social_web_and_not_scrollbar";
    case Variant::NoSocialWeb:
      return "no_social_web";
  }
  // Reached only by a value outside the four enumerators.
  return "full";
}

// Adds just the experience missing for the next level: with 500 needed and 420 held, it adds 80.
// It opens no dialog itself, and it does nothing when the balance has no data for that level.
void ExperienceLevelUpDialog::SupportOpenInstance(engine::Screen& /*screen*/) {
  const int64_t next = User_GetLevel() + 1;
  if (Balance::GetLevelUpData(next).IsNil()) return;
  const double needed = Balance::getLevelUpNecessaryExp(next) - User::getExperienceValue();
  if (needed > 0) User::addExperience(needed);
}

void ExperienceLevelUpDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  // The dialog whole: the next level that opens locations, with its rewards and the row of them.
  for (int64_t level = User_GetLevel() + 1; !Balance::GetLevelUpData(level).IsNil(); ++level) {
    if (Balance::getUnlockedLocationsList(level).empty()) continue;
    CreateInstance(&screen)->SetExperienceLevel(level);
    break;
  }
  // Opens even when the loop found no level that unlocks a location; with nothing queued,
  // Initialize then falls back to the user's current level.
  OpenInstance(&screen);
}

void ExperienceLevelUpDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkBtnClick(); });
}

void ExperienceLevelUpDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because the rectangles are read again on every opening, when the variant and the reward
  // set are known.
  desc_t_ = desc;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  // The id serves as widget id, layout key and field name at once. setRects finds the labels
  // through the field name, so renaming one means changing the layout entry and that list too. A
  // null text marks a label whose value is filled in on opening.
  auto label = [&](const char* id, const char* text, const char* font) {
    engine::Label* l = GUICreator::AddLabel(
        this, id, Table::Map({{"rect", entry(id)->Get("rect")}, {"font", font}}));
    if (text) l->SetText(GetString(text));
    SetField(id, l->shared_from_this());
    return l;
  };
  auto image = [&](const char* id, const char* sprite) {
    engine::Image* i = GUICreator::AddImage(this, id, Table::Map({{"sprite", sprite}}));
    SetField(id, i->shared_from_this());
    return i;
  };
  // The effects don't loop, so each opening has to start them again.
  auto emitter = [&](const char* id, const char* effect) {
    engine::ParticleEmitter* e = GUICreator::AddEmitter(
        this, id,
        Table::Map({{"effect", effect}, {"loop", false}, {"scale", entry(id)->Get("scale")}}));
    SetField(id, e->shared_from_this());
    return e;
  };

  back_effect_ = Attach(DialogBackEffect::Make("back_effect"));
  background_ = Attach(DynamicComplexBackground::Make(
      "ho_complete_dialog_back", LayoutFields::TableAt(desc, "background")
                                     ? LayoutFields::TableAt(desc, "background")
                                     : Table::New()));
  background_->EnableOffset(false);
  background_->Update();
  // The first variant's rectangle is just a starting place; setDialogType moves the button on
  // every opening.
  const TableRef ok = VariantOf(entry("level_up_ok_btn"), 1);
  ok_btn_ = GUICreator::AddButton(
      this, "level_up_ok_btn",
      Table::Map(
          {{"text", GetString("btn_menu_ok")},
           {"font", ok->Get("fonts")},
           {"rect", ok->Get("rect")},
           {"sprites", Table::List({Value("big_green_btn_up_spr"), Value("big_green_btn_over_spr"),
                                    Value("big_green_btn_down_spr"), Value("big_green_btn_up_spr"),
                                    Value("big_green_btn_up_spr")})}}),
      [this](engine::Widget*, const engine::Event&) { onOkBtnClick(); });
  SetField("level_up_ok_btn", ok_btn_->shared_from_this());
  energy_back_img_ = image("energy_back_img", "energy_upgraded_icon_back_spr");
  energy_img_ = image("energy_img", "energy_upgraded_icon_spr");
  energy_reward_lbl_ = label("energy_reward_lbl", nullptr, "energy_reward_lbl_fnt");
  premium_money_img_back_ = image("premium_money_img_back", "premium_upgraded_icon_back_spr");
  premium_money_img_ = image("premium_money_img", "stamp_icon_big_spr");
  premium_money_reward_lbl_ =
      label("premium_money_reward_lbl", nullptr, "premium_money_reward_lbl_fnt");
  money_reward_img_back_ = image("money_reward_img_back", "money_icon_back_spr");
  money_reward_img_ = image("money_reward_img", "money_object_ico_spr");
  money_reward_lbl_ = label("money_reward_lbl", nullptr, "money_reward_lbl_fnt");
  congratulation_lbl_ = label("congratulation_lbl", "congratulation_lbl", "congratulation_lbl_fnt");
  congratulation_lbl_->SetFont("congratulation_lbl_fnt", "congratulation_shd_fnt", {1, 1});
  congratulation_lbl_->SetAlignment("CENTER|MIDDLE");
  achieved_new_lvl_lbl_ =
      label("achieved_new_lvl_lbl", "achieved_new_lvl_lbl", "achieved_new_lvl_lbl_fnt");
  energy_restored_lbl_ =
      label("energy_restored_lbl", "energy_restored_lbl", "energy_restored_lbl_fnt");
  reward_lbl_ = label("reward_lbl", "level_up_reward_lbl", "level_up_reward_fnt");
  energy_effect_ = emitter("level_up_energy_reward_effect", "level_up_energy_reward");
  money_effect_ = emitter("level_up_money_reward_effect", "level_up_money_reward");
  premium_effect_ =
      emitter("level_up_premium_money_reward_effect", "level_up_premium_money_reward");

  std::shared_ptr<LevelUpUnlockedLocationsObject> row =
      LevelUpUnlockedLocationsObject::Make("unlocked_locations_cnt");
  unlocked_ = Attach(row);
  SetField("unlocked_locations_cnt", row);
  // Passes the row's sprites to the dialog's background loading, which is enabled on opening and
  // disabled on closing.
  unlocked_->SetBackgroundLoadCallback(
      [this](const std::string& sprite) { AddSpriteToBackgroundLoad(sprite); });

  const TableRef social = entry("social_web");
  social_web_ =
      GUICreator::AddSocialWeb(this, "social_web",
                               Table::Map({{"rect", VariantOf(social, 1)->Get("rect")},
                                           {"facebook_offset", social->Get("facebook_offset")},
                                           {"twitter_offset", social->Get("twitter_offset")}}));
  if (std::optional<std::string> font = social->Get("reward_font").String())
    social_web_->SetRewardFont(*font);
  SetField("social_web", social_web_->shared_from_this());
  UI::CreateFreeSkin(this, desc);

  cancel_btn_ = MessageDialogParts::AddRoundCloseButton(
      *this, entry("cancel_btn"), [this] { onOkBtnClick(); }, "cancel_btn");
  const TableRef effect = entry("level_up_effect");
  level_up_effect_ = GUICreator::AddEmitter(this, "level_up_effect",
                                            Table::Map({{"effect", "level_up_dialog"},
                                                        {"loop", false},
                                                        {"pos", effect->Get("pos")},
                                                        {"scale", effect->Get("scale")}}));
  SetField("level_up_effect", level_up_effect_->shared_from_this());
  level_value_lbl_ = label("level_value_lbl", nullptr, "level_up_value_fnt");
  level_value_lbl_->SetFont("level_up_value_fnt", "level_up_value_shd_fnt", {1, 1});
  level_value_lbl_->SetAlignment("CENTER|MIDDLE");
}

// Queues a level for the dialog. Several can wait under the same key; one opening shows the front
// one, and confirming removes it.
void ExperienceLevelUpDialog::SetExperienceLevel(int64_t level) {
  PushStartVariable(Value(kLevelsKey), Value(static_cast<double>(level)));
}

// Gives an empty list when nothing is queued, and skips entries that aren't numbers. The level on
// show is still included until it is confirmed.
std::vector<int64_t> ExperienceLevelUpDialog::WaitingLevels() const {
  std::vector<int64_t> out;
  if (Table* list = GetStartVariables(Value(kLevelsKey)).TablePtr())
    for (const Value& v : list->ListPart())
      if (std::optional<double> n = v.Number()) out.push_back(static_cast<int64_t>(*n));
  return out;
}

// Reads the front level without removing it, so the level stays queued until its follow-up steps
// have run. Without a queued number the user's own level is shown.
void ExperienceLevelUpDialog::Initialize() {
  const std::optional<double> first = TopStartVariable(Value(kLevelsKey)).Number();
  experience_level_ = first ? static_cast<int64_t>(*first) : User_GetLevel();
}

void ExperienceLevelUpDialog::setRects() {
  for (const char* id : {"reward_lbl", "level_value_lbl", "congratulation_lbl",
                         "achieved_new_lvl_lbl", "energy_restored_lbl"})
    PlaceAt(GetField(id), TableOrEmpty(desc_t_, id)->Get("rect"));
  SeasonButton::ApplySettings(cancel_btn_, TableOrEmpty(desc_t_, "cancel_btn"));
}

void ExperienceLevelUpDialog::backEffectSetActualParams(Variant variant) {
  back_effect_->ApplyLayout(
      VariantOf(TableOrEmpty(desc_t_, "back_effect"), static_cast<int>(variant)), {512, 384});
}

// The enumerator's number also selects the layout entries of the background, OK button, back
// effect and social block, so the enum's values and the layout's variant numbering have to change
// together.
void ExperienceLevelUpDialog::setDialogType(Variant variant) {
  dialog_type_ = variant;
  const int n = static_cast<int>(variant);
  background_->SetType(n);
  background_->Update();
  PlaceAt(ok_btn_, VariantOf(TableOrEmpty(desc_t_, "level_up_ok_btn"), n)->Get("rect"));
  backEffectSetActualParams(variant);
  const bool list = variant == Variant::Full || variant == Variant::NoSocialWeb;
  const bool social = variant == Variant::Full || variant == Variant::NoScrollbar;
  unlocked_->SetVisible(list);
  social_web_->SetVisible(social);
  // The social block is placed and initialised only in the variants that show it, with its
  // rectangle set before it initialises.
  if (social) {
    const TableRef s = VariantOf(TableOrEmpty(desc_t_, "social_web"), n);
    const engine::Rect r = LayoutFields::RectAt(s);
    social_web_->setRect(r.x, r.y, r.w, r.h);
    social_web_->initialize();
  }
}

// Energy is shown on every level, while coins and stamps appear only when their amounts aren't
// zero. How many rewards are shown then selects the layout set that places icons and amounts.
void ExperienceLevelUpDialog::setLevelUpBonuses() {
  const double energy = Balance::getLevelUpEnergyGained();
  const double coins = Balance::getLevelUpMoneyGained(experience_level_);
  const double stamps = Balance::getLevelUpPremiumGained(experience_level_);
  energy_reward_lbl_->SetText(Plus(energy));
  energy_effect_->Start();
  const bool show_coins = coins != 0;
  const bool show_stamps = stamps != 0;
  for (engine::Widget* w : {static_cast<engine::Widget*>(money_reward_img_back_),
                            static_cast<engine::Widget*>(money_reward_img_),
                            static_cast<engine::Widget*>(money_reward_lbl_)})
    w->SetVisible(show_coins);
  for (engine::Widget* w : {static_cast<engine::Widget*>(premium_money_img_back_),
                            static_cast<engine::Widget*>(premium_money_img_),
                            static_cast<engine::Widget*>(premium_money_reward_lbl_)})
    w->SetVisible(show_stamps);
  if (show_coins) {
    money_reward_lbl_->SetText(Plus(coins));
    money_effect_->Start();
  }
  if (show_stamps) {
    premium_money_reward_lbl_->SetText(Plus(stamps));
    premium_effect_->Start();
  }
  // Energy alone gives 1, one further reward gives 2, both give 3. Coins alone and stamps alone
  // share set 2, so that set needs rectangles for either of them.
  const int set = (show_coins ? 1 : 0) + (show_stamps ? 1 : 0) + 1;
  const TableRef positions = VariantOf(TableOrEmpty(desc_t_, "bonuses"), set);
  auto font = [&](engine::Label* l, const char* key) {
    // A set without a font for this label leaves the current font in place.
    Value f = positions->Get(key);
    if (!f.IsNil()) LayoutFields::ApplyFont(*l, f);
  };
  PlaceAt(energy_back_img_, positions->Get("energy_rect"));
  PlaceAt(energy_img_, positions->Get("energy_rect"));
  PlaceAt(energy_reward_lbl_, positions->Get("energy_lbl_rect"));
  font(energy_reward_lbl_, "energy_lbl_font");
  if (show_coins) {
    PlaceAt(money_reward_img_, positions->Get("money_rect"));
    PlaceAt(money_reward_img_back_, positions->Get("money_back_rect"));
    PlaceAt(money_reward_lbl_, positions->Get("money_lbl_rect"));
    font(money_reward_lbl_, "money_lbl_font");
  }
  if (show_stamps) {
    PlaceAt(premium_money_img_, positions->Get("premium_rect"));
    PlaceAt(premium_money_img_back_, positions->Get("premium_back_rect"));
    PlaceAt(premium_money_reward_lbl_, positions->Get("premium_lbl_rect"));
    font(premium_money_reward_lbl_, "premium_lbl_font");
  }
  // Puts an emitter on the middle of an icon, rounding half sizes down: an icon at x 100 with
  // width 65 gives 132.
  auto centre = [](engine::ParticleEmitter* e, engine::Widget* on) {
    const engine::Rect r = on->rect();
    e->SetPosition(r.x + std::floor(r.w / 2), r.y + std::floor(r.h / 2));
  };
  // Has to come after the icons are placed, because the centres are taken from their final
  // rectangles. Effects of hidden rewards are moved as well, but they weren't started.
  centre(energy_effect_, energy_img_);
  centre(money_effect_, money_reward_img_);
  centre(premium_effect_, premium_money_img_);
}

// The order matters here: the level is read first, the location row is filled from it, the row's
// result decides the variant, and the variant decides the layout and the final shift.
void ExperienceLevelUpDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // Cleared on each opening; otherwise a reused dialog would ignore its OK button after the first
  // confirmation.
  confirmed_ = false;
  engine::PlaySound(kOpenSound);
  Initialize();
  // Takes back the shift of an earlier opening before the parts are placed; the new shift is
  // applied at the end, once the variant is known.
  SetPosition(0, 0);
  unlocked_->SetCallback([this](const std::string& location) {
    // The screen is looked up when the location is tapped, and without one the tap does nothing.
    if (engine::Screen* screen = GetScreen())
      DialogSteps::Do(DialogStepIds::kOpenLocationInfo, *screen, location);
  });
  // Must run before isAnyLocationUnlocked is asked below, since the answer depends on the level
  // given here.
  unlocked_->Initialize(experience_level_);
  setRects();
  const bool social = User::isSocialWebEnabled();
  // During the tutorial this smallest variant stays, without locations or social block, even if
  // the level unlocks something.
  Variant variant = Variant::NoSocialWebAndNoScrollbar;
  if (!TutorialActive()) {
    if (unlocked_->isAnyLocationUnlocked())
      variant = social ? Variant::Full : Variant::NoSocialWeb;
    else
      variant = social ? Variant::NoScrollbar : Variant::NoSocialWebAndNoScrollbar;
  }
  setDialogType(variant);
  level_value_lbl_->SetText(FormatNumber14(static_cast<double>(experience_level_)));
  setLevelUpBonuses();
  back_effect_->Start();
  level_up_effect_->Start();
  EnableBackgroundLoad();
  const TableRef shift = TableOrEmpty(desc_t_, "level_up_dlg");
  // The full variant keeps 0. Both variants without the location row use "offset", and the one
  // with the row but no social block uses "small_offset".
  double dy = 0;
  if (variant == Variant::NoScrollbar || variant == Variant::NoSocialWebAndNoScrollbar)
    dy = LayoutFields::PairAt(shift, "offset").y;
  else if (variant == Variant::NoSocialWeb)
    dy = LayoutFields::PairAt(shift, "small_offset").y;
  SetPosition(UI::GetAlignmentOffset(desc_t_).x, dy);
}

void ExperienceLevelUpDialog::OnOpened() {
  ScriptBaseDialog::OnOpened();
  Tutorial::processAction("Action_LevelUpDialogOpen");
}

// Posts nothing during the tutorial or while the social block is disabled. A missing user name
// goes into the message as empty text.
void ExperienceLevelUpDialog::PostSocialWebMessage() {
  if (TutorialActive() || !User::isSocialWebEnabled()) return;
  const std::string message =
      SafeFormat(GetString("social_level_up"), User::getUserName().value_or(""),
                 static_cast<double>(experience_level_));
  social_web_->Post(message, "level", "level_up");
}

void ExperienceLevelUpDialog::onOkBtnClick() {
  // OK, the round close button, a tap outside and the back key all confirm: only the first counts.
  if (confirmed_ || IsClosed() || GetViewState() == engine::ViewState::Closing) return;
  // Set before any follow-up step, so a second confirmation arriving while they run can't hand out
  // the rewards twice.
  confirmed_ = true;
  engine::PlaySound(kCloseSound);
  PostSocialWebMessage();
  GiveRewardOnLevelUp(GetScreen(), experience_level_);
  UpdateEnergyOnLevelUp();
  User::UpgradeStrengthOnLevelUp(GetScreen());
  AssignNewQuestsOnLevelUp(experience_level_);
  UpdateAchievements();
  // The map effects and the chest offer wait until the tutorial is over; rewards, energy, quests
  // and achievements are handled during it as well.
  if (!TutorialActive()) {
    startEffectOnLocationUnlock();
    StartMasteringEffects();
    AmuletManager::AssignChestOffer(GetScreen());
  }
  LevelCapDialogOpenIfNeeded(GetScreen(), experience_level_);
  UpdateAmuletManager();
  EventManager::OnLevelUpManageEvents(GetScreen());
  Kithaven::SetAllToolGiftItemCount();
  // Removed only after the steps above, and before closing, so the next opening finds the
  // following level in front.
  PopStartVariable(Value(kLevelsKey));
  Close();
}

// Collects the houses with at least one location that opens at exactly this level. Purchased,
// hidden and disabled locations don't count. At level 5, a location with unlock level 4 is passed
// over even if it is still unpurchased.
std::vector<std::string> ExperienceLevelUpDialog::checkHouseUnlock() const {
  std::vector<std::string> houses;
  for (const std::string& house : Locations::HousesListId()) {
    for (const std::string& location : Locations::GetHouseLocationsList(house)) {
      if (User::IsLocationPurchased(location) ||
          User::GetLocationHidden(location).value_or(false) ||
          !Locations::IsLocationEnabled(location))
        continue;
      if (Balance::getLocationUnlockLevel(location) != experience_level_) continue;
      houses.push_back(house);
      // One matching location is enough; going on could list the same house twice and start its
      // effect twice.
      break;
    }
  }
  return houses;
}

// On a screen without the map's houses there is nothing to animate, so the step ends quietly.
void ExperienceLevelUpDialog::startEffectOnLocationUnlock() {
  MapHouses* houses = MapSliceOf<MapHouses>(*this);
  if (!houses) return;
  for (const std::string& house : checkHouseUnlock()) houses->startLocationUnlockEffect(house);
}

// Works per location rather than per house, and takes the level's whole unlock list without the
// purchase and visibility checks of checkHouseUnlock.
void ExperienceLevelUpDialog::StartMasteringEffects() {
  MapHouses* houses = MapSliceOf<MapHouses>(*this);
  if (!houses) return;
  for (const std::string& location : Balance::getUnlockedLocationsList(experience_level_))
    houses->startMasteringLevelEffect(location);
}

void ExperienceLevelUpDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  back_effect_->Stop();
  // Pairs with the enabling at the end of OnOpening; keep the two together.
  DisableBackgroundLoad();
}

// Finishes what has to wait until the dialog is gone. The download triggers handle the new level
// before they are asked whether a request is needed, and the screen serializes before the save is
// written.
void ExperienceLevelUpDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  Tutorial::processAction("Action_LevelUpDialogClosed");
  unlocked_->clearContainer();
  DownloadTriggers::ProcessUserLevelUp();
  engine::Screen* screen = GetScreen();
  if (auto* base = dynamic_cast<ScriptBaseScreen*>(screen)) base->Serialize();
  // The download dialog needs a screen to open on and is held back during the tutorial.
  if (screen && DownloadTriggers::IsDownloadRequestNeeded() && !TutorialActive())
    DownloadNeedContentDownloadDialog::OpenInstance(screen, std::string("level_up"), false);
  UserSaves::SaveData();
}

// ---- the follow-up steps

void ExperienceLevelUpDialog::GiveRewardOnLevelUp(engine::Screen* screen, int64_t level) {
  const double stamps = Balance::getLevelUpPremiumGained(level);
  const double coins = Balance::getLevelUpMoneyGained(level);
  // A null screen, or one that isn't such a target, skips only the scene update; the user's save
  // is credited either way.
  if (auto* target = dynamic_cast<ItemInSceneTarget*>(screen))
    target->AddItemInScene(0.0, coins, stamps, 0.0, TableRef());
  User::AddResourcesInUserSave(0, coins, stamps, 0, kLevelUpReason);
  if (coins > 0) {
    User::AddCommonResourceInfo(User::GetMoneyName(), 0, 0, 0, coins);
    // The balance is read after the credit above, so the log pairs the amount gained with the
    // total that includes it.
    KalvoLogCeResourceChange(User::GetMoneyName(), coins, User::GetMoneyValue(), kLevelUpReason);
    User::AddReceivedCoinsValue(Table::Map({{"level_up", coins}}));
  }
  if (stamps > 0) {
    User::AddCommonResourceInfo(User::GetPremiumName(), 0, 0, 0, stamps);
    KalvoLogCeResourceChange(User::GetPremiumName(), stamps, User::GetPremiumValue(),
                             kLevelUpReason);
    User::AddReceivedStampsValue(Table::Map({{"level_up", stamps}}));
  }
}

// UpgradeEnergy returns the amount it added; when that is 0 there is no change to record or log.
void ExperienceLevelUpDialog::UpdateEnergyOnLevelUp() {
  const double added = User::UpgradeEnergy();
  if (added == 0) return;
  User::AddCommonResourceInfo("energy", 0, 0, 0, added);
  KalvoLogCeResourceChange("energy", added, User::GetValueEnergy(), kLevelUpReason);
}

void ExperienceLevelUpDialog::AssignNewQuestsOnLevelUp(int64_t level) {
  QuestManager::AssignQuestByLevelUp(level);
}

void ExperienceLevelUpDialog::UpdateAchievements() {
  User::IncreaseAchievementLevelUp();
}

// Opens only on the exact cap level, not above it, and needs a screen to open on.
void ExperienceLevelUpDialog::LevelCapDialogOpenIfNeeded(engine::Screen* screen, int64_t level) {
  if (static_cast<double>(level) != Balance::getLevelCap() || !screen) return;
  DialogSteps::Do(DialogStepIds::kOpenLevelCapReached, *screen);
}

void ExperienceLevelUpDialog::UpdateAmuletManager() {
  AmuletManager::AssignByLevelUp();
  AmuletManager::AssignByDate();
}

// Handles a level gained without the dialog. Rewards depend on a balance setting here, whereas
// confirming the dialog grants them unconditionally. The strength upgrade, map effects, chest
// offer, event handling and tool gift counts belong to onOkBtnClick alone, so a new follow-up step
// has to be considered for both paths.
void ExperienceLevelUpDialog::RunAutoLevelUpSteps(engine::Screen* screen, int64_t level) {
  if (Balance::DoGiveRewardOnAutoLevelUp()) GiveRewardOnLevelUp(screen, level);
  UpdateEnergyOnLevelUp();
  AssignNewQuestsOnLevelUp(level);
  UpdateAchievements();
  LevelCapDialogOpenIfNeeded(screen, level);
  UpdateAmuletManager();
}

}  // namespace qm
