// The photo of the town: its frame composition, the preview and the outcome's message.
#include "game/ui/selectors/selector_photo.h"
#include "game/ui/selectors/selector_not_available_dialog.h"
#include "game/ui/tutorial/adviser.h"

#include <utility>

#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/image.h"
#include "engine/screenshot.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/geometry_functions.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/utils/utils_social.h"
#include "services/services.h"
#include "services/social.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kOpenSound = "int_dialog_open_snd";
constexpr const char* kCloseSound = "int_dialog_close_snd";
constexpr const char* kPagesSound = "notebook_pages_snd";

// The six modes of the message: value, text id, font id.
constexpr PhotoConfirmDialog::Mode kModes[] = {
    {"post_twitter_success", "confirm_post_twitter_file_success_lbl",
     "ho_complete_success_lbl_fnt"},
    {"post_twitter_failure", "confirm_post_twitter_file_failure_lbl",
     "ho_complete_failure_lbl_fnt"},
    {"post_facebook_success", "confirm_post_facebook_file_success_lbl",
     "ho_complete_success_lbl_fnt"},
    {"post_facebook_failure", "confirm_post_facebook_file_failure_lbl",
     "ho_complete_failure_lbl_fnt"},
    {"save_success", "confirm_save_file_success_lbl", "ho_complete_success_lbl_fnt"},
    {"save_failure", "confirm_save_file_failure_lbl", "ho_complete_failure_lbl_fnt"},
};

// The owner keeps the image through Attach; the returned pointer is only a borrowed handle.
engine::Image* AddPicture(engine::Widget* owner, const char* id, const char* sprite,
                          const engine::Rect& rect) {
  auto image = engine::Make<engine::Image>(id, sprite);
  image->SetRect(rect);
  return owner->Attach(image);
}

}  // namespace

// ---------------------------------------------------------------- PhotoDecorate

PhotoDecorate::Layout PhotoDecorate::LayoutFor(bool smartphone) {
  // The last value is the width to height ratio that SetScreenshot uses: 1.5 for a phone, about
  // 1.333 for a tablet. It has to match the photo size given in the same row.
  if (smartphone)
    return {{0, 0, 480, 320}, {26, 21, 400, 272}, {0, 0, 480, 320}, {0, 0, 126, 106},
            {0, 0, 480, 320}, {115, 3, 288, 21},  480.0 / 320.0};
  return {{0, 0, 1024, 768}, {62, 54, 850, 638}, {0, 0, 1024, 768}, {0, 0, 268, 256},
          {0, 0, 1024, 768}, {255, 6, 690, 50},  1024.0 / 768.0};
}

PhotoDecorate::PhotoDecorate(std::string id) : engine::Dialog(std::move(id)) {}

// Fills `layout_` and `preview_`, which SetScreenshot and Render read unchecked, so it has to run
// before either of them. The preview is attached first, and the frame, films and caption follow so
// that they lie over the screenshot.
void PhotoDecorate::Create() {
  Dialog::Create();
  layout_ = LayoutFor(engine::IsSmartphone());
  SetRect(layout_.photo);
  auto preview = engine::Make<engine::PictureImage>("screenshot_preview");
  preview->SetRect(layout_.preview);
  preview_ = Attach(preview);
  AddPicture(this, "frame", "sys_screenshot_frame_spr", layout_.frame);
  AddPicture(this, "top_film", "sys_screenshot_top_film_spr", layout_.top_film);
  AddPicture(this, "bottom_film", "sys_screenshot_bottom_film_spr", layout_.bottom_film);
  AddPicture(this, "screenshot_dialog_eng_lbl", "sys_screenshot_dialog_eng_lbl_spr",
             layout_.caption);
}

void PhotoDecorate::SetScreenshot(std::shared_ptr<const engine::Picture> screenshot,
                                  double screen_height) {
  // The width comes from the height, not from the picture: a height of 768 at the tablet ratio
  // gives a region of 1024 by 768, starting at the left edge.
  const engine::Rect region{0, 0, screen_height * layout_.ratio, screen_height};
  preview_->SetPicture(std::move(screenshot), region);
}

