// The compiled collection notice.
#include "game/ui/selectors/collection_compiled_notify_dialog.h"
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
#include "game/data/units/unit_lookup.h"
#include "game/kit/support/support_seams.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/amulet/amulet_use_dialog.h"
#include "game/ui/collections/collection_compile_reward.h"
#include "game/ui/collections/collection_upgrade_house_dialog.h"
#include "game/ui/dialogs/dialog_back_effect.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/dynamic_skin_object.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/social/social_web_builder.h"
#include "game/ui/social/social_web_object.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::RectAt;
using LayoutFields::TableAt;
using LayoutFields::TableOrEmpty;

constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kOpenSound = "sel_achievement_receive_snd";

}  // namespace

CollectionCompiledNotifyDialog::CollectionCompiledNotifyDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
}

// Looks the id up among the collections first and among the artifacts only when that fails, so an
// id known to both counts as a collection item. The fields are written only after a hit: on an
// empty or unknown id the call returns false and the item set before stays in place.
bool CollectionCompiledNotifyDialog::SetItem(std::string_view collection_item_id) {
  if (collection_item_id.empty()) return false;
  if (const CollectionsItemsBase::Entry* entry =
          CollectionsItemsBase::GetCollectionItemData(collection_item_id)) {
    is_artifact_ = false;
    item_data_ = entry->record;
    // A set without an id leaves this blank, and `OnClosed` then marks no collection as complete.
    collection_id_ = entry->collection->RawGet("id").String().value_or("");
  } else if (const ArtifactsItemsBase::Entry* art =
                 ArtifactsItemsBase::GetArtefactItemData(collection_item_id)) {
    is_artifact_ = true;
    item_data_ = art->record;
    collection_id_ = art->collection->RawGet("id").String().value_or("");
  } else {
    return false;
  }
  collection_item_id_ = std::string(collection_item_id);
  return true;
}

// True only when three things hold together: the collection was not complete already, the item
// belongs to a house, and that house has at least one effect for the item. A repeated compile
// therefore gives false whatever the house offers. The test of `house` has to stand before the
// effects are asked for, since that call dereferences it.
bool CollectionCompiledNotifyDialog::OpensHouseUpgrade(const std::string& final_item_id,
                                                       bool is_collection_complete) {
  std::optional<std::string> house = HouseMastering::GetHouseIdBasedOnCollectionItem(final_item_id);
  return !is_collection_complete && house &&
         !HouseMastering::GetHouseCollectionEffects(*house, final_item_id).empty();
}

// Exactly one of the two dialogs opens for a compiled item, and none without a screen. Callers
// that go straight to `OpenInstance` skip this choice and get the plain notice even for a house
// item.
void CollectionCompiledNotifyDialog::OpenForCompiledItem(engine::Screen* screen,
                                                         const std::string& final_item_id,
                                                         bool is_collection_complete) {
  if (!screen) return;
  if (OpensHouseUpgrade(final_item_id, is_collection_complete))
    CollectionUpgradeHouseDialog::OpenInstance(screen, final_item_id);
  else
    OpenInstance(screen, final_item_id);
}

void CollectionCompiledNotifyDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, kSupportItem);
}

// The button exists only once `CreateUIWithDesc` has run for the instance; until then the pointer
// is null.
engine::Button* CollectionCompiledNotifyDialog::TutorialGetOkButton(engine::Screen* screen) {
  return CreateInstance(screen)->ok_btn_;
}

// Takes the same path as a real tap, so the check in `Dismiss` applies here too: on a notice that
// is not opened the call does nothing.
void CollectionCompiledNotifyDialog::TutorialOnOkButtonClick(engine::Screen* screen) {
  CreateInstance(screen)->onOkBtnClick();
}

void CollectionCompiledNotifyDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { OnCloseBtnClick(); });
}

