// `SupportSelectorModesDialog` ("support_selector_modes_dlg"): the tester's panel for the seasonal
// events of the town map. One button per entry of its layout's `mode_buttons`: the plain skin back
// (the map rebuilt, the forced event kept), an event forced to start whatever its dates, level and
// balance switch say (its announcement opens; the map's own event flow does the rest), a task of
// the running event counted as completed (the event dialog opens to pay it), the event currencies
// and an event amulet given or taken, and an event's item exchange opened at will. Every action
// closes this panel and the support menu first; items are given as drops on the map, as play
// gives them.
//
// It needs the town map (its announcements, amulet panel and award drops): built on the town map
// alone; elsewhere the overlay's menu says so and builds nothing. Built once per support overlay,
// modal, neither queued nor saved; a tap beside the buttons, the close button and the back key
// close it.
//
// Layout: `support_selector_modes_dlg_desc` (tablet and phone): support_main_dlg (offset,
// offset_2), back_img, close_btn and `mode_buttons` (key -> rect, text, event_id).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/top/support/support_hub_dialog.h"

namespace qm {

class SupportOwner;

class SupportSelectorModesDialog : public SupportHubDialog {
 public:
  static constexpr const char* kDialogId = "support_selector_modes_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_selector_modes_dlg_desc";
  static constexpr int kOrder = 1000;
  static constexpr const char* kOnlyOnTheMap = "Map Modes works on the town map only";
  // What each give button gives.
  static constexpr double kCandies = 500;
  static constexpr double kEventDrops = 100;
  static constexpr const char* kTalisman = "amulet_sweet_basket";

  // What a button's action is handed: the panel and its entry's `event_id`.
  struct Info {
    SupportSelectorModesDialog* dialog = nullptr;
    std::optional<SelectorSkins> event_id;
  };
  using Action = void (*)(const Info& info);
  // The action of a `mode_buttons` key; none for a key without one.
  static Action ActionOf(std::string_view key);
  // The event a season key starts; none for another key.
  static std::optional<SelectorSkins> SeasonOf(std::string_view key);

  // The panel of the overlay `owner`, built (not opened) on the town map; elsewhere none, and the
  // tester is told why.
  static std::shared_ptr<SupportSelectorModesDialog> Make(SupportOwner& owner);
  // The layout file.
  static TableRef GetUIDesc();

  // `desc_t`: the layout read for this panel.
  const TableRef& desc_t() const { return desc_t_; }
  engine::Button* close_btn() const { return close_btn_; }
  engine::Screen* Map() const;
  // Where the town map takes rewards dropped onto it; none off the map.
  User::CertainObjectsScreen* Drops() const;

  void CloseSupportMainDialog();

  static void OnCompleteEventTask1(const Info& info);
  static void OnCompleteEventTask2(const Info& info);
  static void OnCompleteEventTask3(const Info& info);
  static void OnGiveCandiesBtnClick(const Info& info);
  static void OnGiveButterfliesBtnClick(const Info& info);
  static void OnGiveXmasCandiesBtnClick(const Info& info);
  static void OnRemoveXmasCandiesBtnClick(const Info& info);
  static void OnGiveTalismanBtnClick(const Info& info);

  // The forced event's part of a season button: the only entry of `EventEnabled`.
  static void ForceEvent(SelectorSkins event_id);

 protected:
  SupportSelectorModesDialog(std::string id, SupportOwner* owner);
  TableRef Layout() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void AddModeButton(const std::string& key, const TableRef& entry);
  // Closes this panel and the support menu, then runs the action.
  void Run(Action action, const Info& info);

  SupportOwner* owner_ = nullptr;
  TableRef desc_t_;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
