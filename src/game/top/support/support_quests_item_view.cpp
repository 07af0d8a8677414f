// One node of the support mode's quest tree.
#include "game/top/support/support_quests_item_view.h"

#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/button.h"
#include "engine/clipboard.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/line.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_search_items.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/ui/dialogs/season_button.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// Builds one quest cell from its layout table and keeps its look in step with the player's
// profile. Make constructs the node, then UI::Create leads to CreateUIWithDesc, which adds the
// child widgets, wires their events to the handlers and ends by running the three refresh methods.
// The handlers act at once (clipboard, line looks), go through the town map's column, or call the
// two actions handed in by the tree. The node does not subscribe to profile changes, so a refresh
// method has to be called again after the state it shows has changed.
constexpr const char* kAssignElsewhere = "Quests are assigned on the town map";

// Entries read through here are mandatory: a missing one throws with its id while the node is
// being built, so the code after it can use the table without a null check.
TableRef RequiredEntry(const TableRef& desc, const char* id) {
  TableRef entry = TableAt(desc, id);
  if (!entry) throw GameError(std::string("support_quests_item_view_desc has no entry ") + id);
  return entry;
}

// One sprite for all five button states, so the cell's art tells only whether the quest is
// completed and does not change under the pointer or a press.
void SetAllSprites(engine::Button* button, const std::string& sprite) {
  button->SetSprites(sprite, sprite, sprite, sprite, sprite);
}

// The corner symbol of the quest's event skin, when that skin wears one.
std::optional<std::string> CornerSprite(const TableRef& entry, const std::string& quest_id) {
  // Skins are keyed by the number of the quest's event type. No skins table, no skin for that
  // event, or a skin not marked enabled each end in no symbol.
  const TableRef skins = TableAt(entry, "skins");
  if (!skins) return std::nullopt;
  const int event = EnumNumber(QuestsAccess::GetQuestEventType(quest_id));
  const TableRef skin = TableAt(skins, Value(event));
  if (!skin || !IsTrue(skin->Get("enabled"))) return std::nullopt;
  return LayoutFields::TextAt(TableAt(skin, "settings"), "sprite");
}

}  // namespace

std::shared_ptr<SupportQuestsItemView> SupportQuestsItemView::Make(MapQuestColumn* column,
                                                                   std::string quest_id,
                                                                   Action on_info,
                                                                   Action on_complete) {
  // The handlers call both actions without testing them, so empty ones are stopped here. The
  // column is not checked because it may be null.
  Assert(!quest_id.empty() && on_info && on_complete);
  // The constructor is protected, which std::make_shared could not reach, hence the plain new
  // inside a member function.
  std::shared_ptr<SupportQuestsItemView> node(new SupportQuestsItemView(
      column, std::move(quest_id), std::move(on_info), std::move(on_complete)));
  // The layout unit is passed as it is, without a copy, and ReadsLayoutOnly returns true:
  // CreateUIWithDesc must keep to reading the table.
  UI::Create(node.get(), RequireUnit(kLayoutUnit));
  return node;
}

// The base class is initialised before the members, so the widget takes its name from quest_id
// before the string is moved into quest_id_.
SupportQuestsItemView::SupportQuestsItemView(MapQuestColumn* column, std::string quest_id,
                                             Action on_info, Action on_complete)
    : engine::Widget(quest_id),
      column_(column),
      quest_id_(std::move(quest_id)),
      on_info_(std::move(on_info)),
      on_complete_(std::move(on_complete)) {}

// Prefers the prefixed variant when the resources hold it: an icon "a_spr" becomes "support_a_spr"
// if that sprite exists and stays "a_spr" if not. An empty icon name is returned empty, without
// looking up the bare prefix.
std::string SupportQuestsItemView::IconSprite(const std::string& quest_id) {
  std::string icon = QuestManager::GenerateQuestPanelIconUsingTemplate(quest_id);
  const std::string support = kIconPrefix + icon;
  if (!icon.empty() && engine::HasSprite(support)) return support;
  return icon;
}

