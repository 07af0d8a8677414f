// The house-upgrade dialog.
#include "game/ui/collections/collection_upgrade_house_dialog.h"
#include "game/ui/collections/compile_notice_parts.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/support/support_seams.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/collections/collection_compile_reward.h"
#include "game/ui/dialogs/dialog_back_effect.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/dynamic_skin_object.h"
#include "game/ui/dialogs/house_icon_container.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/social/social_web_builder.h"
#include "game/ui/social/social_web_object.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::RectAt;
using LayoutFields::TableAt;
using LayoutFields::TableOrEmpty;

}  // namespace

CollectionUpgradeHouseDialog::CollectionUpgradeHouseDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
}

// Finds the set that the item completes and stores what Layout and Leave need. It returns false if
// there is no such set, and changes no member in that case, because the assignments start only
// after the check. An empty id is an assertion.
bool CollectionUpgradeHouseDialog::SetOpenArguments(std::string_view final_item_id) {
  Assert(!final_item_id.empty());
  const CollectionsItemsBase::Entry* in_collections =
      CollectionsItemsBase::GetCollectionItemData(final_item_id);
  // Artifacts are searched only when the collections have no entry, so exactly one of the two
  // pointers is set once the check below has passed. The choice of record_ depends on that.
  const ArtifactsItemsBase::Entry* in_artifacts =
      in_collections ? nullptr : ArtifactsItemsBase::Find(final_item_id);
  const TableRef set = in_collections ? in_collections->collection
                       : in_artifacts ? in_artifacts->collection
                                      : nullptr;
  if (!set) return false;
  final_item_id_ = std::string(final_item_id);
  // May hold nothing. Layout then blanks the house text and hides the icon, and Leave does not
  // zoom.
  house_id_ = HouseMastering::GetHouseIdBasedOnCollectionItem(final_item_id);
  record_ = in_collections ? in_collections->record : in_artifacts->record;
  set_id_ = set->RawGet("id").String().value_or(std::string());
  // A collection's final item is also a part of an artifact set: the set it completes decides.
  is_artifact_ = in_collections == nullptr;
  set_name_ = set->RawGet("name").String().value_or(std::string());
  // The flag is set by Leave and cleared nowhere else in this code. Without the reset, a dialog
  // opened a second time would ignore its buttons.
  leaving_ = false;
  return true;
}

void CollectionUpgradeHouseDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, kSupportItem);
}

bool CollectionUpgradeHouseDialog::IsArtifact() const {
  return is_artifact_;
}

// An unknown tutorial state counts as no tutorial: with no value and the social web enabled, the
// answer is SOCIAL_ENABLED. An active tutorial turns it off whatever the social setting.
CollectionUpgradeHouseDialog::Modes CollectionUpgradeHouseDialog::GetDialogMode() const {
  return !User::isTutorialActive().value_or(false) && User::isSocialWebEnabled()
             ? Modes::SOCIAL_ENABLED
             : Modes::SOCIAL_DISABLED;
}

void CollectionUpgradeHouseDialog::Create() {
  ScriptBaseDialog::Create();
  // The callback leads to the same handler as the round close button, so both ways out run Leave
  // with the post.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { OnCloseBtnClick(); });
}

