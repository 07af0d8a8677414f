// The drawing libraries found through the system's loader on first use.
#include "engine/drawing_libraries.h"

#include <stdexcept>
#include <string>

#include "engine/shared_library.h"

namespace qm::engine {

namespace {

[[noreturn]] void Missing(const std::string& error) {
  throw std::runtime_error("pictures cannot be drawn: " + error);
}

CairoApi LoadCairo() {
  CairoApi api;
  std::string error;
  void* cairo = LoadSharedLibrary("libcairo.so.2", &error);
  if (!cairo) Missing(error);
#define QM_FIND(name) \
  if (!FindLibraryFunction(cairo, #name, api.name, &error)) Missing(error);
  QM_CAIRO_FUNCTIONS(QM_FIND)
#undef QM_FIND
  void* freetype = LoadSharedLibrary("libfreetype.so.6", &error);
  if (!freetype) Missing(error);
#define QM_FIND(name) \
  if (!FindLibraryFunction(freetype, #name, api.name, &error)) Missing(error);
  QM_FREETYPE_FUNCTIONS(QM_FIND)
#undef QM_FIND
  return api;
}

PngApi LoadPng() {
  PngApi api;
  std::string error;
  void* png = LoadSharedLibrary("libpng16.so.16", &error);
  if (!png) Missing(error);
#define QM_FIND(name) \
  if (!FindLibraryFunction(png, #name, api.name, &error)) Missing(error);
  QM_PNG_FUNCTIONS(QM_FIND)
#undef QM_FIND
  return api;
}

}  // namespace

// The loaded libraries belong to the process, not to a run: they stay loaded to its end.
const CairoApi& Cairo() {
  static const CairoApi api = LoadCairo();
  return api;
}

const PngApi& Png() {
  static const PngApi api = LoadPng();
  return api;
}

}  // namespace qm::engine