void CollectionCompiledNotifyDialog::CreateUIWithDesc(const TableRef& desc,
                                                      const UI::Args& /*args*/) {
  // Kept beyond the building, because `Fill` reads the places from it again at every opening.
  desc_t_ = desc;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  // The id serves three times: as the key of the layout entry, as the widget's id and as the field
  // name. The font is handed in separately because the layout entries name it differently, "fonts"
  // for some and "font" for others.
  auto label = [&](const char* id, const Value& font, std::string text) {
    engine::Label* l = GUICreator::AddLabel(
        this, id, Table::Map({{"rect", entry(id)->Get("rect")}, {"font", font}}));
    l->SetAlignment("CENTER|MIDDLE");
    l->SetText(std::move(text));
    SetField(id, l->shared_from_this());
    return l;
  };

  std::shared_ptr<DialogBackEffect> effect = DialogBackEffect::Make("back_effect");
  SetField("back_effect", effect);
  back_effect_ = Attach(effect);
  background_ = MessageDialogParts::AddBackground(*this, "collection_complete_dlg_back",
                                                  entry("background"), "background");

  label("title_lbl", entry("title_lbl")->Get("fonts"),
        GetString("collections", "collection_complete_lbl"));
  // This label and the item's name start empty: their texts depend on the item, which `Fill` reads
  // at each opening.
  info_lbl_ = label("info_lbl", entry("info_lbl")->Get("fonts"), "");
  item_img_ = GUICreator::AddImage(this, "item_img",
                                   Table::Map({{"rect", entry("item_img")->Get("rect")}}));
  SetField("item_img", item_img_->shared_from_this());
  item_name_lbl_ = label("item_name_lbl", entry("item_name_lbl")->Get("fonts"), "");
  label("reward_lbl", entry("reward_lbl")->Get("font"),
        GetString("collections", "collection_reward_lbl"));

  std::shared_ptr<CollectionCompileReward> strip = CollectionCompileReward::Make();
  SetField(CollectionCompileReward::kId, strip);
  compile_reward_ = Attach(strip);

  const TableRef ok = entry("ok_btn");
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

  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(
      *this, entry("close_btn"), [this] { OnCloseBtnClick(); }, "close_btn");

  const TableRef social = entry("social_web");
  social_web_ =
      GUICreator::AddSocialWeb(this, "social_web",
                               Table::Map({{"rect", social->Get("rect")},
                                           {"facebook_offset", social->Get("facebook_offset")},
                                           {"twitter_offset", social->Get("twitter_offset")}}));
  social_web_->SetZ(10);
  // Hidden from the start, because whether an opening is social is not known before `Fill` picks
  // the type.
  social_web_->Hide();
  SetField("social_web", social_web_->shared_from_this());

  std::shared_ptr<DynamicSkinObject> skin =
      DynamicSkinObject::Make("collection_upgrade", entry("dynamic_skin"));
  SetField("dynamic_skin", skin);
  dynamic_skin_ = Attach(skin);
}

// `Fill` comes before the tutorial action because it reads the tutorial's state to choose the
// type, and the action could change that state. It also has to come before the back effect starts,
// since it puts the effect in its place for this type.
void CollectionCompiledNotifyDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kOpenSound);
  Fill();
  Tutorial::processAction("Action_CollectionCompiledInfoDialogOpening");
  back_effect_->Start();
}

void CollectionCompiledNotifyDialog::Fill() {
  // 1. The type: the social block only when the social layer is on and no tutorial runs or waits.
  const bool tutorial =
      User::isTutorialActive().value_or(false) || (Tutorial::IsNeedToProcessStage() != nullptr);
  // An unknown tutorial state counts as no tutorial. With the social layer on but a tutorial stage
  // waiting to be processed, `tutorial` is true and the notice is plain. The choice holds until
  // the next opening, and `PostSocialWebMessage` relies on it at closing.
  dialog_type_ = User::isSocialWebEnabled() && !tutorial ? Type::Social : Type::Plain;
  // The same number selects the background, the decorations and the back effect, so the values of
  // `Type` must stay in step with the layouts of all three.
  const int type = static_cast<int>(dialog_type_);
  const bool social = dialog_type_ == Type::Social;

  // 2. The offset of this opening; the dialog moves to it from where the last one left it.
  const CompileNoticeParts::Placement placement =
      CompileNoticeParts::MoveForOpening(*this, desc_t_, social, moved_by_);
  screen_offset_ = placement.offset;
  // Rects below are read afresh from the layout and moved by this point, never from where a widget
  // stands now, so the shifts of several openings do not add up.
  const engine::Point at = placement.at;

  // 3. The background of the type.
  background_->SetType(type);
  background_->Update();

  // 4. OK.
  CompileNoticeParts::PlaceOk(*ok_btn_, desc_t_, social, placement);

  // 5-8. The compiled item: its picture, shifted as in the collection, and its name.
  const CollectionsItemsBase::Entry* in_collections =
      is_artifact_ ? nullptr : CollectionsItemsBase::GetCollectionItemData(collection_item_id_);
  // At most one of the two entries is set, as `is_artifact_` decides which table is asked. If
  // neither is found, an empty table stands in for the set: its name becomes blank and the final
  // item falls back to the shown item's id.
  const ArtifactsItemsBase::Entry* in_artifacts =
      is_artifact_ ? ArtifactsItemsBase::Find(collection_item_id_) : nullptr;
  const TableRef set = in_collections ? in_collections->collection
                       : in_artifacts ? in_artifacts->collection
                                      : Table::New();
  // Held in a field because the social post uses the name again when the notice closes.
  collection_name_ = set->RawGet("name").String().value_or("");
  CompileNoticeParts::ShowItem(*this, *item_img_, *item_name_lbl_, item_data_,
                               RectAt(TableOrEmpty(desc_t_, "item_img")).Moved(at));

  // 9. The line naming the set.
  info_lbl_->SetText(
      SafeFormat(GetString("collections", is_artifact_ ? "artifact_compile_dlg_lbl"
                                                       : "collection_compile_dlg_lbl"),
                 collection_name_));

  // 10. The rewards, in the strip's place for their number.
  const std::string final_item =
      LayoutFields::TextAt(TableOrEmpty(set, "final_item"), "id").value_or(collection_item_id_);
  // Rewards are counted for the set's final item, even when the notice was opened with the id of
  // another item. The count is also the key of the strip's place: 3 rewards take the entry 3 of
  // "compile_reward".
  const int64_t rewards = Balance::getCollectionCompileRewardsQuantity(final_item);
  const TableRef place = TableAt(TableOrEmpty(desc_t_, "compile_reward"), Value(rewards));
  // A missing place is logged and does not stop the opening; the strip then takes its rect from an
  // empty table. A new number of rewards in the balance therefore needs its own entry in the
  // layout.
  if (!place)
    engine::LogError("[collections] the compiled notice has no reward place for " +
                     std::to_string(rewards) + " rewards");
  const engine::Rect strip = RectAt(place ? place : Table::New()).Moved(at);
  compile_reward_->SetRect(strip.x, strip.y, strip.w, strip.h);
  compile_reward_->Initialize(final_item);

  // 11. The social block stays where the layout puts it (with the alignment alone).
  CompileNoticeParts::PlaceSocialWeb(*social_web_, desc_t_, social, placement);

  // 12. The season's decorations of the type.
  dynamic_skin_->Update(type, true);

  // 13. The back effect of the type.
  CompileNoticeParts::PlaceBackEffect(*back_effect_, desc_t_, type, at);
  // Paired with `DisableBackgroundLoad` in `OnClosing`; a change to one needs the other.
  EnableBackgroundLoad();
}

