// The re-post of a completed achievement level.
#include "game/ui/achievements/achievement_social_post_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_achievements.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/achievements/achievement_system.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/dynamic_skin_object.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/season_button.h"
#include "game/ui/social/social_web_builder.h"
#include "game/ui/social/social_web_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Shows one achievement level in a dialog that is built once and refilled at each opening.
// OpenInstance stores the level id and then opens; OnOpening picks the type, Fill writes the
// level's texts and picture, and Place moves the widgets by offsets that depend on the type, so
// the type has to be set first. CreateUIWithDesc keeps plain pointers to the widgets, and the
// later steps rely on them being set. OK and close share the leaving_ flag, so one opening is left
// only once.
bool TutorialActive() {
  // An unset tutorial state counts as no tutorial.
  return User::isTutorialActive().value_or(false);
}

// The layout's rectangle of an entry, moved by the offset.
engine::Rect Shifted(const TableRef& desc, const char* key, engine::Point offset) {
  return AchievementSocialPostDialog::GetRectWithOffset(
      LayoutFields::RectAt(TableOrEmpty(desc, key)), offset);
}

}  // namespace

AchievementSocialPostDialog::AchievementSocialPostDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
}

void AchievementSocialPostDialog::OpenInstance(engine::Screen* screen,
                                               const std::optional<std::string>& level_id) {
  Assert(screen != nullptr);
  // Returning before CreateInstance means that a missing level does not even build the dialog.
  if (!level_id) return;
  AchievementSocialPostDialog* dialog = CreateInstance(screen);
  // The id goes in before Open, because Fill reads it during the opening.
  dialog->SetId(*level_id);
  dialog->Open();
}

void AchievementSocialPostDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  const std::optional<std::string> id = CommonAchievements::GetAchievementId(1, 1);
  if (!id) return;
  // This writes to the current user's achievements, and nothing here takes the mark back
  // afterwards.
  User::setAchievementCompeleted(*id, true);
  OpenInstance(&screen, id);
}

void AchievementSocialPostDialog::SetId(const std::string& level_id) {
  level_id_ = level_id;
}

int AchievementSocialPostDialog::GetDialogType() {
  return User::isSocialWebEnabled() ? 1 : 2;
}

// Moves the box and keeps its size: {10, 20, 100, 40} with offset {5, -3} gives {15, 17, 100, 40}.
engine::Rect AchievementSocialPostDialog::GetRectWithOffset(const engine::Rect& box,
                                                            engine::Point offset) {
  return {box.x + offset.x, box.y + offset.y, box.w, box.h};
}

void AchievementSocialPostDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { OnCloseButtonClick(); });
}

void AchievementSocialPostDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because Place reads the original rectangles from it again at each opening.
  desc_ = desc;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  auto label = [&](const char* id) {
    return GUICreator::KeepAsField(*this,
                                   MessageDialogParts::AddCentredLabel(*this, id, entry(id)));
  };
  background_ = MessageDialogParts::AddBackground(*this, "achievement_social_post_dialog_back",
                                                  entry("background"), "background");
  background_->EnableOffset(true);
  // A starting type only; OnOpening sets the real one before the dialog is shown.
  background_->SetType(1);
  background_->Update();

  title_lbl_ = label("title_lbl");
  sub_index_lbl_ = label("sub_index");
  image_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "achievement_image", entry("achievement_image")));
  image_->SetMouseTransparent(true);
  complete_lbl_ = label("complete_lbl");
  info_lbl_ = label("achievement_info_lbl");
  info_lbl_->SetAlignment("CENTER|TOP");

  // The entry is copied because the lines below write into it, and the layout's own table must
  // stay as loaded.
  TableRef cover = DeepCopy(entry("social_web_cover"));
  const engine::Point tile = LayoutFields::PairAt(cover, "tex_size");
  // Tiling is set up only when both sides of the tile are positive, so a layout without a usable
  // tex_size keeps its own fill settings.
  if (tile.x > 0 && tile.y > 0) {
    cover->Set("fill_mode", 2);
    cover->Set("flip", Table::List({Value(true), Value(false)}));
  }
  if (cover->Get("sprite").IsNil()) cover->Set("sprite", engine::kEmptySprite);
  cover_ = GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "social_web_cover", cover));
  cover_->SetMouseTransparent(true);

  const TableRef social = entry("social_web");
  social_web_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddSocialWeb(this, "social_web",
                               Table::Map({{"rect", social->Get("rect")},
                                           {"facebook_offset", social->Get("facebook_offset")},
                                           {"twitter_offset", social->Get("twitter_offset")}})));
  ok_btn_ = MessageDialogParts::AddBigOkButton(*this, "ok_btn", entry("ok_btn"),
                                               [this] { OnOkButtonClick(); });
  std::shared_ptr<DynamicSkinObject> skin =
      DynamicSkinObject::Make("achievement_social_post", entry("dynamic_skin"));
  SetField("dynamic_skin", skin);
  skin_ = Attach(skin);
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, entry("close_btn"),
                                                       [this] { OnCloseButtonClick(); });
}