std::optional<std::string> SupportQuestsItemView::FoundItemId(const std::string& quest_id) {
  const Balance::Ref tasks = Balance::getQuestData(quest_id).Get(Value("tasks"));
  for (const auto& [task_id, task] : tasks.Entries()) {
    const Balance::Ref condition = task.Get(Value("condition"));
    // A condition without a type compares unequal as well, so such a task is skipped. A matching
    // task that names no item does not end the search; the next one is tried.
    if (condition.Get(Value("type")).String() != std::string(QuestType::FIND_ITEM)) continue;
    if (auto item = condition.Path({Value("argument"), Value("item_id")}).String()) return item;
  }
  return std::nullopt;
}

void SupportQuestsItemView::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  SetRect(LayoutFields::RectAt(RequiredEntry(desc, "self")));

  quest_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "quest_btn", RequiredEntry(desc, "quest_btn")));
  quest_btn_->OnClick([this](const engine::Event&) { onInfoButtonClick(); }, &lifetime());
  quest_btn_->AddListener(
      engine::kEventHoverEnter, [this](const engine::Event&) { onMouseOver(true); }, &lifetime());
  quest_btn_->AddListener(
      engine::kEventHoverLeave, [this](const engine::Event&) { onMouseOver(false); }, &lifetime());

  quest_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "quest_img", RequiredEntry(desc, "quest_img")));
  quest_img_->SetSprite(IconSprite(quest_id_));
  // The icon lies over the cell button, so it lets the pointer through; otherwise it would take
  // the taps and hover events meant for quest_btn_.
  quest_img_->SetMouseTransparent(true);

  id_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "id_btn", RequiredEntry(desc, "id_btn")));
  id_btn_->SetSprites("design_resize_btn_spr", "design_resize_btn_spr", "design_resize_spr",
                      "design_resize_btn_spr", "design_resize_spr");
  id_btn_->OnClick([this](const engine::Event&) { onIdButtonClick(); }, &lifetime());

  const TableRef complete = RequiredEntry(desc, "complete_btn");
  complete_btn_ =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "complete_btn", complete));
  SeasonButton::ApplySettings(complete_btn_, complete);
  // position() is still the one set from the "self" rect at the top of this method; the tree moves
  // the node to its grid cell only after Make returns.
  complete_btn_->SetRect(LayoutFields::RectAt(complete).Moved(position()));
  complete_btn_->OnClick([this](const engine::Event&) { onCompleteButtonClick(); }, &lifetime());

  const TableRef decor = RequiredEntry(desc, "corner_decor");
  if (const std::optional<std::string> sprite = CornerSprite(decor, quest_id_)) {
    // The image gets a fresh table holding only the rect, so the skins stay out of its
    // description. Without a symbol corner_decor_ stays null, and users of corner_decor() must
    // allow for that.
    corner_decor_ = GUICreator::KeepAsField(
        *this,
        GUICreator::AddImage(this, "corner_decor", Table::Map({{"rect", decor->Get("rect")}})));
    corner_decor_->SetSprite(*sprite);
    corner_decor_->SetMouseTransparent(true);
  }

  assign_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "assign_btn", RequiredEntry(desc, "assign_btn")));
  assign_btn_->SetText("+");
  assign_btn_->SetFont("all_white_normal_04_fnt");
  assign_btn_->SetAlignment("CENTER|MIDDLE");
  assign_btn_->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                          "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                          "medium_green_btn_up_spr");
  assign_btn_->OnClick([this](const engine::Event&) { onAssignQuestBtnClick(); }, &lifetime());

  const TableRef attempts = RequiredEntry(desc, "attempt_count");
  attempt_lbl_ =
      GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "attempt_count_lbl", attempts));
  attempt_lbl_->SetFont("menu_replenish_buy_lbl_fnt", "menu_replenish_buy_lbl_shd", {1, 1});
  attempt_lbl_->SetAlignment("CENTER|MIDDLE");
  attempt_lbl_->SetMouseTransparent(true);

  // The find marker has no layout entry of its own: it takes the place of quest_img and starts
  // hidden until SetFound shows it.
  find_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "quest_img_find", RequiredEntry(desc, "quest_img")));
  find_img_->SetSprite(kFindSprite);
  find_img_->SetMouseTransparent(true);
  find_img_->Hide();

  // A quest whose balance record went with a newer balance shows no level.
  if (const std::optional<double> level =
          Balance::getQuestData(quest_id_).Get(Value("start_by_level_up")).Number()) {
    // The level entry is required only for a quest that has a start level; for others level_lbl_
    // stays null.
    level_lbl_ = GUICreator::KeepAsField(
        *this, GUICreator::AddLabel(this, "level_lbl", RequiredEntry(desc, "level_lbl")));
    level_lbl_->SetFont("menu_replenish_buy_lbl_fnt", "menu_replenish_buy_lbl_shd", {1, 1});
    level_lbl_->SetAlignment("LEFT|MIDDLE");
    level_lbl_->SetText(FormatNumber14(*level));
    level_lbl_->SetMouseTransparent(true);
  }

  // These use assign_btn_, quest_btn_ and attempt_lbl_ without null checks, so they run only after
  // all three are built.
  updateQuestAssignButton();
  updateQuestCompleteImage();
  UpdateAttemptCount();
}

