// The engine's loading dialog: the modal view over the stage while a screen loads.
#include "engine/loading_dialog.h"

#include <fmt/format.h>

namespace qm::engine {

LoadingDialog::LoadingDialog(std::string id) : Dialog(std::move(id)) {
  SetModal(true);
  SetOrder(kLoadingViewOrder);
}

std::string LoadingDialog::Describe() const {
  return fmt::format("{} stage={}/{}", Dialog::Describe(), stage_, stage_count_);
}

void LoadingDialog::SetStage(int stage, int count) {
  stage_ = stage;
  stage_count_ = count;
}

}  // namespace qm::engine
