// The volume panel of the mini-games.
#include "game/ui/system/sys_menu_dialog.h"

#include "engine/image.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "game/common/utils/strings.h"
#include "game/ui/dialogs/volume_slider.h"

namespace qm {

namespace {

// Builds a shaded panel with two volume sliders at fixed offsets from the panel's corner, and
// opens or closes it through the current screen. Create makes the captions and sliders once, and
// both ways of opening then call ShowVolumes, so the thumbs follow volumes changed elsewhere. Show
// is the static entry and finds the panel by its field name.
void AddCaption(engine::Widget& panel, const char* id, const engine::Rect& rect,
                const char* text_id, const char* font) {
  auto label = engine::Make<engine::Label>(id, GetString(text_id));
  label->SetRect(panel.x() + rect.x, panel.y() + rect.y, rect.w, rect.h);
  label->SetAlignment("CENTER|MIDDLE");
  label->SetFont(font);
  panel.Attach(label);
  panel.SetField(id, label);
}

}  // namespace

SysMenuDialog::SysMenuDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetWaitQueueFree(false);
  SetCloseOnFocusLost(true);
}

void SysMenuDialog::Create() {
  ScriptBaseDialog::Create();
  RenderShading(true);
  setTransform();

  auto back = engine::Make<engine::Image>("back_img", "item_back_spr");
  back->SetRect(x() + 326, y() + 150, 370, 440);
  Attach(back);
  SetField("back_img", back);
  AddCaption(*this, "title_lbl", {338, 200, 350, 40}, "menu_options_panel_label",
             "menu_options_panel_label_fnt");
  AddCaption(*this, "music_volume_lbl", {338, 239, 350, 40}, "lbl_menu_music_volume",
             "lbl_menu_music_volume_fnt");
  // The slider rectangles below already include x() and y(), while AddCaption adds them itself.
  const VolumeSlider::Thumb thumb{{70, 50}, {0, -3}};
  music_ = VolumeSlider::Add(*this, "music_volume_trb", VolumeSlider::Channel::Music,
                             {x() + 338, y() + 266, 340, 40}, thumb);
  AddCaption(*this, "sound_volume_lbl", {338, 305, 350, 40}, "lbl_menu_sound_volume",
             "lbl_menu_music_volume_fnt");
  sound_ = VolumeSlider::Add(*this, "sound_volume_trb", VolumeSlider::Channel::Sound,
                             {x() + 338, y() + 332, 350, 40}, thumb);
}

// Needs the sliders that Create makes, since both pointers are null before it.
void SysMenuDialog::ShowVolumes() {
  VolumeSlider::ShowVolume(*music_, VolumeSlider::Channel::Music);
  VolumeSlider::ShowVolume(*sound_, VolumeSlider::Channel::Sound);
}

void SysMenuDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  ShowVolumes();
}

void SysMenuDialog::InstantOpen() {
  // Set before the base call, so the panel is never shown with old thumb positions.
  ShowVolumes();
  ScriptBaseDialog::InstantOpen();
}

void SysMenuDialog::Show(bool show, bool instantly) {
  // The system menu of whichever screen shows, if it has one.
  engine::Screen* screen = engine::CurrentScreen();
  auto* panel = screen ? screen->GetField<SysMenuDialog>(kDialogId) : nullptr;
  if (!panel) return;
  // The instant path does not ask whether the panel is closed; the ordinary one does, and leaves a
  // panel that is not closed alone.
  if (show && instantly)
    panel->InstantOpen();
  else if (show) {
    if (panel->IsClosed()) panel->Open();
  } else {
    // The instantly flag has no effect on closing.
    panel->Close();
  }
}

}  // namespace qm
