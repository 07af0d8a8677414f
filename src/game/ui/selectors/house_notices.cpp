// The missing-item notice, the house badge announcement and the new location announcement.
#include "game/ui/selectors/house_notices.h"

#include "engine/field_path.h"
#include "game/ui/selectors/house_mastering_container.h"
#include "game/ui/tutorial/adviser.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/data/utils/utils_version.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/kit/base/serializable_queue.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/social/social_web_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kPagesSound = "notebook_pages_snd";
constexpr const char* kReceiveSound = "sel_achievement_receive_snd";

// `size` is the sprite prefix, so "big" gives "big_green_btn_up_spr"; the up sprite also fills the
// last two states. The caption is set to OK here, so a caller that wants another text has to set
// it after this call, as the missing-item notice does.
void GreenButton(engine::Button* button, const char* size) {
  const std::string s(size);
  button->SetSprites(s + "_green_btn_up_spr", s + "_green_btn_over_spr", s + "_green_btn_down_spr",
                     s + "_green_btn_up_spr", s + "_green_btn_up_spr");
  button->SetText(GetString("btn_menu_ok"));
  button->SetAlignment("CENTER|MIDDLE");
}

// An absent tutorial state counts as no tutorial running, so callers get a plain yes or no.
bool TutorialActive() {
  return User::isTutorialActive().value_or(false);
}

// The widgets of the two location notices, in drawing order: the back, the pictures, the name,
// the message, the house picture with the hint, OK, the skin and the close button (which clicks,
// then does what OK does); the whole notice then moves by the layout's alignment offset.
void BuildLocationNotice(ScriptBaseDialog& dialog, const TableRef& desc, const std::string& back_id,
                         std::initializer_list<const char*> pictures, std::function<void()> on_ok) {
  GUICreator::AddImage(&dialog, back_id, TableOrEmpty(desc, "background"));
  // One string serves as widget id, layout key and dialog field name. The `OnOpening` methods
  // fetch the widgets by these field names, so renaming one means changing the layout and those
  // lookups too.
  for (const char* id : pictures)
    dialog.SetField(id,
                    GUICreator::AddImage(&dialog, id, TableOrEmpty(desc, id))->shared_from_this());
  for (const char* id : {"dialog_name_lbl", "congrats_msg_lbl"}) {
    engine::Label* label = GUICreator::AddLabel(&dialog, id, TableOrEmpty(desc, id));
    label->SetAlignment("CENTER|MIDDLE");
    dialog.SetField(id, label->shared_from_this());
  }
  engine::Image* house =
      GUICreator::AddImage(&dialog, "house_icon_img", TableOrEmpty(desc, "house_icon_img"));
  // The house picture is the same for every location, so it is set once here; the location
  // pictures, the name and the message are filled on each opening.
  house->SetSprite("house_upgrade_icon_spr");
  dialog.SetField("house_icon_img", house->shared_from_this());
  engine::Label* hint = GUICreator::AddLabel(&dialog, "hints_lbl", TableOrEmpty(desc, "hints_lbl"));
  hint->SetAlignment("CENTER|MIDDLE");
  dialog.SetField("hints_lbl", hint->shared_from_this());
  // `on_ok` is captured by value in both button handlers, so they stay usable after this function
  // and its parameter are gone.
  engine::Button* ok = GUICreator::AddButton(
      &dialog, "ok_btn", TableOrEmpty(desc, "ok_btn"),
      [on_ok](engine::Widget*, const engine::Event&) { on_ok(); }, &dialog);
  GreenButton(ok, "big");
  dialog.SetField("ok_btn", ok->shared_from_this());
  UI::CreateFreeSkin(&dialog, desc);
  GUICreator::AddButton(
      &dialog, "close_btn", TableOrEmpty(desc, "close_btn"),
      [on_ok](engine::Widget*, const engine::Event&) {
        engine::PlaySound(kClickSound);
        on_ok();
      },
      &dialog);
  // The move comes after the widgets above are in place. Anything that later gives one of them an
  // absolute rectangle has to add the offset itself, as the new location announcement does for its
  // OK button.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  dialog.Move(offset.x, offset.y);
}

