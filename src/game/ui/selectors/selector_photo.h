// The photo of the town: the photo button of the map's bottom bar takes a screenshot, places it in
// a frame with film strips and a caption (`PhotoDecorate`), shows the result in a preview
// (`SelectorPhotoPreviewDialog`) from which the player can tweet it, and confirms the outcome in
// a small message (`PhotoConfirmDialog`, one of six modes).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/label.h"
#include "engine/picture.h"
#include "engine/picture_image.h"
#include "engine/screen.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

// The frame composition that turns a screenshot into the photo; made anew for every photo,
// rendered into a picture and never shown on a screen.
class PhotoDecorate : public engine::Dialog {
 public:
  struct Layout {
    engine::Rect photo;
    engine::Rect preview;
    engine::Rect frame;
    engine::Rect top_film;
    engine::Rect bottom_film;
    engine::Rect caption;
    double ratio = 1024.0 / 768.0;
  };
  // The composition's layout of the device class.
  static Layout LayoutFor(bool smartphone);

  // The screenshot's region (from the top-left corner, the base layout's height at the ratio)
  // in the frame's preview place.
  void SetScreenshot(std::shared_ptr<const engine::Picture> screenshot, double screen_height);
  // Renders the whole composition into a picture of its own size over transparency.
  engine::Picture Render() const;
  const Layout& layout() const { return layout_; }

 protected:
  explicit PhotoDecorate(std::string id);
  void Create() override;

 private:
  Layout layout_;
  engine::PictureImage* preview_ = nullptr;
};

class PhotoConfirmDialog : public ScriptBaseDialog,
                           public UI::Buildable,
                           public DialogInstance<PhotoConfirmDialog> {
 public:
  static constexpr std::string_view kDialogId = "photo_confirm_dialog";
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/dialogs/desc/selector_photo_confirm_dialog_desc";
  struct Mode {
    std::string_view value;
    std::string_view text_id;
    std::string_view font_id;
  };
  // `PhotoConfirmDialog.Modes` with their texts and fonts; none for an unknown mode.
  static std::optional<Mode> FindMode(std::string_view mode);

  void SetOpenArguments(const std::string& mode);
  const std::string& mode() const { return mode_; }
  engine::Label* info_label() const { return info_; }
  static void SupportOpenInstance(engine::Screen& screen);

 protected:
  explicit PhotoConfirmDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Dismiss();

  std::string mode_ = "save_success";
  engine::Label* info_ = nullptr;
};

class SelectorPhotoPreviewDialog : public ScriptBaseDialog,
                                   public UI::Buildable,
                                   public DialogInstance<SelectorPhotoPreviewDialog> {
 public:
  static constexpr std::string_view kDialogId = "photo_preview_dialog";
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/dialogs/desc/selector_photo_preview_dialog_desc";
  // What follows an outcome: the message in a mode on the screen the preview was opened for.
  using Continuation = std::function<void(const std::string& mode)>;
  // The continuation that opens PhotoConfirmDialog on the screen.
  static Continuation ConfirmOn(engine::Screen* screen);
  // Makes the instance if needed (only the first continuation counts), takes the screenshot at
  // once and opens the preview with it through the screen's dialog queue.
  static SelectorPhotoPreviewDialog* OpenPreview(engine::Screen* screen, Continuation continuation);

  // The mode of an outcome: each event's success mode for true, its failure mode for false.
  static std::string ConfirmMode(std::string_view event, bool result);
  // The support mode's sample opening: the preview of the current screen, as its photo button.
  static void SupportOpenInstance(engine::Screen& screen);

  void OnTwitterBtnClick();
  void OnFacebookBtnClick();
  void OnCloseBtnClick();
  const std::shared_ptr<const engine::Picture>& screenshot() const { return photo_; }
  engine::Button* twitter_btn() const { return twitter_; }
  engine::Button* facebook_btn() const { return facebook_; }
  engine::Label* caption() const { return caption_; }

 protected:
  explicit SelectorPhotoPreviewDialog(std::string id);
  void Create() override;
  void OnOpened() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void TakePhoto(engine::Picture screenshot);
  void updateSocialWebButtons(const TableRef& desc);
  void updateSocialWebText();

  Continuation continuation_;
  std::shared_ptr<const engine::Picture> photo_;
  engine::PictureImage* preview_ = nullptr;
  engine::Button* twitter_ = nullptr;
  engine::Button* facebook_ = nullptr;
  engine::Label* caption_ = nullptr;
};

}  // namespace qm
