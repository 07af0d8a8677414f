// The options dialog.
#include "game/ui/system/sys_menu_options_dialog.h"

#include <functional>
#include <memory>
#include <tuple>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/units/unit_lookup.h"
#include "game/data/utils/utils_downloads.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/profile/user/user_small_records.h"
#include "game/ui/dialogs/connection_error_dialog.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/volume_slider.h"
#include "game/ui/downloads/download_dialogs.h"
#include "services/downloads.h"
#include "services/services.h"

namespace qm {

namespace {

// Builds the settings menu from a layout table and refreshes it at each opening. SetOpenArguments
// stores the button mode and the auto-update mode, OnOpening calls Update to bring places,
// sprites, volumes and the checkbox in line, and a timer keeps the game-service button current
// until OnClosing stops it. The two modes together pick the rectangles of the Facebook,
// game-service and credits buttons. Widgets are handed to the dialog as shared pointers, and the
// members are plain pointers to them.
constexpr const char* kOpenSound = "int_dialog_open_snd";
constexpr const char* kCloseSound = "int_dialog_close_snd";
constexpr const char* kClickSound = "all_button_click_snd";

using LayoutFields::PairAt;
using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

// A button with all five sprites given by their stem ("x" gives "x_spr", "x_over_spr",
// "x_down_spr", and "x_spr" for disabled and hit).
void SetStemSprites(engine::Button& button, const std::string& stem) {
  button.SetSprites(stem + "_spr", stem + "_over_spr", stem + "_down_spr", stem + "_spr",
                    stem + "_spr");
}

// Makes a button without a rectangle, so the caller must place it. The click handler is tied to
// the dialog's lifetime because the actions passed in capture the dialog.
engine::Button* AddButton(engine::Widget& dialog, const char* id, std::function<void()> action) {
  auto button = engine::Make<engine::Button>(id);
  button->SetAlignment("CENTER");
  button->OnClick([action = std::move(action)](const engine::Event&) { action(); },
                  &dialog.lifetime());
  engine::Button* raw = dialog.Attach(button);
  dialog.SetField(id, button);
  return raw;
}

// A layout rectangle moved to the dialog's place.
engine::Rect InDialog(const engine::Widget& dialog, const engine::Rect& r) {
  return {dialog.x() + r.x, dialog.y() + r.y, r.w, r.h};
}

// Registers the widget under its own id, so the id given to Make is also the name by which
// GetField finds it.
template <class W>
W* AddPlaced(engine::Widget& dialog, std::shared_ptr<W> widget, const TableRef& entry) {
  widget->SetRect(InDialog(dialog, RectAt(entry)));
  W* raw = dialog.Attach(widget);
  dialog.SetField(widget->id(), widget);
  return raw;
}

}  // namespace

SysMenuOptionsDialog::SysMenuOptionsDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
}

// Runs before the opening refresh, which reads both modes to place the buttons. An empty mode is a
// caller's error and fails the assertion.
void SysMenuOptionsDialog::SetOpenArguments(std::optional<Modes> mode) {
  Assert(mode.has_value());
  SetMode(*mode);
  SetAutoupdateMode(DownloadTriggers::IsDownloadRequestAvailable() ? Autoupdate::Enabled
                                                                   : Autoupdate::Disabled);
}

bool SysMenuOptionsDialog::OpenAgain(std::optional<Modes> mode) {
  Assert(mode.has_value());
  return true;  // left as it is
}

void SysMenuOptionsDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, Modes::ThreeButtons);
}

// ---------------------------------------------------------------- build

void SysMenuOptionsDialog::Create() {
  ScriptBaseDialog::Create();
  // The checkbox state is read from the profile here and afterwards changed only by
  // onAutoupdateButtonClick, so it is not read again at later openings.
  autoupdate_checked_ = User::getDownloadConfirmationState() == services::kDownloadAutomatically;
  // OnOpening and OnClosing look this timer up by name and use it without a null check, so it must
  // exist before the first opening.
  AddTimer(kRefreshTimer).SetHandler(this, &SysMenuOptionsDialog::OnRefreshTimer);
  CreateShaded(
      RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkButtonClick(); }, kShadingColor);
}

void SysMenuOptionsDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because RectByMode reads the rectangles from it again whenever the mode may have changed.
  desc_ = desc;
  MessageDialogParts::AddTemplateBackground(*this, "sys_menu_options_dialog_back", desc);

  title_ = MessageDialogParts::AddCentredLabel(*this, "title_lbl", TableOrEmpty(desc, "title_lbl"));
  title_->SetText(GetString("menu_options_panel_label"));
  MessageDialogParts::AddCentredLabel(*this, "music_volume_lbl",
                                      TableOrEmpty(desc, "music_volume_lbl"))
      ->SetText(GetString("lbl_menu_music_volume"));
  MessageDialogParts::AddCentredLabel(*this, "sound_volume_lbl",
                                      TableOrEmpty(desc, "sound_volume_lbl"))
      ->SetText(GetString("lbl_menu_sound_volume"));

  // Both sliders are built the same way; the slot is the address of the member that receives the
  // new track bar.
  for (auto [id, channel, slot] :
       {std::tuple{"music_volume_trb", VolumeSlider::Channel::Music, &music_},
        std::tuple{"sound_volume_trb", VolumeSlider::Channel::Sound, &sound_}}) {
    TableRef entry = TableOrEmpty(desc, id);
    *slot = VolumeSlider::Add(*this, id, channel, InDialog(*this, RectAt(entry)),
                              VolumeSlider::ThumbOf(entry));
  }

  ok_btn_ =
      MessageDialogParts::AddColouredButton(*this, "ok_btn", TableOrEmpty(desc, "ok_btn"), "green",
                                            "btn_menu_ok", [this] { onOkButtonClick(); });
  UI::CreateFreeSkin(this, desc);

  close_btn_ = MessageDialogParts::AddRoundCloseButton(
      *this, LayoutFields::TableAt(desc, "close_btn"), [this] { onOkButtonClick(); });

  CreateServiceButtons(desc);
  CreateAutoupdateGroup(desc);

  // The alignment shift comes after the widgets are built, and UpdateLayout after the shift,
  // because InDialog adds the dialog's current position to the layout rectangles. Placing the
  // service buttons earlier would use the position before the shift.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
  UpdateLayout();
}

// The three buttons get no rectangle here; PlaceByMode gives them one from UpdateLayout. The
// Facebook and game-service buttons get their captions and sprites in the refresh, as these depend
// on the login state and the store.
void SysMenuOptionsDialog::CreateServiceButtons(const TableRef& desc) {
  // The key must be spelled as it is here to match the layout data. The offset serves the
  // game-service button too.
  const engine::Point fb_offset = PairAt(TableOrEmpty(desc, "fb_btn"), "text_offcet");
  fb_btn_ = AddButton(*this, "fb_btn", [this] { onFacebookButtonClick(); });
  fb_btn_->SetFont("fb_btn_fnt", "fb_btn_shd_fnt", {1, 1});
  fb_btn_->SetCaptionOffset(fb_offset.x, fb_offset.y);

  social_btn_ = AddButton(*this, "social_btn", [this] { onSocialButtonClick(); });
  social_btn_->SetCaptionOffset(fb_offset.x, fb_offset.y);

  const engine::Point credits_offset = PairAt(TableOrEmpty(desc, "credits_btn"), "text_offcet");
  credits_btn_ = AddButton(*this, "credits_btn", [this] { onCreditsButtonClick(); });
  SetStemSprites(*credits_btn_, "credits_btn");
  credits_btn_->SetText(GetString("credits", "menu_btn"));
  credits_btn_->SetFont("game_center_btn_fnt", "game_center_btn_shd_fnt", {1, 1});
  credits_btn_->SetCaptionOffset(credits_offset.x, credits_offset.y);
}

void SysMenuOptionsDialog::CreateAutoupdateGroup(const TableRef& desc) {
  autoupdate_img_ =
      AddPlaced(*this, engine::Make<engine::Image>("autoupdate_img", "autoupdate_spr"),
                TableOrEmpty(desc, "autoupdate_img"));
  autoupdate_chk_ = AddPlaced(*this, engine::Make<engine::Image>("autoupdate_chk", "checkbox_spr"),
                              TableOrEmpty(desc, "autoupdate_chk"));
  TableRef label_entry = TableOrEmpty(desc, "autoupdate_lbl");
  autoupdate_lbl_ = MessageDialogParts::AddCentredLabel(*this, "autoupdate_lbl", label_entry);
  autoupdate_lbl_->SetText(GetString(label_entry->Get("text").String().value_or("")));
  autoupdate_btn_ = AddButton(*this, "autoupdate_btn", [this] { onAutoupdateButtonClick(); });
  autoupdate_btn_->SetRect(InDialog(*this, RectAt(TableOrEmpty(desc, "autoupdate_btn"))));
  // The widgets have just been made and do not know the mode yet, so the stored one is applied to
  // them again.
  SetAutoupdateMode(autoupdate_mode_);
}

