// The drawing libraries (cairo, the FreeType it draws the fonts with, libpng), loaded when a
// picture is first drawn: a headless session that draws none starts without them and the
// display, font and image libraries they bring.
#pragma once

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

namespace qm::engine {

// Each X(name) is expanded twice: once here through QM_DRAWING_FIELD to declare a field, and once
// in LoadCairo through QM_FIND to fill it. X(cairo_arc) becomes a field cairo_arc that starts
// null, then a call that looks up the text "cairo_arc" in libcairo and stores the address. Adding
// a name is therefore enough to make a function callable, but it also makes it required: if one
// name cannot be found, LoadCairo throws and no cairo function is available. Every line but the
// last needs its trailing backslash.
#define QM_CAIRO_FUNCTIONS(X)                   \
  X(cairo_arc)                                  \
  X(cairo_arc_negative)                         \
  X(cairo_clip)                                 \
  X(cairo_close_path)                           \
  X(cairo_create)                               \
  X(cairo_destroy)                              \
  X(cairo_fill)                                 \
  X(cairo_font_face_destroy)                    \
  X(cairo_font_face_set_user_data)              \
  X(cairo_font_options_create)                  \
  X(cairo_font_options_destroy)                 \
  X(cairo_font_options_set_antialias)           \
  X(cairo_font_options_set_hint_metrics)        \
  X(cairo_font_options_set_hint_style)          \
  X(cairo_ft_font_face_create_for_ft_face)      \
  X(cairo_get_matrix)                           \
  X(cairo_get_source)                           \
  X(cairo_identity_matrix)                      \
  X(cairo_image_surface_create)                 \
  X(cairo_image_surface_create_from_png_stream) \
  X(cairo_image_surface_get_data)               \
  X(cairo_image_surface_get_height)             \
  X(cairo_image_surface_get_stride)             \
  X(cairo_image_surface_get_width)              \
  X(cairo_line_to)                              \
  X(cairo_matrix_init_identity)                 \
  X(cairo_matrix_init_scale)                    \
  X(cairo_move_to)                              \
  X(cairo_paint)                                \
  X(cairo_paint_with_alpha)                     \
  X(cairo_pattern_set_extend)                   \
  X(cairo_pattern_set_filter)                   \
  X(cairo_rectangle)                            \
  X(cairo_restore)                              \
  X(cairo_rotate)                               \
  X(cairo_save)                                 \
  X(cairo_scale)                                \
  X(cairo_scaled_font_create)                   \
  X(cairo_scaled_font_destroy)                  \
  X(cairo_scaled_font_extents)                  \
  X(cairo_scaled_font_text_extents)             \
  X(cairo_set_fill_rule)                        \
  X(cairo_set_font_face)                        \
  X(cairo_set_font_options)                     \
  X(cairo_set_font_size)                        \
  X(cairo_set_line_cap)                         \
  X(cairo_set_line_width)                       \
  X(cairo_set_operator)                         \
  X(cairo_set_source_rgba)                      \
  X(cairo_set_source_surface)                   \
  X(cairo_show_text)                            \
  X(cairo_status_to_string)                     \
  X(cairo_stroke)                               \
  X(cairo_surface_create_for_rectangle)         \
  X(cairo_surface_destroy)                      \
  X(cairo_surface_flush)                        \
  X(cairo_surface_mark_dirty)                   \
  X(cairo_surface_reference)                    \
  X(cairo_surface_status)                       \
  X(cairo_surface_write_to_png_stream)          \
  X(cairo_toy_font_face_create)                 \
  X(cairo_translate)

// These names are looked up in libfreetype, not in libcairo, so a FreeType function has to be
// listed here and not above. Both lists fill the same struct, so a name in both would declare one
// field twice and fail to compile. A FreeType function that is not found makes Cairo() throw too.
#define QM_FREETYPE_FUNCTIONS(X) \
  X(FT_Done_Face)                \
  X(FT_Done_FreeType)            \
  X(FT_Init_FreeType)            \
  X(FT_New_Memory_Face)

// Code that writes a PNG calls libpng through these pointers. png_set_longjmp_fn is listed
// although callers seldom name it: libpng's png_jmpbuf macro expands to a direct call of it, which
// would need the library at link time, so error handling with setjmp has to go through this field
// instead.
#define QM_PNG_FUNCTIONS(X)          \
  X(png_create_info_struct)          \
  X(png_create_write_struct)         \
  X(png_destroy_write_struct)        \
  X(png_get_io_ptr)                  \
  X(png_set_IHDR)                    \
  X(png_set_bgr)                     \
  X(png_set_compression_buffer_size) \
  X(png_set_compression_level)       \
  X(png_set_compression_mem_level)   \
  X(png_set_filler)                  \
  X(png_set_filter)                  \
  X(png_set_longjmp_fn)              \
  X(png_set_write_fn)                \
  X(png_write_end)                   \
  X(png_write_image)                 \
  X(png_write_info)

// Takes the pointer type from the library's own header, so a call through the field is checked
// like a direct call. decltype does not evaluate its operand, so naming the function here creates
// no link dependency on the library. The leading :: picks the global function, since the field
// being declared has the same name.
#define QM_DRAWING_FIELD(name) decltype(&::name) name = nullptr;

// cairo's functions, and those of FreeType that make its font faces.
struct CairoApi {
  // Both lists expand into one flat set of pointers, null until LoadCairo has filled them; a
  // default-made CairoApi cannot be called through.
  QM_CAIRO_FUNCTIONS(QM_DRAWING_FIELD)
  QM_FREETYPE_FUNCTIONS(QM_DRAWING_FIELD)
};

// Kept apart from CairoApi so that Png() opens libpng without opening cairo or FreeType itself.
struct PngApi {
  QM_PNG_FUNCTIONS(QM_DRAWING_FIELD)
};

#undef QM_DRAWING_FIELD

// The libraries' functions, each library loaded on the first call; a library or function that
// is missing raises a std::runtime_error that names it (and every later call raises it again).
const CairoApi& Cairo();
// The table is a function-local static: threads that make the first call together wait for a
// single load, and the reference stays valid for the rest of the process. A load that throws
// leaves the static unset, which is why the next call runs the whole load again.
const PngApi& Png();

}  // namespace qm::engine
