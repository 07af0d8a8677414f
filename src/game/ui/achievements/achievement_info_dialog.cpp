// The town map's congratulation for completed achievement levels.
#include "game/ui/achievements/achievement_info_dialog.h"

#include <utility>
#include <vector>

#include "core/error.h"
#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_language.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_achievements.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/achievements/achievement_system.h"
#include "game/ui/collections/item_info_dialog.h"
#include "game/ui/dialogs/dialog_back_effect.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/shop/small_shop_dialog.h"
#include "game/ui/social/social_web_builder.h"
#include "game/ui/social/social_web_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Queues completed achievement levels as start variables and shows them one by one, paying each
// reward when the player confirms. OpenInstance finds the levels not yet marked as given, marks
// them and pushes their ids. On opening, ChooseLevel picks the first valid id and Fill shows it;
// onOkBtnClick pays the reward and only then pops the id. The level and reward item chosen on
// opening are the ones the confirmation uses, and confirmed_ keeps one opening from paying twice.
constexpr const char* kSection = "achievements";
constexpr const char* kSupportGroup = "black_cats";

// An unset record counts as no running tutorial.
bool TutorialActive() {
  return User::isTutorialActive().value_or(false);
}

std::string Whole(double n) {
  return FormatNumber14(n);
}

}  // namespace

AchievementInfoDialog::AchievementInfoDialog(std::string id) : ScriptBaseDialog(std::move(id)) {}

void AchievementInfoDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkBtnClick(); });
}

void AchievementInfoDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because each opening reads the layout again: the back effect, the alignment offset and
  // the rectangles of the next-level text.
  desc_ = desc;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  // One name serves as layout key, widget id and field name, so renaming an image means renaming
  // its layout entry too.
  auto image = [&](const char* id) {
    return GUICreator::KeepAsField(*this, GUICreator::AddImage(this, id, entry(id)));
  };
  // Without a text the label stays empty for Fill to write. Without a section the text is looked
  // up by its key alone, as for the all-stages label.
  auto label = [&](const char* id, const char* text = nullptr, const char* section = nullptr) {
    engine::Label* l = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, id, entry(id)));
    if (text) l->SetText(section ? GetString(section, text) : GetString(text));
    return l;
  };

  back_effect_ = Attach(DialogBackEffect::Make("back_effect"));
  const TableRef parts = LayoutFields::TableAt(desc, "background");
  // A layout with no background entry passes on an empty table, not a null reference.
  background_ = Attach(
      DynamicComplexBackground::Make("achievment_info_dialog_back", parts ? parts : Table::New()));
  background_->EnableOffset(false);
  background_->SetType(1);
  background_->Update();

  image("achievment_image_back");
  achievement_image_ = image("achievement_image");
  label("new_achievement_lbl", "new_achievement_lbl", kSection);
  title_lbl_ = label("title_lbl");
  complete_lbl_ = label("achievement_complete_lbl");
  info_lbl_ = label("achievement_info_lbl");
  label("reward_lbl", "achievement_reward_lbl", kSection);
  image("reward_img_back");
  reward_img_ = image("reward_img");
  reward_quantity_lbl_ = label("reward_quantity_lbl");
  show_reward_info_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "show_reward_info_btn", entry("show_reward_info_btn"),
                 [this](engine::Widget*, const engine::Event&) { onShowRewardInfoBtnClick(); }));
  image("current_stages_congratulation_img");
  completed_level_lbl_ = label("achievement_completed_level_lbl");
  next_star_img_ = image("next_stages_congratulation_img");
  next_level_lbl_ = label("next_achievement_level_lbl");
  all_stages_lbl_ = label("all_stages_congratulation_lbl", "all_stages_congratulation_lbl");
  const TableRef next_info = entry("next_achievement_info_lbl");
  // This layout entry carries a list of rectangles where other labels have one. The label starts
  // on the first; FillNextLevel moves it to the second when another level follows and to the third
  // when none does.
  next_info_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "next_achievement_info_lbl",
                                  Table::Map({{"rect", TableOrEmpty(next_info, "rects")->Get(1)},
                                              {"font", next_info->Get("font")},
                                              {"alignment", "CENTER|MIDDLE"}})));

  social_web_back_ = image("social_web_back");
  social_web_cover_ = image("social_web_cover");
  const TableRef social = entry("social_web");
  // Only the rectangle and the two offsets are handed over; any other key in the layout entry has
  // no effect here.
  social_web_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddSocialWeb(this, "social_web",
                               Table::Map({{"rect", social->Get("rect")},
                                           {"facebook_offset", social->Get("facebook_offset")},
                                           {"twitter_offset", social->Get("twitter_offset")}})));

  // The copy keeps the layout's entry intact; otherwise the phone shift below would be written
  // into it and add up if the same table were used again.
  TableRef ok = DeepCopy(entry("ok_btn"));
  ok->Set("text", GetString("btn_menu_ok"));
  ok->Set("sprites", Table::List({Value("big_green_btn_up_spr"), Value("big_green_btn_over_spr"),
                                  Value("big_green_btn_down_spr"), Value("big_green_btn_up_spr"),
                                  Value("big_green_btn_up_spr")}));
  if (engine::IsSmartphone()) {
    const engine::DisplaySettings& display = engine::Display();
    // The height of the strip below the safe area. With a logical height of 768 and a safe area
    // from 0 to 734, it is 34 and the button rises by 17; with no strip the button keeps its
    // place.
    const double bottom = display.logical_height - (display.safe_area.y + display.safe_area.h);
    if (bottom > 0) {
      engine::Rect r = LayoutFields::RectAt(ok);
      r.y -= bottom / 2;
      ok->Set("rect", LayoutFields::ListOf(r));
    }
  }
  ok_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "ok_btn", ok,
                            [this](engine::Widget*, const engine::Event&) { onOkBtnClick(); }));
  UI::CreateFreeSkin(this, desc);
  cancel_btn_ = MessageDialogParts::AddRoundCloseButton(
      *this, entry("cancel_btn"), [this] { onOkBtnClick(); }, "cancel_btn");
  // Only the horizontal offset is used; the vertical position stays 0, as it does again in
  // OnOpening.
  SetPosition(UI::GetAlignmentOffset(desc).x, 0);
}

