// The reputation level-up dialog and the level-up refill of strength.
#include "game/ui/selectors/reputation_level_up_dialog.h"

#include <utility>

#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_visits.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"
#include "game/ui/dialogs/dialog_back_effect.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/dynamic_skin_object.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/season_button.h"
#include "game/ui/social/social_web_builder.h"
#include "game/ui/social/social_web_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;
using LayoutFields::VariantOf;

// Builds the dialog's widgets once from the layout table, then fits them to the player's level and
// social setting at each opening. CreateUIWithDesc has to run first, because OnOpening and
// setDialogType use the widgets and the desc_t_ table it stores. OnOpening picks the type, places
// and fills the widgets and starts the effects; the ways out lead to onOkBtnClick, which posts
// where the type allows it and closes. SupportOpenInstance only changes reputation points and
// opens nothing itself. The helper here leaves a widget where it is when the layout has no rect
// table for it.
void PlaceAt(engine::Widget* widget, const Value& rect) {
  if (widget && rect.IsTable()) widget->SetRect(LayoutFields::RectOf(rect));
}

}  // namespace

ReputationLevelUpDialog::ReputationLevelUpDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
}

ReputationLevelUpDialog::DialogTypes ReputationLevelUpDialog::TypeFor(bool social_web_enabled) {
  return social_web_enabled ? DialogTypes::full : DialogTypes::no_social_web;
}

void ReputationLevelUpDialog::SupportOpenInstance(engine::Screen& /*screen*/) {
  // The level is read before the points change, so the target stays the threshold of the level
  // after this one. With a threshold of 500, a player at 320 points gets 180 added, and one at 560
  // gets -60.
  const int64_t level = User::GetReputationLevel();
  // The points land exactly on the next threshold, lowered when they stood above it.
  User::AddReputationExperience(Balance::GetLevelUpNecessaryReputation(level + 1) -
                                User::GetReputationExperience());
}

void ReputationLevelUpDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

void ReputationLevelUpDialog::Create() {
  ScriptBaseDialog::Create();
  // The handler given to CreateShaded is the same one the buttons use, so leaving this way also
  // posts and closes, under the same once-only guard.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkBtnClick(); });
}

void ReputationLevelUpDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because the rects and offsets are looked up again at each opening and at each change of
  // type.
  desc_t_ = desc;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  // Each label is also registered as a field under its id, which is how OnOpening finds it again
  // through GetField.
  auto label = [&](const char* id) {
    engine::Label* l = GUICreator::AddLabel(this, id, entry(id));
    l->SetAlignment("CENTER|MIDDLE");
    SetField(id, l->shared_from_this());
    return l;
  };

  back_effect_ = Attach(DialogBackEffect::Make("back_effect"));
  background_ =
      MessageDialogParts::AddBackground(*this, "ho_complete_dialog_back", entry("background"));
  background_->EnableOffset(false);
  ok_btn_ = MessageDialogParts::AddBigOkButton(*this, "level_up_ok_btn", entry("level_up_ok_btn"),
                                               [this] { onOkBtnClick(); });
  label("congratulation_lbl");
  label("achieved_new_lvl_lbl");
  social_web_ = GUICreator::AddSocialWeb(this, "social_web", entry("social_web"));
  SetField("social_web", social_web_->shared_from_this());
  UI::CreateFreeSkin(this, desc);
  std::shared_ptr<DynamicSkinObject> skin =
      DynamicSkinObject::Make("level_up_dialog", entry("dynamic_skin"));
  skin_ = Attach(skin);
  cancel_btn_ = MessageDialogParts::AddRoundCloseButton(
      *this, entry("cancel_btn"), [this] { onOkBtnClick(); }, "cancel_btn");
  const TableRef effect = entry("level_up_effect");
  // The layout may name its own effect; without an id the "level_up_dialog" effect is used. It
  // does not loop, so each opening has to start it again.
  level_up_effect_ = GUICreator::AddEmitter(
      this, "level_up_effect",
      Table::Map(
          {{"effect", effect->Get("id").IsNil() ? Value("level_up_dialog") : effect->Get("id")},
           {"loop", false},
           {"pos", effect->Get("pos")},
           {"scale", effect->Get("scale")}}));
  SetField("level_up_effect", level_up_effect_->shared_from_this());
  level_value_lbl_ = label("level_value_lbl");
}