// The small tell-your-friends block of a notice, from the layout's `social_web_small` entry (its
// single-network offsets); hidden until the notice places it.
SocialWebSmallObject* AddSmallSocialBlock(ScriptBaseDialog& dialog, const TableRef& desc) {
  std::shared_ptr<SocialWebSmallObject> block = SocialWebSmallObject::Make("social_web_small");
  const TableRef entry = TableOrEmpty(desc, "social_web_small");
  const engine::Point facebook = LayoutFields::PairAt(entry, "facebook_offset");
  const engine::Point twitter = LayoutFields::PairAt(entry, "twitter_offset");
  block->SetSingleItemFacebookOffset(facebook.x, facebook.y);
  block->SetSingleItemTwitterOffset(twitter.x, twitter.y);
  block->Hide();
  // The caller gets a bare pointer for quick access and does not own it; the dialog field set
  // below holds a shared reference to the block, which keeps the pointer good while that field
  // stands.
  SocialWebSmallObject* raw = dialog.Attach(block);
  dialog.SetField("social_web", block);
  return raw;
}

// With `social` the block stands at the layout's rectangle and its caption at
// `social_web_tell_friend`, both moved by the wide-screen offset, with its ticks set afresh;
// otherwise it is hidden.
void ShowSmallSocialBlock(SocialWebSmallObject& block, const TableRef& desc, bool social) {
  if (!social) {
    block.Hide();
    return;
  }
  const engine::Point align = UI::GetAlignmentOffset(desc);
  const engine::Rect at = LayoutFields::RectAt(TableOrEmpty(desc, "social_web_small"));
  const engine::Rect caption = LayoutFields::RectAt(TableOrEmpty(desc, "social_web_tell_friend"));
  // The rectangles are built from the layout each time, not from the block's present place, so
  // repeated openings do not add the shift up. With a layout x of 100 and an offset of 40 the
  // block stands at 140 every time; y is taken as the layout gives it.
  block.setRect(at.x + align.x, at.y, at.w, at.h);
  block.setTellFriendsRect(caption.x + align.x, caption.y, caption.w, caption.h);
  block.Show();
  block.initialize();
}

// Posting is off during the tutorial even when the player has a social network enabled. The
// dialogs ask this on opening and keep the answer, so the choice made then holds until they close.
bool SocialPostingOn() {
  return !TutorialActive() && User::isSocialWebEnabled();
}

// The texts of a badge level: message number and frame number.
struct BadgeRow {
  int64_t level;
  const char* message;
  const char* frame;
};
// The numbers do not follow from the level: level 3 has message 04 and frame 05, while level 6 has
// 08 for both. They therefore have to be looked up, not calculated.
constexpr BadgeRow kBadgeRows[] = {{1, "01", "02"}, {2, "03", "04"}, {3, "04", "05"},
                                   {4, "05", "06"}, {5, "06", "07"}, {6, "08", "08"},
                                   {7, "09", "09"}, {8, "11", "11"}};

// Returns a pointer into the constant table, so there is nothing to free. A level outside 1 to 8,
// such as 0 for a house without a badge, gives null, and both callers handle that.
const BadgeRow* BadgeRowOf(int64_t level) {
  for (const BadgeRow& row : kBadgeRows)
    if (row.level == level) return &row;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- missing-item notice

NotEnoughItemsDialog::NotEnoughItemsDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  // The subject of this notice lives in the plain member `location_id_`, not in a start variable
  // as with the badge and medal notices, and serialization is switched off along with it.
  SetQueueProcess(false);
  SetDoSerialize(false);
}

// Has to run before the notice opens, because `OnOpening` takes the item, the price and the texts
// from this location. An empty id is a caller's error and is asserted.
void NotEnoughItemsDialog::SetOpenArguments(const std::string& location_id) {
  Assert(!location_id.empty());
  location_id_ = location_id;
}

void NotEnoughItemsDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, std::string(LocationsId::ChristmasLocation));
}

void NotEnoughItemsDialog::Create() {
  ScriptBaseDialog::Create();
  // The shade callback goes through `OnCancel`, like the close button, so leaving that way does
  // not touch the house dialog.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { OnCancel(); });
}

void NotEnoughItemsDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because `OnOpening` goes back to the layout for the `texts` tables, whose entry depends
  // on the item.
  desc_ = desc;
  GUICreator::AddImage(this, "not_enough_items_back", TableOrEmpty(desc, "background"));
  for (const char* id : {"top_message_lbl", "you_have_lbl", "bottom_message_lbl"}) {
    engine::Label* label = GUICreator::AddLabel(this, id, TableOrEmpty(desc, id));
    label->SetAlignment("CENTER|MIDDLE");
    SetField(id, label->shared_from_this());
  }
  SetField("back_item_img",
           GUICreator::AddImage(this, "back_item_img", TableOrEmpty(desc, "back_item_img"))
               ->shared_from_this());
  SetField(
      "item_img",
      GUICreator::AddImage(this, "item_img", TableOrEmpty(desc, "item_img"))->shared_from_this());
  engine::Label* quantity =
      GUICreator::AddLabel(this, "quantity_lbl", TableOrEmpty(desc, "quantity_lbl"));
  quantity->SetAlignment("RIGHT|MIDDLE");
  SetField("quantity_lbl", quantity->shared_from_this());
  engine::Button* ok = GUICreator::AddButton(
      this, "ok_btn", TableOrEmpty(desc, "ok_btn"),
      [this](engine::Widget*, const engine::Event&) { OnFind(); }, this);
  GreenButton(ok, "medium");
  // Replaces the OK caption that `GreenButton` has just set, so the two calls cannot change
  // places.
  ok->SetText(GetString("other", "find_lbl"));
  SetField("ok_btn", ok->shared_from_this());
  UI::CreateFreeSkin(this, desc);
  engine::Button* close = GUICreator::AddButton(
      this, "close_btn", TableOrEmpty(desc, "close_btn"),
      [this](engine::Widget*, const engine::Event&) { OnCancel(); }, this);
  SetField("close_btn", close->shared_from_this());
  const engine::Point offset = UI::GetAlignmentOffset();
  Move(offset.x, offset.y);
}

// The widgets are created empty and filled here, so each opening shows the balance and the
// player's stock as they are at that moment.
void NotEnoughItemsDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  const std::string item = Balance::GetHOAdditionalCostItem(location_id_).value_or("");
  const double needed = Balance::getHOAdditionalCost(location_id_).value_or(0);
  // A location whose balance names no extra item shows the notice without one.
  const std::string item_name =
      item.empty() ? std::string() : CommonItems::GetItemName(item).value_or("");
  GetField<engine::Label>("top_message_lbl")
      ->SetText(SafeFormat(GetString("other", "not_enough_event_key_items_top_msg_lbl"),
                           CommonLocations::GetLocationName(location_id_),
                           static_cast<int64_t>(needed), item_name));
  // Picks a text id from the layout entry's `texts` table: first the one under the item's id, then
  // the one under "Default". If neither is a string, or the entry has no such table, the label is
  // left empty instead of failing.
  auto text_of = [&](const char* entry) {
    const Value texts = TableOrEmpty(desc_, entry)->RawGet("texts");
    if (!texts.IsTable()) return std::string();
    Value id = texts.AsTable()->RawGet(item);
    if (!id.IsString()) id = texts.AsTable()->RawGet("Default");
    return id.IsString() ? GetString("other", id.AsString()) : std::string();
  };
  GetField<engine::Label>("you_have_lbl")->SetText(text_of("you_have_lbl"));
  GetField<engine::Label>("bottom_message_lbl")->SetText(text_of("bottom_message_lbl"));
  GetField<engine::Image>("item_img")
      ->SetSprite(item.empty() ? std::string("nill_spr")
                               : CommonItems::GetItemSprite(item).value_or("nill_spr"));
  // With no item the player's stock is not asked for and counts as 0. Both quantities are doubles
  // cut to whole numbers for display, so a stock of 2.7 would read as 2.
  const double held = item.empty() ? 0 : User::GetItemQuantity(item);
  GetField<engine::Label>("quantity_lbl")
      ->SetText(SafeFormat(GetString("unlock_quantity_lbl"), static_cast<int64_t>(held),
                           static_cast<int64_t>(needed)));
}

void NotEnoughItemsDialog::OnCancel() {
  engine::PlaySound(kPagesSound);
  Close();
}

// Unlike `OnCancel`, this also clears the way behind the notice and reports the action to the
// adviser, so the two handlers are not interchangeable.
void NotEnoughItemsDialog::OnFind() {
  engine::PlaySound(kPagesSound);
  Close();
  // The house dialog at the head of the screen's queue closes as well.
  if (DialogHostScreen* host = HostScreen()) {
    SerializableQueue& queue = host->GetDialogQueue();
    // Two things are checked: that the queue has a head at all, and that the head is not a null
    // pointer. The local `front` shares ownership, so the dialog stays alive for the whole of its
    // `Close` call.
    if (std::optional<std::shared_ptr<ScriptBaseDialog>> front = queue.Top(); front && *front)
      (*front)->Close();
  }
  // The adviser is told last, once both dialogs have been asked to close. The notice passes itself
  // along, so it must still exist at this point.
  Adviser::processAction(Adviser::Action_NotEnoughItemsDialogClosed, Table::New(), nullptr, this);
}

// ---------------------------------------------------------------- house badge announcement

HouseBadgeUpdateDialog::HouseBadgeUpdateDialog(std::string id) : ScriptBaseDialog(std::move(id)) {}

