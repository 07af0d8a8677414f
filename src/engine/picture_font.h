// The real fonts the picture view sets texts in: the DejaVu faces of Debian's fonts-dejavu-core
// (Sans, Sans Bold, Serif, Serif Bold, Sans Mono), each read through the engine's file read and
// handed to cairo through FreeType once per run. When a face's file is missing, the system's
// font of that kind (through cairo's own font lookup) stands in and the log says so once.
#pragma once

#include <cairo.h>

#include "engine/font_table.h"

namespace qm::engine {

// The run's cairo face of a font face; owned by the run (do not destroy it).
cairo_font_face_t* PictureFontFace(FontFace face = FontFace::Sans);

}  // namespace qm::engine
