// The engine's loading dialog: the modal view the screen loader opens over the stage at the start
// of a loading, tells of every change of step (`OnStageChanged`, with the step number from 0 and
// the number of steps; the number of steps once more when all are done) and closes at the end.
#pragma once

#include <string>

#include "engine/dialog.h"

namespace qm::engine {

class LoadingDialog : public Dialog {
 public:
  const char* Kind() const override { return "loading_dialog"; }
  std::string Describe() const override;

  // The step the loading is at (0 for the first; the step count when all are done).
  int CurrentStage() const { return stage_; }
  int StageCount() const { return stage_count_; }

  // The loader sets the stage and then calls `OnStageChanged`.
  void SetStage(int stage, int count);
  virtual void OnStageChanged() {}

  // The loading view lies above every screen.
  static constexpr int kLoadingViewOrder = 1000000;

 protected:
  explicit LoadingDialog(std::string id);

 private:
  int stage_ = 0;
  int stage_count_ = 0;
};

}  // namespace qm::engine
