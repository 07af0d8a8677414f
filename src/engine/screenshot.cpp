// Screenshots, compositions and photos in the user folder.
#include "engine/screenshot.h"

#include <cmath>

#include "engine/color.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/picture_view.h"
#include "engine/stage.h"
#include "engine/widget.h"

namespace qm::engine {

namespace {
int Side(double length) {
  return std::isfinite(length) && length > 0 ? static_cast<int>(std::lround(length)) : 0;
}
}  // namespace

Picture TakeScreenshot() {
  const Point size = StageSize();
  Picture picture(Side(size.x), Side(size.y));
  picture.Fill(MakeColor(0, 0, 0));
  DrawStage(picture);
  return picture;
}

Point DeviceScreenSize() {
  // The device's own pixels, so a phone's small logical screen reads as on the phone. The
  // logical screen fills the device on each axis by its own factor: its width is a whole even
  // number of points, so it rarely has the device's shape exactly (692 points across a notched
  // phone's 2436 pixels, 320 down its 1125).
  const DisplaySettings& display = Display();
  const Point size = StageSize();
  auto side = [](double stage, double device, double logical) {
    return Side(logical > 0 && device > 0 ? stage * device / logical : stage);
  };
  return {double(side(size.x, display.device_width, display.logical_width)),
          double(side(size.y, display.device_height, display.logical_height))};
}

void DrawDeviceScreen(Picture& into, SpriteLegend& legend) {
  into.Fill(MakeColor(0, 0, 0));
  DrawStage(into, &legend);
}

Picture TakeLabelledScreenshot() {
  const Point size = DeviceScreenSize();
  Picture screen(int(size.x), int(size.y));
  SpriteLegend legend;
  DrawDeviceScreen(screen, legend);
  const int band = Side(std::ceil(LegendHeight(legend, screen.width())));
  if (band == 0) return screen;
  Picture picture(screen.width(), screen.height() + band);
  picture.Draw(screen, Rect{0, 0, double(screen.width()), double(screen.height())});
  DrawLegend(legend, picture,
             Rect{0, double(screen.height()), double(screen.width()), double(band)});
  return picture;
}

Picture RenderComposition(const Widget& root, int width, int height) {
  Picture picture(width, height);
  DrawTree(root, picture, root.rect());
  return picture;
}

bool SaveToUserFolder(const Picture& picture, const std::string& relative_path,
                      std::string* error) {
  if (!IsSafeRelativePath(relative_path)) {
    if (error) *error = "'" + relative_path + "' is not a relative path inside the user folder";
    return false;
  }
  if (UserFolder().empty()) {
    if (error) *error = "there is no user folder";
    return false;
  }
  return SavePng(picture, ResolveFilePathIn(FolderKind::User, relative_path), error);
}

}  // namespace qm::engine
