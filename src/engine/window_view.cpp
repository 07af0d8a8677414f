// The window view on SDL2: the picture view's pixels copied into the window's own surface (a
// row copy at the picture's size, a linear stretch at another); the window's mouse, wheel,
// touchpad, key and focus events read back. SDL2 is loaded when the first window opens, so that a
// headless session starts without it and the display libraries it brings.
#include "engine/window_view.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/cairo_picture.h"
#include "engine/device.h"
#include "engine/painter.h"
#include "engine/screenshot.h"
#include "engine/sdl_api.h"
#include "engine/sprite_art.h"
#include "engine/stage.h"
#include "engine/text_style.h"
#include "engine/widget.h"
#include "engine/widget_visitor.h"

namespace qm::engine {

namespace {

// How much one notch of the wheel zooms (alone past the band a pinch of fingers must leave
// before it zooms), and a touchpad pinch per unit of its span's change.
constexpr double kWheelZoom = 1.25;
constexpr double kTouchpadZoom = 4;

// FNV-1a over what the widgets would paint.
class Fingerprint : public Painter, public WidgetVisitor {
 public:
  std::uint64_t value() const { return h_; }

  bool Enter(const Widget& w, int depth) override {
    Add(&w);
    Add(depth);
    Add(w.alpha());
    const VisualState& v = w.visual();
    for (double d : {v.dx, v.dy, v.scale_x, v.scale_y, v.angle, v.alpha, v.anchor.x, v.anchor.y})
      Add(d);
    w.Draw(*this);
    return true;
  }
  void Leave(const Widget&, int) override { Add(-1); }

  void FillRect(const Rect& r, Color color) override { Add(1), Add(r), Add(color); }
  void StrokeRect(const Rect& r, Color color, double line_width) override {
    Add(2), Add(r), Add(color), Add(line_width);
  }
  void Line(Point from, Point to, Color color, double line_width) override {
    Add(3), Add(from.x), Add(from.y), Add(to.x), Add(to.y), Add(color), Add(line_width);
  }
  void Sprite(std::string_view sprite_id, const Rect& r, double alpha) override {
    Add(4), Add(sprite_id), Add(r), Add(alpha);
  }
  void SpriteMirrored(std::string_view sprite_id, const Rect& r, bool mirror_x,
                      bool mirror_y) override {
    Add(15), Add(sprite_id), Add(r), Add(mirror_x), Add(mirror_y);
  }
  void SpriteTiles(std::string_view sprite_id, const Rect& r, Point tile, bool mirror_x,
                   bool mirror_y) override {
    Add(14), Add(sprite_id), Add(r), Add(tile.x), Add(tile.y), Add(mirror_x), Add(mirror_y);
  }
  void SpriteSector(std::string_view sprite_id, const Rect& r, double start,
                    double sweep) override {
    Add(5), Add(sprite_id), Add(r), Add(start), Add(sweep);
  }
  void AnimationFrame(std::string_view animation_id, int frame, int frames,
                      const Rect& r) override {
    Add(12), Add(animation_id), Add(frame), Add(frames), Add(r);
  }
  void Text(const TextStyle& s, const Rect& box) override {
    Add(6), Add(s.text), Add(s.font), Add(s.shadow_font), Add(s.shadow_offset.x);
    Add(s.shadow_offset.y), Add(int(s.alignment.h)), Add(int(s.alignment.v)), Add(s.wrap);
    Add(s.wrap_width), Add(box);
  }
  void DrawPicture(const Picture& picture, const Rect& source, const Rect& target) override {
    Add(7), Add(&picture), Add(picture.width()), Add(picture.height()), Add(source), Add(target);
  }
  void FillBackdrop(Color color) override { Add(8), Add(color); }
  void FillAroundOval(const Rect& area, const Rect& oval, Color color, double soft) override {
    Add(13), Add(area), Add(oval), Add(color), Add(soft);
  }
  void ClipRect(const Rect& r) override { Add(9), Add(r); }
  void Rotate(double degrees, Point about) override {
    Add(10), Add(degrees), Add(about.x), Add(about.y);
  }
  void Map(Point offset, double sx, double sy) override {
    Add(11), Add(offset.x), Add(offset.y), Add(sx), Add(sy);
  }

  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      h_ ^= p[i];
      h_ *= 1099511628211ull;
    }
  }
  template <typename T>
  void Add(const T& value) {
    if constexpr (std::is_same_v<T, Rect>) {
      for (double d : {value.x, value.y, value.w, value.h}) Add(d);
    } else {
      Bytes(&value, sizeof value);
    }
  }
  void Add(std::string_view text) {
    Add(text.size());
    Bytes(text.data(), text.size());
  }
  void Add(const std::string& text) { Add(std::string_view(text)); }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

WindowEvent Plain(WindowEventKind kind) {
  WindowEvent event;
  event.kind = kind;
  return event;
}

}  // namespace

