// The heads-up counter of the current event's drop item.
#include "game/ui/selectors/event_item_panel.h"

#include <cmath>

#include "core/number_text.h"
#include "engine/device.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_events.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_season_skin.h"

namespace qm {

namespace {

using LayoutFields::TableAt;
using LayoutFields::TableOrEmpty;

}  // namespace

// Leaves the widget empty: frame_, counter_ and item_img_ stay null until the layout is built, so
// SetCount and Initialize must not run on a panel that did not come from Make.
EventItemPanel::EventItemPanel() : engine::Widget("event_item_panel") {}

EventItemPanel::~EventItemPanel() {
  // The delegate entry is keyed by this and its callback captures this. Left in place, the next
  // change of an event item would call Update on a destroyed panel.
  User::GetDelegates().onChangeEventItem.Remove(this);
}

std::shared_ptr<EventItemPanel> EventItemPanel::Make() {
  auto panel = engine::detail::MakeUnbuilt<EventItemPanel>();
  UI::CreateEx(panel.get(), RequireUnit(kLayoutUnit));
  UI::PlaceTopCounter(*panel);
  return panel;
}

void EventItemPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept for later: GetOffsetBasedOnScreenSize and SetCount read their settings from desc_t_, so
  // it has to be set before either of them runs.
  desc_t_ = desc;
  frame_ = GUICreator::AddImage(this, "frame_img", TableOrEmpty(desc, "frame_img"));
  SetField("frame_img", frame_->shared_from_this());

  const TableRef counter_entry = TableOrEmpty(desc, "counter_lbl");
  auto counter = engine::Make<engine::RollingNumberLabel>("counter_lbl");
  counter->SetRect(LayoutFields::RectAt(counter_entry));
  counter->SetAlignment("CENTER|MIDDLE");
  LayoutFields::ApplyFont(*counter, counter_entry->Get("font"));
  counter->SetRollTime(WinderTime);
  counter->SetFormat("%d");
  counter_ = Attach(counter);
  SetField("counter_lbl", counter);

  // The season's decorations lie above the frame and the counter, below the item.
  UI::CreateFreeSkin(this, desc);

  const TableRef item_rects = TableOrEmpty(desc, "item_img");
  // The layout keys the picture's rectangle by the number of the map skin, and a skin without an
  // entry takes the AUTUMN one. Only the place is settled here; Initialize picks the sprite.
  Value rect = item_rects->Get(EnumNumber(User::getSeasonSkin()));
  if (!rect.IsTable()) rect = item_rects->Get(EnumNumber(SelectorSkins::AUTUMN));
  auto item = engine::Make<engine::Image>("item_img");
  item->SetRect(LayoutFields::RectOf(rect));
  item_img_ = Attach(item);
  SetField("item_img", item);

  User::GetDelegates().onChangeEventItem.Add(this, [this] { Update(); });
  const engine::Point offset = GetOffsetBasedOnScreenSize();
  Move(offset.x, offset.y);
  SetVisible(false);
}

engine::Point EventItemPanel::GetOffsetBasedOnScreenSize() const {
  const Value coeff = TableOrEmpty(desc_t_, "container")->Get("coeff");
  // A layout without the coefficient gives a share of 0 and so no shift. With a share of 0.5, a
  // design width of 1000 and a screen 1200 wide, the panel moves by 0.5 * 200 = 100.
  const double share = coeff.IsTable() ? coeff.TablePtr()->Get(1).Number().value_or(0) : 0;
  const double design = engine::Device().device_class == engine::kSmartphoneClass
                            ? UI::GetSmartphoneWidth()
                            : UI::GetTabletWidth();
  return {share * (Settings::GetScreenRect().w - design), 0};
}

void EventItemPanel::SetCount(double amount, bool roll) {
  const TableRef entry = TableOrEmpty(desc_t_, "counter_lbl");
  Utils::ShowCount(*counter_, amount, entry->Get("font"), entry->Get("font_small"),
                   kSmallFontDigits, roll);
}

void EventItemPanel::Initialize() {
  const std::optional<SelectorSkins> event = User::GetCurrentEventId();
  if (!event) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  const std::string item = Balance::GetEventDropItemId(*event);
  // The first fill does not roll, because the number shown before may belong to another event's
  // item or to none.
  SetCount(User::GetItemQuantity(item), false);
  item_img_->SetSprite(CommonItems::GetItemSprite(item).value_or("nill_spr"));
}

void EventItemPanel::Update() {
  const std::optional<SelectorSkins> event = User::GetCurrentEventId();
  // Without an event the old number and picture simply stay; hiding the panel is left to
  // Initialize and Hide.
  if (!event) return;
  SetCount(User::GetItemQuantity(Balance::GetEventDropItemId(*event)), true);
}

}  // namespace qm
