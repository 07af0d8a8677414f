// The shared volume slider.
#include "game/ui/dialogs/volume_slider.h"

#include "engine/audio.h"
#include "engine/events.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/managers/audio_manager.h"

namespace qm::VolumeSlider {

namespace {

double CurrentVolume(Channel channel) {
  return channel == Channel::Music ? AudioManager::GetMusicVolume()
                                   : AudioManager::GetSoundVolume();
}

}  // namespace

Thumb ThumbOf(const TableRef& entry) {
  return {LayoutFields::PairAt(entry, "thumb_size"), LayoutFields::PairAt(entry, "thumb_offset")};
}

engine::TrackBar* Add(engine::Widget& container, const std::string& id, Channel channel,
                      const engine::Rect& rect, const Thumb& thumb) {
  auto slider = engine::Make<engine::TrackBar>(id);
  slider->SetRange(0, engine::kMaxVolume);
  slider->SetTrackSprites("slider_back_spr", "slider_fill_spr");
  slider->SetTrackOffset(0, 0);
  slider->SetThumbSprites({"slider_thumb_up_spr", "slider_thumb_over_spr", "slider_thumb_down_spr",
                           "slider_thumb_up_spr", "slider_thumb_up_spr"});
  slider->SetThumbSize(thumb.size.x, thumb.size.y);
  slider->SetThumbOffset(thumb.offset.x, thumb.offset.y);
  slider->SetRect(rect);
  slider->SetValue(CurrentVolume(channel));
  slider->AddListener(
      engine::kEventValueChanged,
      [channel](const engine::Event& e) {
        const double value = e.value.Number().value_or(0);
        if (channel == Channel::Music)
          AudioManager::SetMusicVolume(value);
        else
          AudioManager::SetSoundVolume(value);
      },
      &container.lifetime());
  engine::TrackBar* raw = container.Attach(slider);
  container.SetField(id, slider);
  return raw;
}

void ShowVolume(engine::TrackBar& slider, Channel channel) {
  slider.SetValue(CurrentVolume(channel));
}

}  // namespace qm::VolumeSlider
