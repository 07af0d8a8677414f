// The window view: the stage drawn by the picture view into a picture at the device's own pixels
// (a phone's logical screen at twice its size, as `png` draws it) and shown in an SDL2 window,
// resizable, the picture scaled to fit with its aspect kept. A frame whose picture would be the
// same as the one shown is not drawn again: a fingerprint of what the widgets would paint decides.
// The window's events come back in points of the logical screen. Showing never waits for the
// display's refresh; the host paces its frames between them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/picture.h"

namespace qm::engine {

enum class WindowEventKind {
  Press,          // the left button (a finger) went down
  Move,           // the pointer moved, a button down or not
  Release,        // the left button went up
  SecondPress,    // the right button: a second finger
  SecondMove,     // the pointer moved while the right button is down
  SecondRelease,  // the right button went up
  Zoom,           // the wheel or a touchpad pinch: `factor` about `at`
  Leave,          // the pointer left the window
  Back,           // Escape or Backspace
  FocusLost,
  FocusGained,
  Close,  // the player closed the window
};

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::Move;
  Point at;            // in the logical screen, to whole points, kept inside it
  bool inside = true;  // the pointer was over the picture (not its margins)
  double factor = 1;   // Zoom: the span's change
};

// A fingerprint of what the stage would paint now: the same whenever the picture would be.
std::uint64_t StageFingerprint();

class WindowView {
 public:
  // Opens the window at the size of the picture, or at the largest size of the picture's shape
  // that the display's usable area holds when the picture is larger; none, with the reason, when
  // there is no display.
  static std::unique_ptr<WindowView> Open(const std::string& title, std::string* error);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Draws the stage and shows it when what it shows changed (or the window was resized or
  // uncovered); false when the frame was skipped.
  bool Show();
  // The events that arrived since the last call, oldest first.
  std::vector<WindowEvent> TakeEvents();
  // What the window shows, at the window's own pixels.
  Picture ReadPixels() const;
  // The picture last drawn, at the device's pixels.
  const Picture& picture() const { return picture_; }
  // The next Show draws, whatever the fingerprint says (a benchmark measures a whole frame so).
  void Invalidate() { stale_ = true; }
  void SetTitle(const std::string& title);
  // Sizes the window as the player would by its frame; the picture keeps its own size.
  void Resize(int width, int height);
  // The picture's rectangle in the window, in the window's pixels: scaled to fit, aspect kept,
  // centred.
  Rect Fit() const;
  // The window's place on the display and its size, in the display's pixels.
  Rect Bounds() const;
  int drawn() const { return drawn_; }
  int skipped() const { return skipped_; }

 private:
  struct Sdl;
  WindowView();
  WindowEvent At(WindowEventKind kind, int x, int y) const;
  // Copies the picture into the window's surface, scaled to fit.
  void Render() const;
  // Opens the window at the size of a picture, as large as the display's usable area allows.
  void OpenAt(int width, int height);

  std::unique_ptr<Sdl> sdl_;
  Picture picture_;
  std::uint64_t shown_ = 0;
  bool stale_ = true;
  int drawn_ = 0;
  int skipped_ = 0;
  std::string title_;
  // Where the pointer was last seen, in the window's pixels.
  int pointer_x_ = 0;
  int pointer_y_ = 0;
};

}  // namespace qm::engine
