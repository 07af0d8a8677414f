// One task row of the event main dialog: the task's picture (which is also its info button), its
// description, its progress or its completion text, a check mark, a bell, a shining effect while
// the task is open and a one-shot effect when it is completed, and the find button that leads to
// where the task advances. The row shows what it is told; its owner tests the task.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"

namespace qm {

class EventMainDialog;

class EventTaskContainer : public engine::Widget {
 public:
  using DescriptionFn = std::function<std::vector<std::string>(SelectorSkins event_id)>;
  using ProgressFn = std::function<std::string(SelectorSkins event_id)>;
  using FindFn = std::function<void(EventMainDialog& dialog, SelectorSkins event_id)>;
  using InfoFn = std::function<void(SelectorSkins event_id)>;

  // Builds the row from its layout inside the dialog (the row's rectangles are the dialog's, in
  // design coordinates before the dialog's own move). A row layout without `bell_img` is a
  // GameError naming the row.
  static std::shared_ptr<EventTaskContainer> Make(EventMainDialog& dialog, const TableRef& desc_t,
                                                  SelectorSkins event_id);

  // Stores the flag and refreshes every part for an open or a completed task; the completion
  // effect plays only when asked.
  void Update(bool is_completed, bool play_complete_effect);
  void SetCompleted(bool value) { is_completed_ = value; }
  bool IsCompleted() const { return is_completed_; }

  void SetDescriptionCallback(DescriptionFn f) { description_ = std::move(f); }
  void SetProgressCallback(ProgressFn f) { progress_ = std::move(f); }
  void SetFindCallback(FindFn f) { find_ = std::move(f); }
  void SetInfoCallback(InfoFn f) { info_ = std::move(f); }
  // The description values: the description function's, else the layout's `subs` and "".
  std::vector<std::string> GetDescription() const;
  // The progress value: the progress function's, else "".
  std::string GetProgress() const;

  void OnFindButtonClick();
  void OnInfoButtonClick();

  engine::Image* image() const { return image_; }
  engine::Button* info_btn() const { return info_btn_; }
  engine::Button* find_btn() const { return find_btn_; }
  engine::Image* checkbox() const { return checkbox_; }
  engine::Label* desc_lbl() const { return desc_lbl_; }
  engine::Label* progress_lbl() const { return progress_lbl_; }
  engine::Label* complete_lbl() const { return complete_lbl_; }
  engine::Image* bell_img() const { return bell_; }
  engine::ParticleEmitter* shining_effect() const { return shining_; }
  engine::ParticleEmitter* complete_effect() const { return complete_; }

 protected:
  EventTaskContainer(EventMainDialog& dialog, TableRef desc_t, SelectorSkins event_id);

 private:
  void Build();

  EventMainDialog* container_;
  SelectorSkins event_id_;
  TableRef desc_t_;
  bool is_completed_ = false;
  DescriptionFn description_;
  ProgressFn progress_;
  FindFn find_;
  InfoFn info_;
  engine::Image* image_ = nullptr;
  engine::Button* info_btn_ = nullptr;
  engine::ParticleEmitter* shining_ = nullptr;
  engine::Image* checkbox_ = nullptr;
  engine::ParticleEmitter* complete_ = nullptr;
  engine::Label* desc_lbl_ = nullptr;
  engine::Label* progress_lbl_ = nullptr;
  engine::Label* complete_lbl_ = nullptr;
  engine::Image* bell_ = nullptr;
  engine::Image* image_decor_ = nullptr;
  engine::Button* find_btn_ = nullptr;
};

}  // namespace qm
