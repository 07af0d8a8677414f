// The support mode's list of the game's dialogs: one button per dialog class, named by the keys of
// the dialog ids in byte order and laid out in columns that scroll sideways; a tap closes the
// list and opens that class's support opener on the current screen. Built once per screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm::engine {
class Button;
class ScrollView;
}  // namespace qm::engine

namespace qm {

class SupportDialogsProviderDialog : public ScriptBaseDialog,
                                     public UI::Buildable,
                                     public DialogInstance<SupportDialogsProviderDialog> {
 public:
  static constexpr std::string_view kDialogId = SupportDialogId::SupportDialogsProviderDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_dialogs_provider_dialog_desc";
  // Above everything of the screen unless the screen's dialog order names it.
  static constexpr int kDefaultOrder = 1000;
  static constexpr double kSlideMs = 250;

  static int OrderOn(engine::Screen* screen);
  // The dialog class names that get a button: the keys of DialogId, in ascending byte order,
  // that name a dialog class of the game, leaving out the support dialogs' keys.
  static std::vector<std::string> ListedClassNames();

  // The handler of every dialog button: closes the list and opens the class named by the
  // button's text through its support opener.
  void DoDialogOpen(engine::Widget* sender);
  // The close button's handler.
  void DoClose();

  // The buttons in the order they were placed.
  const std::vector<engine::Button*>& buttons() const { return buttons_; }
  engine::ScrollView* list() const { return list_; }

 protected:
  explicit SupportDialogsProviderDialog(std::string id);

  void Create() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  engine::ScrollView* list_ = nullptr;
  std::vector<engine::Button*> buttons_;
};

}  // namespace qm
