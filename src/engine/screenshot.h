// The engine's screenshots and photos: a picture of what the screen shows, a composition of
// widgets built for a picture rendered at a given size, and pictures kept as PNG files in the
// user folder. Pictures compose with `Picture::Draw`; a photo goes to a social network as its
// PNG bytes (`Picture::EncodePng`).
#pragma once

#include <string>

#include "engine/picture.h"
#include "engine/picture_view.h"

namespace qm::engine {

class Widget;

// What the screen shows now: the stage with the current screen and its open dialogs, at the
// logical screen's size, over opaque black.
Picture TakeScreenshot();
// The same, for a tester, at the device's own pixels, the logical screen filling them as the
// device shows it (a phone's logical screen drawn at twice its size on a device twice as high):
// where a sprite's box is too small for its id, the box shows a number, and a legend in a band
// below the screen names each numbered sprite (no band when none is).
Picture TakeLabelledScreenshot();
// The size of that picture's screen (without the legend's band), and the screen drawn into a
// picture of that size, over opaque black, its small boxes numbered in the legend.
Point DeviceScreenSize();
void DrawDeviceScreen(Picture& into, SpriteLegend& legend);
// A composition rendered into a new picture of the given size, the root's rectangle filling it,
// over a fully transparent background (the root's ancestors play no part).
Picture RenderComposition(const Widget& root, int width, int height);
// Writes the picture as a PNG file at a relative path in the user folder ("photos/town.png"),
// making the folders it needs. False, with the reason in `error`, for a path that is not a safe
// relative one, when no user folder is set, or when the write fails.
bool SaveToUserFolder(const Picture& picture, const std::string& relative_path,
                      std::string* error = nullptr);

}  // namespace qm::engine