// The result has the layout's size, 480 by 320 or 1024 by 768, whatever the size of the screenshot
// put into it.
engine::Picture PhotoDecorate::Render() const {
  return engine::RenderComposition(*this, static_cast<int>(layout_.photo.w),
                                   static_cast<int>(layout_.photo.h));
}

// ---------------------------------------------------------------- PhotoConfirmDialog

std::optional<PhotoConfirmDialog::Mode> PhotoConfirmDialog::FindMode(std::string_view mode) {
  for (const Mode& m : kModes)
    if (m.value == mode) return m;
  // An unknown mode is no error here; OnOpening chooses the fallback.
  return std::nullopt;
}

PhotoConfirmDialog::PhotoConfirmDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
  SetCloseOnFocusLost(false);
}

void PhotoConfirmDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, std::string("save_success"));
}

// Only an empty mode is refused. The value is merely stored and takes effect in OnOpening, so it
// must be set before the dialog opens.
void PhotoConfirmDialog::SetOpenArguments(const std::string& mode) {
  Assert(!mode.empty());
  mode_ = mode;
}

void PhotoConfirmDialog::Create() {
  ScriptBaseDialog::Create();
  // The callback leads to the same Dismiss as the two buttons, so all three sound alike.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { Dismiss(); });
}

void PhotoConfirmDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  GUICreator::AddImage(this, "photo_confirm_dialog_back", TableOrEmpty(desc, "background"));
  // The label gets no text or font here, because both depend on the mode and are set at each
  // opening.
  info_ = GUICreator::AddLabel(this, "confirm_info_lbl", TableOrEmpty(desc, "confirm_info_lbl"));
  info_->SetAlignment("CENTER");
  auto dismiss = [this](engine::Widget*, const engine::Event&) { Dismiss(); };
  engine::Button* ok =
      GUICreator::AddButton(this, "ok_btn", TableOrEmpty(desc, "ok_btn"), dismiss, this);
  ok->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                 "medium_green_btn_down_spr", "medium_green_btn_up_spr", "medium_green_btn_up_spr");
  ok->SetText(GetString("btn_menu_ok"));
  GUICreator::AddButton(this, "close_btn", TableOrEmpty(desc, "close_btn"), dismiss, this);
  UI::CreateFreeSkin(this, desc);
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void PhotoConfirmDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kOpenSound);
  // Index 4 is the "save_success" row, so an unknown mode shows that message. Reordering `kModes`
  // would change this fallback.
  const Mode mode = FindMode(mode_).value_or(kModes[4]);
  info_->SetText(GetString(mode.text_id));
  info_->SetFont(std::string(mode.font_id));
}

// Plays the pages sound, and OnClosed adds the close sound once the dialog has closed. A close
// that does not come through here plays only the second one.
void PhotoConfirmDialog::Dismiss() {
  engine::PlaySound(kPagesSound);
  Close();
}

void PhotoConfirmDialog::OnClosed() {
  engine::PlaySound(kCloseSound);
  ScriptBaseDialog::OnClosed();
}

// ---------------------------------------------------------------- SelectorPhotoPreviewDialog

SelectorPhotoPreviewDialog::SelectorPhotoPreviewDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(true);
  SetCloseOnFocusLost(false);
}

// The continuation holds the bare screen pointer and does not keep the screen alive, so it may be
// called only while that screen exists.
SelectorPhotoPreviewDialog::Continuation SelectorPhotoPreviewDialog::ConfirmOn(
    engine::Screen* screen) {
  Assert(screen != nullptr);
  return [screen](const std::string& mode) { PhotoConfirmDialog::OpenInstance(screen, mode); };
}

// Joins the event and the outcome into a mode value: "post_twitter" with false gives
// "post_twitter_failure". The result must match a value in `kModes` to show its own message.
std::string SelectorPhotoPreviewDialog::ConfirmMode(std::string_view event, bool result) {
  return std::string(event) + (result ? "_success" : "_failure");
}

void SelectorPhotoPreviewDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenPreview(&screen, ConfirmOn(&screen));
}

