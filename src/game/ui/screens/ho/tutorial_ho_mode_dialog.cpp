// The first-time explanation of a scene mode.
#include "game/ui/screens/ho/tutorial_ho_mode_dialog.h"

#include "core/error.h"
#include "engine/audio.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/screens/ho/tutorial_ho_stages.h"
#include "game/ui/tutorial/tutorial_dialog_hold.h"

namespace qm {

namespace {

// The text ids of a mode: title, info, hint and the hint's cursor form ("" for none); the night
// and silhouette texts stand at the string table's top level, the others in its tutorial section.
struct ModeTextIds {
  // The id is compared exactly, including case, with the mode id given to TextsOf.
  std::string_view mode;
  bool top_level;
  const char* title;
  const char* info;
  const char* hint;
  const char* hint_cursor;
};

// A mode without a cursor form must carry "" and not null, because TextsOf reads the first
// character of `hint_cursor`. A mode with no row here opens without texts of its own.
constexpr ModeTextIds kModeTexts[] = {
    {"Night", true, "tutorial_dialog_ho_mode_night_lbl", "tutorial_ho_night_info_lbl",
     "tutorial_hint_night_info_lbl", ""},
    {"Image", true, "tutorial_dialog_ho_mode_silhouette_lbl", "tutorial_ho_silhouette_info_lbl",
     "tutorial_hint_silhouette_info_lbl", ""},
    {"Ice", false, "tutorial_dialog_ho_mode_ice_lbl", "tutorial_ho_ice_info_lbl",
     "tutorial_hint_ice_info_lbl", "tutorial_hint_ice_info_lbl_desktop"},
    {"Mirror", false, "tutorial_reflection_mode_title_lbl", "tutorial_reflection_mode_lbl",
     "tutorial_reflection_info_lbl", ""},
    {"Diff", false, "tutorial_difference_mode_title_lbl", "tutorial_difference_mode_info_lbl",
     "tutorial_difference_mode_hint_lbl", ""},
};

}  // namespace

std::optional<TutorialHoModeDialog::ModeTexts> TutorialHoModeDialog::TextsOf(
    std::string_view mode_id) {
  for (const ModeTextIds& ids : kModeTexts) {
    if (ids.mode != mode_id) continue;
    auto text = [&](const char* id) {
      return ids.top_level ? GetString(id) : GetString("tutorial", id);
    };
    std::string hint = text(ids.hint);
    // For "Ice" both hint texts come from the tutorial section, and GetStringByCursor settles
    // which is used. The other modes keep their plain hint.
    if (*ids.hint_cursor) hint = Utils::GetStringByCursor(hint, text(ids.hint_cursor));
    return ModeTexts{text(ids.title), text(ids.info), hint};
  }
  return std::nullopt;
}

TutorialHoModeDialog::TutorialHoModeDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
}

TutorialHoModeDialog* TutorialHoModeDialog::OpenInstance(engine::Screen* screen,
                                                         const std::string& mode_id) {
  Assert(screen != nullptr);
  // This has to be asked before CreateInstance, after which an instance exists either way. The
  // hold is thus registered once for a new dialog and not again for a reused one.
  const bool made = GetInstance(screen) == nullptr;
  TutorialHoModeDialog* dialog = CreateInstance(screen);
  if (made) Tutorial::HoldScreenWhileOpen(*dialog);
  // OnOpening reads the mode to mark it and fetch its texts, so the mode must be set before Open.
  dialog->SetMode(mode_id);
  dialog->Open();
  return dialog;
}

void TutorialHoModeDialog::Create() {
  ScriptBaseDialog::Create();
  // The layout unit is deep-copied so that building from it cannot change the shared description.
  // The callback is the tap beside the widgets, which does the same as OK.
  CreateShaded(DeepCopy(RequireUnit(kLayoutUnit)), [this](engine::Dialog&) { onOkButtonClick(); });
}

void TutorialHoModeDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  parts_ = TutorialTextBox::Build(*this, desc, {"tutorial_mode_back_img"},
                                  [this] { onOkButtonClick(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void TutorialHoModeDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // Without a mode the dialog still opens, but it marks nothing and fills in no texts.
  if (dialog_id_.empty()) return;
  // The mark comes before the text lookup, so an id that has no texts is marked as well.
  User::setHoModeDialogStatus(dialog_id_, true);
  if (std::optional<ModeTexts> texts = TextsOf(dialog_id_))
    TutorialTextBox::Show(parts_, texts->title, texts->info, texts->hint);
}

void TutorialHoModeDialog::onOkButtonClick() {
  // OK and the tap beside it both arrive here. Without this guard a second tap during the closing
  // would start the next introduction twice.
  if (!IsOpen() || GetViewState() == engine::ViewState::Closing) return;
  Close();
  // One answer starts at most one introduction. The combo reward is considered only once the cat's
  // flag is set, even if the cat's own conditions then turn it down.
  if (TutorialHOStages* presenter = PresenterOf<TutorialHOStages>(GetScreen())) {
    if (!User::isCatsTutorialHintDialogShown())
      presenter->StartBlackCatsTutorial();
    else if (!User::isFinalComboTutorialHintDialogShown())
      presenter->StartComboFinalRewardTutorial();
  }
  engine::PlaySound("all_button_click_snd");
}

}  // namespace qm