// Level 3 gives "house_badge_upgrade_msd_04_lbl". A level without a row gives an empty string,
// which `OnOpening` takes to mean no message and no post.
std::string HouseBadgeUpdateDialog::MessageId(int64_t level) {
  const BadgeRow* row = BadgeRowOf(level);
  return row ? std::string("house_badge_upgrade_msd_") + row->message + "_lbl" : std::string();
}

// Level 3 gives "house_badge_upgrade_frame_05_spr". Unlike the message, the frame has a fallback:
// a level without a row uses 01, a number that no row of the table has.
std::string HouseBadgeUpdateDialog::FrameSprite(int64_t level) {
  const BadgeRow* row = BadgeRowOf(level);
  return std::string("house_badge_upgrade_frame_") + (row ? row->frame : "01") + "_spr";
}

// Judges a single element of the `house_id` list, not the list as a whole.
bool HouseBadgeUpdateDialog::IsStartVariableCorrect(const Value& element) const {
  return element.IsString() && Locations::IsValidHouse(element.AsString());
}

// The list is a script table, so indexes run from 1 up to and including its length. No list means
// nobody is waiting, and an element that is not a string matches no house.
bool HouseBadgeUpdateDialog::IsWaiting(const std::string& house_id) const {
  const Value list = GetStartVariables(Value("house_id"));
  if (!list.IsTable()) return false;
  for (std::size_t i = 1; i <= list.AsTable()->Length(); ++i)
    if (list.AsTable()->RawGet(static_cast<double>(i)).String() == house_id) return true;
  return false;
}

// Returns false when there is nothing to add to the list: this level of the house was already
// announced, or the house is still waiting. The waiting check looks at the house alone. If a house
// goes from level 2 to 3 while it waits, it stays in the list once, and its opening reads level 3.
bool HouseBadgeUpdateDialog::SetOpenArguments(const std::string& house_id) {
  Assert(!house_id.empty());
  const int64_t level = User::GetHouseBadgeMasteringLevel(house_id);
  if (User::IsHouseBadgeUpdateDlgShown(house_id, level) || IsWaiting(house_id)) return false;
  // Each request keeps its house in the list: the openings show them in turn.
  PushStartVariable(Value("house_id"), Value(house_id));
  return true;
}

void HouseBadgeUpdateDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, std::string(HousesId::RailwayStation));
}

void HouseBadgeUpdateDialog::Create() {
  ScriptBaseDialog::Create();
  // The shade, the OK button and the close button all end in `onOkBtnClick`, so each of these ways
  // out handles the post in the same way.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkBtnClick(); });
}

void HouseBadgeUpdateDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  GUICreator::AddImage(this, "house_badge_update_dialog_back", TableOrEmpty(desc, "background"));
  SetField(
      "house_img",
      GUICreator::AddImage(this, "house_img", TableOrEmpty(desc, "house_img"))->shared_from_this());
  engine::Label* title = GUICreator::AddLabel(this, "title_lbl", TableOrEmpty(desc, "title_lbl"));
  // The title does not depend on the house and is set once; the picture, frame and message wait
  // for `OnOpening`.
  title->SetText(GetString("congratulation_lbl"));
  title->SetAlignment("CENTER|MIDDLE");
  engine::Label* message =
      GUICreator::AddLabel(this, "congrats_msg_lbl", TableOrEmpty(desc, "congrats_msg_lbl"));
  message->SetAlignment("CENTER|MIDDLE");
  SetField("congrats_msg_lbl", message->shared_from_this());
  SetField("house_frame_img",
           GUICreator::AddImage(this, "house_frame_img", TableOrEmpty(desc, "house_frame_img"))
               ->shared_from_this());
  engine::Button* ok = GUICreator::AddButton(
      this, "ok_btn", TableOrEmpty(desc, "ok_btn"),
      [this](engine::Widget*, const engine::Event&) { onOkBtnClick(); }, this);
  GreenButton(ok, "big");
  SetField("ok_btn", ok->shared_from_this());
  // `OnOpening` uses this pointer without a null check, so the block has to be made here, before
  // the first opening.
  social_web_ = AddSmallSocialBlock(*this, desc);
  UI::CreateFreeSkin(this, desc);
  GUICreator::AddButton(
      this, "close_btn", TableOrEmpty(desc, "close_btn"),
      [this](engine::Widget*, const engine::Event&) { onOkBtnClick(); }, this);
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void HouseBadgeUpdateDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kReceiveSound);
  // The house is read but left in the list until `OnClosing`, so `IsWaiting` still finds it while
  // its notice is on screen and a second request for it is refused.
  house_id_ = TopStartVariable(Value("house_id")).String().value_or("");
  // The level is fixed for the whole showing: the frame, the message, the post and the shown mark
  // all use `level_`, even if the house gains another level meanwhile.
  level_ = house_id_.empty() ? 0 : User::GetHouseBadgeMasteringLevel(house_id_);
  GetField<engine::Image>("house_frame_img")->SetSprite(FrameSprite(level_));
  GetField<engine::Image>("house_img")->SetSprite(Locations::GetHouseIcon(house_id_));
  const std::string message = MessageId(level_);
  const std::string house_name = Locations::GetHouseName(house_id_);
  GetField<engine::Label>("congrats_msg_lbl")
      ->SetText(message.empty() ? std::string()
                                : SafeFormat(GetString("other", message), house_name));
  // The post's text id is the message id with a prefix, such as
  // "social_post_house_badge_upgrade_msd_04_lbl" for level 3, so a new message needs a matching
  // post text.
  post_text_ = message.empty() ? std::string()
                               : SafeFormat(GetString("other", "social_post_" + message),
                                            User::getUserName().value_or(""), house_name);
  social_ = SocialPostingOn();
  ShowSmallSocialBlock(*social_web_, desc_, social_);
}