// The instance is reused, so everything that can differ between openings is set again here. The
// type comes before Place, which picks its offset by it, and Fill also comes before Place, which
// lays out the social block only if Fill made it visible.
void AchievementSocialPostDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kOpenSound);
  // The flag is still true from the last closing; without the reset both buttons would stay dead
  // at the second opening.
  leaving_ = false;
  type_ = GetDialogType();
  Fill();
  background_->SetType(type_);
  background_->Update();
  skin_->Update(type_, true);
  Place();
}

// Stricter than GetDialogType, which ignores the tutorial. With social posting enabled during a
// tutorial the type is still 1, but the social block is hidden and OK closes without a post.
bool AchievementSocialPostDialog::Posting() const {
  return !TutorialActive() && User::isSocialWebEnabled();
}

void AchievementSocialPostDialog::Fill() {
  // Without an id the texts and numbers of the previous fill stay as they are.
  if (level_id_) {
    // Both numbers are kept as fields because PostSocialWebMessage builds its message from them
    // later. An id that is not found gives 0.
    group_index_ = CommonAchievements::GetAchievementIndex(*level_id_).value_or(0);
    level_number_ = CommonAchievements::GetAchievementSubIndex(*level_id_).value_or(0);
    const double level = static_cast<double>(level_number_);
    title_lbl_->SetText(CommonAchievements::GetAchievementTitle(group_index_).value_or(""));
    image_->SetSprite(
        CommonAchievements::GetAchievementSprite(group_index_).value_or(engine::kEmptySprite));
    sub_index_lbl_->SetText(FormatNumber14(level));
    info_lbl_->SetText(CommonAchievements::DescribeAchievementCompletion(
        group_index_, Balance::getAchievementCompletionValue(*level_id_)));
    // The completed line is a format string that takes the level number as its argument.
    complete_lbl_->SetText(
        SafeFormat(CommonAchievements::GetAchievementCompleteLabel().value_or(""), level));
  }
  cover_->SetVisible(!User::isSocialWebEnabled());
  social_web_->SetVisible(Posting());
}

// Starts from the layout's rectangles and not from where the widgets stand now, so repeated
// openings do not add up their offsets. With an alignment of {30, 0} and an own offset of {-10,
// 5}, the widgets move by {20, 5}, and a title laid out at x 100 lands at 120.
void AchievementSocialPostDialog::Place() {
  const TableRef dialog = TableOrEmpty(desc_, "dialog");
  const engine::Point align = UI::GetAlignmentOffset(desc_);
  const engine::Point own =
      LayoutFields::PairAt(dialog, type_ == 1 ? "offset" : "no_social_offset");
  const engine::Point offset{align.x + own.x, align.y + own.y};
  struct Placed {
    engine::Widget* widget;
    const char* key;
  };
  for (const Placed& p :
       {Placed{title_lbl_, "title_lbl"}, Placed{sub_index_lbl_, "sub_index"},
        Placed{image_, "achievement_image"}, Placed{complete_lbl_, "complete_lbl"},
        Placed{info_lbl_, "achievement_info_lbl"}, Placed{ok_btn_, "ok_btn"},
        Placed{cover_, "social_web_cover"}})
    p.widget->SetRect(Shifted(desc_, p.key, offset));
  // The close button takes its place through its settings table, so the moved rectangle is written
  // into a copy and the layout keeps the unmoved one for the next opening.
  TableRef close = DeepCopy(TableOrEmpty(desc_, "close_btn"));
  close->Set("rect", LayoutFields::ListOf(Shifted(desc_, "close_btn", offset)));
  SeasonButton::ApplySettings(close_btn_, close);
  if (social_web_->IsVisible()) {
    // The social block moves by the screen alignment alone; the type's own offset is left out
    // here, unlike for the widgets above.
    const engine::Rect area = Shifted(desc_, "social_web", {align.x, align.y});
    social_web_->setRect(area.x, area.y, area.w, area.h);
    social_web_->initialize();
  }
}

void AchievementSocialPostDialog::PostSocialWebMessage() {
  // Checked again at the click, since the user's state can have changed after Fill ran.
  if (!level_id_ || !Posting()) return;
  social_web_->Post(AchievementSystem::SocialPostMessage(group_index_, level_number_), *level_id_,
                    kPostKind);
}

void AchievementSocialPostDialog::OnOkButtonClick() {
  // OK works only once the dialog is fully opened, and the flag is raised before posting, so a
  // second click during the closing cannot post twice.
  if (leaving_ || !IsOpened()) return;
  leaving_ = true;
  PostSocialWebMessage();
  Close();
}

void AchievementSocialPostDialog::OnCloseButtonClick() {
  // Looser than OK: closing is also accepted while the dialog is still opening, and is refused
  // only when it is closed, closing or already being left.
  if (leaving_ || IsClosed() || GetViewState() == engine::ViewState::Closing) return;
  leaving_ = true;
  Close();
}

}  // namespace qm