// ---------------------------------------------------------------- queueing

namespace {

// Levels already marked as given drop out, so asking again for the same group does not queue a
// level twice.
std::vector<std::string> LevelsNotGiven(const std::optional<std::string>& group) {
  std::vector<std::string> levels = AchievementSystem::CompletedLevels(group);
  std::erase_if(levels, [](const std::string& id) { return User::isAchievementGiven(id); });
  return levels;
}

}  // namespace

void AchievementInfoDialog::OpenInstance(engine::Screen* screen,
                                         const std::optional<std::string>& group) {
  Assert(screen != nullptr);
  // Checked before CreateInstance, so a group with nothing new creates no dialog at all.
  if (LevelsNotGiven(group).empty()) return;
  CreateInstance(screen)->QueueGivenLevels(group);
}

void AchievementInfoDialog::QueueGivenLevels(const std::optional<std::string>& group) {
  // The list is built once before the loop starts, so marking levels as given inside it does not
  // disturb the iteration. Three new levels mean three pushed ids and three calls to Open.
  for (const std::string& id : LevelsNotGiven(group)) {
    User::SetAchievementGiven(id);
    SetGivenAchievement(id);
    User::setAchievementInfoDialogStatus(true);
  }
}

// The id is pushed before Open because an opening that finds no waiting id closes itself at once.
// It is copied into a string of its own, so the caller's view need not outlive the call.
void AchievementInfoDialog::SetGivenAchievement(std::optional<std::string_view> level_id) {
  Assert(level_id.has_value(), "\n\n achievement id is nil value");
  PushStartVariable(Value(kStartVariableKey), Value(std::string(*level_id)));
  Open();
}

// Changes the player's real records: each level of the support group becomes completed and not
// given, which is exactly what LevelsNotGiven looks for. OpenInstance then queues them by the
// normal route. If the group is not in the catalogue, nothing is changed.
void AchievementInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  const std::optional<int64_t> group = []() -> std::optional<int64_t> {
    // Groups and levels are both counted from 1, so the upper bounds are inclusive.
    for (int64_t i = 1; i <= CommonAchievements::GetNumberOfAchievements(); ++i)
      if (CommonAchievements::GetAchievementGroupId(i) == kSupportGroup) return i;
    return std::nullopt;
  }();
  if (!group) return;
  for (int64_t level = 1; level <= CommonAchievements::GetNumberOfAchievementLevels(*group);
       ++level) {
    const std::optional<std::string> id = CommonAchievements::GetAchievementId(*group, level);
    if (!id) continue;
    User::setAchievementCompeleted(*id, true);
    User::SetAchievementNotGiven(*id);
  }
  OpenInstance(&screen, std::optional<std::string>(kSupportGroup));
}

// Reads the waiting ids without removing them. A missing list gives an empty result, and entries
// that are not strings are passed over.
std::vector<std::string> AchievementInfoDialog::WaitingLevels() const {
  std::vector<std::string> out;
  if (const Table* list = GetStartVariables(Value(kStartVariableKey)).TablePtr())
    for (const Value& v : list->ListPart())
      if (v.IsString()) out.push_back(v.AsString());
  return out;
}