// The post must precede `Close`, because `OnClosing` clears `house_id_`, which is part of the
// post's id. For level 3 that id is the house id followed by "_house_3". Clearing `social_` keeps
// a second click from posting again.
void HouseBadgeUpdateDialog::onOkBtnClick() {
  // The post goes before anything else changes, once.
  if (IsOpened() && social_ && !post_text_.empty())
    social_web_->Post(post_text_, house_id_ + "_house_" + std::to_string(level_), "house");
  social_ = false;
  Close();
  engine::PlaySound(kClickSound);
}

// The mark goes to the level read on opening, so a level gained since then is still unannounced
// and can be requested later. The house leaves the list only now, which makes the next one the
// subject of the next opening.
void HouseBadgeUpdateDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  if (!house_id_.empty()) User::SetHouseBadgeUpdateDlgShown(house_id_, level_);
  PopStartVariable(Value("house_id"));
  house_id_.clear();
}

// ---------------------------------------------------------------- location medal

namespace {

struct MedalRow {
  int64_t level;
  const char* message;
  const char* medal;
};
// Levels 1 and 2 share the wooden medal and its message. The sprite numbers skip from 08 to 10
// between levels 7 and 8, so they cannot be calculated from the level.
constexpr MedalRow kMedalRows[] = {
    {1, "house_upgrade_msg_wood_lbl", "house_master_level_large_03_spr"},
    {2, "house_upgrade_msg_wood_lbl", "house_master_level_large_03_spr"},
    {3, "house_upgrade_msg_bronze_lbl", "house_master_level_large_04_spr"},
    {4, "house_upgrade_msg_silver_lbl", "house_master_level_large_05_spr"},
    {5, "house_upgrade_msg_gold_lbl", "house_master_level_large_06_spr"},
    {6, "house_upgrade_msg_sapphire_lbl", "house_master_level_large_07_spr"},
    {7, "house_upgrade_msg_emerald_lbl", "house_master_level_large_08_spr"},
    {8, "house_upgrade_msg_taffeit_lbl", "house_master_level_large_10_spr"},
};

// Gives null for a level without a row, 0 included; the two lookups below turn that into an empty
// string.
const MedalRow* MedalRowOf(int64_t level) {
  for (const MedalRow& row : kMedalRows)
    if (row.level == level) return &row;
  return nullptr;
}

// Held as a plain integer so that it compares directly with the levels read from the player's
// data.
constexpr int64_t kGold = static_cast<int64_t>(HOMastering::Gold);

}  // namespace

UpgradeHouseNotifyDialog::UpgradeHouseNotifyDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {}

std::string UpgradeHouseNotifyDialog::MessageId(int64_t level) {
  const MedalRow* row = MedalRowOf(level);
  return row ? row->message : "";
}

std::string UpgradeHouseNotifyDialog::MedalSprite(int64_t level) {
  const MedalRow* row = MedalRowOf(level);
  return row ? row->medal : "";
}

// Packs two choices into one number: 1 is social with a hint, 2 social alone, 3 a hint alone, 4
// neither. Other methods rely on this layout: `type_ <= 2` means the social block shows, and an
// odd `type_` means the hint does. Renumbering breaks both tests.
int UpgradeHouseNotifyDialog::DialogType(bool social, bool hint) {
  return (social ? 2 : 4) - (hint ? 1 : 0);
}

bool UpgradeHouseNotifyDialog::IsStartVariableCorrect(const Value& element) const {
  return element.IsString() && Locations::IsValidLocation(element.AsString());
}

// Here `location_id` holds one value, not a list as in the badge announcement, so it is checked
// directly.
bool UpgradeHouseNotifyDialog::StartVariableCorrect() {
  return IsStartVariableCorrect(GetStartVariables(Value("location_id")));
}

