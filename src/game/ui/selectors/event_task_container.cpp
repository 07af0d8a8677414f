// One task row of the event main dialog.
#include "game/ui/selectors/event_task_container.h"

#include "core/error.h"
#include "core/safe_format.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/kit/utils/widget_builder.h"
#include "game/ui/selectors/event_dialog_base.h"
#include "game/ui/selectors/event_main_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableAt;
using LayoutFields::TableOrEmpty;

// The text of an id in the entry's section (at the top level without one).
std::string SectionText(const TableRef& entry, const std::string& id) {
  if (std::optional<std::string> section = LayoutFields::TextAt(entry, "section"))
    return GetString(*section, id);
  return GetString(id);
}

// The layout's own alignment wins, and the passed one applies only when the entry has no string
// under `alignment`. The text is emptied at once, so a raw layout text with its value places is
// not seen before Update fills it in.
engine::Label* RowLabel(engine::Widget* row, const std::string& id, const TableRef& entry,
                        const char* alignment) {
  engine::Label* label = GUICreator::AddLabel(row, id, entry);
  if (!entry->Get("alignment").IsString()) label->SetAlignment(alignment);
  label->SetText({});
  row->SetField(id, label->shared_from_this());
  return label;
}

}  // namespace

// The base class is initialised before the members, so the id is read from `desc_t` before the
// last initialiser moves the table away. A layout without an `id` gives the row the id "task_cnt".
EventTaskContainer::EventTaskContainer(EventMainDialog& dialog, TableRef desc_t,
                                       SelectorSkins event_id)
    : engine::Widget(LayoutFields::TextAt(desc_t, "id").value_or("task_cnt")),
      container_(&dialog),
      event_id_(event_id),
      desc_t_(std::move(desc_t)) {}

std::shared_ptr<EventTaskContainer> EventTaskContainer::Make(EventMainDialog& dialog,
                                                             const TableRef& desc_t,
                                                             SelectorSkins event_id) {
  Assert(desc_t != nullptr);
  // Building is a separate step from construction, so Build attaches the parts to a row that a
  // shared pointer already holds.
  auto row = engine::detail::MakeUnbuilt<EventTaskContainer>(dialog, desc_t, event_id);
  row->SetRect(dialog.x(), dialog.y(), 0, 0);
  row->Build();
  return row;
}

void EventTaskContainer::Build() {
  // The bell entry is tested before any part is made, so a faulty layout stops the build with no
  // half-made row. The dereference of `bell_entry` further down relies on Error not returning.
  const TableRef bell_entry = TableAt(desc_t_, "bell_img");
  if (!bell_entry)
    LayoutFields::Error(desc_t_, "bell_img",
                        "the event task row '" + id() + "' has no bell_img entry in its layout");

  image_ = GUICreator::AddImage(this, "image", TableOrEmpty(desc_t_, "image"));
  SetField("image", image_->shared_from_this());
  info_btn_ =
      GUICreator::AddButton(this, "info_btn", TableOrEmpty(desc_t_, "info_btn"),
                            [this](engine::Widget*, const engine::Event&) { OnInfoButtonClick(); });
  SetField("info_btn", info_btn_->shared_from_this());
  shining_ =
      GUICreator::AddEmitter(this, "shining_effect", TableOrEmpty(desc_t_, "shining_effect"));
  SetField("shining_effect", shining_->shared_from_this());
  checkbox_ = GUICreator::AddImage(this, "checkbox", TableOrEmpty(desc_t_, "checkbox"));
  SetField("checkbox", checkbox_->shared_from_this());
  complete_ =
      GUICreator::AddEmitter(this, "complete_effect", TableOrEmpty(desc_t_, "complete_effect"));
  SetField("complete_effect", complete_->shared_from_this());
  desc_lbl_ = RowLabel(this, "desc_lbl", TableOrEmpty(desc_t_, "desc_lbl"), "LEFT|TOP");
  progress_lbl_ =
      RowLabel(this, "progress_lbl", TableOrEmpty(desc_t_, "progress_lbl"), "LEFT|MIDDLE");
  complete_lbl_ =
      RowLabel(this, "complete_lbl", TableOrEmpty(desc_t_, "complete_lbl"), "LEFT|MIDDLE");
  // This text is the same for every state of the task, so it is set once here. Update only shows
  // or hides the label, while it rewrites the other two texts.
  complete_lbl_->SetText(EventLayoutText(TableOrEmpty(desc_t_, "complete_lbl")));
  // Without `enable` the row has no bell at all: `bell_` stays null and bell_img() returns null,
  // which its users must expect.
  if (IsTrue(bell_entry->Get("enable"))) {
    bell_ = GUICreator::AddImage(this, "bell_img", bell_entry);
    SetField("bell_img", bell_->shared_from_this());
  }
  const TableRef decor = TableOrEmpty(desc_t_, "image_decor");
  image_decor_ = GUICreator::AddImage(this, "image_decor", decor);
  // The decoration takes no taps, so it cannot keep one from the row's buttons.
  image_decor_->SetMouseTransparent(true);
  SetField("image_decor", image_decor_->shared_from_this());
  const TableRef find_entry = TableOrEmpty(desc_t_, "find_btn");
  find_btn_ = AddEventButton(this, "find_btn", find_entry, [this] { OnFindButtonClick(); });
}

