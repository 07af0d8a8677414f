// An amulet's cell of the support amulet board.
#include "game/top/support/support_amulet_container.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/real_time_timer.h"
#include "game/data/balance/balance_amulets.h"
#include "game/kit/base/script_base_screen.h"
#include "game/profile/user/user_amulets.h"
#include "game/top/support/support_amulet_dialog.h"
#include "game/top/support/support_offers_dialog.h"

namespace qm {

// Builds one amulet's cell and turns presses on it into requests to the town map, while its own
// state follows what the map reports back. Make creates the widgets through Build; a press then
// goes through onAmuletItemClick, which either asks for the amulet to be put on the panel or, if
// the cell is active, cuts its remaining time. The owner board passes panel notices to the
// AmuleteItem methods, which set the flag and the status line. The cell keeps a plain pointer to
// its owner and reads the current view through it, so the owner must outlive any press.
std::shared_ptr<SupportAmuletContainer> SupportAmuletContainer::Make(const TableRef& record,
                                                                     SupportAmuletDialog* owner,
                                                                     double x, double y,
                                                                     double size) {
  Assert(record != nullptr && owner != nullptr);
  std::shared_ptr<SupportAmuletContainer> cell(
      new SupportAmuletContainer(record->Get("id").String().value_or(""), owner));
  cell->Build(record, x, y, size);
  return cell;
}

SupportAmuletContainer::SupportAmuletContainer(std::string id, SupportAmuletDialog* owner)
    : engine::Widget(std::move(id)), owner_(owner) {
  // Reads the id through this, because the parameter of the same name has already been moved from.
  // An empty id would leave the cell and its button without a usable name.
  Assert(!this->id().empty());
}

void SupportAmuletContainer::Build(const TableRef& record, double x, double y, double size) {
  SetRect(x, y, size, size);
  SetMouseTransparent(true);
  auto back = engine::Make<engine::Image>("back_img", "amulet_panel_cell_mark_spr");
  // Children are placed with the cell's own x and y added, as their rects are not relative to the
  // cell.
  back->SetRect(x, y, size, size);
  back->SetMouseTransparent(true);
  Attach(back);

  // The picture takes 60 percent of the cell, centred sideways, and the status the bottom 30
  // percent. For a size of 100 the picture is 60 wide, starts 20 from the left and spans 4 to 64
  // down; the status spans 70 to 100.
  const double picture = size * 0.6;
  auto icon = engine::Make<engine::Image>("amulet_img",
                                          record->Get("sprite").String().value_or("nill_spr"));
  icon->SetRect(x + (size - picture) / 2, y + 4, picture, picture);
  icon->SetMouseTransparent(true);
  Attach(icon);

  auto status = engine::Make<engine::Label>("status_lbl");
  status->SetRect(x, y + size * 0.7, size, size * 0.3);
  status->SetAlignment("CENTER|MIDDLE");
  status->SetMouseTransparent(true);
  SetField("status_lbl", status);
  status_lbl_ = Attach(status);
  SetStatus(kNotActive, kRedFont);

  // No pictures: the whole cell takes the press.
  auto button = engine::Make<engine::Button>(id());
  button->SetRect(x, y, size, size);
  // Reacts when the touch goes down, without waiting for a release.
  button->AddListener(
      engine::kEventTouchDown, [this](const engine::Event&) { onAmuletItemClick(id()); },
      &lifetime());
  SetField(id(), button);
  button_ = Attach(button);
}

void SupportAmuletContainer::SetStatus(const std::string& text, const char* font) {
  status_lbl_->SetText(text);
  status_lbl_->SetFont(font);
}

void SupportAmuletContainer::onAmuletItemClick(const std::string& amulet_id) {
  // Checked first, since the steps below use the town map's amulet interfaces; on other screens a
  // press just shows the message.
  if (owner_->view().kind != TesterView::Kind::TownMap) {
    DebugMessage(SupportAmuletDialog::kMapOnly);
    return;
  }
  if (is_activate_) {
    MinimizeAmuletTimer(amulet_id);
    return;
  }
  // The chest-offer amulet needs its offer running first, and then goes on to the panel like the
  // others.
  if (amulet_id == AmuletItemId::ChestOffer) AssignChestOffer(amulet_id);
  AssingAmulet(amulet_id);
}

void SupportAmuletContainer::AssignChestOffer(const std::string& /*amulet_id*/) {
  SupportOffersDialog::OnChestOfferBtnClick();
}

void SupportAmuletContainer::AssingAmulet(const std::string& amulet_id) {
  // The cell changes only when the panel reports the amulet added.
  const TesterView& view = owner_->view();
  if (view.kind == TesterView::Kind::TownMap) view.amulets->AssignAmulet(amulet_id);
}

double SupportAmuletContainer::CutStartTime(double start, double action_time, double elapsed,
                                            double seconds) {
  // With S = 1000, A = 600, E = 100 and 15 seconds wanted: 1000 - 585 + 100 = 515. The present
  // moment is 1100, so 585 of the 600 seconds count as spent and 15 remain. Rounding down can make
  // the remainder shorter by less than a second.
  return std::floor(start - (action_time - seconds) + elapsed);
}

void SupportAmuletContainer::MinimizeAmuletTimer(const std::string& amulet_id) {
  const TesterView& view = owner_->view();
  AmuletPanelTester* map =
      view.kind == TesterView::Kind::TownMap ? view.map.amulets_tester : nullptr;
  const std::optional<AmuletCellClock> clock = map ? map->AmuletClock(amulet_id) : std::nullopt;
  // Both the panel's clock and the profile's record are needed, as both are changed below. With
  // either absent, the cell goes back to inactive and nothing is cut.
  if (!clock || !User::GetAmuletData(amulet_id)) {
    // The amulet left the panel since the board last heard of it.
    engine::WriteLog("[support] '" + amulet_id + "' has no panel cell to cut");
    DebugMessage("The amulet is not on the panel");
    is_activate_ = false;
    return;
  }
  const double action = Balance::GetAmuletActionTime(amulet_id).value_or(1);
  const double cut = CutStartTime(clock->start, action, clock->elapsed);
  // The record's start is what the panel counts from, now and after a restart.
  User::SetAmuletItemStartTime(amulet_id, cut);
  // The panel gets the same number as the save, so the running timer and the stored one agree.
  map->SetAmuletStartTime(amulet_id, cut);
  // Clears the flag but not the status line, which goes on showing the time from the panel's timer
  // notices.
  is_activate_ = false;
  engine::PlaySound("all_button_click_snd");
}

std::string SupportAmuletContainer::Describe() const {
  return is_activate_ ? "active" : "inactive";
}

void SupportAmuletContainer::AmuleteItemIsAdd(const std::string& /*amulet_id*/) {
  // The one place where the flag becomes true, reached from the panel's notice through the board.
  is_activate_ = true;
  SetStatus(kActive, kGreenFont);
}

void SupportAmuletContainer::AmuleteItemIsRemove(const std::string& /*amulet_id*/) {
  is_activate_ = false;
  SetStatus(kNotActive, kRedFont);
}

void SupportAmuletContainer::AmuleteItemUpdateTimer(const std::string& time_text) {
  // Changes the text and colour alone; whether a press assigns or cuts is still decided by
  // is_activate_.
  SetStatus(time_text, kGreenFont);
}

}  // namespace qm
