// SDL2's functions that the window view and the audio device use, found in its library when
// first needed, so that a headless session starts without SDL and what it brings. Only the
// engine's SDL code includes this (SDL's headers stay inside the engine).
#pragma once

#include <SDL.h>

#include <string>

namespace qm::engine {

#define QM_SDL_FUNCTIONS(X)             \
  X(SDL_SetHint)                        \
  X(SDL_WasInit)                        \
  X(SDL_InitSubSystem)                  \
  X(SDL_QuitSubSystem)                  \
  X(SDL_GetError)                       \
  X(SDL_CreateWindow)                   \
  X(SDL_DestroyWindow)                  \
  X(SDL_GetWindowSurface)               \
  X(SDL_GetWindowSize)                  \
  X(SDL_CreateRGBSurfaceWithFormatFrom) \
  X(SDL_FillRect)                       \
  X(SDL_MapRGB)                         \
  X(SDL_UpperBlit)                      \
  X(SDL_SoftStretchLinear)              \
  X(SDL_UpperBlitScaled)                \
  X(SDL_FreeSurface)                    \
  X(SDL_SetWindowSize)                  \
  X(SDL_SetWindowPosition)              \
  X(SDL_GetWindowPosition)              \
  X(SDL_GetWindowDisplayIndex)          \
  X(SDL_GetDisplayUsableBounds)         \
  X(SDL_UpdateWindowSurface)            \
  X(SDL_PollEvent)                      \
  X(SDL_ConvertPixels)                  \
  X(SDL_SetWindowTitle)                 \
  X(SDL_OpenAudioDevice)                \
  X(SDL_CloseAudioDevice)               \
  X(SDL_PauseAudioDevice)               \
  X(SDL_GetCurrentAudioDriver)

struct SdlApi {
#define QM_SDL_FIELD(name) decltype(&::name) name = nullptr;
  QM_SDL_FUNCTIONS(QM_SDL_FIELD)
#undef QM_SDL_FIELD
};

// SDL2's functions, its library loaded on the first call; false, with the reason, when the library
// or one of them is missing.
bool LoadSdl(SdlApi& api, std::string* error);

}  // namespace qm::engine
