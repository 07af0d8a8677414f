// What the engine's cairo drawing shares inside the engine: the cairo surface under a picture,
// and the painting of a picture region into a rectangle of a cairo context.
#pragma once

#include "engine/drawing_libraries.h"

#include "engine/color.h"
#include "engine/picture.h"

namespace qm::engine {

struct Picture::Surface {
  explicit Surface(cairo_surface_t* s) : surface(s) {}
  ~Surface() { Cairo().cairo_surface_destroy(surface); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  cairo_surface_t* surface;
};

inline cairo_surface_t* CairoSurface(const Picture& picture) {
  return picture.surface().surface;
}

// Paints the region `source` of the picture into `target` (in the context's user space), scaled
// to fill it, at an alpha.
void PaintPicture(cairo_t* cr, const Picture& picture, const Rect& source, const Rect& target,
                  double alpha);
// Sets a colour of the engine's form as the source, its alpha multiplied by `alpha`.
void SetSourceColor(cairo_t* cr, Color color, double alpha = 1);

}  // namespace qm::engine
