// The maker's services button in a corner of the town map.
#include "game/ui/selectors/zq_panel.h"

#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_season_skin.h"
#include "game/ui/selectors/selector_bottom_panel.h"

namespace qm {

// Builds a plate and a button from the layout and passes both of its actions on to the bottom
// panel. `Make` creates the widget first and then has `UI::CreateEx` build it from the layout
// unit. The bottom panel is held by plain pointer and not owned: it has to outlive this widget, or
// be null, in which case the actions do nothing.
ZqPanel::ZqPanel(SelectorBottomPanel* bottom_panel)
    : engine::Widget("zqarv_pnl"), bottom_panel_(bottom_panel) {}

std::shared_ptr<ZqPanel> ZqPanel::Make(SelectorBottomPanel* bottom_panel) {
  auto panel = engine::detail::MakeUnbuilt<ZqPanel>(bottom_panel);
  UI::CreateEx(panel.get(), RequireUnit(kLayoutUnit));
  return panel;
}

TableRef ZqPanel::SkinEntry(const TableRef& desc, const char* id) {
  const TableRef entries = LayoutFields::TableOrEmpty(desc, id);
  // Entries are keyed by the skin's number, and the skin is read during the build, so a later
  // change of skin does not reach buttons already made.
  if (TableRef own = LayoutFields::TableAt(entries, EnumNumber(User::getSeasonSkin()))) return own;
  return LayoutFields::TableOrEmpty(entries, EnumNumber(SelectorSkins::AUTUMN));
}

void ZqPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // The plate swallows taps on its whole area, also where it has no art.
  plate_ = GUICreator::AddButton(this, "zqarv_panel", SkinEntry(desc, "zqarv_panel"), nullptr);
  SetField("zqarv_panel", plate_->shared_from_this());
  zq_btn_ =
      GUICreator::AddButton(this, "zq_btn", SkinEntry(desc, "zq_btn"),
                            [this](engine::Widget*, const engine::Event&) { onZqButtonClick(); });
  SetField("zq_btn", zq_btn_->shared_from_this());
  // The offset moves the panel as a whole, and both buttons with it.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void ZqPanel::onZqButtonClick() {
  if (bottom_panel_) bottom_panel_->onZqButtonClick();
}

void ZqPanel::onKHVButtonClick(const std::string& tab) {
  if (bottom_panel_) bottom_panel_->onKHVButtonClick(tab);
}

}  // namespace qm
