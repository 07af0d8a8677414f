// The volume slider of the pause dialog, the options dialog and the volume panel: the engine's
// track bar on the volume scale with the slider sprites, the thumb size and offset of its layout,
// and every value change handed unchanged to the audio manager's music or sound-effects volume.
#pragma once

#include <string>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/track_bar.h"
#include "engine/widget.h"

namespace qm::VolumeSlider {

enum class Channel { Music, Sound };

struct Thumb {
  engine::Point size;
  engine::Point offset;
};

// `thumb_size` {width, height} and `thumb_offset` {dx, dy} of a layout entry (0 where missing).
Thumb ThumbOf(const TableRef& entry);

// Attaches a slider at the rectangle (screen space), stored on the container as a field under its
// id; the slider lives as long as the container.
engine::TrackBar* Add(engine::Widget& container, const std::string& id, Channel channel,
                      const engine::Rect& rect, const Thumb& thumb);

// Puts the channel's current volume on the slider.
void ShowVolume(engine::TrackBar& slider, Channel channel);

}  // namespace qm::VolumeSlider