std::uint64_t StageFingerprint() {
  Fingerprint print;
  const Point size = DeviceScreenSize();
  print.Add(size.x), print.Add(size.y);
  // The art a sprite is painted from, and the tester's overlay over it.
  print.Add(SpriteArtFolder());
  print.Add(int(CurrentSpriteOverlay()));
  VisitTree(Stage(), print);
  return print.value();
}

struct WindowView::Sdl {
  SdlApi api;
  SDL_Window* window = nullptr;
  ~Sdl() {
    if (window) api.SDL_DestroyWindow(window);
    // SDL's video stays started for the rest of the process: the X libraries it loads stay
    // loaded, and the next window starts at once.
  }
};

WindowView::WindowView() : sdl_(std::make_unique<Sdl>()) {}

WindowView::~WindowView() = default;

std::unique_ptr<WindowView> WindowView::Open(const std::string& title, std::string* error) {
  SdlApi sdl;
  std::string missing;
  if (!LoadSdl(sdl, &missing)) {
    if (error) *error = "no display: " + missing;
    return nullptr;
  }
  auto fail = [error, &sdl](const std::string& what) {
    if (error) *error = what + ": " + sdl.SDL_GetError();
    return nullptr;
  };
  // A mouse is a mouse here: touches are not made into clicks twice, nor clicks into touches.
  sdl.SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The window's surface is the display's own shared image, not a texture of a renderer: the
  // frame's pixels go to the screen in one copy, with no upload to a GPU (or to a software
  // rasteriser's threads) and no wait for a buffer swap.
  sdl.SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!sdl.SDL_WasInit(SDL_INIT_VIDEO) && sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no display: ") + sdl.SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<WindowView> view(new WindowView());
  view->sdl_->api = sdl;
  const Point size = DeviceScreenSize();
  view->sdl_->window = sdl.SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, std::max(1, int(size.x)),
                                            std::max(1, int(size.y)), SDL_WINDOW_RESIZABLE);
  if (!view->sdl_->window) return fail("cannot open a window");
  view->OpenAt(std::max(1, int(size.x)), std::max(1, int(size.y)));
  // The window's surface is shown as it is, never waiting for the display's refresh: the host
  // paces its frames.
  if (!sdl.SDL_GetWindowSurface(view->sdl_->window)) return fail("cannot draw into the window");
  return view;
}

Rect WindowView::Fit() const {
  int w = 0, h = 0;
  sdl_->api.SDL_GetWindowSize(sdl_->window, &w, &h);
  if (picture_.empty() || w <= 0 || h <= 0) return {0, 0, double(w), double(h)};
  const double scale = std::min(double(w) / picture_.width(), double(h) / picture_.height());
  const double fw = std::round(picture_.width() * scale);
  const double fh = std::round(picture_.height() * scale);
  return {std::floor((w - fw) / 2), std::floor((h - fh) / 2), fw, fh};
}

