// Screens, dialogs and steps for the screen and dialog tests that write what happens to them into
// a shared list, so a test can check the order of hooks, polls and notices.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/loading_dialog.h"
#include "engine/loading_step.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"

namespace qm::testing {

using Journal = std::vector<std::string>;

class JournalScreen : public engine::Screen {
 public:
  JournalScreen(std::string id, Journal* journal, double fade_ms = 0)
      : Screen(std::move(id)), journal_(journal) {
    SetFadeInTime(fade_ms);
    SetFadeOutTime(fade_ms);
  }

 protected:
  void Create() override {
    Screen::Create();
    Note("Create");
  }
  void OnFadeIn() override {
    Screen::OnFadeIn();
    Note("OnFadeIn");
  }
  void OnFadeInCompleted() override {
    Screen::OnFadeInCompleted();
    Note("OnFadeInCompleted");
  }
  void OnFadeOut() override {
    Screen::OnFadeOut();
    Note("OnFadeOut");
  }
  void OnFadeOutCompleted() override {
    Screen::OnFadeOutCompleted();
    Note("OnFadeOutCompleted");
  }
  void Unload() override {
    Screen::Unload();
    Note("Unload");
  }

 private:
  void Note(const char* what) { journal_->push_back(GetId() + "." + what); }
  Journal* journal_;
};

class JournalDialog : public engine::Dialog {
 public:
  JournalDialog(std::string id, Journal* journal) : Dialog(std::move(id)), journal_(journal) {}

 protected:
  void OnOpening() override {
    Dialog::OnOpening();
    journal_->push_back("OnOpening");
  }
  void OnOpened() override {
    Dialog::OnOpened();
    journal_->push_back("OnOpened");
  }
  void OnClosing() override {
    Dialog::OnClosing();
    journal_->push_back("OnClosing");
  }
  void OnClosed() override {
    Dialog::OnClosed();
    journal_->push_back("OnClosed");
  }

 private:
  Journal* journal_;
};

// A loading view that writes "stage i/n" at every notice.
class JournalLoadingView : public engine::LoadingDialog {
 public:
  explicit JournalLoadingView(Journal* journal)
      : LoadingDialog("loading_view"), journal_(journal) {}
  void OnStageChanged() override {
    journal_->push_back("stage " + std::to_string(CurrentStage()) + "/" +
                        std::to_string(StageCount()));
  }

 protected:
  void OnOpening() override {
    LoadingDialog::OnOpening();
    journal_->push_back("view.OnOpening");
  }
  void OnClosed() override {
    LoadingDialog::OnClosed();
    journal_->push_back("view.OnClosed");
  }

 private:
  Journal* journal_;
};

// A game step that is done at its `polls`-th poll and writes "<name> poll <k> frame <f>".
class CountingStep : public engine::LoadingStep {
 public:
  CountingStep(std::string name, int polls, Journal* journal)
      : name_(std::move(name)), polls_(polls), journal_(journal) {}
  bool Execute() override {
    ++done_;
    journal_->push_back(name_ + " poll " + std::to_string(done_) + " frame " +
                        std::to_string(engine::FrameCount()));
    return done_ >= polls_;
  }
  std::string Name() const override { return name_; }

 private:
  std::string name_;
  int polls_;
  int done_ = 0;
  Journal* journal_;
};

// A game step that runs a function once and is done.
class FunctionStep : public engine::LoadingStep {
 public:
  explicit FunctionStep(std::function<void()> fn) : fn_(std::move(fn)) {}
  bool Execute() override {
    fn_();
    return true;
  }

 private:
  std::function<void()> fn_;
};

// A request for a JournalScreen with the given id; no view, the standard steps.
inline engine::LoadRequest JournalRequest(const std::string& id, Journal* journal,
                                          double fade_ms = 0) {
  engine::LoadRequest request;
  request.screen_id = id;
  request.create = [id, journal, fade_ms] {
    return engine::MakeScreen<JournalScreen>(id, journal, fade_ms);
  };
  return request;
}

// Runs 16 ms frames until no loading is left (at most `max_frames`); returns the frames run.
inline int FinishLoading(int max_frames = 1000) {
  int frames = 0;
  while (engine::IsLoading() && frames < max_frames) {
    engine::Frame(16);
    ++frames;
  }
  return frames;
}

}  // namespace qm::testing
