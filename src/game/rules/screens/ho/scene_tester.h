// `SceneTester`: what the support mode does in a hidden-object scene beyond what the scene's parts
// ask of it (`HOScene`) and what its result dialogs ask (`ResultScene`): complete it, tap its
// pieces, show the things' hint marks, scroll and finish its bonuses, hide its picture, refresh
// its combo points. No verb hands out a widget; a control the tester lights is found by its name.
#pragma once

#include <string>

#include "core/value.h"

namespace qm {

class Piece;

class SceneTester {
 public:
  virtual ~SceneTester() = default;

  // The scene completes as its last find does.
  virtual void processCompleted() = 0;
  // A tap on the piece, as the player's.
  virtual void onPieceClicked(Piece* piece, bool photo_click = false) = 0;
  // The things to find show their hint marks.
  virtual bool SupportShowHint() const = 0;
  virtual void SetSupportShowHint(bool on) = 0;
  // The bonus panel scrolls to the bonus; the bonuses in play end, as on leaving the scene.
  virtual void ScrollBonusPanelTo(const std::string& bonus_id) = 0;
  virtual void FinishBonuses() = 0;
  // The scene's picture hidden or shown again.
  virtual void SupportHideBackground(bool hidden) = 0;
  // The combo points panel shows the combo's value again.
  virtual void UpdateComboPoints() = 0;
  // The scene's layout.
  virtual const TableRef& GetDesc() const = 0;
};

namespace SceneNames {
// The button of a bonus on the scene's bottom panel, a dotted path from the scene.
inline std::string BonusButton(const std::string& bonus_id) {
  return "ho_bottom_panel.bonuses_panel." + bonus_id + ".bonus_button";
}
}  // namespace SceneNames

}  // namespace qm
