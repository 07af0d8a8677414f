// The picture view's text font.
#include "engine/picture_font.h"

#include <iterator>
#include <memory>
#include <string>

#include "core/run.h"
#include "engine/drawing_libraries.h"
#include "engine/files.h"
#include "engine/html_log.h"

namespace qm::engine {

namespace {

// Tried in order, the first readable file winning. The trailing slash matters, as the file name is
// appended directly.
constexpr const char* kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/dejavu/",
};

struct FaceFile {
  FontFace face;
  const char* file;
  const char* fallback_family;
  cairo_font_weight_t fallback_weight;
};
// Sans stays first because FileOf falls back to the first entry. An entry's position is also its
// slot in PictureFontState, whose size follows this table.
constexpr FaceFile kFaceFiles[] = {
    {FontFace::Sans, "DejaVuSans.ttf", "sans-serif", CAIRO_FONT_WEIGHT_NORMAL},
    {FontFace::SansBold, "DejaVuSans-Bold.ttf", "sans-serif", CAIRO_FONT_WEIGHT_BOLD},
    {FontFace::Serif, "DejaVuSerif.ttf", "serif", CAIRO_FONT_WEIGHT_NORMAL},
    {FontFace::SerifBold, "DejaVuSerif-Bold.ttf", "serif", CAIRO_FONT_WEIGHT_BOLD},
    {FontFace::Mono, "DejaVuSansMono.ttf", "monospace", CAIRO_FONT_WEIGHT_NORMAL},
};
constexpr std::size_t kFaces = std::size(kFaceFiles);

// Returns a reference into the table itself, not a copy: PictureFontFace subtracts the table's
// start from its address to get the slot.
const FaceFile& FileOf(FontFace face) {
  for (const FaceFile& f : kFaceFiles)
    if (f.face == face) return f;
  return kFaceFiles[0];
}

// A FreeType face with its own library and the font file's bytes, which cairo releases when it
// lets the face go (its caches may hold it past the run).
struct FreeTypeFont {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // FreeType reads a memory face from this buffer without copying it, so the bytes must stay
  // unmoved until the face is done.
  std::string bytes;
  // The face goes before its library, since closing a library also frees its faces. The bytes, a
  // member, are released only after this body has run.
  ~FreeTypeFont() {
    if (face) Cairo().FT_Done_Face(face);
    if (library) Cairo().FT_Done_FreeType(library);
  }
};

void ReleaseFont(void* font) {
  delete static_cast<FreeTypeFont*>(font);
}

// Only its address matters to cairo.
const cairo_user_data_key_t kFontKey{};

// Returns a face the caller must destroy, or null when the file is missing, empty or not a font
// FreeType can open. Until cairo takes over, the unique_ptr frees everything on an early return.
cairo_font_face_t* LoadFontFile(const std::string& path) {
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes || bytes->empty()) return nullptr;
  auto font = std::make_unique<FreeTypeFont>();
  font->bytes = std::move(*bytes);
  if (Cairo().FT_Init_FreeType(&font->library) != 0) return nullptr;
  if (Cairo().FT_New_Memory_Face(font->library,
                                 reinterpret_cast<const FT_Byte*>(font->bytes.data()),
                                 static_cast<FT_Long>(font->bytes.size()), 0, &font->face) != 0) {
    return nullptr;
  }
  // Unhinted outlines: the same shapes at every size and turn, and no hinting program to run.
  cairo_font_face_t* face =
      Cairo().cairo_ft_font_face_create_for_ft_face(font->face, FT_LOAD_NO_HINTING);
  // Ties the font's life to the cairo face: ReleaseFont runs when cairo drops the face's last
  // reference. If attaching fails, the unique_ptr still owns the font, so the cairo face is
  // destroyed first and the font on return.
  if (Cairo().cairo_font_face_set_user_data(face, &kFontKey, font.get(), ReleaseFont) !=
      CAIRO_STATUS_SUCCESS) {
    Cairo().cairo_font_face_destroy(face);
    return nullptr;
  }
  font.release();  // cairo owns it now
  return face;
}

// Holds one reference for each face loaded so far; a slot stays null until its face is first asked
// for. Copying is disabled because a copy would drop the same references twice.
struct PictureFontState {
  cairo_font_face_t* faces[kFaces] = {};
  PictureFontState() = default;
  PictureFontState(const PictureFontState&) = delete;
  PictureFontState& operator=(const PictureFontState&) = delete;
  ~PictureFontState() {
    for (cairo_font_face_t* face : faces)
      if (face) Cairo().cairo_font_face_destroy(face);
  }
};

}  // namespace

cairo_font_face_t* PictureFontFace(FontFace face) {
  auto& state = Run().Get<PictureFontState>();
  const FaceFile& file = FileOf(face);
  // A reference, so the assignments below fill the cache itself; SansBold, the second entry, uses
  // slot 1.
  cairo_font_face_t*& slot = state.faces[&file - kFaceFiles];
  if (slot) return slot;
  for (const char* folder : kFontFolders) {
    slot = LoadFontFile(std::string(folder) + file.file);
    if (slot) return slot;
  }
  // Reached at most once per face and run, because the fallback then fills the slot and later
  // calls return early.
  LogWarning(std::string("No text font at ") + kFontFolders[0] + file.file +
             " (fonts-dejavu-core); pictures set its texts in the system's default font");
  slot = Cairo().cairo_toy_font_face_create(file.fallback_family, CAIRO_FONT_SLANT_NORMAL,
                                            file.fallback_weight);
  return slot;
}

}  // namespace qm::engine
