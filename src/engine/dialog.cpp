// The engine's dialog: view states, open and close transforms, modality and shading.
#include "engine/dialog.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "core/run.h"
#include "engine/painter.h"
#include "engine/screen.h"
#include "engine/stage.h"

namespace qm::engine {

namespace {
// The stage's dialogs not closed, in no order: the open dialogs of a subtree are looked up here, so
// the lookup costs what is open, not the whole widget tree. The run holds it, as it holds the
// stage; a dialog keeps hold of the list it joined, so that one closed in another run, or after
// its run ended, leaves no stale entry behind.
struct OpenDialogsState {
  std::shared_ptr<OpenDialogList> open = std::make_shared<OpenDialogList>();
};

std::vector<Dialog*>& OpenDialogs() {
  return *Run().Get<OpenDialogsState>().open;
}
}  // namespace

Dialog::Dialog(std::string id) : Widget(std::move(id)) {
  Point size = StageSize();
  SetRect(0, 0, size.x, size.y);
  SetVisible(false);
}

Dialog::~Dialog() {
  LeaveOpenList();
}

void Dialog::LeaveOpenList() {
  if (std::shared_ptr<OpenDialogList> list = listed_in_.lock()) std::erase(*list, this);
  listed_in_.reset();
}

void Dialog::SetState(ViewState state) {
  bool was_open = state_ != ViewState::Closed;
  state_ = state;
  bool open = state_ != ViewState::Closed;
  if (open && !was_open) {
    std::shared_ptr<OpenDialogList>& list = Run().Get<OpenDialogsState>().open;
    list->push_back(this);
    listed_in_ = list;
  }
  if (!open && was_open) LeaveOpenList();
}

std::string Dialog::Describe() const {
  std::string text = fmt::format("state={}", ViewStateName(state_));
  text += modal_ ? " modal" : " non-modal";
  if (shaded_) text += fmt::format(" shading=0x{:08X}", shading_color_);
  return text;
}

void Dialog::Build() {
  if (built_) return;
  built_ = true;
  Create();
}

// ---- view state ----

void Dialog::Open() {
  if (state_ == ViewState::Opening || state_ == ViewState::Opened) return;
  if (state_ == ViewState::Closing) {
    StopTransforms();
    FinishClose(generation_);
    if (state_ != ViewState::Closed) return;  // a closing hook opened it already
  }
  StartOpen();
}

void Dialog::StartOpen() {
  SetState(ViewState::Opening);
  std::uint64_t generation = ++generation_;
  StopTransforms();
  ResetVisual();
  Show();
  OnOpening();
  if (generation != generation_) return;  // the hook changed the state
  Notify(kEventDialogOpening);
  if (generation != generation_) return;
  if (open_frames_.empty()) {
    FinishOpen(generation);
    return;
  }
  KeyFrameTransform transform;
  transform.frames = open_frames_;
  transform.anchor = open_anchor_;
  transform.on_finish = [generation](Widget& w) { static_cast<Dialog&>(w).FinishOpen(generation); };
  RunTransform(std::move(transform));
}

void Dialog::FinishOpen(std::uint64_t generation) {
  if (generation != generation_ || state_ != ViewState::Opening) return;
  SetState(ViewState::Opened);
  std::uint64_t opened = ++generation_;
  OnOpened();
  if (opened != generation_) return;
  Notify(kEventDialogOpened);
}

void Dialog::Close() {
  if (state_ == ViewState::Closed || state_ == ViewState::Closing) return;
  if (state_ == ViewState::Opening) {
    StopTransforms();
    ResetVisual();
    FinishOpen(generation_);
    if (state_ != ViewState::Opened) return;  // an opening hook closed it already
  }
  SetState(ViewState::Closing);
  std::uint64_t generation = ++generation_;
  StopTransforms();
  OnClosing();
  if (generation != generation_) return;
  Notify(kEventDialogClosing);
  if (generation != generation_) return;
  if (close_frames_.empty() || closing_at_once_) {
    FinishClose(generation);
    return;
  }
  KeyFrameTransform transform;
  transform.frames = close_frames_;
  transform.anchor = close_anchor_;
  transform.on_finish = [generation](Widget& w) {
    static_cast<Dialog&>(w).FinishClose(generation);
  };
  RunTransform(std::move(transform));
}

void Dialog::FinishClose(std::uint64_t generation) {
  if (generation != generation_ || state_ != ViewState::Closing) return;
  SetState(ViewState::Closed);
  std::uint64_t closed = ++generation_;
  Hide();
  OnClosed();
  if (closed != generation_) return;
  Notify(kEventDialogClosed);
}

void Dialog::InstantOpen() {
  // A transition in progress is finished first, so the hooks it began keep their partners.
  if (state_ == ViewState::Opening) FinishOpen(generation_);
  if (state_ == ViewState::Closing) FinishClose(generation_);
  SetState(ViewState::Opened);
  ++generation_;
  StopTransforms();
  ResetVisual();
  Show();
}

void Dialog::InstantClose() {
  if (state_ == ViewState::Closed) return;
  SetState(ViewState::Closed);
  ++generation_;
  StopTransforms();
  Hide();
}

void Dialog::CloseAtOnce(const std::function<void()>& close) {
  if (state_ == ViewState::Closed) return;
  // The dialog stays alive while its handler and hooks run, whatever they detach.
  std::shared_ptr<Widget> keep = weak_from_this().lock();
  const bool outer = !closing_at_once_;
  closing_at_once_ = true;
  if (state_ == ViewState::Closing) {
    StopTransforms();
    FinishClose(generation_);
  }
  if (close && state_ != ViewState::Closed) close();
  if (state_ == ViewState::Closing) {
    StopTransforms();
    FinishClose(generation_);
  }
  if (state_ != ViewState::Closed) Close();
  if (outer) closing_at_once_ = false;
}

void Dialog::Notify(const char* type) {
  Event event;
  event.type = type;
  event.target = this;
  event.value = Value(id());
  Dispatch(event);
  DispatchGlobal(event);
}

// ---- transforms ----

void Dialog::SetOpenTransform(std::vector<KeyFrame> frames, Point anchor) {
  open_frames_ = std::move(frames);
  open_anchor_ = anchor;
}

void Dialog::SetCloseTransform(std::vector<KeyFrame> frames, Point anchor) {
  close_frames_ = std::move(frames);
  close_anchor_ = anchor;
}

std::vector<KeyFrame> Dialog::AlphaFrames(double from, double to, double ms) {
  KeyFrame start;
  start.alpha = from;
  KeyFrame end;
  end.time_ms = ms;
  end.alpha = to;
  return {start, end};
}

void Dialog::ClearTransforms() {
  open_frames_.clear();
  close_frames_.clear();
}

double Dialog::OpenDurationMs() const {
  return open_frames_.empty() ? 0 : open_frames_.back().time_ms;
}

double Dialog::CloseDurationMs() const {
  return close_frames_.empty() ? 0 : close_frames_.back().time_ms;
}

// ---- owner ----

Dialog* Dialog::AttachTo(Widget& container) {
  container.Attach(std::static_pointer_cast<Dialog>(shared_from_this()));
  return this;
}

Screen* Dialog::GetScreen() const {
  return ScreenOf(parent());
}

// ---- taps ----

Widget* Dialog::HitTest(double x, double y, double press_margin) {
  Widget* hit = Widget::HitTest(x, y, press_margin);
  bool blocking =
      modal_ && state_ != ViewState::Closed && IsVisible() && !IsDeleted() && !IsMouseTransparent();
  if (!blocking) {
    // A non-modal dialog takes taps only on its widgets (or itself, when it listens for taps).
    if (hit == this && !ReactsToTaps()) return nullptr;
    return hit;
  }
  if (hit) return hit;
  Point size = StageSize();
  return Rect{0, 0, size.x, size.y}.Contains(x, y) ? this : nullptr;
}

// ---- open dialogs of a subtree ----

namespace {
// The dialog's place in the drawing order below `root` (the index among its parent's children at
// each level, from the root down), or nothing when it is not shown under `root`: the dialog or a
// widget above it hidden or deleted, or `root` not above it.
std::optional<std::vector<std::size_t>> ShownPlace(const Dialog& dialog, const Widget& root) {
  std::vector<std::size_t> place;
  const Widget* widget = &dialog;
  while (widget != &root) {
    const Widget* parent = widget->parent();
    if (!parent || !widget->IsVisible() || widget->IsDeleted()) return std::nullopt;
    const auto& siblings = parent->children();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [widget](const WidgetRef& child) { return child.get() == widget; });
    if (it == siblings.end()) return std::nullopt;
    place.push_back(static_cast<std::size_t>(it - siblings.begin()));
    widget = parent;
  }
  if (place.empty()) return std::nullopt;  // the root itself is not in its own subtree
  std::reverse(place.begin(), place.end());
  return place;
}
}  // namespace

std::vector<Dialog*> OpenDialogsIn(const Widget& root) {
  std::vector<std::pair<std::vector<std::size_t>, Dialog*>> shown;
  for (Dialog* dialog : OpenDialogs())
    if (auto place = ShownPlace(*dialog, root)) shown.emplace_back(std::move(*place), dialog);
  // Top-most first: the reverse of the drawing order, where a container comes before what it holds.
  std::sort(shown.begin(), shown.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Dialog*> out;
  out.reserve(shown.size());
  for (auto& entry : shown) out.push_back(entry.second);
  return out;
}

void Dialog::Draw(Painter& painter) const {
  if (shaded_ && IsOpen()) painter.FillBackdrop(shading_color_);
}

}  // namespace qm::engine
