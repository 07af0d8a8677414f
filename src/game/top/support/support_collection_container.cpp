// A collection's cell of the support collection editor.
#include "game/top/support/support_collection_container.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/resources.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/kit/base/script_base_screen.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/profile/user/user_items.h"
#include "game/top/support/support_collection_dialog.h"

namespace qm {

namespace {

// The cell's own texts stand dark on its light paper, the buttons' captions white on them.
constexpr const char* kNumberFont = "all_brown_normal_05_fnt";
constexpr const char* kTitleFont = "all_black_normal_04_fnt";
constexpr const char* kCaptionFont = "all_white_normal_04_fnt";
constexpr const char* kCaptionShadow = "all_black_normal_04_fnt";
constexpr const char* kMarkedFont = "g_all_yellow_font_normal_05_fnt";
constexpr const char* kQuantityFont = "item_quantity_for_collection_dlg_lbl_fnt";

// Up, over and down have their own pictures; the last two entries reuse the up picture.
engine::ButtonSprites PlainSprites() {
  return {"small_green_btn_up_spr", "small_green_btn_over_spr", "small_green_btn_down_spr",
          "small_green_btn_up_spr", "small_green_btn_up_spr"};
}

engine::ButtonSprites MarkedSprites() {
  return {"medium_red_btn_up_spr", "medium_red_btn_over_spr", "medium_red_btn_down_spr",
          "medium_red_btn_up_spr", "medium_red_btn_up_spr"};
}

// A missing entry stops the build with an error that names the key, so a layout mistake shows up
// when the cell is made and not as a widget without a place.
engine::Rect Entry(const TableRef& cell_desc, const char* key) {
  const TableRef entry = LayoutFields::TableAt(cell_desc, key);
  if (!entry) throw GameError(std::string("a support collection cell has no entry ") + key);
  return LayoutFields::RectAt(entry);
}

// Layout places count from the cell's corner, while the widgets are set with the cell's own
// position added. An entry at 20, 60 in a cell placed at 300, 100 lands at 320, 160; the size
// stays as it is.
engine::Rect Moved(engine::Rect r, double x, double y) {
  return engine::Rect{r.x + x, r.y + y, r.w, r.h};
}

// A null table, a missing key and a value that is not a string all read as "", so callers test for
// empty text only.
std::string TextOf(const TableRef& table, const char* key) {
  return table ? table->Get(key).String().value_or("") : "";
}

}  // namespace

// The record, owner and layout must be given; the usage table may be null. The owner and the table
// are kept as plain pointers and have to outlive the cell. Build runs after the constructor
// because it calls the virtual PictureOf and ListsPictures, whose overrides would not be reached
// during construction.
std::shared_ptr<SupportCollectionContainer> SupportCollectionContainer::Make(
    int index, const TableRef& record, SupportCollectionDialog* owner, const UsageTable* usage,
    const TableRef& cell_desc, double x, double y) {
  Assert(record != nullptr && owner != nullptr && cell_desc != nullptr);
  std::shared_ptr<SupportCollectionContainer> cell(
      new SupportCollectionContainer(TextOf(record, "id"), index, record, owner, usage));
  cell->Build(cell_desc, x, y);
  return cell;
}

SupportCollectionContainer::SupportCollectionContainer(std::string id, int index,
                                                       const TableRef& record,
                                                       SupportCollectionDialog* owner,
                                                       const UsageTable* usage)
    : engine::Widget(std::move(id)), owner_(owner), usage_(usage), index_(index), record_(record) {
  // Checks the widget's own id, since the parameter of the same name has been moved from by now.
  // The id must not be empty: it is also the key under which the compile tools are looked up in
  // the balance.
  Assert(!this->id().empty());
}

std::string SupportCollectionContainer::WithSupportVariant(const std::string& sprite) {
  const std::string variant = "support_" + sprite;
  return engine::HasSprite(variant) ? variant : sprite;
}

std::string SupportCollectionContainer::PictureOf(const TableRef& item) const {
  return WithSupportVariant(TextOf(item, "sprite"));
}

// Adds the widgets first and sets their looks and quantities at the end, because Mark and
// UpdateButtons work on the labels and buttons made here.
void SupportCollectionContainer::Build(const TableRef& cell_desc, double x, double y) {
  const engine::Rect back_rect = Entry(cell_desc, "back");
  // The cell takes only its size from the back entry; that entry's own offset moves the picture
  // below and not the cell.
  SetRect(x, y, back_rect.w, back_rect.h);
  // The cell, its pictures and its labels are all transparent to the mouse, which leaves the two
  // buttons as the parts that take taps.
  SetMouseTransparent(true);

  auto back = engine::Make<engine::Image>("back_img", "collection_info_dlg_back_spr");
  back->SetRect(Moved(back_rect, x, y));
  back->SetMouseTransparent(true);
  Attach(back);

  auto number = engine::Make<engine::Label>("number_lbl", std::to_string(index_));
  number->SetRect(Moved(Entry(cell_desc, "number_lbl"), x, y));
  number->SetAlignment("CENTER|MIDDLE");
  number->SetMouseTransparent(true);
  SetField("number_lbl", number);
  number_lbl_ = Attach(number);

  auto title = engine::Make<engine::Label>("title_lbl", TextOf(record_, "name"));
  title->SetRect(Moved(Entry(cell_desc, "title_lbl"), x, y));
  title->SetAlignment("CENTER|MIDDLE");
  title->SetMouseTransparent(true);
  SetField("title_lbl", title);
  title_lbl_ = Attach(title);

  const engine::Rect first = Moved(Entry(cell_desc, "item_img"), x, y);
  // Without a step in the layout the pictures stand edge to edge, one picture width apart. With a
  // first x of 20 and a step of 50 they start at 20, 70 and 120.
  const double step = LayoutFields::NumberAt(cell_desc, "item_step", first.w);
  const engine::Rect usage_rect = Entry(cell_desc, "usage_lbl");
  const engine::Rect quantity_rect = Entry(cell_desc, "quantity_lbl");
  // The quantity's font: the layout's for the device (a phone's is smaller), else the common one.
  const std::string quantity_font =
      LayoutFields::TextAt(LayoutFields::TableAt(cell_desc, "quantity_lbl"), "font")
          .value_or(kQuantityFont);
  // A record whose items are not a table still gives a cell with its title and buttons, just with
  // no pictures and nothing in item_ids_.
  const Value items = record_->Get("items");
  if (items.IsTable()) {
    double at = first.x;
    for (const Value& value : items.AsTable()->ListPart()) {
      const TableRef item = LayoutFields::TableOf(value);
      const std::string item_id = TextOf(item, "id");
      // Skipped before the step is added, so an entry without an id leaves no gap in the row.
      if (item_id.empty()) continue;
      item_ids_.push_back(item_id);
      const std::string sprite = PictureOf(item);
      auto picture = engine::Make<engine::Image>(item_id + "_img", sprite);
      picture->SetRect(at, first.y, first.w, first.h);
      picture->SetMouseTransparent(true);
      Attach(picture);
      if (ListsPictures() && !sprite.empty()) owner_->AddSpriteToBackgroundLoad(sprite);

      auto quantity = engine::Make<engine::Label>(item_id + "_quantity_lbl");
      // Placed from the picture's corner and not the cell's, so the label follows its picture
      // along the row.
      quantity->SetRect(Moved(quantity_rect, at, first.y));
      quantity->SetFont(quantity_font);
      quantity->SetAlignment("CENTER|MIDDLE");
      quantity->SetMouseTransparent(true);
      SetField(item_id + "_quantity_lbl", quantity);
      quantity_lbls_[item_id] = Attach(quantity);

      if (usage_) {
        const auto found = usage_->find(item_id);
        // An item that the table does not name is shown as "Usage: 0".
        auto usage = engine::Make<engine::Label>(
            item_id + "_usage_lbl",
            SafeFormat("Usage: %s", found == usage_->end() ? 0 : found->second));
        usage->SetRect(Moved(usage_rect, at, first.y));
        usage->SetFont(kTitleFont);
        usage->SetAlignment("CENTER|MIDDLE");
        usage->SetMouseTransparent(true);
        SetField(item_id + "_usage_lbl", usage);
        Attach(usage);
      }
      at += step;
    }
  }

  auto add = engine::Make<engine::Button>("add_collection_btn");
  add->SetRect(Moved(Entry(cell_desc, "add_btn"), x, y));
  add->SetText("Add collection");
  add->SetAlignment("CENTER|MIDDLE");
  add->SetFont(kCaptionFont, kCaptionShadow, {1, 1});
  // The handler captures a bare `this`, so the cell's lifetime is handed over along with it.
  add->OnClick([this](const engine::Event&) { onAddCollectionItemBtnClick(); }, &lifetime());
  SetField("add_collection_btn", add);
  add_btn_ = Attach(add);

  auto compile = engine::Make<engine::Button>("compile_btn");
  compile->SetRect(Moved(Entry(cell_desc, "compile_btn"), x, y));
  compile->SetText("Compile");
  compile->SetAlignment("CENTER|MIDDLE");
  compile->SetFont(kCaptionFont, kCaptionShadow, {1, 1});
  compile->OnClick([this](const engine::Event&) { onCollectionCompileBtnClick(); }, &lifetime());
  SetField("compile_btn", compile);
  compile_btn_ = Attach(compile);

  // Needed even for a new cell: the fonts of the number and title and the sprites of both buttons
  // are set nowhere else.
  Mark(false);
  UpdateButtons();
}

void SupportCollectionContainer::Mark(bool on) {
  marked_ = on;
  if (on) {
    number_lbl_->SetFont(kMarkedFont, "", {0, 0});
    title_lbl_->SetFont(kMarkedFont, "", {0, 0});
  } else {
    number_lbl_->SetFont(kNumberFont, "", {0, 0});
    title_lbl_->SetFont(kTitleFont, "", {0, 0});
  }
  for (engine::Button* button : {add_btn_, compile_btn_})
    button->SetSprites(on ? MarkedSprites() : PlainSprites());
}

// Touches the quantity labels only, despite the name. The text is formatted anew from the profile
// at each call, so it can be called again at any time after Build.
void SupportCollectionContainer::UpdateButtons() {
  for (const auto& [item_id, label] : quantity_lbls_)
    label->SetText(SafeFormat(GetString("item_quantity_lbl"), User::GetItemQuantity(item_id)));
}

// Gives null for an item that is not in this cell, so the caller has to check.
engine::Label* SupportCollectionContainer::QuantityLabel(const std::string& item_id) const {
  const auto found = quantity_lbls_.find(item_id);
  return found == quantity_lbls_.end() ? nullptr : found->second;
}

std::string SupportCollectionContainer::Describe() const {
  return "cell " + std::to_string(index_) + (marked_ ? " marked" : "");
}

// Both button handlers ask this first, so that off the map the tester gets a message and neither
// items nor tools are given.
bool SupportCollectionContainer::CanDrop() const {
  if (owner_->view().kind == TesterView::Kind::TownMap) return true;
  engine::WriteLog("[support] collection items are given on the town map only");
  DebugMessage(SupportCollectionDialog::kMapOnly);
  return false;
}

// Checks the screen again by itself but stays silent off the map; the message comes from CanDrop.
// On the map it relies on the view's `drops` being set.
bool SupportCollectionContainer::onCollectionCompileAddItems() {
  const TesterView& view = owner_->view();
  if (view.kind != TesterView::Kind::TownMap) return false;
  User::CertainObjectsScreen* map = view.drops;
  std::vector<User::FoundItem> found;
  // Each id goes in with a quantity of 1, so a collection of five items makes one drop of five
  // entries.
  for (const std::string& item_id : item_ids_) found.push_back({item_id, 1});
  map->AddCertainObjects(0, 0, 0, found, 0, std::string(KalvoLogCause::SUPPORT));
  return true;
}

// Tools go straight into the profile and not through the map's drop. A collection without a tool
// list gets a warning and a message, but the items given before this call stay with the player.
void SupportCollectionContainer::onCollectionCompileAddTools() {
  if (!Balance::HasCollectionToolList(id())) {
    engine::LogWarning("[support] '" + id() + "' has no compile tools in balance");
    DebugMessage("No compile tools in balance");
    return;
  }
  for (const Balance::Ref& tool : Balance::getCollectionToolList(id())) {
    const std::optional<std::string> tool_id = tool.Get(Value("item_id")).String();
    // A balance row without a text item id is passed over and the remaining tools are still given.
    if (!tool_id) continue;
    // The quantity is looked up by collection and tool id together, not read from the row at hand.
    User::AddItem(*tool_id, Balance::getCollectionToolQuantity(id(), *tool_id),
                  std::string(KalvoLogCause::SUPPORT));
  }
}

void SupportCollectionContainer::NotifyCollectionReady() {
  User::GetDelegates().OnCollectionReadyQuantityChanged(Value());
}

void SupportCollectionContainer::onAddCollectionItemBtnClick() {
  if (!CanDrop()) return;
  onCollectionCompileAddItems();
  NotifyCollectionReady();
}

// The notice goes out once, after both the items and the tools, so listeners are not told between
// the two steps. It is also sent when the balance has no tools for the collection, since the items
// have been given by then.
void SupportCollectionContainer::onCollectionCompileBtnClick() {
  if (!CanDrop()) return;
  onCollectionCompileAddItems();
  onCollectionCompileAddTools();
  NotifyCollectionReady();
}

}  // namespace qm