SelectorPhotoPreviewDialog* SelectorPhotoPreviewDialog::OpenPreview(engine::Screen* screen,
                                                                    Continuation continuation) {
  Assert(screen != nullptr);
  // Asked before CreateInstance, since afterwards an instance exists in either case. A dialog that
  // was already there keeps its first continuation, and the one passed now is dropped.
  const bool made = GetInstance(screen) != nullptr;
  SelectorPhotoPreviewDialog* dialog = CreateInstance(screen);
  if (!made) dialog->continuation_ = std::move(continuation);
  // The screenshot is taken before Open, so a newly made preview does not appear in its own
  // picture.
  dialog->TakePhoto(engine::TakeScreenshot());
  engine::PlaySound(kOpenSound);
  dialog->Open();
  return dialog;
}

// Composes the photo in a temporary PhotoDecorate that is released on return; only the rendered
// picture stays, shared by `photo_` and the preview widget.
void SelectorPhotoPreviewDialog::TakePhoto(engine::Picture screenshot) {
  auto shot = std::make_shared<const engine::Picture>(std::move(screenshot));
  std::shared_ptr<PhotoDecorate> decorate = engine::MakeDialog<PhotoDecorate>("photo_decorate");
  decorate->InstantOpen();
  decorate->SetScreenshot(
      shot, engine::IsSmartphone() ? UI::GetSmartphoneHeight() : UI::GetTabletHeight());
  photo_ = std::make_shared<const engine::Picture>(decorate->Render());
  if (preview_) preview_->SetPicture(photo_);
}

void SelectorPhotoPreviewDialog::Create() {
  ScriptBaseDialog::Create();
  RenderShading(true);
  SetShadingColor(Settings::ShadingColor);
  setTransform();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

void SelectorPhotoPreviewDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // A missing, zero or negative order leaves the dialog's own order untouched; a fraction is cut,
  // so 12.7 becomes 12.
  const double order = TableOrEmpty(desc, "preview_dlg")->RawGet("order").Number().value_or(0);
  if (order > 0) SetOrder(static_cast<int>(order));
  GUICreator::AddImage(this, "selector_photo_preview_dialog_back",
                       TableOrEmpty(desc, "background"));
  auto preview = engine::Make<engine::PictureImage>("screenshot_preview");
  if (Value rect = TableOrEmpty(desc, "preview")->RawGet("rect"); rect.IsTable())
    preview->SetRect(makeRect(rect));
  preview_ = Attach(preview);
  engine::Label* title =
      GUICreator::AddLabel(this, "screenshot_title_lbl", TableOrEmpty(desc, "title_lbl"));
  title->SetText(GetString("screenshot_title_lbl"));
  title->SetAlignment("CENTER");
  caption_ = GUICreator::AddLabel(this, "screenshot_lbl", TableOrEmpty(desc, "screenshot_lbl"));
  caption_->SetAlignment("CENTER");
  UI::CreateFreeSkin(this, desc);
  GUICreator::AddButton(
      this, "close_btn", TableOrEmpty(desc, "close_btn"),
      [this](engine::Widget*, const engine::Event&) { OnCloseBtnClick(); }, this);
  twitter_ = GUICreator::AddButton(
      this, "twitter_btn", TableOrEmpty(desc, "twitter_btn"),
      [this](engine::Widget*, const engine::Event&) { OnTwitterBtnClick(); }, this);
  twitter_->SetSprites("twitter_icon_spr", "twitter_icon_over_spr", "twitter_icon_down_spr",
                       "nill_spr", "twitter_icon_spr");
  // Both social buttons start hidden, and updateSocialWebButtons shows those that are enabled.
  twitter_->Hide();
  facebook_ = GUICreator::AddButton(
      this, "facebook_btn", TableOrEmpty(desc, "facebook_btn"),
      [this](engine::Widget*, const engine::Event&) { OnFacebookBtnClick(); }, this);
  facebook_->SetSprites("facebook_icon_spr", "facebook_icon_over_spr", "facebook_icon_down_spr",
                        "nill_spr", "facebook_icon_spr");
  facebook_->Hide();
  // Has to follow the creation of both buttons and the caption, which these two calls use without
  // a null check.
  updateSocialWebButtons(desc);
  updateSocialWebText();
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void SelectorPhotoPreviewDialog::updateSocialWebButtons(const TableRef& /*desc*/) {
  const bool twitter = Utils::isTwitterEnabled();
  if (Utils::isFacebookEnabled()) facebook_->Show();
  if (twitter) twitter_->Show();
  // Without Twitter the Facebook button moves into its place, so no gap is left. The hidden
  // Twitter button still supplies the rectangle.
  if (!twitter) facebook_->SetRect(twitter_->rect());
}

// The first match wins: the three store checks come before the Twitter one, so Twitter decides
// between the long and the short text only outside those stores.
void SelectorPhotoPreviewDialog::updateSocialWebText() {
  std::string text;
  if (Utils::isAppleAppstore())
    text = GetString("screenshot_lbl");
  else if (Utils::isMacAppstore())
    text = GetString("other", "screenshot_mac_lbl");
  else if (Utils::isWinAppstore())
    text = GetString("other", "screenshot_win_lbl");
  else if (Utils::isTwitterEnabled())
    text = GetString("screenshot_android_lbl");
  else
    text = GetString("screenshot_android_short_lbl");
  caption_->SetText(std::move(text));
}

void SelectorPhotoPreviewDialog::OnOpened() {
  ScriptBaseDialog::OnOpened();
  Adviser::processAction(Adviser::Action_ScreenshotDialogOpened, Table::New(), GetScreen(), this);
}

void SelectorPhotoPreviewDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  Adviser::processAction(Adviser::Action_ScreenshotDialogClosed, Table::New(), GetScreen(), this);
}

