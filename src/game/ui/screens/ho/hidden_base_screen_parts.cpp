// What the parts of a scene ask of it (HOScene) beyond the bonus panel, and the sprites of the
// visit's pieces (HOVisit::Screen): where they go (the holders of the picture, its zoom view) and
// the notices of the pieces' and items' changes.
#include <algorithm>
#include <optional>

#include "engine/zoom_view.h"
#include "game/kit/utils/ui.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/screens/combo/combo_points_panel.h"
#include "game/ui/screens/combo/combo_progress_panel.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/screens/ho/ho_timer_panel.h"

namespace qm {

// Null until the bottom panel exists, so callers must check.
BonusManager* HiddenBaseScreen::Bonuses() {
  return ho_bottom_panel_ ? &ho_bottom_panel_->GetBonusManager() : nullptr;
}

// Finds the band of the screen left free between the panels. With top panels ending at 40, 60 and
// 55 and the bottom panel's back starting at 650, the result starts at 60 and is 590 high, across
// the full width.
engine::Rect HiddenBaseScreen::PictureClearArea() const {
  const UI::ScreenSize screen = UI::GetScreenSize();
  double top = 0, bottom = screen.height;
  const engine::Widget* along_top[] = {combo_points_panel_.get(), combo_progress_panel_.get(),
                                       ho_timer_panel_.get()};
  // A panel that is missing, hidden or without stage bounds takes no room. With none left the area
  // starts at 0.
  for (const engine::Widget* panel : along_top)
    if (panel && panel->IsShown())
      if (const std::optional<engine::Rect> at = engine::StageBoundsOf(*panel))
        top = std::max(top, at->Bottom());
  // The bottom panel's own back; the panel holds the screen's frame and the effects' layer too.
  if (ho_bottom_panel_ && ho_bottom_panel_->IsShown())
    if (const engine::Widget* back = ho_bottom_panel_->GetField("bottom_panel_back_cnt"))
      if (const std::optional<engine::Rect> at = engine::StageBoundsOf(*back))
        bottom = std::min(bottom, at->y);
  // If the panels overlap, the height is held at 0 rather than going negative.
  return {0, top, screen.width, std::max(0.0, bottom - top)};
}

void HiddenBaseScreen::EnablePauseButton(bool enabled) {
  if (ho_bottom_panel_ && ho_bottom_panel_->pause_btn())
    ho_bottom_panel_->pause_btn()->SetEnabled(enabled);
}

void HiddenBaseScreen::ResumeFromPause() {
  // Does nothing when the screen has no pause dialog or one of another type, as the cast then
  // gives null.
  if (auto* pause = dynamic_cast<PauseDialog*>(GetPauseDialog())) pause->onResumeButtonClick();
}

void HiddenBaseScreen::TutorialAction(const std::string& action) {
  Tutorial::processAction(action, this);
}

void HiddenBaseScreen::AttachOverPicture(engine::WidgetRef widget, const std::string& layer) {
  // The order is set before attaching because the reference is moved away on the next line and
  // must not be used after it.
  widget->SetZ(GetDialogOrder(layer));
  Attach(std::move(widget));
}

void HiddenBaseScreen::AttachPicture(engine::WidgetRef widget) {
  AttachToScene(std::move(widget));
}

// The sprite is kept by sprites_, where onPieceClicked later looks it up by the piece. An empty
// index is passed on as it is.
void HiddenBaseScreen::ShowPiece(const std::shared_ptr<Piece>& piece, std::optional<int> index) {
  sprites_->ShowPiece(piece, index);
}

void HiddenBaseScreen::ShowPiece(const std::shared_ptr<DoublePiece>& piece,
                                 std::optional<int> index) {
  sprites_->ShowPiece(piece, index);
}

void HiddenBaseScreen::ShowDiffCopy(const std::shared_ptr<Piece>& copy) {
  sprites_->ShowDiffCopy(copy);
}

void HiddenBaseScreen::ShowBonusFind(const std::shared_ptr<CatPiece>& cat) {
  sprites_->ShowBonusFind(cat);
}

void HiddenBaseScreen::ShowBonusFind(const std::shared_ptr<StampPiece>& stamp) {
  sprites_->ShowBonusFind(stamp);
}

HOEntityContainer::EntitySettings HiddenBaseScreen::PlaceOfPiece(std::optional<int> index) {
  // The mode container decides the place, also when no index is given.
  return ho_search_mode_cnt_->GetEntitySettings(index);
}

engine::EntityHolder* HiddenBaseScreen::BonusFindHolder() {
  return ho_search_mode_cnt_->GetTopEntityHolder();
}

engine::Widget* HiddenBaseScreen::ZoomView() {
  // Only the first zoom view is handed out; null means the scene has none, so callers must check.
  const std::vector<engine::ZoomView*> zoom = GetZoomContainer();
  return zoom.empty() ? nullptr : zoom.front();
}

}  // namespace qm
