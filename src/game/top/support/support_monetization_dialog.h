// `SupportMonetizationDialog` ("support_monetization_dlg"): the tester's resource editor. Four
// columns of six buttons, one column each for strength, energy, coins and stamps, labelled like
// bank offers; no store is asked: every button changes the save at once through the profile's
// own calls, so the panels, the notices and the bookkeeping follow as after play. Strength and
// energy are set (a share of the cap, 999999999 or zero); coins and stamps are earned (a fixed
// amount or 999999999) or all spent. An addition that would pass the largest amount the profile
// keeps stops there, and the note line says so. The dialog stays open after every button.
//
// Neither queued nor saved. The close button, the invisible back button and the back key close
// it. Each support overlay builds its own on first use and keeps it for its screen.
//
// Layout: `support_purchases_desc` (tablet and phone): back_img, back_btn, the four title labels,
// a rect for each of the 24 buttons, note_lbl and cancel_btn (the circular close button).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm::engine {
class Label;
}  // namespace qm::engine

namespace qm {

class SupportMonetizationDialog : public ScriptBaseDialog,
                                  public UI::Buildable,
                                  public BackKeyCancelDialog {
 public:
  static constexpr const char* kDialogId = "support_monetization_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_purchases_desc";
  static constexpr int kOrder = 12;

  enum class Resource { Strength, Energy, Money, Premium };
  // What a button does: set a share of the cap, set the value, set zero (strength, energy);
  // add the value, spend everything (coins, stamps).
  enum class Effect { CapShare, Set, Zero, Add, SpendAll };
  struct Row {
    const char* id;
    Resource resource;
    Effect effect;
    double value;
    const char* price;  // shown only
    const char* text;
  };
  static const std::array<Row, 24>& Rows();
  // The row of a button id, or none.
  static const Row* FindRow(std::string_view id);
  // The value a set row gives for a cap: floor(share x cap), the value itself, or 0.
  static double SetValue(const Row& row, double cap);

  // The editor, built and not opened.
  static std::shared_ptr<SupportMonetizationDialog> Make();

  // The tap on a resource button by its id; an id of no row does nothing.
  void onResourceBtnClick(std::string_view id);
  void onCancelBtnClick();
  void OnCancelBtnClick(bool back_key) override;

  // What the note line says about the last button.
  const std::string& note() const;

 protected:
  explicit SupportMonetizationDialog(std::string id);
  void Create() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void OnStrengthPurchaseBtnClick(const Row& row);
  void OnEnergyPurchaseBtnClick(const Row& row);
  void onMoneyPurchaseBtnClick(const Row& row);
  void onPremiumPurchaseBtnClick(const Row& row);
  void SetNote(std::string text);

  engine::Label* note_lbl_ = nullptr;
};

}  // namespace qm