// The close sound is played here and not in OnClosed, so closing the preview in another way is
// silent.
void SelectorPhotoPreviewDialog::OnCloseBtnClick() {
  engine::PlaySound(kCloseSound);
  Close();
  // Both references to the picture are dropped, so its memory does not stay with a closed dialog;
  // the next OpenPreview makes a new photo.
  photo_.reset();
  if (preview_) preview_->ClearPicture();
}

// Posts nothing: it opens the plain not-available notice over the preview, which stays open.
// Without a screen only the sound is played.
void SelectorPhotoPreviewDialog::OnFacebookBtnClick() {
  engine::PlaySound(kCloseSound);
  if (engine::Screen* screen = GetScreen())
    SelectorNotAvailableDialog::OpenInstance(screen, SelectorNotAvailableDialog::Mode::Default);
}

void SelectorPhotoPreviewDialog::OnTwitterBtnClick() {
  engine::PlaySound(kCloseSound);
  // Offline, no post is attempted: the failure message comes at once through the continuation, and
  // the preview stays open.
  if (!engine::Device().network_reachable) {
    if (continuation_) continuation_(ConfirmMode("post_twitter", false));
    return;
  }
  services::SocialPost post;
  post.kind = "photo";
  post.text = SafeFormat(GetString("social_invite_msg_format"), User::getUserName().value_or(""));
  // The PNG is made now, so the post no longer depends on `photo_`, which the close button
  // releases. With no photo, or when encoding fails, the post goes out with its text and an empty
  // picture.
  if (photo_) post.picture_png = photo_->EncodePng().value_or("");
  // The answer may come after the dialog is gone. A weak pointer lets the callback notice that
  // without keeping the dialog alive.
  std::weak_ptr<engine::Widget> self = weak_from_this();
  services::Twitter().Post(std::move(post), [self](bool posted, const std::string&) {
    // A successful post is counted and rewarded before the dialog is looked at, so the player gets
    // the award even after closing the preview.
    if (posted) {
      User::IncreaseNumberOfSocialWebPosts(1);
      User::setTwitterStatus(true);
      Utils::addTwitterAward();
      User::setTwitterPostDate();
      User::setTwitterCheckboxStatus(true);
      KalvoLogSocialAction("twitter", "post_map");
    }
    // The outcome's message needs the preview still open on the town map screen. Otherwise it is
    // dropped silently, which also keeps the continuation from using a screen that has gone.
    auto dialog = std::dynamic_pointer_cast<SelectorPhotoPreviewDialog>(self.lock());
    if (!dialog || dialog->IsDeleted() || !dialog->IsOpen() || !dialog->GetScreen() ||
        dialog->GetScreen()->GetId() != LocationsId::SelectorScreen)
      return;
    if (dialog->continuation_) dialog->continuation_(ConfirmMode("post_twitter", posted));
  });
}

}  // namespace qm
