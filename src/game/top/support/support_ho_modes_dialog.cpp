// The tester's scene mode editor.
#include "game/top/support/support_ho_modes_dialog.h"

#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "engine/html_log.h"
#include "engine/picture_image.h"
#include "engine/screenshot.h"
#include "engine/zoom_view.h"
#include "game/common/constants/game_constants.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/support/support_scene_switches.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_owner.h"
#include "game/top/support/support_pack_gate.h"
#include "game/ui/collections/collections_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// Wires each control of the band to a handler; a switch handler changes the shared state behind
// `Support`, then rereads it to redraw its own label. The dialog keeps no switch value itself, so
// OnOpening redraws all the labels in case the state changed while the band was closed. Two other
// handlers open dialogs on the scene. The selector button swaps the town map for a screenshot of
// it and back, and the presence of the map's field `kStillMapField` tells which of the two is
// showing.
constexpr const char* kLogArea = "[support.ho_modes] ";
// The pack whose dialogs the download button opens.
constexpr std::string_view kTestPack = DownloadPackId::CommonInterface;

// The still picture that stands for a closed town map, under the support overlay, in place of
// the map's parts it hides.
class SupportStillMap : public engine::PictureImage {
 public:
  explicit SupportStillMap(std::string id) : engine::PictureImage(std::move(id)) {}
};

}  // namespace

std::shared_ptr<SupportHoModesDialog> SupportHoModesDialog::Make(SupportOwner& owner) {
  return engine::MakeDialog<SupportHoModesDialog>(std::string(kDialogId), &owner);
}

SupportHoModesDialog::SupportHoModesDialog(std::string id, SupportOwner* owner)
    : SupportHubDialog(std::move(id), kLayoutUnit, Flags().Order(kOrder)), owner_(owner) {
  // Scene() and the selector handler use owner_ without a null check, so a missing owner has to
  // stop here.
  Assert(owner != nullptr);
}

void SupportHoModesDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  SlideIn(desc, "support_main_dlg", kDesignCentre);

  // The band, as wide as the screen.
  const TableRef back = Entry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  // Taps on the bare band fall through to the catcher that lies beneath the controls, so they
  // close the dialog just as taps outside the band do.
  back_img->SetMouseTransparent(true);
  back_img->SetRect(SupportLayout::Backdrop(LayoutFields::RectAt(back)));

  // The buttons given an empty text here get their label from OnOpening, which reads the current
  // state.
  AddToolButton(desc, "god_mode_btn", "", &SupportHoModesDialog::onGoodModeClick);
  AddToolButton(desc, "ho_mode_btn", "", &SupportHoModesDialog::onHOModeBtnClick);
  const TableRef icon = Entry(desc, "override_ho_mode_image");
  // updateHOOverrideImage uses this pointer without a null check, so the image must be built
  // before the first opening.
  override_image_ =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "override_ho_mode_image", icon));
  override_image_->SetRect(UI::MakeRectWithAlignment(icon->Get("rect")));
  override_image_->SetMouseTransparent(true);
  AddToolButton(desc, "download_lock_enable_btn", "",
                &SupportHoModesDialog::onDownloadLockBtnClick);
  AddToolButton(desc, "download_dialog_btn", "Open download dialog",
                &SupportHoModesDialog::onDownloadDialogBtnClick);
  AddToolButton(desc, "close_selector_btn", "Close Selector",
                &SupportHoModesDialog::onCloseSelectorBtnClick);
  AddToolButton(desc, "close_quest_pnl", "Close Quests",
                &SupportHoModesDialog::onOpenCollectionsBtnClick);

  // The close button at the right edge of the screen.
  const TableRef close = Entry(desc, "close_btn");
  engine::Button* close_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "close_btn", close));
  close_btn->SetRect(SupportLayout::AtRightEdge(close->Get("rect")));
  close_btn->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());
}

void SupportHoModesDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  notice_.clear();
  updateGodModeButtonText();
  updateHOModeBtnText();
  updateHOOverrideImage();
  updateDownloadLockBtnText();
}

// Prefers the scene the overlay names and falls back to the screen this dialog is on. The result
// can still be null, so callers test it before use.
engine::Screen* SupportHoModesDialog::Scene() const {
  return owner_->scene() ? owner_->scene() : GetScreen();
}

void SupportHoModesDialog::Say(std::string notice) {
  // The argument is moved from here on, so the log and the on-screen message below must read the
  // member.
  notice_ = std::move(notice);
  engine::LogWarning(kLogArea + notice_);
  DebugMessage(notice_, 2);
}

// ---------------------------------------------------------------- what the state shows

std::string SupportHoModesDialog::GodModeText() {
  return Support::QuickLocationComplete() ? Texts::ON : Texts::OFF;
}

// The index counts from 1, with 0 for no forced mode. With six texts, index 1 reads element 0 and
// index 6 reads element 5, while 0, 7 or a negative index gives "Default" instead of reading
// outside the list.
std::string SupportHoModesDialog::HOModeText() {
  const int index = Support::HOModes().current_ho_mode_index;
  if (index < 1 || index > static_cast<int>(Support::kHOModeTexts.size())) return "Default";
  return std::string(Support::kHOModeTexts[static_cast<std::size_t>(index) - 1]);
}

