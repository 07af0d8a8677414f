// The town map's totems: the container under the houses with its tap areas over them, and the
// operations the tutorial, the support mode and the totem dialogs call on the map.
#include "game/ui/selectors/selector_screen.h"

#include "game/data/utils/utils_version.h"
#include "game/ui/totems/totem_info_dialog.h"
#include "game/ui/totems/totem_receive_dialog.h"
#include "game/ui/totems/totems_container.h"

namespace qm {

// Builds the totem container only when the version check passes and otherwise leaves totems_
// unset, so the forwarding methods test it before each use. CreateTotems has to run first, because
// AttachTotemButtons and InitializeTotems do nothing without the container. Totems() hands out
// no_totems_ in that case, so its callers need no null test.
void SelectorScreen::RegisterTotemDialogs() {
  TotemReceiveDialog::RegisterCreationLink();
  TotemInfoDialog::RegisterCreationLink();
}

void SelectorScreen::CreateTotems() {
  if (!Utils::IsProperVersion(TotemsContainer::kUpdateVersion)) return;
  // The callbacks below capture this screen by pointer and so must not be called after it is
  // destroyed.
  TotemsOwner owner;
  owner.drops = this;
  owner.start_award_observer = [this] { StartAwardObserver(); };
  owner.open_info = [this](const std::string& id) { TotemInfoDialog::OpenInstance(this, id); };
  owner.announce_level = [this](const std::string& id) {
    TotemReceiveDialog::OpenInstance(this, id);
  };
  owner.is_queue_empty = [this] { return IsDialogQueueEmpty(); };
  std::shared_ptr<TotemsContainer> totems = TotemsContainer::Make(std::move(owner));
  totems_ = GetZoomContainer()->AttachWidget(totems);
  // Also stored as a field under its id, besides the pointer kept in totems_.
  SetField(TotemsContainer::kId, totems);
}

void SelectorScreen::AttachTotemButtons() {
  if (totems_) totems_->AttachTotemButtons(GetZoomContainer());
}

void SelectorScreen::TotemsQueueEmptied() {
  if (totems_) totems_->OnDialogQueueEmptied();
}

void SelectorScreen::InitializeTotems() {
  if (totems_) totems_->Init();
}

void SelectorScreen::PauseTotem(std::string_view totem_id, bool value) {
  if (totems_) totems_->PauseTotem(totem_id, value);
}

engine::Image* SelectorScreen::GetTotemControl(std::string_view totem_id) const {
  return totems_ ? totems_->GetTotemControl(totem_id) : nullptr;
}

MapTotems* SelectorScreen::Totems() {
  if (totems_) return totems_;
  return &no_totems_;
}

}  // namespace qm
