// The player card.
#include "game/ui/selectors/friend_info_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/utils_save_access.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/kithaven/kithaven_avatar.h"
#include "game/ui/progress/user_name_container.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// The open and close sounds play from OnOpening and OnClosing, so they go with the state of the
// card, while the click sound plays only from onOkButtonClick. A close that doesn't come through
// that handler gives the close sound alone.
constexpr const char* kOpenSound = "int_dialog_open_snd";
constexpr const char* kCloseSound = "int_dialog_close_snd";
constexpr const char* kClickSound = "all_button_click_snd";

// The figure of a row, 0 when the save holds none.
double Figure(const Utils::PlayerAccess& player, std::size_t row) {
  std::optional<double> value;
  // The case numbers are positions in kRows, so the two must change together: row 2 is
  // "reputation" and reads GetReputationLevel. The default branch takes row 5, "collection", and
  // would also take a row added after it.
  switch (row) {
    case 0:
      // The level comes as an optional integer and is widened to double to share one result type
      // with the other figures. When it is absent, value stays empty and the return turns it into
      // 0.
      if (std::optional<int64_t> level = player.GetUserLevel()) value = static_cast<double>(*level);
      break;
    case 1:
      value = player.getExperienceValue();
      break;
    case 2:
      value = player.GetReputationLevel();
      break;
    case 3:
      value = player.GetValueEnergy();
      break;
    case 4:
      value = player.GetStrengthValue();
      break;
    default:
      value = player.GetNumberOfCompiledCollections();
      break;
  }
  return value.value_or(0);
}

}  // namespace

FriendInfoDialog::FriendInfoDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
  // The back key closes the card as its close button does, in the tutorial too.
  SetBackButtonClose(true);
}

FriendInfoDialog* FriendInfoDialog::OpenInstance(engine::Screen* screen,
                                                 std::optional<std::string> player_id,
                                                 std::string_view access_key) {
  Assert(screen != nullptr);
  Assert(!access_key.empty());
  FriendInfoDialog* dialog = GetInstance(screen);
  // Only the first opening on a screen builds a card. Later calls reuse it and leave their
  // player_id unused, changing just the access key.
  if (!dialog) {
    std::shared_ptr<FriendInfoDialog> made =
        engine::detail::MakeUnbuilt<FriendInfoDialog>(std::string(kDialogId));
    // The avatar is chosen once, by the player of the first opening.
    made->player_id_ = std::move(player_id);
    // The player must be set before this call, since the build hands player_id_ to the avatar.
    made->Build();
    made->SetOrder(DialogOrderOn(screen, kDialogId));
    screen->AttachDialog(made);
    screen->SetField(std::string(kDialogId), made);
    dialog = made.get();
  }
  // The key has to be in place before Open, because ShowFigures picks the save by it while the
  // card is opening.
  dialog->access_key_ = std::string(access_key);
  dialog->Open();
  return dialog;
}

void FriendInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, std::nullopt, SaveAccessKey::USER);
}

void FriendInfoDialog::Create() {
  ScriptBaseDialog::Create();
  // The build works on a deep copy, so changes made to the table on the way don't reach the layout
  // unit itself.
  CreateShaded(DeepCopy(RequireUnit(kLayoutUnit)), [this](engine::Dialog&) { onOkButtonClick(); });
}

void FriendInfoDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  MessageDialogParts::AddBackground(*this, "user_info_dialog_back",
                                    TableOrEmpty(desc, "background"), "background");
  std::shared_ptr<KithavenAvatar> avatar = KithavenAvatar::Make("avatar_img", player_id_);
  avatar->SetRect(LayoutFields::RectAt(TableOrEmpty(desc, "avatar_img")));
  avatar_ = Attach(avatar);
  SetField("avatar_img", avatar);
  // The frame is attached after the avatar so that it draws over it, and being mouse transparent
  // it doesn't take the taps.
  for (const char* id : {"avatar_frame_img", "name_back_img"})
    GUICreator::KeepAsField(*this, GUICreator::AddImage(this, id, TableOrEmpty(desc, id)))
        ->SetMouseTransparent(true);
  std::shared_ptr<UserNameContainer> name = UserNameContainer::Make(desc);
  name_ = Attach(name);
  SetField(UserNameContainer::kId, name);
  GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "ok_btn", TableOrEmpty(desc, "ok_btn"),
                            [this](engine::Widget*, const engine::Event&) { onOkButtonClick(); }))
      ->SetText(GetString("btn_menu_ok"));
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                          [this] { onOkButtonClick(); });
  // Each stem yields three widgets: row 3, "energy", makes energy_icon_img, energy_text_lbl and
  // energy_value_lbl. The value label is kept in values_ under the same index, which ShowFigures
  // later passes to Figure.
  for (std::size_t row = 0; row < kRows.size(); ++row) {
    const std::string stem = kRows[row];
    const std::string icon = stem + "_icon_img";
    GUICreator::KeepAsField(*this, GUICreator::AddImage(this, icon, TableOrEmpty(desc, icon)))
        ->SetMouseTransparent(true);
    // The caption's text is a string id of the layout.
    const std::string caption = stem + "_text_lbl";
    engine::Label* text = GUICreator::KeepAsField(
        *this, GUICreator::AddLabel(this, caption, TableOrEmpty(desc, caption)));
    text->SetText(GetString("other", text->text()));
    text->SetMouseTransparent(true);
    const std::string id = stem + "_value_lbl";
    values_[row] =
        GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, id, TableOrEmpty(desc, id)));
    values_[row]->SetMouseTransparent(true);
  }
  // The shift belongs to the build, so reopening the same instance doesn't move it again.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// Compares the text of the stems and returns null for an unknown one. Before the build a known
// stem gives null too, as values_ starts out empty.
engine::Label* FriendInfoDialog::value_lbl(std::string_view stem) const {
  for (std::size_t row = 0; row < kRows.size(); ++row)
    if (stem == kRows[row]) return values_[row];
  return nullptr;
}

// Fetches the save access anew on each call instead of keeping it, so a reused card follows the
// current key. A missing name is shown as empty text.
void FriendInfoDialog::ShowFigures() {
  const Utils::PlayerAccess& player = Utils::GetSaveDataAccess(access_key_);
  name_->SetName(player.getUserName().value_or(""));
  for (std::size_t row = 0; row < kRows.size(); ++row)
    values_[row]->SetText(FormatNumber14(Figure(player, row)));
}

void FriendInfoDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  ShowFigures();
  engine::PlaySound(kOpenSound);
}

void FriendInfoDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
}

void FriendInfoDialog::onOkButtonClick() {
  // Several controls lead here, so a second tap during the closing must neither close again nor
  // repeat the click sound.
  if (IsClosed() || GetViewState() == engine::ViewState::Closing) return;
  Close();
  engine::PlaySound(kClickSound);
}

}  // namespace qm