// The layout's fallback gives two values, the second one empty, so a description text with two
// value places gets a value for each. The callback may return another number of values.
std::vector<std::string> EventTaskContainer::GetDescription() const {
  if (description_) return description_(event_id_);
  const TableRef entry = TableOrEmpty(desc_t_, "desc_lbl");
  const std::optional<std::string> subs = LayoutFields::TextAt(entry, "subs");
  return {subs ? SectionText(entry, *subs) : std::string(), std::string()};
}

std::string EventTaskContainer::GetProgress() const {
  return progress_ ? progress_(event_id_) : std::string();
}

// Can be called again at each change, since every part is set for both states. Update(true, true)
// hides the progress, shows the completion text and the check mark, disables both buttons and
// starts the one-shot effect. Update(true, false) ends in the same state without the effect, which
// suits a task that was already complete.
void EventTaskContainer::Update(bool is_completed, bool play_complete_effect) {
  is_completed_ = is_completed;
  const TableRef desc_entry = TableOrEmpty(desc_t_, "desc_lbl");
  std::vector<Value> values;
  // The loop keeps the returned list alive until it ends, so its strings can be moved out instead
  // of copied.
  for (std::string& value : GetDescription()) values.emplace_back(std::move(value));
  desc_lbl_->SetText(SafeFormat(EventLayoutText(desc_entry), values));

  // The progress function is asked only for an open task. A completed row keeps its last progress
  // text, hidden.
  progress_lbl_->SetVisible(!is_completed);
  if (!is_completed)
    progress_lbl_->SetText(
        SafeFormat(EventLayoutText(TableOrEmpty(desc_t_, "progress_lbl")), GetProgress()));
  find_btn_->SetEnabled(!is_completed);
  info_btn_->SetEnabled(!is_completed);
  const TableRef sprites = TableOrEmpty(TableOrEmpty(desc_t_, "image"), "sprites");
  // A layout without the sprite for this state leaves the picture as it was.
  if (std::optional<std::string> sprite =
          LayoutFields::TextAt(sprites, is_completed ? "off" : "on"))
    image_->SetSprite(*sprite);
  complete_lbl_->SetVisible(is_completed);
  checkbox_->SetVisible(is_completed);
  if (is_completed) {
    shining_->Stop();
    if (play_complete_effect) complete_->Start();
  } else {
    shining_->Start();
  }
}

void EventTaskContainer::OnFindButtonClick() {
  // A row without a find function ignores the tap. The function also gets the dialog, because the
  // row itself does not close it or leave it.
  if (find_) find_(*container_, event_id_);
}

void EventTaskContainer::OnInfoButtonClick() {
  if (info_) info_(event_id_);
}

}  // namespace qm