// The dialog is created on the screen even when nothing is announced. It opens only if the
// previous screen was of type "hidden" and its location is valid.
void UpgradeHouseNotifyDialog::OpenInstance(engine::Screen* screen) {
  Assert(screen != nullptr);
  UpgradeHouseNotifyDialog* dialog = CreateInstance(screen);
  const TableRef previous = UserSaves::GetPreviousScreenData();
  if (!previous || previous->RawGet("type").String() != "hidden") return;
  const std::optional<std::string> location = previous->RawGet("id").String();
  if (!location || !Locations::IsValidLocation(*location)) return;
  const std::optional<int64_t> level = User::GetMasteringLvlValue(*location);
  // The level must be above Paper and not yet recorded as complete. `onOkBtnClick` makes that
  // record for the exact level, so a medal is announced once it is reached and a higher one can be
  // announced later.
  if (!level || *level <= static_cast<int64_t>(HOMastering::Paper) ||
      User::getCompleteLocation(*location, *level))
    return;
  // Must be set before `Open`, because `OnOpening` takes the location from it.
  dialog->SetStartVariable(Value("location_id"), Value(*location));
  KalvoLogLocationMastering(*location);
  KalvoLogCEReachLocationMasteringLevelDuringEvent(*location);
  dialog->Open();
}

void UpgradeHouseNotifyDialog::SupportOpenInstance(engine::Screen& screen) {
  SupportOpenInstance(screen, LocationsId::PorchLocation);
}

void UpgradeHouseNotifyDialog::SupportOpenInstance(engine::Screen& screen,
                                                   std::string_view location_id) {
  // An empty id falls back to the porch. The checks on the previous screen and on the mastery
  // level are not made here, so the notice can be opened for a location in any state.
  const std::string location(location_id.empty() ? LocationsId::PorchLocation : location_id);
  UpgradeHouseNotifyDialog* dialog = CreateInstance(&screen);
  dialog->SetStartVariable(Value("location_id"), Value(location));
  KalvoLogLocationMastering(location);
  KalvoLogCEReachLocationMasteringLevelDuringEvent(location);
  dialog->Open();
}

void UpgradeHouseNotifyDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) {
    engine::PlaySound(kClickSound);
    onOkBtnClick();
  });
}

void UpgradeHouseNotifyDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  BuildLocationNotice(*this, desc, "screen_house_upgrade_dialog_back",
                      {"location_img", "medal_img"}, [this] { onOkBtnClick(); });
  // The block is attached after the notice has been moved, which does no harm:
  // `ShowSmallSocialBlock` works out its place, offset included, whenever it is shown.
  social_web_ = AddSmallSocialBlock(*this, desc);
}

// Gives no hint for a puzzle, a location above Gold, a location that belongs to no house, or a
// house whose mastering data has no entry for the step asked about. `OnOpening` turns the presence
// of a text into the odd dialog types.
std::optional<std::string> UpgradeHouseNotifyDialog::HintText() const {
  if (location_id_.empty() || Locations::IsPuzzle(location_id_)) return std::nullopt;
  const int64_t level = User::GetMasteringLvlValue(location_id_).value_or(0);
  if (level > kGold) return std::nullopt;
  const std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id_);
  if (!home) return std::nullopt;
  const int64_t golds = User::getHouseMasteringLevel(home->house_id);
  // Below Gold this looks one level ahead; at Gold it looks at the level the house has now. With a
  // house mastering level of 3, a silver scene asks about step 4 and a gold one about step 3. The
  // check below therefore also covers the dereference at the end, which uses the same step.
  const int step = static_cast<int>(golds + (level < kGold ? 1 : 0));
  if (!HouseMastering::GetHouseMasteringInfo(home->house_id, step)) return std::nullopt;
  // Below Gold the hint asks for more mastery; at Gold it tells what the house has gained.
  if (level < kGold) return GetString("house_upgrade_hint_lbl");
  return GetString("other",
                   *HouseMastering::GetHouseMasteringInfo(home->house_id, static_cast<int>(golds)));
}

void UpgradeHouseNotifyDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  location_id_ = GetStartVariables(Value("location_id")).String().value_or("");
  const int64_t level =
      location_id_.empty() ? 0 : User::GetMasteringLvlValue(location_id_).value_or(0);
  const std::optional<std::string> hint = HintText();
  // The hint has to be known first, since the type depends on it. The type then decides which
  // widgets show, and `onOkBtnClick` uses it again to decide on the post.
  type_ = DialogType(SocialPostingOn(), hint.has_value());
  ShowSmallSocialBlock(*social_web_, desc_, type_ <= 2);
  const bool odd = type_ % 2 == 1;
  GetField("house_icon_img")->SetVisible(odd);
  GetField("hints_lbl")->SetVisible(odd);
  GetField<engine::Label>("hints_lbl")->SetText(hint.value_or(""));
  // Cleared before the early return, so that a text from an earlier opening cannot be posted for a
  // notice without a location.
  post_text_.clear();
  if (location_id_.empty()) return;
  const std::string icon = User::GetLocationIcon(location_id_);
  GetField<engine::Image>("location_img")->SetSprite(icon);
  AddSpriteToBackgroundLoad(icon);
  const std::string name = CommonLocations::GetLocationName(location_id_);
  GetField<engine::Label>("dialog_name_lbl")->SetText(name);
  const std::string message = MessageId(level);
  GetField<engine::Label>("congrats_msg_lbl")
      ->SetText(message.empty() ? std::string() : SafeFormat(GetString("other", message), name));
  post_text_ = message.empty() ? std::string()
                               : SafeFormat(GetString("other", "social_post_" + message),
                                            User::getUserName().value_or(""), name);
  GetField<engine::Image>("medal_img")
      ->SetSprite(MedalSprite(level).empty() ? "nill_spr" : MedalSprite(level));
  EnableBackgroundLoad();
  // Sent after the widgets are filled, so a tutorial step that reacts to it finds the notice
  // complete.
  Tutorial::processAction("Action_HOLocationUpgradeDialogOpening");
  engine::PlaySound(kReceiveSound);
}

// Looks only for an existing dialog and does not create one. A null screen, no dialog on it or an
// empty id all give null, so the caller has to be ready for that.
engine::Widget* UpgradeHouseNotifyDialog::TutorialGetControl(engine::Screen* screen,
                                                             std::string_view control_id) {
  UpgradeHouseNotifyDialog* dialog = screen ? GetInstance(screen) : nullptr;
  if (!dialog || control_id.empty()) return nullptr;
  return engine::ResolveFieldPath(dialog, control_id);
}

// Goes through the normal OK path, so the completion record and the map updates happen as for a
// click. Without a screen or a dialog it does nothing.
void UpgradeHouseNotifyDialog::TutorialCloseInstance(engine::Screen* screen) {
  if (UpgradeHouseNotifyDialog* dialog = screen ? GetInstance(screen) : nullptr)
    dialog->onOkBtnClick();
}

// A click on a dialog that is not open is ignored, so the post, the record and the map updates are
// not repeated after closing.
void UpgradeHouseNotifyDialog::onOkBtnClick() {
  if (!IsOpened()) return;
  const int64_t level = User::GetMasteringLvlValue(location_id_).value_or(0);
  // The post goes before anything else changes.
  if (type_ <= 2 && !post_text_.empty())
    social_web_->Post(post_text_, location_id_ + "_" + std::to_string(level), "location");
  // This record is what stops `OpenInstance` from announcing the same level of the location again.
  if (!location_id_.empty()) User::setCompleteLocation(location_id_, level);
  Close();
  User::CheckNumberLocationGoldenMedals();
  User::CheckNumberOfGoldHouseUpgrades();
  // `location_id_` is still valid after `Close`, because this class's `OnClosing` leaves it alone.
  // Clearing it there, as the badge announcement does with its house, would leave the map without
  // its update.
  const std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id_);
  if (MapHouses* houses = MapSliceOf<MapHouses>(*this); houses && home) {
    houses->UpdateHouseButtonStatus(home->house_id);
    // Runs for exactly Gold, not for the levels above it, while the button status and the badge
    // announcement are handled at each level. All three are skipped when the dialog has no map
    // houses to talk to or the location has no house.
    if (level == kGold) houses->ShowHouseMastering(home->house_id);
    houses->OpenHouseBadgeUpdateDialog(home->house_id);
  }
  engine::PlaySound(kClickSound);
}

void UpgradeHouseNotifyDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // Ends the background loading that `OnOpening` turned on for the location picture.
  DisableBackgroundLoad();
  Tutorial::processAction("Action_HOLocationUpgradeDialogClosing");
}

// ---------------------------------------------------------------- new location announcement

NewLocationUnlockedDialog::NewLocationUnlockedDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
}

