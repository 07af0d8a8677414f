// The real font the picture view sets texts in: DejaVu Sans from Debian's fonts-dejavu-core,
// read through the engine's file read and handed to cairo through FreeType, once per run. When
// the file is missing, the system's default sans font (through cairo's own font lookup) stands
// in and the log says so once.
#pragma once

#include <cairo.h>

namespace qm::engine {

// The run's text font face; owned by the run (do not destroy it).
cairo_font_face_t* PictureFontFace();

}  // namespace qm::engine
