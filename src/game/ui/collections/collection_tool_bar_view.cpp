// The tool bar of a collection row.
#include "game/ui/collections/collection_tool_bar_view.h"

#include <utility>

#include "core/safe_format.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/rules/collections/collection_save_reader.h"
#include "game/ui/shop/item_small_shop_dialog.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::TableOrEmpty;

// The entry with its rectangle moved by the offset.
TableRef MovedBy(const TableRef& entry, engine::Point offset) {
  // Works on a copy because the same layout entry is used for every place. Writing the moved
  // rectangle back into it would add the offsets up: with offsets 10 and 50, the second place
  // would end at 60 instead of 50.
  TableRef copy = Table::New();
  for (const auto& [key, value] : entry->Entries()) copy->RawSet(key, value);
  engine::Rect r = LayoutFields::RectAt(entry);
  r.x += offset.x;
  r.y += offset.y;
  copy->RawSet("rect", LayoutFields::ListOf(r));
  return copy;
}

// The five sprites go to Button::SetSprites in this order, so their positions in the array matter.
struct Look {
  const char* mail;
  std::array<const char*, 5> sprites;
};

// One sprite in all five slots, so the grey button looks the same whatever the pointer does.
constexpr Look kGrey{"mail_grey_btn_spr",
                     {"compile_grey_btn_spr", "compile_grey_btn_spr", "compile_grey_btn_spr",
                      "compile_grey_btn_spr", "compile_grey_btn_spr"}};
constexpr Look kYellow{
    "mail_yellow_btn_spr",
    {"compile_yellow_btn_spr", "compile_yellow_btn_over_spr", "compile_yellow_btn_down_spr",
     "compile_yellow_btn_spr", "compile_yellow_btn_spr"}};
constexpr Look kGreen{
    "mail_green_btn_spr",
    {"compile_green_btn_spr", "compile_green_btn_over_spr", "compile_green_btn_down_spr",
     "compile_green_btn_spr", "compile_green_btn_spr"}};

// Returns a reference to one of the constants above, so the result can be held freely. Ready falls
// under default, as would any state added later: a new state needs its own case if it should not
// look green.
const Look& LookOf(CollectionCompile::State state) {
  switch (state) {
    case CollectionCompile::State::ItemMissing:
      return kGrey;
    case CollectionCompile::State::ToolsMissing:
      return kYellow;
    default:
      return kGreen;
  }
}

}  // namespace

// ---- a tool ----

CollectionToolView::CollectionToolView() : Widget(kId) {}

std::shared_ptr<CollectionToolView> CollectionToolView::Make() {
  auto view = engine::detail::MakeUnbuilt<CollectionToolView>();
  view->Build();
  return view;
}

void CollectionToolView::Build() {
  desc_ = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  // The entry is handed over whole here, while the throbber and the quantity label below get
  // tables with chosen keys only.
  tool_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "tool_img", TableOrEmpty(desc_, "tool_img")));
  tool_img_->SetMouseTransparent(true);
  trobber_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(
                 this, "trobber_img",
                 Table::Map({{"rect", TableOrEmpty(desc_, "trobber_img")->Get("rect")}})));
  trobber_img_->SetAnimation("throbber_anim");
  trobber_img_->SetMouseTransparent(true);
  // Plays from the start, until SetViewData has a tool to show and stops it.
  trobber_img_->Play();
  tool_fringe_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "tool_fringe", TableOrEmpty(desc_, "tool_fringe")));
  tool_fringe_->SetMouseTransparent(true);
  // The entry has two fonts, "font_red" and "font_green", so only the rectangle and plate go to
  // AddLabel and the font is applied separately. Red is the starting one; SetViewData chooses
  // again for each tool.
  const TableRef quantity = TableOrEmpty(desc_, "tool_quantity_lbl");
  tool_quantity_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(
                 this, "tool_quantity_lbl",
                 Table::Map({{"rect", quantity->Get("rect")}, {"plate", quantity->Get("plate")}})));
  tool_quantity_lbl_->SetAlignment("CENTER|MIDDLE");
  tool_quantity_lbl_->SetMouseTransparent(true);
  LayoutFields::ApplyFont(*tool_quantity_lbl_, quantity->Get("font_red"));
}

