// The strength small shop.
#include "game/ui/shop/strength_small_shop_dialog.h"

#include <optional>
#include <utility>

#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_visits.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/shop/shop_dialog_parts.h"
#include "game/ui/shop/small_shop_item_object.h"
#include "game/ui/shop/strength_panel.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

}  // namespace

// Builds the strength shop pop-up, whose cells sell and use strength items, with a strength panel
// of its own. The build reads the shop rows from the balance, makes one set of cells from them and
// attaches the panel; unlike the energy shop, it has no slot for held items outside the list. Each
// opening then refreshes only what the cells show and the money panel, which is made on the first
// opening.
StrengthSmallShopDialog::StrengthSmallShopDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

StrengthSmallShopDialog::~StrengthSmallShopDialog() = default;

bool StrengthSmallShopDialog::IsOpenInstance(engine::Screen* screen) {
  // A null screen counts as having no open shop. StrengthPanel asks this before opening, so that
  // its buy button does nothing while the shop is up.
  StrengthSmallShopDialog* dialog = screen ? GetInstance(screen) : nullptr;
  return dialog != nullptr && !dialog->IsClosed();
}

void StrengthSmallShopDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

void StrengthSmallShopDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [](engine::Dialog& dialog) { dialog.Close(); });
}

void StrengthSmallShopDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  MessageDialogParts::AddBackground(*this, kBackgroundId, TableOrEmpty(desc, "background"));
  for (const char* id : {"shop_welcome_lbl", "small_shop_info_lbl"}) {
    const TableRef entry = TableOrEmpty(desc, id);
    engine::Label* label = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, id, entry));
    // The text comes from the layout entry; a label whose entry has none is left without a SetText
    // call.
    if (std::optional<std::string> text = LayoutFields::TextAt(entry, "text"))
      label->SetText(GetLayoutString(*text));
  }

  cells_cnt_ = ShopDialogParts::AddCellArea(*this, desc);
  std::vector<std::string> ids;
  const Balance::Ref rows = Balance::GetStrengthSmallShopItems();
  // Rows are numbered from 1 and the loop ends at the first one without an id. A gap hides what
  // follows it: with ids in rows 1, 2 and 4, only the first two get cells.
  for (int64_t n = 1; std::optional<std::string> id = rows.Get(Value(n)).Get(Value("id")).String();
       ++n)
    ids.push_back(*id);
  items_ = ShopDialogParts::MakeCells<StrengthShopItemObject>(*this, cells_cnt_, ids);

  UI::CreateFreeSkin(this, desc);
  std::shared_ptr<StrengthPanel> strength = StrengthPanel::Make();
  // Grants the points due and fills in the bar and countdown at once, so the panel does not start
  // out with blank values.
  strength->Update();
  SetField(kStrengthPanelId, strength);
  strength_cnt_ = Attach(strength);
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                                       [this] { onCloseBtnClick(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y + LayoutFields::PairAt(TableOrEmpty(desc, "dialog"), "offset").y);
  // The strength panel keeps its own place across the wide-screen centring.
  if (strength_cnt_) strength_cnt_->Move(-offset.x, -offset.y);
}

void StrengthSmallShopDialog::OnOpening() {
  engine::PlaySound(kOpenSound);
  ScriptBaseDialog::OnOpening();
  // The player's stock may have changed since the last opening, so each cell reads its held
  // quantity and chooses its button face again.
  for (const auto& cell : items_) cell->OnOpening();
  if (!money_cnt_)
    money_cnt_ = ShopDialogParts::AddMoneyPanel(*this, [this] { onMoneyBuyBtnClick(); });
  money_cnt_->Initialize();
}

void StrengthSmallShopDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
}

void StrengthSmallShopDialog::onCloseBtnClick() {
  engine::PlaySound(kCloseSound);
  Close();
}

void StrengthSmallShopDialog::onMoneyBuyBtnClick() {
  // Without a money container on the screen the click does nothing.
  if (MoneyDialogContainer* money = MoneyDialogContainer::Of(GetScreen()))
    money->onUserWantsBuySomething();
}

}  // namespace qm
