// SDL2's library and functions, loaded when first needed.
#include "engine/sdl_api.h"

#include "engine/shared_library.h"

namespace qm::engine {

bool LoadSdl(SdlApi& api, std::string* error) {
  void* library = LoadSharedLibrary("libSDL2-2.0.so.0", error);
  if (!library) return false;
#define QM_SDL_FIND(name) \
  if (!FindLibraryFunction(library, #name, api.name, error)) return false;
  QM_SDL_FUNCTIONS(QM_SDL_FIND)
#undef QM_SDL_FIND
  return true;
}

}  // namespace qm::engine
