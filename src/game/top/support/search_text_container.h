// `SearchTextContainer` ("search_text_cnt"): the one-line search box of the support editors. A
// text field of at most 100 characters over a faint rectangle, and the buttons "Find",
// "Paste & Find" and "Clear" in a row to its right. The box matches nothing itself: "Find" (and
// Enter in the field) calls the owner's find callback, "Paste & Find" puts the clipboard's text in
// the field and calls the paste-and-find callback, and the owner reads the text back with
// `GetText`. In the field Ctrl+V (22) pastes without a search, Ctrl+K (11) and Ctrl+D (4) empty it.
//
// Layout: `search_text_container_desc` (tablet and phone), read anew for every box: container
// (the place when the owner gives none), id_text_edit, find_btn, paste_find_btn and clear_btn.
// The owner's rectangle only moves the box: the widgets keep the layout's sizes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm::engine {
class Button;
class FilledRect;
class TextField;
}  // namespace qm::engine

namespace qm {

class SearchTextContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "search_text_cnt";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/search_text_container_desc";
  static constexpr std::size_t kMaxLength = 100;
  // The key codes the field answers.
  static constexpr int kEnterKey = 13;
  static constexpr int kPasteKey = 22;
  static constexpr int kClearKey = 11;
  static constexpr int kDeleteKey = 4;
  // The background's colour: black at alpha 0x1F.
  static constexpr std::uint32_t kBackColour = 0x1F000000u;

  using Callback = std::function<void()>;

  // The box at the owner's rectangle (its origin only), or at the layout's place without one.
  static std::shared_ptr<SearchTextContainer> Make(std::optional<engine::Rect> rect = std::nullopt);

  // Store the callback (none allowed), replacing the one before.
  void SetOnFindCallback(Callback callback) { on_find_ = std::move(callback); }
  void SetOnPasteAndFindCallback(Callback callback) { on_paste_find_ = std::move(callback); }
  // Puts the text in the field; none leaves the field as it is.
  void SetText(std::optional<std::string> text);
  const std::string& GetText() const;

  void onFindBtnClick();
  void onPasteAndFindBtnClick();
  void onClearBtnClick();
  // A key code pressed in the field; true when the box took it.
  bool onKeyCode(int code);
  // The keys of every support search field: Enter finds, the paste key puts the clipboard's text
  // in the field, the clear and delete keys empty it; true when the key was one of them.
  static bool TakeFieldKey(int code, engine::TextField& field, const Callback& find);

  engine::TextField* text_edit() const { return text_edit_; }

 protected:
  explicit SearchTextContainer(std::optional<engine::Rect> rect);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Button* AddBoxButton(const TableRef& desc, const char* id,
                               void (SearchTextContainer::*tap)());

  std::optional<engine::Rect> placement_;
  Callback on_find_;
  Callback on_paste_find_;
  engine::FilledRect* back_rect_ = nullptr;
  engine::TextField* text_edit_ = nullptr;
};

}  // namespace qm
