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

void* Open(const char* soname) {
  std::string error;
  void* library = LoadSharedLibrary(soname, &error);
  if (!library) Missing(error);
  return library;
}

template <typename F>
void Find(void* library, const char* name, F*& function) {
  std::string error;
  if (!FindLibraryFunction(library, name, function, &error)) Missing(error);
}

CairoApi LoadCairo() {
  CairoApi api;
  void* cairo = Open("libcairo.so.2");
#define QM_FIND(name) Find(cairo, #name, api.name);
  QM_CAIRO_FUNCTIONS(QM_FIND)
#undef QM_FIND
  void* freetype = Open("libfreetype.so.6");
#define QM_FIND(name) Find(freetype, #name, api.name);
  QM_FREETYPE_FUNCTIONS(QM_FIND)
#undef QM_FIND
  return api;
}

PngApi LoadPng() {
  PngApi api;
  void* png = Open("libpng16.so.16");
#define QM_FIND(name) Find(png, #name, api.name);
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
