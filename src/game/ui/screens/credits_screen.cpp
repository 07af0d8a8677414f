// The credits screen.
#include "game/ui/screens/credits_screen.h"

#include "core/data_text.h"
#include "core/error.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "engine/resources.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/managers/audio_manager.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/support/fps_container.h"
#include "game/kit/support/support_seams.h"
#include "game/profile/user/user_session.h"
#include "game/store/user_saves.h"
#include "game/ui/screens/credits_dialog.h"
#include "game/ui/screens/credits_exit_confirm_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

constexpr const char* kClickSound = "all_button_click_snd";

// A rectangle of the layout, centred for a wide screen.
engine::Rect AlignedRect(const TableRef& entry) {
  // A missing entry passes an empty Value on instead of reading through a null table.
  return UI::MakeRectWithAlignment(entry ? entry->Get("rect") : Value());
}

// Tiles the picture mirrored by its entry's `texture_frame`, flipped across, and down as well when
// asked.
void TileMirrored(engine::Image& picture, const TableRef& entry, bool flip_down) {
  const engine::Point tile = LayoutFields::PairAt(entry, "texture_frame");
  picture.SetFillMode(engine::FillMode::MirroredTiled);
  picture.SetTextureSize(tile.x, tile.y);
  picture.SetFlip(true, flip_down);
}

}  // namespace

void CreditsScreen::Define() {
  ScreenRegistry::DefineModuleClass<CreditsScreen>(kModule, std::string(kScreenId));
}

CreditsScreen::CreditsScreen(std::string id) : Screen(std::move(id)) {
  SetType(std::string(kScreenType));
  // Puts the exit confirmation above the order of 1 that GetDialogOrder gives to keys not listed
  // here.
  dialogs_order_[kExitConfirmOrderKey] = 20;
}

int CreditsScreen::GetDialogOrder(std::string_view key) const {
  auto it = dialogs_order_.find(key);
  return it == dialogs_order_.end() ? 1 : it->second;
}

// Null until the confirmation has been made; EnsureExitConfirm relies on that to decide whether to
// create one.
CreditsExitConfirmDialog* CreditsScreen::exit_confirm() const {
  return GetField<CreditsExitConfirmDialog>(CreditsExitConfirmDialog::kDialogId);
}

TableRef CreditsScreen::LoadCreditsList() {
  // A broken list costs the column, not the screen.
  try {
    DataReadOptions options;
    options.root_name = "CreditsList";
    return RequireUnit(kCreditsUnit, options);
  } catch (const GameError& e) {
    engine::WriteLog(std::string("[credits] the credits list is unreadable: ") + e.what(),
                     engine::LogStyle::Red);
    // CreditsDialog::BuildColumn returns at once on a null list, so the screen opens with an empty
    // column. Errors other than GameError are not caught here.
    return nullptr;
  }
}

void CreditsScreen::Create() {
  Screen::Create();
  const engine::Lifetime* life = &lifetime();
  AddListener(
      engine::kEventKeyPressed,
      [this](const engine::Event& e) {
        // An event whose value isn't a string is passed on as an empty key.
        onKeyPressed(e.value.IsString() ? e.value.AsString() : "");
      },
      life);
  AddListener(
      engine::kEventBackPressed, [this](const engine::Event&) { onBackPressed(); }, life);
  // Unlike the credits list, the layout is required: an error from reading it is not caught here
  // and ends the creation of the screen.
  UI::Create(this, RequireUnit(kLayoutUnit));
}

void CreditsScreen::AddBackground() {
  const UI::ScreenSize screen = UI::GetScreenSize();
  // Starts one pixel outside the top left corner and is one pixel larger each way, so it ends
  // exactly at the far edges: on a 1024 by 768 screen it runs from -1 to 1024 and from -1 to 768.
  engine::Rect r{-1, -1, screen.width + 1, screen.height + 1};
  if (UI::IsWidescreen()) {
    // Scaled to the screen width and centred vertically.
    std::optional<engine::ResourceSize> sprite = engine::FindSpriteSize(kBackgroundSprite);
    if (sprite && sprite->w > 0) {
      // A 1000 by 800 sprite on a 1600 by 700 screen gets the height 800 * 1600 / 1000 + 1 = 1281
      // and y = -1 - 581 / 2 = -291.5, so the surplus is cut off about equally above and below.
      // Without a known sprite width the plain screen rectangle stays.
      r.h = sprite->h * screen.width / sprite->w + 1;
      r.y = -1 - (r.h - screen.height) / 2;
    }
  }
  background_ = AddPicture("background_img", kBackgroundSprite, r);
}

// Pictures are layered in the order they are added, so the order of the calls in CreateUIWithDesc
// matters. The id doubles as the field name and has to be unique on the screen.
engine::Image* CreditsScreen::AddPicture(const std::string& id, const std::string& sprite,
                                         const engine::Rect& rect) {
  auto image = engine::Make<engine::Image>(id, sprite);
  image->SetRect(rect);
  engine::Image* raw = Attach(image);
  SetField(id, image);
  return raw;
}