void WindowView::Render() const {
  SDL_Surface* target = sdl_->api.SDL_GetWindowSurface(sdl_->window);
  if (!target || picture_.empty()) return;
  cairo_surface_t* surface = CairoSurface(picture_);
  Cairo().cairo_surface_flush(surface);
  // Cairo's ARGB32 is a native-endian word a pixel: SDL's XRGB8888, its alpha full here.
  SDL_Surface* source = sdl_->api.SDL_CreateRGBSurfaceWithFormatFrom(
      Cairo().cairo_image_surface_get_data(surface), picture_.width(), picture_.height(), 32,
      Cairo().cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_RGB888);
  if (!source) return;
  const Rect fit = Fit();
  SDL_Rect into{int(fit.x), int(fit.y), int(fit.w), int(fit.h)};
  if (into.x > 0 || into.y > 0 || into.w < target->w || into.h < target->h)
    sdl_->api.SDL_FillRect(target, nullptr, sdl_->api.SDL_MapRGB(target->format, 0, 0, 0));
  if (into.w == picture_.width() && into.h == picture_.height()) {
    sdl_->api.SDL_UpperBlit(source, nullptr, target, &into);
  } else if (target->format->format == source->format->format) {
    sdl_->api.SDL_SoftStretchLinear(source, nullptr, target, &into);
  } else {
    sdl_->api.SDL_UpperBlitScaled(source, nullptr, target, &into);
  }
  sdl_->api.SDL_FreeSurface(source);
}

bool WindowView::Show() {
  const std::uint64_t print = StageFingerprint();
  if (print == shown_ && !stale_) {
    ++skipped_;
    return false;
  }
  const Point size = DeviceScreenSize();
  const int width = std::max(1, int(size.x));
  const int height = std::max(1, int(size.y));
  if (picture_.width() != width || picture_.height() != height) {
    const bool first = picture_.empty();
    picture_ = Picture(width, height);
    // The window opens at the picture's size; later the player's size stands.
    if (first) OpenAt(width, height);
  }
  SpriteLegend legend;
  DrawDeviceScreen(picture_, legend);
  Render();
  sdl_->api.SDL_UpdateWindowSurface(sdl_->window);
  shown_ = print;
  stale_ = false;
  ++drawn_;
  return true;
}

WindowEvent WindowView::At(WindowEventKind kind, int x, int y) const {
  WindowEvent event;
  event.kind = kind;
  const Rect fit = Fit();
  const Point stage = StageSize();
  if (fit.w <= 0 || fit.h <= 0) return event;
  const double lx = (x + 0.5 - fit.x) / fit.w * stage.x;
  const double ly = (y + 0.5 - fit.y) / fit.h * stage.y;
  event.inside = lx >= 0 && ly >= 0 && lx < stage.x && ly < stage.y;
  // The whole point the pixel's middle lies in: at the picture's own size pixel x is point x.
  event.at = {std::floor(std::clamp(lx, 0.0, std::max(0.0, stage.x - 1))),
              std::floor(std::clamp(ly, 0.0, std::max(0.0, stage.y - 1)))};
  return event;
}