// Creates the widgets once, with empty texts where the content depends on the item; Layout fills
// and places them at each opening. The layout table is kept in desc_t_ because Layout reads its
// offsets again.
void CollectionUpgradeHouseDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  desc_t_ = desc;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  // The widget id and the layout key are separate because they can differ:
  // "house_upgrade_info_lbl" takes its rectangle and font from "upgrade_info_lbl". The font is
  // read from the key "fonts".
  auto label = [&](const char* id, const char* entry_id, std::string text) {
    engine::Label* l = GUICreator::AddLabel(this, id,
                                            Table::Map({{"rect", entry(entry_id)->Get("rect")},
                                                        {"font", entry(entry_id)->Get("fonts")}}));
    l->SetAlignment("CENTER|MIDDLE");
    l->SetMouseTransparent(true);
    l->SetText(std::move(text));
    SetField(id, l->shared_from_this());
    return l;
  };
  std::shared_ptr<DialogBackEffect> effect = DialogBackEffect::Make("back_effect");
  SetField("back_effect", effect);
  back_effect_ = Attach(effect);
  background_ = MessageDialogParts::AddBackground(*this, "collection_house_ugrade_dlg",
                                                  entry("background"), "background");
  std::shared_ptr<DynamicSkinObject> skin =
      DynamicSkinObject::Make("collection_upgrade", entry("dynamic_skin"));
  SetField("dynamic_skin", skin);
  dynamic_skin_ = Attach(skin);
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(*this, entry("close_btn"), [this] { OnCloseBtnClick(); });
  const TableRef ok = entry("ok_btn");
  // The entry is rebuilt key by key, since the layout names its font "fonts" while AddButton is
  // given "font". The up sprite fills the last two of the five slots too.
  ok_btn_ = GUICreator::AddButton(
      this, "ok_btn",
      Table::Map(
          {{"rect", ok->Get("rect")},
           {"font", ok->Get("fonts")},
           {"text", GetString("btn_menu_ok")},
           {"alignment", "CENTER|MIDDLE"},
           {"sprites",
            Table::List({Value("medium_green_btn_up_spr"), Value("medium_green_btn_over_spr"),
                         Value("medium_green_btn_down_spr"), Value("medium_green_btn_up_spr"),
                         Value("medium_green_btn_up_spr")})}}),
      [this](engine::Widget*, const engine::Event&) { onOkBtnClick(); }, this);
  SetField("ok_btn", ok_btn_->shared_from_this());
  label("dialog_title_lbl", "dialog_title_lbl",
        GetString("collections", "collection_complete_lbl"));
  item_img_ = GUICreator::AddImage(this, "item_img",
                                   Table::Map({{"rect", entry("item_img")->Get("rect")}}));
  item_img_->SetMouseTransparent(true);
  SetField("item_img", item_img_->shared_from_this());
  item_name_lbl_ = label("item_name_lbl", "item_name_lbl", "");
  info_lbl_ = label("info_lbl", "info_lbl", "");
  // Made without the helper above because this entry keeps its font under "font", not "fonts".
  engine::Label* reward =
      GUICreator::AddLabel(this, "reward_lbl",
                           Table::Map({{"rect", entry("reward_lbl")->Get("rect")},
                                       {"font", entry("reward_lbl")->Get("font")}}));
  reward->SetAlignment("CENTER|MIDDLE");
  reward->SetText(GetString("collections", "collection_reward_lbl"));
  std::shared_ptr<CollectionCompileReward> strip = CollectionCompileReward::Make();
  SetField(CollectionCompileReward::kId, strip);
  compile_reward_ = Attach(strip);
  house_info_lbl_ = label("house_upgrade_info_lbl", "upgrade_info_lbl", "");
  auto icon = std::make_shared<SelectorHouseIconContainer>("house_icon", false);
  // A layout without a scale leaves the icon at its full size of 1.
  icon->SetScale(LayoutFields::NumberAt(entry("house_icon"), "scale", 1));
  icon->EnableOffset(true);
  SetField("house_icon", icon);
  house_icon_ = Attach(icon);
  const TableRef social = entry("social_web");
  social_web_ =
      GUICreator::AddSocialWeb(this, "social_web",
                               Table::Map({{"rect", social->Get("rect")},
                                           {"facebook_offset", social->Get("facebook_offset")},
                                           {"twitter_offset", social->Get("twitter_offset")}}));
  social_web_->SetZ(10);
  // Stays hidden until an opening; Layout then hands it to PlaceSocialWeb together with the social
  // mode.
  social_web_->Hide();
  SetField("social_web", social_web_->shared_from_this());
}

void CollectionUpgradeHouseDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // Layout has to come before Start, as it places the back effect and sets up everything else for
  // the current item.
  Layout();
  engine::PlaySound("sel_achievement_receive_snd");
  back_effect_->Start();
}

