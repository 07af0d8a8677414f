// The announcement of a totem's new level.
#include "game/ui/totems/totem_receive_dialog.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/items_data/totem_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/items_data/totem_award.h"
#include "game/ui/dialogs/dialog_back_effect.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/dynamic_skin_object.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/season_button.h"
#include "game/ui/dialogs/wheel_dialog_parts.h"
#include "game/ui/social/social_web_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;
using LayoutFields::VariantOf;
namespace Parts = WheelDialogParts;

// Ties an award type, as the balance names it, to the picture and question mark flag shown for it.
struct AwardImageRow {
  const char* type;
  TotemReceiveDialog::AwardImage image;
};
// AwardImageOf searches this table, and OnOpening asserts that it finds a row. An award type newly
// used for totems in the balance therefore needs a row here before the dialog can open for it.
constexpr AwardImageRow kAwardImages[] = {
    {"collections", {"totem_award_collection_spr", true}},
    {"other", {"totem_award_tools_spr", true}},
    {"hints", {"totem_award_use_hint_spr", true}},
    {"energy", {"totem_award_energy_spr", false}},
    {"exp", {"totem_award_experience_spr", false}},
    {"money", {"totem_award_money_spent_spr", false}},
    {"amulets", {"totem_award_amulets_spr", true}},
};

// Indexed by level minus one, so the order must stay that of levels 1 to 3.
constexpr const char* kLevelNames[] = {"bronze", "silver", "gold"};

// The level the dialog shows: the totem shown is expected at 1 to 3.
int64_t TextLevel(int64_t level) {
  // A level of 0 becomes 1 and a level of 5 becomes 3. This keeps the index into kLevelNames
  // within 0 to 2 and the text ids within the three levels.
  return std::clamp<int64_t>(level, 1, 3);
}

bool SocialPostingOn() {
  // An unknown tutorial state counts as no tutorial, so the social web setting alone then decides.
  return !User::isTutorialActive().value_or(false) && User::isSocialWebEnabled();
}

}  // namespace

std::optional<TotemReceiveDialog::AwardImage> TotemReceiveDialog::AwardImageOf(
    std::string_view award_type) {
  // The row's type is compared with a string_view, so the match is by content, exact and
  // case-sensitive. An empty type matches no row.
  for (const AwardImageRow& row : kAwardImages)
    if (award_type == row.type) return row.image;
  return std::nullopt;
}

std::string TotemReceiveDialog::DialogNameId(int64_t level) {
  // Level 2 takes index 1 and gives "totem_item_silver_title_lbl".
  return std::string("totem_item_") + kLevelNames[TextLevel(level) - 1] + "_title_lbl";
}

std::string TotemReceiveDialog::MessageId(int64_t level) {
  return "totem_receive_msg_mastering_level_" + std::to_string(TextLevel(level)) + "_lbl";
}

std::string TotemReceiveDialog::PostMessageId(int64_t level) {
  // MessageId already clamps the level, so level 3 and anything above it give
  // "social_post_totem_receive_msg_mastering_level_3_lbl".
  return "social_post_" + MessageId(level);
}

TotemReceiveDialog::TotemReceiveDialog(std::string id) : ScriptBaseDialog(std::move(id)) {}

void TotemReceiveDialog::SetOpenArguments(const std::string& totem_id) {
  Assert(!totem_id.empty());
  // Each request adds one entry to the list, and OnClosing removes one, which keeps entries and
  // queued dialogs in step.
  PushStartVariable(Value(kStartVariableKey), Value(totem_id));
}

void TotemReceiveDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, std::string(TotemItemId::RailwayStation));
}

bool TotemReceiveDialog::IsStartVariableCorrect(const Value& element) const {
  // The type test comes first so that AsString runs only on a string. A nil or a number is
  // rejected without a totem lookup.
  return element.IsString() && TotemItemsFunc::IsValidTotem(element.AsString()) != nullptr;
}

bool TotemReceiveDialog::StartVariableCorrect() {
  // With the list a, b the first check leaves b, a and the second restores a, b. The order
  // survives only if every queued occurrence is checked once.
  const Value id = PopStartVariable(Value(kStartVariableKey));
  const bool missing = id.IsNil();
  // The flag is set on every call, so a result from an earlier check cannot linger. A nil id is
  // not pushed back, as that would add an entry that names no totem.
  SetInvalidStartVariableDequeue(missing);
  if (!missing) PushStartVariable(Value(kStartVariableKey), id);
  return IsStartVariableCorrect(id);
}

void TotemReceiveDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkBtnClick(); });
}

void TotemReceiveDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because ApplyType reads the layout again at each opening.
  desc_ = desc;
  back_effect_ = Attach(DialogBackEffect::Make("back_effect"));
  background_ = MessageDialogParts::AddBackground(*this, "new_location_unlock_dialog_back",
                                                  TableOrEmpty(desc, "background"));
  Parts::AddImage(*this, desc, "totem_light");
  totem_img_ = Parts::AddImage(*this, desc, "totem_img");
  name_lbl_ = Parts::AddLabel(*this, desc, "dialog_name_lbl");
  congrats_lbl_ = Parts::AddLabel(*this, desc, "congrats_msg_lbl");
  award_img_ = Parts::AddImage(*this, desc, "totem_award_img");
  question_img_ = Parts::AddImage(*this, desc, "totem_award_question_img");
  award_lbl_ = Parts::AddLabel(*this, desc, "totem_award_lbl");
  for (engine::Label* label : {name_lbl_, congrats_lbl_, award_lbl_})
    label->SetAlignment("CENTER|MIDDLE");

  std::shared_ptr<SocialWebSmallObject> block = SocialWebSmallObject::Make("social_web_small");
  const TableRef social = TableOrEmpty(desc, "social_web_small");
  const engine::Point facebook = LayoutFields::PairAt(social, "facebook_offset");
  const engine::Point twitter = LayoutFields::PairAt(social, "twitter_offset");
  block->SetSingleItemFacebookOffset(facebook.x, facebook.y);
  block->SetSingleItemTwitterOffset(twitter.x, twitter.y);
  // The block stays hidden until ApplyType knows whether this opening offers posts.
  block->Hide();
  social_web_ = Attach(block);
  SetField("social_web", block);

  ok_btn_ = MessageDialogParts::AddBigOkButton(*this, "ok_btn", TableOrEmpty(desc, "ok_btn"),
                                               [this] { onOkBtnClick(); });
  UI::CreateFreeSkin(this, desc);
  skin_ = Attach(DynamicSkinObject::Make("totem_receive", TableOrEmpty(desc, "dynamic_skin")));
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                                       [this] { onOkBtnClick(); });
  const engine::Point align = UI::GetAlignmentOffset(desc);
  // The rectangles that ApplyType sets later come straight from the layout, so it adds this same
  // offset itself.
  Move(align.x, align.y);
}

void TotemReceiveDialog::ApplyType() {
  // The enum's values, 1 and 2, serve as keys for the layout's variants and as type numbers for
  // the skin and background, so renumbering them would break those lookups.
  const int n = static_cast<int>(type_);
  const engine::Point align = UI::GetAlignmentOffset(desc_);
  if (type_ == DialogType::SocialWeb) {
    const engine::Rect at = LayoutFields::RectAt(TableOrEmpty(desc_, "social_web_small"));
    const engine::Rect caption =
        LayoutFields::RectAt(TableOrEmpty(desc_, "social_web_tell_friend"));
    social_web_->setRect(at.x + align.x, at.y + align.y, at.w, at.h);
    social_web_->setTellFriendsRect(caption.x + align.x, caption.y + align.y, caption.w, caption.h);
    social_web_->Show();
    social_web_->initialize();
  } else {
    social_web_->Hide();
  }
  skin_->Update(n, true);
  background_->SetType(n);
  background_->Update();
  const TableRef ok = TableOrEmpty(desc_, "ok_btn");
  // A layout without a rectangle for this type falls back to the button's own one.
  const engine::Rect r = LayoutFields::RectOf(
      TableOrEmpty(ok, "rects")->RawGet(Value(static_cast<double>(n))), LayoutFields::RectAt(ok));
  ok_btn_->SetRect(r.x + align.x, r.y + align.y, r.w, r.h);
  back_effect_->ApplyLayout(VariantOf(TableOrEmpty(desc_, "back_effect"), n), {512, 384}, align);
}

void TotemReceiveDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // Without this reset a dialog object opened again would ignore every confirmation.
  confirmed_ = false;
  // The id is only read here. It stays in the list until OnClosing, so a dialog not yet closed
  // still has its entry.
  totem_id_ = TopStartVariable(Value(kStartVariableKey)).String().value_or("");
  Assert(!totem_id_.empty());
  type_ = SocialPostingOn() ? DialogType::SocialWeb : DialogType::NoSocialWeb;
  ApplyType();

  // A totem that has no level yet is shown with the picture, texts and award of level 1.
  const int64_t level = TextLevel(User::GetTotemMasteringLevel(totem_id_));
  const std::string name = TotemItemsFunc::GetTotemItemName(totem_id_);
  const std::string award_type = Balance::GetTotemAwardType(totem_id_, level).value_or("");
  const std::optional<AwardImage> image = AwardImageOf(award_type);
  Assert(image.has_value(), "no award picture for the totem award type '" + award_type + "'");
  message_ = SafeFormat(GetString("other", MessageId(level)), name);
  post_message_ =
      SafeFormat(GetString("other", PostMessageId(level)), User::getUserName().value_or(""), name);
  congrats_lbl_->SetText(message_);
  totem_img_->SetSprite(TotemItemsFunc::GetTotemSprite(totem_id_, level));
  award_img_->SetSprite(image->sprite);
  question_img_->SetVisible(image->question);
  award_lbl_->SetText(TotemItemsFunc::GetTotemInfo(totem_id_));
  name_lbl_->SetText(GetString("items", DialogNameId(level)));
  back_effect_->Start();
  engine::PlaySound(kOpenSound);
}

void TotemReceiveDialog::PostSocialWebMessage() {
  // Asked again at confirmation, because the answer may have changed since the opening chose the
  // type.
  if (!SocialPostingOn()) return;
  const int64_t level = User::GetTotemMasteringLevel(totem_id_);
  social_web_->Post(post_message_, totem_id_ + "_" + std::to_string(level), kPostKind);
}

void TotemReceiveDialog::onOkBtnClick() {
  // A second tap finds confirmed_ set and cannot post twice. Taps that arrive while the dialog is
  // not open are ignored as well.
  if (confirmed_ || !IsOpened()) return;
  confirmed_ = true;
  engine::PlaySound(kClickSound);
  // The post goes first: it hands control to the social network before anything else changes.
  PostSocialWebMessage();
  Close();
}

void TotemReceiveDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  back_effect_->Stop();
  // Removes the entry this opening showed, so the next queued dialog finds its own totem first.
  PopStartVariable(Value(kStartVariableKey));
  // Uses the member, since the list entry is already gone. Without a totems slice to reach, the
  // update is skipped.
  if (MapTotems* totems = MapSliceOf<MapTotems>(*this)) totems->UpdateOnTotemReceived(totem_id_);
}

}  // namespace qm