// ---------------------------------------------------------------- refresh

void SysMenuOptionsDialog::SetAutoupdateMode(Autoupdate mode) {
  // The mode is stored even when the group is not built yet; the null check in the loop allows
  // such an early call, and CreateAutoupdateGroup applies the mode later.
  autoupdate_mode_ = mode;
  const bool shown = mode == Autoupdate::Enabled;
  for (engine::Widget* w : {static_cast<engine::Widget*>(autoupdate_img_),
                            static_cast<engine::Widget*>(autoupdate_chk_),
                            static_cast<engine::Widget*>(autoupdate_lbl_),
                            static_cast<engine::Widget*>(autoupdate_btn_)})
    if (w) w->SetVisible(shown);
}

std::optional<engine::Rect> SysMenuOptionsDialog::RectByMode(const char* entry) const {
  // The path is entry, "rect", auto-update mode, button mode, with the enum values as numeric
  // keys. With Enabled and FourButtons, "fb_btn" reads fb_btn.rect[1][4]. The enum numbers are
  // therefore part of the layout format and cannot be changed alone.
  Value rect = GetPath(Value(desc_), {entry, "rect", static_cast<double>(autoupdate_mode_),
                                      static_cast<double>(mode_)});
  if (!rect.IsTable()) return std::nullopt;
  return InDialog(*this, LayoutFields::RectOf(rect));
}

void SysMenuOptionsDialog::PlaceByMode(engine::Button* button, const char* entry) {
  // Without a rectangle for this pair of modes the button stays where it was.
  if (std::optional<engine::Rect> r = RectByMode(entry)) button->SetRect(*r);
}

void SysMenuOptionsDialog::UpdateLayout() {
  if (mode_ == Modes::ThreeButtons) {
    // The hidden button is not placed, so the layout needs no credits rectangle for three buttons.
    credits_btn_->Hide();
  } else {
    credits_btn_->Show();
    PlaceByMode(credits_btn_, "credits_btn");
  }
  PlaceByMode(fb_btn_, "fb_btn");
  PlaceByMode(social_btn_, "social_btn");
}

void SysMenuOptionsDialog::UpdateFacebookButton() {
  if (services::Facebook().IsLoggedIn()) {
    fb_btn_->SetText(GetString("sys_fb_logout_lbl"));
    // The logout look has a single sprite, used for all five button states, unlike the login look,
    // which is built from a stem.
    const char* s = "facebook_btn_logout_spr";
    fb_btn_->SetSprites(s, s, s, s, s);
  } else {
    fb_btn_->SetText(GetString("sys_fb_login_lbl"));
    SetStemSprites(*fb_btn_, "facebook_btn_login");
  }
}

void SysMenuOptionsDialog::UpdateVolumes() {
  VolumeSlider::ShowVolume(*music_, VolumeSlider::Channel::Music);
  VolumeSlider::ShowVolume(*sound_, VolumeSlider::Channel::Sound);
}

void SysMenuOptionsDialog::UpdateSocialButton() {
  // On these stores the button is hidden whatever the sign-in state.
  if (Utils::isAmazonAppstore() || Utils::isWinAppstore()) {
    social_btn_->Hide();
    return;
  }
  const bool signed_in = services::GameServices().IsSignedIn();
  // On Google Play the button stays visible when signed out and only its sprites change. On the
  // remaining platforms it has one look and is visible only while signed in.
  if (Utils::isGooglePlay()) {
    SetStemSprites(*social_btn_, signed_in ? "google_play_btn_logout" : "google_play_btn");
    social_btn_->SetText(GetString("other", "google_play_btn_lbl"));
    social_btn_->SetFont("google_play_btn_fnt", "google_play_btn_shd_fnt", {1, 1});
    social_btn_->Show();
    return;
  }
  SetStemSprites(*social_btn_, "game_center_btn");
  social_btn_->SetText(GetString("other", "game_center_btn_lbl"));
  social_btn_->SetFont("game_center_btn_fnt", "game_center_btn_shd_fnt", {1, 1});
  social_btn_->SetVisible(signed_in);
}