// Fills and places everything for the item stored by SetOpenArguments. It runs at each opening
// because the item, its house and the social mode may all differ from last time, so each optional
// part is both shown and hidden here.
void CollectionUpgradeHouseDialog::Layout() {
  const bool social = IsSocialEnabled();
  // The background type and the house icon position are chosen by this number. The skin and the
  // back effect further down count the other way round, with 1 for social, so mode cannot be
  // passed to them.
  const int mode = social ? 2 : 1;
  // Must come first: the positions below are built from the at, origin and align it returns.
  const CompileNoticeParts::Placement placement =
      CompileNoticeParts::MoveForOpening(*this, desc_t_, social, moved_by_);
  const engine::Point at = placement.at;
  const engine::Point origin = placement.origin;
  const engine::Point align = placement.align;

  background_->SetType(mode);
  background_->Update();
  CompileNoticeParts::PlaceOk(*ok_btn_, desc_t_, social, placement);

  const TableRef img = TableOrEmpty(desc_t_, "item_img");
  const engine::Point base = PairAt(img, "offset");
  const engine::Rect size = RectAt(img);
  // The position comes from "offset" and only the width and height from the rectangle. With at =
  // (100, 50) and an offset of (20, 30), the picture is placed at (120, 80).
  CompileNoticeParts::ShowItem(*this, *item_img_, *item_name_lbl_, record_,
                               {at.x + base.x, at.y + base.y, size.w, size.h});

  // An empty string stands for no house from here on: the text is blank, the icon is hidden and
  // Initialize is not called with an empty id.
  const std::string house = house_id_.value_or(std::string());
  house_info_lbl_->SetText(
      house.empty()
          ? std::string()
          : SafeFormat(GetString("house_upgrade_info_lbl"), Locations::GetHouseName(house),
                       HouseMastering::GetHouseCollectionEffectInfo(house, final_item_id_)
                           .value_or(std::string())));
  const TableRef icon = TableOrEmpty(desc_t_, "house_icon");
  // The layout's "pos" table has one entry per mode, under the keys 1 and 2.
  const engine::Point pos = PairAt(TableOrEmpty(icon, "pos"), static_cast<double>(mode));
  house_icon_->SetPos(origin.x + align.x + pos.x, origin.y + pos.y);
  house_icon_->SetVisible(!house.empty());
  if (!house.empty()) house_icon_->Initialize(house);

  info_lbl_->SetText(SafeFormat(GetString("collections", "collection_compile_dlg_lbl"), set_name_));

  const int64_t rewards = Balance::getCollectionCompileRewardsQuantity(final_item_id_);
  // The number of rewards is itself the key: three rewards use entry 3 of "compile_reward". A
  // count the layout has no entry for leaves no place for the strip, so it is hidden, which also
  // clears one shown at an earlier opening.
  const TableRef place = TableAt(TableOrEmpty(desc_t_, "compile_reward"), Value(rewards));
  if (place) {
    const engine::Rect strip = RectAt(place).Moved(at);
    compile_reward_->SetRect(strip.x, strip.y, strip.w, strip.h);
    compile_reward_->Initialize(final_item_id_);
    compile_reward_->Show();
  } else {
    compile_reward_->Hide();
  }

  CompileNoticeParts::PlaceSocialWeb(*social_web_, desc_t_, social, placement);
  dynamic_skin_->Update(social ? 1 : 2, true);
  CompileNoticeParts::PlaceBackEffect(*back_effect_, desc_t_, social ? 1 : 2, {align.x, 0});
  // Paired with DisableBackgroundLoad in OnClosing.
  EnableBackgroundLoad();
}

void CollectionUpgradeHouseDialog::OnOpened() {
  ScriptBaseDialog::OnOpened();
  SupportSeams::ProcessAction("COLLECTION_COMPILED", this);
}

// Holds what belongs to any closing, not only one through Leave: CloseNotice calls Close directly.
// It also undoes the opening by stopping the back effect and the background loading.
void CollectionUpgradeHouseDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // There may be no map behind the dialog; the mastering is then not shown and the closing carries
  // on.
  if (MapHouses* houses = MapSliceOf<MapHouses>(*this))
    houses->ShowCollectionMastering(final_item_id_);
  back_effect_->Stop();
  DisableBackgroundLoad();
}

// The common way out for all three button handlers. The order is post, close, then zoom to the
// house. IsOpened also turns away taps that come before the opening has finished.
void CollectionUpgradeHouseDialog::Leave(bool post) {
  // Closing runs its steps once, however often the player taps meanwhile.
  if (leaving_ || !IsOpened()) return;
  leaving_ = true;
  engine::PlaySound(kClickSound);
  if (post && IsSocialEnabled()) {
    // The post goes before anything else changes.
    const std::string message = SafeFormat(GetString("other", "collection_complete_post_lbl"),
                                           User::getUserName().value_or(""), set_name_);
    // Sent while the dialog is still open, as the social widget belongs to it. A missing user name
    // becomes an empty string in the message.
    social_web_->Post(message, final_item_id_, "collection");
  }
  Close();
  // Only a collection's final item moves the map to its house; an artifact set does not, even if a
  // house was found for the item. Without a map the zoom is skipped.
  if (!IsArtifact() && house_id_)
    if (MapZoom* zoom = MapSliceOf<MapZoom>(*this)) zoom->zoomToHouse(*house_id_);
}

// Leaves without the post; the click sound and the zoom to the house still happen.
void CollectionUpgradeHouseDialog::onOkBtnClick() {
  Leave(false);
}

void CollectionUpgradeHouseDialog::OnCloseBtnClick() {
  Leave(true);
}

// Treated just like the close button; the argument makes no difference.
void CollectionUpgradeHouseDialog::OnCancelBtnClick(bool) {
  Leave(true);
}

// Closes without the sound, the post or the zoom, for callers other than the player's buttons. It
// tests IsOpen, not the IsOpened that Leave asks for, and does not touch leaving_.
void CollectionUpgradeHouseDialog::CloseNotice() {
  if (IsOpen()) Close();
}

}  // namespace qm