// The type test comes first, so AsString is reached only for a string.
bool AchievementInfoDialog::IsStartVariableCorrect(const Value& element) const {
  return element.IsString() && CommonAchievements::IsValidAchievement(element.AsString());
}

bool AchievementInfoDialog::StartVariableCorrect() {
  const Value id = PopStartVariable(Value(kStartVariableKey));
  SetInvalidStartVariableDequeue(id.IsNil());
  // An empty list ends here, before the push, so no nil value is put into it.
  if (id.IsNil()) return false;
  PushStartVariable(Value(kStartVariableKey), id);
  return IsStartVariableCorrect(id);
}

// ---------------------------------------------------------------- opening

bool AchievementInfoDialog::ChooseLevel() {
  // Levels the registry no longer knows are dropped: no opening shows them.
  for (Value head = TopStartVariable(Value(kStartVariableKey)); !head.IsNil();
       head = TopStartVariable(Value(kStartVariableKey))) {
    // The accepted id is copied but left at the head of the list; onOkBtnClick removes it after
    // paying. Group and level fall back to 0, which lies below the catalogue's first index.
    if (IsStartVariableCorrect(head)) {
      level_id_ = head.AsString();
      group_index_ = CommonAchievements::GetAchievementIndex(level_id_).value_or(0);
      level_number_ = CommonAchievements::GetAchievementSubIndex(level_id_).value_or(0);
      return true;
    }
    // Each rejected head is removed, so the loop must end. With an unknown id followed by a known
    // one, the first pass drops the unknown id and the second returns true.
    PopStartVariable(Value(kStartVariableKey));
  }
  return false;
}

void AchievementInfoDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The same dialog can open for several levels in turn, so each opening has to allow a new
  // confirmation.
  confirmed_ = false;
  if (!ChooseLevel()) {
    // Set before closing, because the fields may still hold the previous level; a tap during this
    // closing would otherwise pay its reward again.
    confirmed_ = true;
    Close();
    return;
  }
  engine::PlaySound(kOpenSound);
  // Placed at the layout's own coordinates, then moved right with the whole dialog.
  SetPosition(0, 0);
  back_effect_->ApplyLayout(TableOrEmpty(desc_, "back_effect"), {512, 384});
  back_effect_->Start();
  Fill();
  SetPosition(UI::GetAlignmentOffset(desc_).x, 0);
  CloseMapDialogs();
}

void AchievementInfoDialog::Fill() {
  const Balance::Ref reward = Balance::getAchievementReward(level_id_);
  // Kept in a field because the reward info button and the payment both use it later. A missing id
  // becomes an empty name and a missing amount becomes 0.
  reward_item_ = reward.Get(Value("id")).String().value_or("");
  const double amount = reward.Get(Value("amount")).Number().value_or(0);
  reward_img_->SetSprite(CommonItems::GetItemSprite(reward_item_).value_or(engine::kEmptySprite));
  reward_quantity_lbl_->SetText(SafeFormat("x%d", amount));

  const double target = Balance::getAchievementCompletionValue(level_id_);
  info_lbl_->SetText(CommonAchievements::DescribeAchievementTarget(group_index_, target));
  info_lbl_->SetAlignment("CENTER|TOP");
  title_lbl_->SetText("\"" + CommonAchievements::GetAchievementTitle(group_index_).value_or("") +
                      "\"");
  // The catalogue's text is a format that takes the level number.
  complete_lbl_->SetText(SafeFormat(CommonAchievements::GetAchievementCompleteLabel().value_or(""),
                                    static_cast<double>(level_number_)));
  achievement_image_->SetSprite(
      CommonAchievements::GetAchievementSprite(group_index_).value_or(engine::kEmptySprite));
  completed_level_lbl_->SetText(Whole(static_cast<double>(level_number_)));

  const bool social = User::isSocialWebEnabled();
  // The sharing buttons need both the feature and no running tutorial, while the back and the
  // cover follow the feature alone. With sharing on during the tutorial, the back therefore shows
  // without buttons and without the cover.
  social_web_->SetVisible(social && !TutorialActive());
  // Initialized only when it is to be seen, and anew at each such opening.
  if (social_web_->IsVisible()) social_web_->initialize();
  social_web_back_->SetVisible(social);
  social_web_cover_->SetVisible(!social);
  FillNextLevel();
}

