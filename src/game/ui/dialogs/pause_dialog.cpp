// The pause overlay of the playing screens.
#include "game/ui/dialogs/pause_dialog.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/error.h"
#include "core/run.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/pause_host_screen.h"
#include "game/kit/system/display_settings.h"
#include "game/ui/dialogs/volume_slider.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// The resume buttons of the run's overlays, those gone dropped.
struct ResumeButtons {
  // Kept in the run's storage and not in a dialog, because overlays of several screens can stand
  // at the same time.
  std::vector<ControlPlace> places;
};
// Each access first drops the places whose button is gone, so no overlay has to take its own entry
// out when it is destroyed. The reference is to the shared list itself: a push through it is seen
// by later callers.
std::vector<ControlPlace>& StandingResumes() {
  std::vector<ControlPlace>& places = Run().Get<ResumeButtons>().places;
  std::erase_if(places, [](const ControlPlace& place) { return !place; });
  return places;
}

// The entry's rect, centred on a wide screen.
engine::Rect PlacedRect(const TableRef& entry) {
  // A missing rect becomes {0, 0, 0, 0}, so a gap in the layout gives a control without size and
  // not an error.
  Value rect = entry->Get("rect");
  return UI::MakeRectWithAlignment(rect.IsTable() ? rect : Value(Table::List({0, 0, 0, 0})));
}

void AddLabel(engine::Widget& dialog, const char* id, const TableRef& desc, std::string text) {
  TableRef entry = TableOrEmpty(desc, id);
  auto label = engine::Make<engine::Label>(id, std::move(text));
  label->SetRect(PlacedRect(entry));
  label->SetAlignment("CENTER|MIDDLE");
  // Taps on the texts reach the overlay's background, which resumes.
  label->SetMouseTransparent(true);
  // Without a font id in the entry the label keeps the font it was made with.
  if (std::optional<std::string> font = entry->Get("font").String()) label->SetFont(*font);
  dialog.Attach(label);
  dialog.SetField(id, label);
}

}  // namespace

PauseDialog::PauseDialog() : Dialog(kId) {
  SetModal(false);
  RenderShading(true);
  SetShadingColor(Settings::ShadingColor);
  const engine::Point centre = Settings::GetScreenCenter();
  // Opening runs the alpha from 0 to 1 and closing from 1 to 0, both over kFadeMs.
  SetOpenTransform(AlphaFrames(0, 1, kFadeMs), centre);
  SetCloseTransform(AlphaFrames(1, 0, kFadeMs), centre);
}

// The picture and the full-screen button are made before the layout is read, so they stand even
// when that fails. Both error types are logged and go no further; what CreateUIWithDesc had
// attached by then stays, and sliders it did not reach remain null.
void PauseDialog::Create() {
  Dialog::Create();
  const UI::ScreenSize screen = UI::GetScreenSize();
  auto back = engine::Make<engine::Image>("back_img", "pause_back_spr");
  back->SetRect(0, 0, screen.width, screen.height);
  Attach(back);
  SetField("back_img", back);
  auto catcher = engine::Make<engine::Button>("back_btn");
  catcher->SetRect(0, 0, screen.width, screen.height);
  catcher->OnClick([this](const engine::Event&) { onResumeButtonClick(); }, &lifetime());
  Attach(catcher);
  SetField("back_btn", catcher);

  // Without a sound layout the overlay still covers the screen and resumes on a tap.
  try {
    UI::CreateEx(this, RequireUnit(kLayoutUnit));
  } catch (const GameError& e) {
    engine::LogCaughtError("PauseDialog", e.what());
  } catch (const GameAssertion& e) {
    engine::LogCaughtError("PauseDialog", e.what());
  }
}

// Returns a copy, so a caller may keep or walk it while other overlays are built.
std::vector<ControlPlace> PauseDialog::ResumePlaces() {
  return StandingResumes();
}