void SysMenuOptionsDialog::UpdateCheckbox() {
  autoupdate_chk_->SetSprite(autoupdate_checked_ ? "check_icon_spr" : "checkbox_spr");
}

// Touches every service button and both sliders, so it may run only after the widgets are built.
void SysMenuOptionsDialog::Update() {
  UpdateLayout();
  UpdateFacebookButton();
  UpdateVolumes();
  UpdateSocialButton();
  UpdateCheckbox();
}

void SysMenuOptionsDialog::OnRefreshTimer(engine::Timer& timer) {
  UpdateSocialButton();
  // The handler starts the next run itself, so the refresh goes on until the timer is stopped.
  timer.Run(kRefreshMs);
}

// ---------------------------------------------------------------- opening and closing

void SysMenuOptionsDialog::OnOpening() {
  engine::PlaySound(kOpenSound);
  ScriptBaseDialog::OnOpening();
  // The instance is reused, so the login state, volumes and modes may have changed since it was
  // last shown.
  Update();
  GetTimer(kRefreshTimer)->Run(kRefreshMs);
}

void SysMenuOptionsDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
  // Without this the handler would keep starting itself again behind the closed dialog.
  GetTimer(kRefreshTimer)->Stop();
  // Downloads are confirmed only when no request to the player is needed any more; the stored
  // request date is cleared first. Otherwise both are left as they are.
  if (!DownloadTriggers::IsDownloadRequestNeeded()) {
    User::clearLastDownloadRequestDate();
    DownloadTriggers::ConfirmDownloads(kRequester);
  }
}

// ---------------------------------------------------------------- controls

void SysMenuOptionsDialog::onOkButtonClick() {
  engine::PlaySound(kCloseSound);
  Close();
}

void SysMenuOptionsDialog::onFacebookButtonClick() {
  if (engine::Device().network_reachable) {
    // Blocks a second tap while the logout request is running; the callback enables the button
    // again.
    fb_btn_->Disable();
    if (services::Facebook().IsLoggedIn()) {
      // The answer may come after the dialog is gone. The callback holds a plain this pointer, so
      // it must test the weak pointer before touching any member; only the log line may come
      // earlier.
      std::weak_ptr<engine::Widget> weak = weak_from_this();
      services::Facebook().RequestLogout([this, weak](bool success) {
        engine::WriteLog("[options] Facebook Logout callback");
        if (weak.expired()) return;
        // Enabled after a failed logout too, so that the player can try again.
        fb_btn_->Enable();
        // The look changes and the action is logged only when the service also reports that nobody
        // is logged in.
        if (success && !services::Facebook().IsLoggedIn()) {
          KalvoLogSocialAction("facebook", "facebook_logout");
          UpdateFacebookButton();
        }
      });
    } else {
      ScreenManager::Fade("FacebookLoginScreen");
    }
  } else if (engine::Screen* screen = GetScreen()) {
    ConnectionErrorDialog::OpenInstance(screen);
  }
  engine::PlaySound(kClickSound);
}

void SysMenuOptionsDialog::onSocialButtonClick() {
  services::GameServices().ShowAchievements();
}

void SysMenuOptionsDialog::onCreditsButtonClick() {
  // The credits screen is entered only with its content pack present. If the pack is missing, the
  // player gets the dialog that asks first when a download request is needed, and the plain
  // download dialog otherwise.
  if (!Utils::IsDLCPackMissing(kCreditsPack)) {
    ScreenManager::Fade("CreditsScreen");
    return;
  }
  engine::Screen* screen = GetScreen();
  if (DownloadTriggers::IsDownloadRequestNeeded())
    DownloadNeedContentDownloadDialog::OpenInstance(screen, kCreditsPack, true);
  else
    DownloadContentDialog::OpenInstance(screen, kCreditsPack);
}

void SysMenuOptionsDialog::onAutoupdateButtonClick() {
  engine::PlaySound(kClickSound);
  // The new state is written to the profile at once, but waiting downloads are not released here;
  // OnClosing decides that, so switching back and forth while the dialog is open starts nothing
  // from this method.
  autoupdate_checked_ = !autoupdate_checked_;
  User::setDownloadConfirmationState(autoupdate_checked_ ? services::kDownloadAutomatically
                                                         : services::kDownloadConfirmationNeeded);
  UpdateCheckbox();
}

}  // namespace qm
