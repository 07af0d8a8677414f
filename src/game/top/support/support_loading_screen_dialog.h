// The support mode's preview of the loading view between two screens: the scene loading art
// behind one loading hint, with arrows that step through every hint in list order (the loading
// view itself draws one at random). The main support menu owns it: built on the menu's first
// request and reopened at the hint shown last, each opening over a newly drawn picture.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/loading/loading_screen.h"

namespace qm::engine {
class Button;
class Image;
class Label;
}  // namespace qm::engine

namespace qm {

class SupportLoadingScreenDialog : public engine::Dialog, public UI::Buildable {
 public:
  static constexpr const char* kId = "support_loading_screen";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_loading_screen_dialog_desc";
  // Above the main support menu it opens from.
  static constexpr int kOrder = 1100;

  // The owner's preview (kept as its field under kId), made and attached on the first call, and
  // opened. No owner is refused ("\n\nnil value passed.").
  static SupportLoadingScreenDialog* Open(engine::Widget* owner);
  using engine::Dialog::Open;

  // The handlers of the arrows and the close button.
  void OnPrevDescrBtnClick();
  void OnNextDescrBtnClick();
  void OnCloseBtnClick();

  // The loading view's hints followed by its extra hints, as the preview was built with them.
  const std::vector<LoadingHint>& hints() const { return hints_; }
  // The position of the hint shown, from 1.
  std::size_t position() const { return position_; }
  const std::string& background_sprite() const;
  const std::string& hint_text() const;

 protected:
  explicit SupportLoadingScreenDialog(std::string id);

  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void DrawBackground();
  void ShowHint();

  std::vector<LoadingHint> hints_;
  std::size_t position_ = 1;
  std::vector<std::string> backgrounds_;
  engine::Image* back_img_ = nullptr;
  engine::Label* descr_lbl_ = nullptr;
};

}  // namespace qm