// Gathers the locations of all houses that are at mastery level 1, purchased, not yet announced
// and wanted by the balance. The dialog is created before the tutorial and version checks, so it
// may exist without opening.
void NewLocationUnlockedDialog::OpenInstance(engine::Screen* screen) {
  Assert(screen != nullptr);
  NewLocationUnlockedDialog* dialog = CreateInstance(screen);
  if (TutorialActive() || !Utils::IsProperVersion(Balance::GetNewLocationUnlockDialogGameVersion()))
    return;
  for (const std::string& house : Locations::HousesListId())
    for (const std::string& location : Locations::GetHouseLocationsList(house)) {
      // The comparison is with an optional value, so a location that has no level at all is
      // skipped, just like one at level 0 or 2.
      if (User::GetMasteringLvlValue(location) != 1 || User::IsNewLocationDialogShown(location) ||
          !User::IsLocationPurchased(location) ||
          !Balance::IsNeedToShowLocationUnlockedDialog(location))
        continue;
      // A location waiting for its announcement is announced once, however often the map looks.
      const auto& waiting = dialog->locations_;
      // The shown mark is set only on closing, so it cannot filter out a location that is still in
      // the queue; this search does.
      if (std::find(waiting.begin(), waiting.end(), location) != waiting.end()) continue;
      dialog->setLocationIdAndOpen(location);
    }
}

void NewLocationUnlockedDialog::SupportOpenInstance(engine::Screen& screen) {
  CreateInstance(&screen)->setLocationIdAndOpen(std::string(LocationsId::PlatformLocation));
}

// The location has to be in the queue before `Open`, as `OnOpening` reads the front. Three new
// locations mean three pushes and three `Open` calls, and each closing removes one location, so
// every showing has its own.
void NewLocationUnlockedDialog::setLocationIdAndOpen(const std::string& location_id) {
  locations_.push_back(location_id);
  Open();
}

void NewLocationUnlockedDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) {
    engine::PlaySound(kClickSound);
    onOkBtnClick();
  });
}

void NewLocationUnlockedDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  BuildLocationNotice(*this, desc, "new_location_unlock_dialog_back", {"location_img"},
                      [this] { onOkBtnClick(); });
  social_web_ = AddSmallSocialBlock(*this, desc);
}

void NewLocationUnlockedDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The type is also the index into the OK button's `rects` in the layout: 1 without the social
  // block, 2 with it. Here 2 means social, unlike the medal notice, where both 1 and 2 do.
  type_ = SocialPostingOn() ? 2 : 1;
  ShowSmallSocialBlock(*social_web_, desc_, type_ == 2);
  // The OK button stands lower while the block shows above it.
  const TableRef ok_entry = TableOrEmpty(desc_, "ok_btn");
  const engine::Rect ok = LayoutFields::RectOf(
      TableOrEmpty(ok_entry, "rects")->RawGet(Value(static_cast<double>(type_))),
      LayoutFields::RectAt(ok_entry));
  // `SetRect` replaces the place the button got when the notice was built and moved, so the
  // horizontal offset is added again.
  GetField("ok_btn")->SetRect(ok.x + UI::GetAlignmentOffset(desc_).x, ok.y, ok.w, ok.h);
  post_text_.clear();
  if (locations_.empty()) return;
  // A reference into the queue, valid here because the front is not removed until `OnClosing`.
  const std::string& location = locations_.front();
  const std::string icon = User::GetLocationIcon(location);
  GetField<engine::Image>("location_img")->SetSprite(icon);
  AddSpriteToBackgroundLoad(icon);
  const std::string name = CommonLocations::GetLocationName(location);
  GetField<engine::Label>("dialog_name_lbl")->SetText(name);
  GetField<engine::Label>("congrats_msg_lbl")
      ->SetText(SafeFormat(GetString("other", "new_location_unlocked_info_lbl"), name));
  GetField<engine::Label>("hints_lbl")->SetText(GetString("house_upgrade_hint_lbl"));
  post_text_ = SafeFormat(GetString("other", "new_location_unlocked_post_lbl"),
                          User::getUserName().value_or(""), name);
  EnableBackgroundLoad();
  engine::PlaySound(kReceiveSound);
}

// The post reads the front of the queue, so it has to come before `Close`; afterwards the front
// may be the next location, or the queue may be empty.
void NewLocationUnlockedDialog::onOkBtnClick() {
  if (!IsOpened()) return;
  // The post goes before anything else changes.
  if (type_ == 2 && !post_text_.empty() && !locations_.empty())
    social_web_->Post(post_text_, locations_.front() + "_0", "location_unlock");
  Close();
  engine::PlaySound(kClickSound);
}

// Marks the front location as announced and then drops it, in that order, since the mark needs the
// id. The empty check protects both calls, as taking the front of an empty queue is undefined.
void NewLocationUnlockedDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  DisableBackgroundLoad();
  if (locations_.empty()) return;
  User::SetNewLocationDialogShown(locations_.front());
  locations_.pop_front();
}

}  // namespace qm