void CollectionToolView::SetViewData(const std::string& collection_id, const std::string& tool_id) {
  if (tool_id.empty()) {
    Hide();
    return;
  }
  // Undoes the Hide of an earlier empty id, as the view is reused for one set after another.
  Show();
  collection_id_ = collection_id;
  tool_id_ = tool_id;
  const double needed = Balance::getCollectionToolQuantity(collection_id, tool_id);
  const double held = User::GetItemQuantity(tool_id);
  // The held count comes first and the needed one second; the localized format has to take them in
  // that order.
  tool_quantity_lbl_->SetText(SafeFormat(GetString("tool_quantity_lbl"), held, needed));
  // Having exactly enough is not short: 2 held of 3 needed gives the red font, 3 of 3 the green
  // one.
  const bool short_of = held < needed;
  tool_fringe_->SetVisible(short_of && !debug_hidden_);
  LayoutFields::ApplyFont(
      *tool_quantity_lbl_,
      TableOrEmpty(desc_, "tool_quantity_lbl")->Get(short_of ? "font_red" : "font_green"));
  const std::string sprite = CommonItems::GetItemSprite(tool_id).value_or(std::string());
  // An item without a known sprite yields an empty name, which is not registered for background
  // loading.
  if (!sprite.empty()) engine::SetSpriteBackgroundLoad(sprite, true);
  tool_img_->SetSprite(sprite);
  tool_img_->Show();
  debug_hidden_ = false;
  trobber_img_->Stop();
  trobber_img_->Hide();
}

// The quantity label is left alone, so the counts remain readable while the pictures are hidden.
void CollectionToolView::DebugHide(bool hide) {
  debug_hidden_ = hide;
  tool_img_->SetVisible(!hide);
  tool_fringe_->SetVisible(!hide);
}

// ---- the bar ----

CollectionToolBarView::CollectionToolBarView(std::string type)
    : Widget(kId), type_(std::move(type)) {}

std::shared_ptr<CollectionToolBarView> CollectionToolBarView::Make(std::string type) {
  auto bar = engine::detail::MakeUnbuilt<CollectionToolBarView>(std::move(type));
  bar->Build();
  return bar;
}

void CollectionToolBarView::Build() {
  const TableRef desc = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  const TableRef compile = TableOrEmpty(desc, "compile_collection_btn");
  // The click handler is the same public method that the row's CompileCollection calls, so both
  // ways of compiling share its checks.
  compile_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "compile_collection_btn", compile,
                 [this](engine::Widget*, const engine::Event&) { OnCompileCollectionBtnClick(); }));
  compile_btn_->SetText(GetString("collections", "compile_collection_lbl"));
  compile_btn_->SetAlignment("CENTER|MIDDLE");
  mail_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "send_mail_img", TableOrEmpty(desc, "send_mail_img")));
  mail_img_->SetMouseTransparent(true);
  const TableRef back = TableOrEmpty(desc, "tool_back_img");
  const TableRef grid = TableOrEmpty(desc, "tools_view_grid");
  std::array<engine::Point, kPlaces> offsets{};
  for (std::size_t k = 0; k < kPlaces; ++k) {
    // The layout grid counts from 1 and the array from 0, so k = 0 reads entry 1. The field and
    // image names count from 1 as well, as does tool_view().
    offsets[k] = PairAt(LayoutFields::TableAt(grid, static_cast<double>(k + 1)), "offset");
    GUICreator::AddImage(this, "tool_back_img_" + std::to_string(k + 1), MovedBy(back, offsets[k]))
        ->SetMouseTransparent(true);
  }
  for (std::size_t k = 0; k < kPlaces; ++k) {
    std::shared_ptr<CollectionToolView> tool = CollectionToolView::Make();
    // The tool gets the same offset as its back picture. Move takes a position that includes the
    // bar's own x() and y(), whereas the rectangle given to AddImage above is the layout's,
    // without them.
    tool->Move(x() + offsets[k].x, y() + offsets[k].y);
    tools_[k] = Attach(tool);
    SetField("tool_view_" + std::to_string(k + 1), tool);
  }
  // Both areas share one handler; updateButtonsStatus also shows and hides them together.
  auto buy = [this](engine::Widget*, const engine::Event&) { onBuyToolsClick(); };
  buy_tools_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "buy_tools_btn", TableOrEmpty(desc, "buy_tools_btn"), buy));
  mail_buy_tools_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "mail_buy_tools_btn",
                                   TableOrEmpty(desc, "mail_buy_tools_btn"), buy));
}