void ReputationLevelUpDialog::setDialogType(int index) {
  // Only 2 selects no_social_web; any other index, such as 0 or 7, falls back to full. From here
  // on n is therefore 1 or 2 and can serve as a key into the layout's variants.
  type_ = index == 2 ? DialogTypes::no_social_web : DialogTypes::full;
  const int n = static_cast<int>(type_);
  background_->SetType(n);
  background_->Update();
  // The button's rects are keyed by the type number. If there is no table under that number, the
  // button keeps its present place.
  PlaceAt(ok_btn_, TableOrEmpty(TableOrEmpty(desc_t_, "level_up_ok_btn"), "rects")
                       ->RawGet(Value(static_cast<double>(n))));
  back_effect_->ApplyLayout(VariantOf(TableOrEmpty(desc_t_, "back_effect"), n), {512, 384});
  skin_->Update(n, false);
}

void ReputationLevelUpDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // Cleared at each opening; left set from an earlier showing, it would make onOkBtnClick return
  // at once and the dialog could not be closed through it.
  confirmed_ = false;
  // Taken once per showing, so the label and the posted message give the same level even if the
  // profile changes while the dialog is open.
  level_ = User::GetReputationLevel();
  engine::PlaySound(kOpenSound);
  SetPosition(0, 0);
  SeasonButton::ApplySettings(cancel_btn_, TableOrEmpty(desc_t_, "cancel_btn"));
  for (const char* id : {"level_value_lbl", "congratulation_lbl", "achieved_new_lvl_lbl"})
    PlaceAt(GetField(id), TableOrEmpty(desc_t_, id)->Get("rect"));
  const DialogTypes type = TypeFor(User::isSocialWebEnabled());
  // The block is hidden as well as shown here, since the setting may differ from the one at the
  // previous opening. It is initialized only when it will be seen.
  social_web_->SetVisible(type == DialogTypes::full);
  if (type == DialogTypes::full) social_web_->initialize();
  setDialogType(static_cast<int>(type));
  level_value_lbl_->SetText(FormatNumber14(static_cast<double>(level_)));
  back_effect_->Start();
  level_up_effect_->Start();
  // Replaces the (0, 0) set above: x comes from the alignment offset, y from the "offset" pair of
  // "level_up_dlg".
  SetPosition(UI::GetAlignmentOffset(desc_t_).x,
              LayoutFields::PairAt(TableOrEmpty(desc_t_, "level_up_dlg"), "offset").y);
}

void ReputationLevelUpDialog::PostSocialWebMessage() {
  // Asked again although the type was chosen from the same setting, as the method is public and
  // the setting may have changed since the opening.
  if (!User::isSocialWebEnabled()) return;
  social_web_->Post(
      SafeFormat(GetString("social_reputation_level_up"),
                 {Value(User::getUserName().value_or("")), Value(static_cast<double>(level_))}),
      "reputation_level_up", "reputation_level_up");
}

void ReputationLevelUpDialog::onOkBtnClick() {
  // OK, the round close button, a tap outside and the back key: only the first counts.
  if (confirmed_ || IsClosed() || GetViewState() == engine::ViewState::Closing) return;
  // Set before the post and the close, so that a further call arriving during either of them
  // returns at the guard.
  confirmed_ = true;
  engine::PlaySound(kCloseSound);
  if (type_ == DialogTypes::full) PostSocialWebMessage();
  Close();
}

void ReputationLevelUpDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  back_effect_->Stop();
}

}  // namespace qm
