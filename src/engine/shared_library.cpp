// Shared libraries loaded when first needed, through the system's loader.
#include "engine/shared_library.h"

#include <dlfcn.h>

namespace qm::engine {

namespace {

std::string LoaderError(const std::string& what) {
  const char* reason = dlerror();
  return what + ": " + (reason ? reason : "unknown error");
}

}  // namespace

void* LoadSharedLibrary(const char* soname, std::string* error) {
  // Loaded again, the library answers with the same handle; it is never closed.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library && error) *error = LoaderError(std::string("cannot load ") + soname);
  return library;
}

void* FindLibraryFunction(void* library, const char* name, std::string* error) {
  dlerror();
  void* function = dlsym(library, name);
  if (!function && error) *error = LoaderError(std::string("no function ") + name);
  return function;
}

}  // namespace qm::engine