// Null hides the bar, but a later record does not show it again; the caller has to, as
// CollectionRow::UpdateView does. The buttons and tools are then brought up to date from the
// stored record.
void CollectionToolBarView::SetViewData(const TableRef& record) {
  if (!record) {
    Hide();
    return;
  }
  record_ = record;
  updateButtonsStatus();
  updateToolsViews();
}

// Works out state and counts again from the stored record, for when the player's items have
// changed but the set has not. Before the first record it does nothing.
void CollectionToolBarView::Refresh() {
  if (!record_) return;
  updateButtonsStatus();
  updateToolsViews();
}

// Needs a record, which both callers make sure of. state_ is only as fresh as the last call, so a
// change in the player's items shows after Refresh.
void CollectionToolBarView::updateButtonsStatus() {
  state_ = CollectionCompile::GetState(record_);
  const Look& look = LookOf(state_);
  mail_img_->SetSprite(look.mail);
  compile_btn_->SetSprites(look.sprites[0], look.sprites[1], look.sprites[2], look.sprites[3],
                           look.sprites[4]);
  const bool can = state_ == CollectionCompile::State::Ready;
  // The two areas lie over the tools and the compile button and open the shop. They must go once
  // the set is Ready, or they would stand between the player and the compile button.
  buy_tools_btn_->SetVisible(!can);
  mail_buy_tools_btn_->SetVisible(!can);
}

void CollectionToolBarView::updateToolsViews() {
  const std::string set_id = CollectionSaveReader::SetId(record_);
  // A set with two tools fills places 0 and 1; places 2 and 3 get an empty id and hide themselves.
  // With no tools at all, every place is hidden.
  const std::vector<CollectionCompile::Tool> tools = CollectionCompile::Tools(set_id);
  for (std::size_t k = 0; k < kPlaces; ++k)
    tools_[k]->SetViewData(set_id, k < tools.size() ? tools[k].item_id : std::string());
}

void CollectionToolBarView::OnCompileCollectionBtnClick() {
  // busy_ is tested before it is called because calling an empty std::function throws; a bar
  // without a guard counts as not busy.
  if (!record_ || (busy_ && busy_())) return;
  // state_ is not consulted here: whether the set can be compiled is left to CollectionCompile,
  // which gets the record itself. The callbacks are read at click time, so they may be set after
  // Build.
  CollectionCompile::Compile(record_, {on_compile_, on_update_});
}

void CollectionToolBarView::onBuyToolsClick() {
  // The shop opens on the screen that holds this bar. A bar that is not on a screen has nowhere to
  // open it, and the click is ignored.
  engine::Screen* screen = engine::ScreenOf(this);
  if (!record_ || !screen) return;
  ToolSmallShopDialog::OpenInstance(screen, record_);
}

void CollectionToolBarView::DebugHide(bool hide) {
  for (CollectionToolView* tool : tools_) tool->DebugHide(hide);
}

}  // namespace qm