void AchievementInfoDialog::FillNextLevel() {
  const TableRef rects = TableOrEmpty(TableOrEmpty(desc_, "next_achievement_info_lbl"), "rects");
  auto place = [&](int which) { next_info_lbl_->SetRect(LayoutFields::RectOf(rects->Get(which))); };
  // For level 3 of 5, 4 <= 5 holds and level 4 is announced. For level 5 of 5, 6 <= 5 fails and
  // the text for a finished group appears. Each branch sets every widget the other one changes,
  // because an earlier opening may have left the opposite state.
  if (level_number_ + 1 <= CommonAchievements::GetNumberOfAchievementLevels(group_index_)) {
    const std::string next_id =
        CommonAchievements::GetAchievementId(group_index_, level_number_ + 1).value_or("");
    const std::string described = CommonAchievements::DescribeAchievementTarget(
        group_index_, Balance::getAchievementCompletionValue(next_id));
    const std::string notify = GetString(kSection, "next_achievement_notify_lbl");
    all_stages_lbl_->Hide();
    next_star_img_->Show();
    // The Japanese text is a format with the target placed inside it; in the other languages the
    // target comes first, then a space and the text.
    next_info_lbl_->SetText(Utils::GetCurrentLanguage() == "ja" ? SafeFormat(notify, described)
                                                                : described + " " + notify);
    next_info_lbl_->SetAlignment("CENTER|MIDDLE");
    place(2);
    next_level_lbl_->Show();
    next_level_lbl_->SetText(Whole(static_cast<double>(level_number_ + 1)));
  } else {
    all_stages_lbl_->Show();
    next_star_img_->Hide();
    next_info_lbl_->SetText(GetString(kSection, "all_achievement_completed_lbl"));
    next_info_lbl_->SetAlignment("CENTER|TOP");
    place(3);
    next_level_lbl_->Hide();
  }
}

void AchievementInfoDialog::CloseMapDialogs() {
  engine::Screen* screen = GetScreen();
  MapQuestColumn* quests = MapSliceOf<MapQuestColumn>(*this);
  // A screen without the quest column ends the work here, so its shop and bank dialogs are left
  // alone as well.
  if (!quests) return;
  quests->CloseQuestConditionDialog(false);
  SmallShopDialog::CloseInstance(screen);
  if (MoneyDialogContainer* money = MoneyDialogContainer::Of(screen))
    if (CommonMonetizationDialog* bank = money->monetization_dlg())
      if (!bank->IsClosed()) bank->Close();
}

// ---------------------------------------------------------------- confirming

void AchievementInfoDialog::PostSocialWebMessage() {
  // The same two conditions hide the sharing buttons in Fill, so nothing is posted when they were
  // not on offer.
  if (TutorialActive() || !User::isSocialWebEnabled()) return;
  social_web_->Post(AchievementSystem::SocialPostMessage(group_index_, level_number_), level_id_,
                    "achievement");
}

void AchievementInfoDialog::onOkBtnClick() {
  // OK, the round close button, a tap outside and the back key all confirm: only the first counts.
  const engine::ViewState state = GetViewState();
  // A tap during the opening already counts, but one during closing does not. The flag is set
  // before anything is posted or paid, so a repeated call from within those steps returns here.
  if (confirmed_ || (state != engine::ViewState::Opened && state != engine::ViewState::Opening))
    return;
  confirmed_ = true;
  PostSocialWebMessage();
  User::SetAchievementNotifyShown(level_id_);
  User::setAchievementInfoDialogStatus(false);
  KalvoLogAchivement(CommonAchievements::GetAchievementLogId(group_index_).value_or(""));
  // The amount is read from the balance again, while the item is the one Fill stored for this
  // level.
  const Balance::Ref reward = Balance::getAchievementReward(level_id_);
  const double amount = reward.Get(Value("amount")).Number().value_or(0);
  const std::vector<User::FoundItem> items{{reward_item_, amount}};
  const std::string cause(KalvoLogCause::ACHIEVEMENT);
  // Exactly one branch pays. A screen that offers the certain-objects slice receives the reward
  // through it; elsewhere the item goes straight to the player. Both carry the same cause, so a
  // change to the payment has to be made in both.
  if (auto* drops = MapSliceOf<User::CertainObjectsScreen>(*this))
    drops->AddCertainObjects(0, 0, 0, items, 0, cause);
  else
    User::AddItem(reward_item_, amount, cause);
  // Removes the id that ChooseLevel left at the head, so the next opening moves on to the
  // following level. Without this the same level would be shown and paid again.
  PopStartVariable(Value(kStartVariableKey));
  engine::PlaySound(kClickSound);
  Close();
}

void AchievementInfoDialog::onShowRewardInfoBtnClick() {
  engine::PlaySound(kClickSound);
  // Looking at the reward confirms nothing: the dialog stays open and the id stays in the list.
  // With no screen or no reward item, only the click is heard.
  if (engine::Screen* screen = GetScreen(); screen && !reward_item_.empty())
    ItemInfoDialog::OpenInstance(screen, reward_item_);
}

void AchievementInfoDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // Pairs with the start in OnOpening, which lays the effect out anew for each level shown.
  back_effect_->Stop();
  engine::PlaySound(kCloseSound);
}

}  // namespace qm