// Registers the resume button in the shared list once it is attached. Missing entries are read as
// empty tables, so each part is built even from an incomplete layout.
void PauseDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  auto resume = engine::Make<engine::Button>("resume_btn");
  resume->SetSprites("resume_btn_spr", "resume_btn_over_spr", "resume_btn_down_spr",
                     "resume_btn_spr", "resume_btn_spr");
  resume->SetRect(PlacedRect(TableOrEmpty(desc, "resume_img")));
  resume->OnClick([this](const engine::Event&) { onResumeButtonClick(); }, &lifetime());
  Attach(resume);
  SetField("resume_btn", resume);
  StandingResumes().push_back(ControlPlace::Of(resume.get()));

  AddLabel(*this, "pause_lbl", desc, GetString("other", "pause_lbl"));
  AddLabel(*this, "music_volume_lbl", desc, GetString("lbl_menu_music_volume"));
  AddLabel(*this, "sound_volume_lbl", desc, GetString("lbl_menu_sound_volume"));

  // Each tuple carries the address of a member, so the assignment through `slot` fills music_ and
  // sound_ in turn.
  for (auto [id, channel, slot] :
       {std::tuple{"music_volume_trb", VolumeSlider::Channel::Music, &music_},
        std::tuple{"sound_volume_trb", VolumeSlider::Channel::Sound, &sound_}}) {
    TableRef entry = TableOrEmpty(desc, id);
    *slot = VolumeSlider::Add(*this, id, channel, PlacedRect(entry), VolumeSlider::ThumbOf(entry));
  }
}

// Either slider may be null after a failed layout and is then skipped. Called at each opening,
// normal or instant, because the volumes can have changed since the overlay was last shown.
void PauseDialog::SetMusicAndSoundValues() {
  if (music_) VolumeSlider::ShowVolume(*music_, VolumeSlider::Channel::Music);
  if (sound_) VolumeSlider::ShowVolume(*sound_, VolumeSlider::Channel::Sound);
}

// The cast gives null both without a screen and on a screen that is no pause host, so callers test
// the result before use.
PauseHostScreen* PauseDialog::Host() const {
  return dynamic_cast<PauseHostScreen*>(GetScreen());
}

void PauseDialog::OnOpening() {
  Dialog::OnOpening();
  engine::PlaySound(kOpenSound);
  SetMusicAndSoundValues();
  if (PauseHostScreen* host = Host()) {
    host->UpdatePauseButton(true);
    host->onDialogOpeningBy(*this, false);
  }
  // Only now: the screen's opening handler still sees the overlay as not open and pauses its play.
  is_open_ = true;
}

// The flag is set before the base call, so whatever runs during it already sees an instant
// opening. is_open_ stays false, and onResumeButtonClick later uses the flag to tell the two
// openings apart.
void PauseDialog::InstantOpen() {
  SetMusicAndSoundValues();
  if (PauseHostScreen* host = Host()) host->UpdatePauseButton(true);
  instant_opened_ = true;
  Dialog::InstantOpen();
}

// Shared by the resume button and the full-screen button behind it. is_open_ is cleared before
// Close, so the handlers that Close sets off already see the overlay as not open.
void PauseDialog::onResumeButtonClick() {
  is_open_ = false;
  // Screen and host are fetched before Close, so the steps after it do not depend on the overlay
  // still standing on the screen.
  engine::Screen* screen = GetScreen();
  PauseHostScreen* host = Host();
  Close();
  if (screen) screen->Pause(false);
  // Only an instant opening needs the play area put back here. The flag is cleared last, so Close
  // and Pause above still run with it set.
  if (instant_opened_) {
    if (host) host->startPauseTransform(false, true);
    instant_opened_ = false;
  }
}

// The button's look is changed back before the host hears of the closing, in the same order as in
// OnOpening.
void PauseDialog::OnClosing() {
  Dialog::OnClosing();
  if (PauseHostScreen* host = Host()) {
    host->UpdatePauseButton(false);
    host->onDialogCloseBy(*this, false);
  }
}

}  // namespace qm
