// The engine's dialog: a widget container with a view state (closed, opening, opened, closing),
// open and close key-frame transforms about an anchor, a modal flag (a modal dialog takes every
// tap that reaches it, so nothing below it in z-order gets one), a shading colour drawn behind it,
// a z-order, and the hooks the engine calls as the view state changes. A dialog belongs to the
// screen (or container) it is attached to and dies with it.
//
// Hooks come in order: OnOpening, OnOpened, OnClosing, OnClosed. Closing a dialog that is still
// opening first finishes the opening (OnOpened), and opening a dialog that is still closing first
// finishes the closing (OnClosed), so every hook has its partner. `InstantOpen` and `InstantClose`
// show or hide the dialog at once and run no hook and no transform; `CloseAtOnce` closes without
// the transform but with every closing hook and notice.
//
// Construction has two steps: the constructor sets fields, then `MakeDialog` calls `Create`, where
// a subclass builds its widgets through its own virtual hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/filled_rect.h"
#include "engine/transform.h"
#include "engine/view_state.h"
#include "engine/widget.h"

namespace qm::engine {

class Screen;

// Dispatched on the dialog and on the global bus (value: the dialog's id) after the hooks.
inline constexpr const char* kEventDialogOpening = "dialog_opening";
inline constexpr const char* kEventDialogOpened = "dialog_opened";
inline constexpr const char* kEventDialogClosing = "dialog_closing";
inline constexpr const char* kEventDialogClosed = "dialog_closed";

class Dialog;
using OpenDialogList = std::vector<Dialog*>;

class Dialog : public Widget {
 public:
  ~Dialog() override;
  const char* Kind() const override { return "dialog"; }
  std::string Describe() const override;
  void Draw(Painter& painter) const override;

  // Second construction step: runs `Create` once (the factory and the loader call it).
  void Build();
  bool IsBuilt() const { return built_; }

  // ---- view state ----
  ViewState GetViewState() const { return state_; }
  // Anything but closed (opening, opened or closing).
  bool IsOpen() const { return state_ != ViewState::Closed; }
  bool IsOpened() const { return state_ == ViewState::Opened; }
  bool IsClosed() const { return state_ == ViewState::Closed; }

  // Opens with the open transform (at once when there is none). Nothing when opening or open.
  void Open();
  // Closes with the close transform (at once when there is none). Nothing when closing or closed.
  void Close();
  // Shown at once, no transform, no hooks.
  virtual void InstantOpen();
  // Hidden at once, no transform, no hooks.
  virtual void InstantClose();
  // Runs `close` (a handler that closes the dialog its own way, as its close button does) with
  // the close transform skipped, then closes whatever is still open the same way: the closing
  // hooks and notices run, at once. A closing already under way is finished at once.
  void CloseAtOnce(const std::function<void()>& close = nullptr);

  // ---- transforms (key frames in milliseconds, the anchor in screen space) ----
  void SetOpenTransform(std::vector<KeyFrame> frames, Point anchor = {});
  void SetCloseTransform(std::vector<KeyFrame> frames, Point anchor = {});
  // An alpha fade (`from` to `to`) about the anchor, the common dialog transform.
  static std::vector<KeyFrame> AlphaFrames(double from, double to, double ms);
  void ClearTransforms();
  bool HasOpenTransform() const { return !open_frames_.empty(); }
  bool HasCloseTransform() const { return !close_frames_.empty(); }
  double OpenDurationMs() const;
  double CloseDurationMs() const;

  // ---- modality, shading, order ----
  void SetModal(bool modal) { modal_ = modal; }
  bool IsModal() const { return modal_; }
  // Shading: a filled rectangle of the shading colour over the whole stage, behind the dialog.
  void RenderShading(bool on = true) { shaded_ = on; }
  bool IsShaded() const { return shaded_; }
  void SetShadingColor(Color color) { shading_color_ = color; }
  Color ShadingColor() const { return shading_color_; }
  void SetOrder(int order) { SetZ(order); }
  int GetOrder() const { return z(); }

  // ---- owner ----
  // Attaches the dialog to the screen or container (it dies with it) and gives it back.
  Dialog* AttachTo(Widget& container);
  // The screen the dialog belongs to (the nearest screen above it), or none.
  Screen* GetScreen() const;

  // Modal and not closed: a tap anywhere on the stage that reaches the dialog is taken, by one of
  // its widgets or by the dialog itself.
  Widget* HitTest(double x, double y, double press_margin) override;

  static constexpr Color kDefaultShadingColor = 0xAA000000u;

 protected:
  // A closed (hidden) modal dialog without shading or transforms, covering the stage.
  explicit Dialog(std::string id);

  // Builds the dialog's widgets; subclasses call the base first.
  virtual void Create() {}
  virtual void OnOpening() {}
  virtual void OnOpened() {}
  virtual void OnClosing() {}
  virtual void OnClosed() {}

 private:
  // Every change of the view state goes through here, so the list of open dialogs stays true.
  void SetState(ViewState state);
  void StartOpen();
  void FinishOpen(std::uint64_t generation);
  void FinishClose(std::uint64_t generation);
  void Notify(const char* type);
  void LeaveOpenList();

  // The open-dialog list of the run this dialog opened in, while it is open.
  std::weak_ptr<OpenDialogList> listed_in_;
  ViewState state_ = ViewState::Closed;
  std::uint64_t generation_ = 0;  // stale transform completions are ignored
  bool built_ = false;
  bool modal_ = true;
  bool shaded_ = false;
  bool closing_at_once_ = false;
  Color shading_color_ = kDefaultShadingColor;
  std::vector<KeyFrame> open_frames_;
  std::vector<KeyFrame> close_frames_;
  Point open_anchor_;
  Point close_anchor_;
};

using DialogRef = std::shared_ptr<Dialog>;

// Makes a dialog and runs its `Create` (the two-step construction).
template <class T, class... Args>
std::shared_ptr<T> MakeDialog(Args&&... args) {
  auto dialog = detail::MakeUnbuilt<T>(std::forward<Args>(args)...);
  dialog->Build();
  return dialog;
}

// The open dialogs (not closed, not deleted, shown) in the subtree of `root`, top-most first.
std::vector<Dialog*> OpenDialogsIn(const Widget& root);

}  // namespace qm::engine