void SupportQuestsItemView::updateQuestCompleteImage() {
  SetAllSprites(quest_btn_, User::IsQuestCompleted(quest_id_) ? kCompletedSprite : kCellSprite);
}

void SupportQuestsItemView::updateQuestAssignButton() {
  assign_btn_->SetVisible(!QuestManager::IsQuestAssigned(quest_id_));
}

void SupportQuestsItemView::UpdateAttemptCount() {
  const std::optional<std::string> item = FoundItemId(quest_id_);
  // A quest with no item to find hides the label and leaves its text alone. Otherwise 3 found out
  // of at most 10 reads "3/10".
  attempt_lbl_->SetVisible(item.has_value());
  if (!item) return;
  attempt_lbl_->SetText(FormatNumber14(User::GetQuestFoundItemCount(*item)) + "/" +
                        FormatNumber14(User::GetQuestFoundItemMaxCount(*item)));
}

void SupportQuestsItemView::onAssignQuestBtnClick() {
  // Without a column the tap changes nothing: the reason goes to the log and the screen, and the
  // button stays.
  if (!column_) {
    engine::LogWarning(std::string("[support.quests_tree] ") + kAssignElsewhere);
    DebugMessage(kAssignElsewhere, 2);
    return;
  }
  column_->AssignQuest(quest_id_);
  // Asks the quest manager again instead of simply hiding the button, so "+" remains if the quest
  // did not become assigned.
  updateQuestAssignButton();
}

void SupportQuestsItemView::onInfoButtonClick() {
  on_info_(quest_id_);
}

void SupportQuestsItemView::onCompleteButtonClick() {
  // The action runs first because it may complete the quest before it returns; the cell is then
  // repainted from the profile. If it only opened a dialog, the art stays the same.
  on_complete_(quest_id_);
  updateQuestCompleteImage();
}

void SupportQuestsItemView::onIdButtonClick() {
  engine::SetClipboardText(quest_id_);
  DebugMessage(quest_id_ + kCopiedText);
}

void SupportQuestsItemView::onMouseOver(bool inside) {
  // A line is listed by the nodes at both its ends, so hovering over either one lights it. The
  // pointers are plain ones and do not keep the lines alive.
  for (engine::Line* line : links_) {
    line->SetColor(inside ? kLitLineColour : kLineColour);
    line->SetLineWidth(inside ? kLitLineWidth : kLineWidth);
  }
}

// The marker's visibility is the only record of a find; found() reads it back, so there is no
// separate flag to keep in step.
void SupportQuestsItemView::SetFound(bool found) {
  find_img_->SetVisible(found);
}

bool SupportQuestsItemView::found() const {
  return find_img_->IsVisible();
}

}  // namespace qm