void CreditsScreen::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  AddBackground();
  AddPicture("decor_img", "common_dlg_ui_decor_big_left_down_spr",
             LayoutFields::RectAt(TableAt(desc, "decor_img")));

  const TableRef back_entry = TableAt(desc, "text_back_container");
  TileMirrored(*AddPicture("text_back_container", "credits_screen_text_back_left_up_spr",
                           AlignedRect(back_entry)),
               back_entry, true);

  // The dialog reads its own entries, such as the scroll view's and the label settings, from the
  // same layout table as the screen.
  auto credits = engine::MakeDialog<CreditsDialog>(desc, LoadCreditsList());
  // The cast is sound because the attached dialog is the CreditsDialog made just above.
  credits_dlg_ = static_cast<CreditsDialog*>(AttachDialog(credits));
  SetField(CreditsDialog::kDialogId, credits);

  auto back = engine::Make<engine::Button>("back_btn");
  // The normal sprite is repeated for the last two states, so these look no different from the
  // button at rest.
  back->SetSprites("scn_interface_bottom_exit_spr", "scn_interface_bottom_exit_over_spr",
                   "scn_interface_bottom_exit_down_spr", "scn_interface_bottom_exit_spr",
                   "scn_interface_bottom_exit_spr");
  // In the bottom-left corner, clear of a notch on the left.
  back->SetRect(
      LayoutFields::RectAt(TableAt(desc, "back_btn")).Moved({UI::GetSafeAreaMargins().left, 0}));
  back->OnClick([this](const engine::Event&) { onBackBtnClick(); }, &lifetime());
  back_btn_ = Attach(back);
  SetField("back_btn", back);

  // The header and the footers lie over the crawling text and frame it.
  const TableRef header_entry = TableAt(desc, "text_back_header");
  // The header is mirrored across only, while the text background above is mirrored both ways.
  TileMirrored(*AddPicture("text_back_header", "credits_screen_text_header_left_up_spr",
                           AlignedRect(header_entry)),
               header_entry, false);
  AddPicture("text_back_footer_left", "credits_screen_text_header_left_down_spr",
             AlignedRect(TableAt(desc, "text_back_footer_left")));
  AddPicture("text_back_footer_right", "credits_screen_text_header_right_down_spr",
             AlignedRect(TableAt(desc, "text_back_footer_right")));

  FPSContainer::AttachTo(*this);
}

void CreditsScreen::OnFadeIn() {
  Screen::OnFadeIn();
  engine::WriteLog("CreditsScreen fade in");
  AudioManager::ApplySavedVolumes();
  AudioManager::MusicFadeIn();
  AudioManager::AmbientPlay();
  // The crawl is started here rather than at creation, so the column doesn't begin to move before
  // the screen fades in.
  if (credits_dlg_) credits_dlg_->StartCredits();
  UserSaves::PushScreenHistoryData(Table::Map({{"id", GetId()}, {"type", GetType()}}));
  // A restart opens the town map, not the credits.
  User::SetNextScreenId(std::nullopt);
  User::SetCurrentScreen(Table::New());
  User::SetCurrentScreenId(ScreenManager::kTownMap);
  // Saving comes last so that the history entry and the changed screen ids above are part of what
  // is saved.
  UserSaves::SaveData();
}

CreditsExitConfirmDialog* CreditsScreen::EnsureExitConfirm() {
  // The confirmation is made on first use and then found again through its field, so repeated
  // presses reuse one dialog. The order is set just once, at creation.
  if (CreditsExitConfirmDialog* made = exit_confirm()) return made;
  CreditsExitConfirmDialog* dialog = CreditsExitConfirmDialog::CreateInstance(this);
  dialog->SetOrder(GetDialogOrder(kExitConfirmOrderKey));
  return dialog;
}

void CreditsScreen::onBackBtnClick() {
  engine::PlaySound(kClickSound);
  EnsureExitConfirm()->Open();
}

// The back key toggles the confirmation, whereas the on-screen button just opens it. No click is
// played here, but the dialog's own opening and closing sounds still are.
void CreditsScreen::onBackPressed() {
  CreditsExitConfirmDialog* confirm = EnsureExitConfirm();
  // This is the confirmation's own IsOpen(), true while it is opened or closing, and not the base
  // class's, which counts the opening too.
  if (confirm->IsOpen()) {
    confirm->Close();
  } else {
    confirm->Open();
  }
}

void CreditsScreen::onKeyPressed(const std::string& key) {
  SupportSeams::PressKey(TesterView::Of(this), key);
}

void CreditsScreen::Exit() {
  // Just sets a flag on the display; nothing is closed or saved within this call.
  engine::Display().close_requested = true;
}

}  // namespace qm
