// Shared libraries loaded when first needed, for those that only some sessions use (the window's
// SDL2, the PostgreSQL client): a process that never needs one starts without loading it and
// the libraries it brings. A library once loaded stays for the rest of the process.
#pragma once

#include <string>

namespace qm::engine {

// The library of that file name (its soname, such as "libSDL2-2.0.so.0"), loaded on the first
// call; nullptr, with the loader's reason in `error`, when it cannot be loaded.
void* LoadSharedLibrary(const char* soname, std::string* error);

// The library's function of that name; nullptr, with the reason in `error`, when it has none.
void* FindLibraryFunction(void* library, const char* name, std::string* error);

// Sets `function` to the library's function of that name; false, with the reason, when it has
// none.
template <class F>
bool FindLibraryFunction(void* library, const char* name, F*& function, std::string* error) {
  function = reinterpret_cast<F*>(FindLibraryFunction(library, name, error));
  return function != nullptr;
}

}  // namespace qm::engine