std::string SupportHoModesDialog::DownloadLockText() {
  return Truthy(Support::LoadingLocation()->Get("enable")) ? "Download lock ON"
                                                           : "Download lock OFF";
}

std::string SupportHoModesDialog::HOOverrideSprite() {
  if (Support::HOModes().current_ho_mode_index == 0) return {};
  // The override governs every location, so the porch's icon is the forced entry's.
  return User::getHOModeIconSprite(LocationsId::PorchLocation);
}

bool SupportHoModesDialog::IsSelectorClosed(engine::Screen* screen) {
  return screen && screen->GetField(kStillMapField) != nullptr;
}

void SupportHoModesDialog::updateGodModeButtonText() {
  if (engine::Button* button = Button("god_mode_btn")) button->SetText(GodModeText());
}

void SupportHoModesDialog::updateHOModeBtnText() {
  if (engine::Button* button = Button("ho_mode_btn")) button->SetText(HOModeText());
}

void SupportHoModesDialog::updateHOOverrideImage() {
  const std::string sprite = HOOverrideSprite();
  // Visibility is set both ways because the same image serves every step; without a forced mode
  // the old sprite stays loaded but hidden.
  override_image_->SetVisible(!sprite.empty());
  if (!sprite.empty()) override_image_->SetSprite(sprite);
}

void SupportHoModesDialog::updateDownloadLockBtnText() {
  if (engine::Button* button = Button("download_lock_enable_btn"))
    button->SetText(DownloadLockText());
}

// ---------------------------------------------------------------- the handlers

void SupportHoModesDialog::onGoodModeClick() {
  Support::SetQuickLocationComplete(!Support::QuickLocationComplete());
  updateGodModeButtonText();
}

// Steps through one state more than there are texts: with six, the index runs 0, 1, up to 6, and
// the next tap makes 7, which wraps to 0, the default.
void SupportHoModesDialog::onHOModeBtnClick() {
  int index = Support::HOModes().current_ho_mode_index + 1;
  if (index > static_cast<int>(Support::kHOModeTexts.size())) index = 0;
  // Runs while the old index is still in the shared record; the new one is stored only afterwards.
  Support::EndForcedLook();
  Support::HOModes().current_ho_mode_index = index;
  updateHOModeBtnText();
  updateHOOverrideImage();
}

void SupportHoModesDialog::onDownloadLockBtnClick() {
  // A reference to the shared record, so the edits below take effect in place and need no writing
  // back.
  const TableRef& lock = Support::LoadingLocation();
  if (Truthy(lock->Get("enable"))) {
    // Off: the record holds the flag alone.
    lock->Clear();
    lock->Set("enable", false);
  } else {
    // Switching on adds only the flag and leaves other fields alone; after an earlier switch off
    // there are none left, so the record then holds just `enable`.
    lock->Set("enable", true);
  }
  updateDownloadLockBtnText();
}

void SupportHoModesDialog::onDownloadDialogBtnClick() {
  if (engine::Screen* screen = Scene()) Support::AskForPack(*screen, std::string(kTestPack));
}

void SupportHoModesDialog::onCloseSelectorBtnClick() {
  const TesterView& view = owner_->view();
  // Null both on another kind of screen and when there is no screen at all, so the two cases share
  // the notice below.
  engine::Screen* map = view.kind == TesterView::Kind::TownMap ? Scene() : nullptr;
  if (!map) {
    Say("Close Selector: this screen has no town map to close");
    return;
  }
  notice_.clear();
  // The field decides the direction of the toggle: if a still picture is stored, this tap restores
  // the map, otherwise it freezes it.
  if (auto* still = map->GetField<SupportStillMap>(kStillMapField)) {
    // The live map comes back; the editor stays open.
    view.map.still_picture->HideUnderStillPicture(false);
    // `still` is a plain pointer read from the field, so its last use comes before the field is
    // removed.
    still->Detach();
    map->RemoveField(kStillMapField);
    return;
  }
  // This editor and the main menu must be gone before the screenshot, or they would be frozen into
  // the picture. An ordinary close would still be sliding out for 250 ms.
  CloseAtOnce();
  owner_->CloseTool(SupportTool::Main, true);
  // Taken while the live map is still shown; after the hiding below, the picture would lack the
  // parts it is meant to stand for.
  auto picture = std::make_shared<const engine::Picture>(engine::TakeScreenshot());
  std::shared_ptr<SupportStillMap> still = engine::Make<SupportStillMap>(kStillMapField);
  view.map.still_picture->HideUnderStillPicture(true);
  const UI::ScreenSize size = UI::GetScreenSize();
  still->SetRect(engine::Rect{0, 0, size.width, size.height});
  // One step below the overlay's order, so the picture covers the map but not the support
  // controls.
  still->SetZ(SupportOwner::kOrder - 1);
  still->SetPicture(std::move(picture));
  map->Attach(still);
  // Marks the map as frozen: IsSelectorClosed and the next tap on this button both look for this
  // field.
  map->SetField(kStillMapField, still);
}

void SupportHoModesDialog::onOpenCollectionsBtnClick() {
  engine::Screen* screen = Scene();
  if (!screen) return;
  CollectionsDialog::OpenInstance(screen, true, SaveAccessKey::USER);
}

}  // namespace qm