std::vector<WindowEvent> WindowView::TakeEvents() {
  std::vector<WindowEvent> events;
  SDL_Event e;
  while (sdl_->api.SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        events.push_back(Plain(WindowEventKind::Close));
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            events.push_back(Plain(WindowEventKind::Close));
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            events.push_back(Plain(WindowEventKind::FocusLost));
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.push_back(Plain(WindowEventKind::FocusGained));
            break;
          case SDL_WINDOWEVENT_LEAVE:
            events.push_back(Plain(WindowEventKind::Leave));
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_EXPOSED:
            stale_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        pointer_x_ = e.button.x, pointer_y_ = e.button.y;
        if (e.button.button == SDL_BUTTON_LEFT) {
          events.push_back(
              At(down ? WindowEventKind::Press : WindowEventKind::Release, e.button.x, e.button.y));
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
          events.push_back(At(down ? WindowEventKind::SecondPress : WindowEventKind::SecondRelease,
                              e.button.x, e.button.y));
        }
        break;
      }
      case SDL_MOUSEMOTION:
        pointer_x_ = e.motion.x, pointer_y_ = e.motion.y;
        events.push_back(
            At((e.motion.state & SDL_BUTTON_RMASK) && !(e.motion.state & SDL_BUTTON_LMASK)
                   ? WindowEventKind::SecondMove
                   : WindowEventKind::Move,
               e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEWHEEL: {
        // A touchpad scrolls by parts of a notch; a wheel whole ones.
        double notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches == 0) break;
        // About the point where the wheel turned, as the event says it, not where the pointer
        // is by the time the queue is read.
        WindowEvent zoom = At(WindowEventKind::Zoom, e.wheel.mouseX, e.wheel.mouseY);
        zoom.factor = std::pow(kWheelZoom, notches);
        events.push_back(zoom);
        break;
      }
      case SDL_MULTIGESTURE: {
        if (e.mgesture.numFingers < 2 || e.mgesture.dDist == 0) break;
        // A touchpad's fingers are not on the screen: the pinch is about the pointer.
        WindowEvent zoom = At(WindowEventKind::Zoom, pointer_x_, pointer_y_);
        zoom.factor = std::max(0.25, 1 + e.mgesture.dDist * kTouchpadZoom);
        events.push_back(zoom);
        break;
      }
      case SDL_KEYDOWN:
        if (!e.key.repeat &&
            (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE))
          events.push_back(Plain(WindowEventKind::Back));
        break;
      default:
        break;
    }
  }
  return events;
}

Picture WindowView::ReadPixels() const {
  SDL_Surface* shown = sdl_->api.SDL_GetWindowSurface(sdl_->window);
  if (!shown) return Picture();
  Picture out(shown->w, shown->h);
  if (out.empty()) return out;
  cairo_surface_t* surface = CairoSurface(out);
  Cairo().cairo_surface_flush(surface);
  sdl_->api.SDL_ConvertPixels(shown->w, shown->h, shown->format->format, shown->pixels,
                              shown->pitch, SDL_PIXELFORMAT_ARGB8888,
                              Cairo().cairo_image_surface_get_data(surface),
                              Cairo().cairo_image_surface_get_stride(surface));
  Cairo().cairo_surface_mark_dirty(surface);
  return out;
}

void WindowView::OpenAt(int width, int height) {
  const SdlApi& api = sdl_->api;
  SDL_Rect usable{0, 0, width, height};
  const int display = api.SDL_GetWindowDisplayIndex(sdl_->window);
  if (display < 0 || api.SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 ||
      usable.h <= 0)
    usable = {0, 0, width, height};
  // A picture larger than the display shows scaled, its shape kept, as after a resize.
  const double scale = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
  const int w = std::max(1, int(std::floor(width * scale)));
  const int h = std::max(1, int(std::floor(height * scale)));
  api.SDL_SetWindowSize(sdl_->window, w, h);
  if (scale < 1)
    api.SDL_SetWindowPosition(sdl_->window, usable.x + (usable.w - w) / 2,
                              usable.y + (usable.h - h) / 2);
  else
    api.SDL_SetWindowPosition(sdl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

Rect WindowView::Bounds() const {
  int x = 0, y = 0, w = 0, h = 0;
  sdl_->api.SDL_GetWindowPosition(sdl_->window, &x, &y);
  sdl_->api.SDL_GetWindowSize(sdl_->window, &w, &h);
  return {double(x), double(y), double(w), double(h)};
}

void WindowView::Resize(int width, int height) {
  sdl_->api.SDL_SetWindowSize(sdl_->window, std::max(1, width), std::max(1, height));
  stale_ = true;
}

void WindowView::SetTitle(const std::string& title) {
  if (title.empty() || title == title_) return;
  title_ = title;
  sdl_->api.SDL_SetWindowTitle(sdl_->window, title.c_str());
}

}  // namespace qm::engine