void CollectionCompiledNotifyDialog::OnOpened() {
  ScriptBaseDialog::OnOpened();
  SupportSeams::ProcessAction("COLLECTION_COMPILED", this);
}

void CollectionCompiledNotifyDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  Tutorial::processAction("Action_CollectionCompiledInfoDialogClosing");
  back_effect_->Stop();
  DisableBackgroundLoad();
}

// Checks the type chosen at opening, not the present state, so a tutorial that begins while the
// notice is up does not suppress the post. A missing user name goes into the text as an empty
// string.
void CollectionCompiledNotifyDialog::PostSocialWebMessage() {
  if (dialog_type_ != Type::Social) return;
  const std::string message =
      SafeFormat(GetString("other", is_artifact_ ? "collection_artifacts_complete_post_lbl"
                                                 : "collection_complete_post_lbl"),
                 User::getUserName().value_or(""), collection_name_);
  social_web_->Post(message, collection_item_id_, "collection");
}

void CollectionCompiledNotifyDialog::OnClosed() {
  // The post runs first, before anything of the player's data changes.
  PostSocialWebMessage();
  // Artifact sets are left out here: for them `collection_id_` names a set of the artifact tables,
  // not a collection.
  if (!is_artifact_ && !collection_id_.empty()) User::setCompleteCollection(collection_id_);
  // The amulet dialog follows only for an artifact, with the balance switch on, a nonblank
  // "amulet_id" in the item's record and a screen to open on. An artifact record without that id
  // just closes. The base class's `OnClosed` comes after all of this, so the screen is asked for
  // before it runs.
  if (is_artifact_ && Balance::DoGiveAmuletWithArtifact())
    if (std::optional<std::string> amulet = item_data_->RawGet("amulet_id").String();
        amulet && !amulet->empty())
      if (engine::Screen* screen = GetScreen()) AmuletUseDialog::OpenInstance(screen, *amulet);
  ScriptBaseDialog::OnClosed();
}

// The OK button, the round close button and the shade callback all end here, so each way out gives
// the same result: the post, the completion mark and the amulet hang on closing, not on the button
// used.
void CollectionCompiledNotifyDialog::Dismiss() {
  // A second tap while the notice closes changes nothing: closing runs its steps once.
  if (!IsOpened()) return;
  engine::PlaySound(kClickSound);
  Close();
}

void CollectionCompiledNotifyDialog::onOkBtnClick() {
  Dismiss();
}

// The flag is ignored, so a call for the back key has the same effect as a tap on OK.
void CollectionCompiledNotifyDialog::onOkBtnClick(bool /*back_key*/) {
  Dismiss();
}

void CollectionCompiledNotifyDialog::OnCloseBtnClick() {
  Dismiss();
}

// Closes without the click sound, for callers other than a tap. It tests `IsOpen`, not the
// `IsOpened` of `Dismiss`, and the steps of `OnClosing` and `OnClosed` belong to this way out as
// well.
void CollectionCompiledNotifyDialog::CloseNotice() {
  if (IsOpen()) Close();
}

}  // namespace qm
