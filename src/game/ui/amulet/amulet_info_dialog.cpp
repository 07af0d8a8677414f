// The active amulet info dialog.
#include "game/ui/amulet/amulet_info_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_language.h"
#include "game/common/utils/utils_time.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Shows one amulet's picture, name, description and time left, and closes when that time is up.
// SetOpenArguments stores the id first; OnOpening then fills the widgets through Update and arms a
// one-shot timer, which OnTimerElapsed re-arms each second. The time is read afresh from the map's
// AmuletHost on each Update, so the dialog keeps no countdown of its own. OnClosing stops the
// timer and OnClosed drops the id.
constexpr const char* kCloseSound = "notebook_pages_snd";
constexpr const char* kTimeText = "amulet_is_already_used_time_message_lbl";

// The amulet's picture: the download placeholder of its artifact, or its own, when one applies.
std::string AmuletSprite(const std::string& amulet_id) {
  // A linked artifact decides alone which placeholder is looked up: the amulet's own placeholder
  // is asked for only when there is no artifact. With no placeholder, the item sprite is used,
  // then "nill_spr".
  const std::optional<std::string> artifact =
      ArtifactsItemsBase::GetArtifactItemLinkedWithAmulet(amulet_id);
  std::optional<std::string> placeholder = artifact
                                               ? ArtifactsItemsBase::GetItemDLCSprite(*artifact)
                                               : CommonItems::GetItemDLCSprite(amulet_id);
  if (placeholder) return *placeholder;
  return CommonItems::GetItemSprite(amulet_id).value_or("nill_spr");
}

}  // namespace

AmuletInfoDialog::AmuletInfoDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void AmuletInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  const std::string id(AmuletItemId::ExpBoostBig);
  AmuletManager::AssignAmulet(id);
  OpenInstance(&screen, id);
}

void AmuletInfoDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit));
}

void AmuletInfoDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // The expanded parts go back into desc, so CreateFreeSkin below gets them too.
  TableRef parts = DynamicComplexDialogTemplate::GetItemInfoDialog(
      TableOrEmpty(desc, "background"), Table::Map({{"add_title", true}, {"add_item_back", true}}));
  desc->Set("background", parts);
  MessageDialogParts::AddBackground(*this, "amulet_info_dialog_back", parts);
  item_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "item_img", TableOrEmpty(desc, "item_img")));
  // The entry is copied because the chosen fonts are written into it; the layout's own table stays
  // as it was.
  TableRef name_entry = DeepCopy(TableOrEmpty(desc, "item_name_lbl"));
  name_entry->Set("fonts", Utils::getSpecificFont(desc, "item_name_lbl"));
  name_lbl_ = MessageDialogParts::AddCentredLabel(*this, "item_name_lbl", name_entry);
  message_lbl_ =
      MessageDialogParts::AddCentredLabel(*this, "message_lbl", TableOrEmpty(desc, "message_lbl"));
  message_lbl_->SetAlignment("LEFT|MIDDLE");
  time_lbl_ = MessageDialogParts::AddCentredLabel(*this, "message_time_lbl",
                                                  TableOrEmpty(desc, "message_time_lbl"));
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                          [this] { OnCloseButtonClick(); });
  // Only the handler is set here; the timer first runs from OnOpening.
  AddTimer("timer").SetHandler([this](engine::Timer&) { OnTimerElapsed(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void AmuletInfoDialog::SetAmuletInfoAndOpen(std::string_view amulet_id) {
  SetOpenArguments(amulet_id);
  Open();
}

void AmuletInfoDialog::SetOpenArguments(std::string_view amulet_id) {
  Assert(!amulet_id.empty());
  amulet_id_ = std::string(amulet_id);
}

void AmuletInfoDialog::Update() {
  if (!amulet_id_) return;
  const std::string& id = *amulet_id_;
  message_lbl_->SetText(CommonItems::GetItemDescription(id).value_or(std::string()));
  name_lbl_->SetText(CommonItems::GetItemName(id).value_or(std::string()));
  item_img_->SetSprite(AmuletSprite(id));
  const AmuletHost* panel = MapSliceOf<AmuletHost>(*this);
  // No panel and no time for this amulet both end up as nullopt: the dialog then shows the plain
  // text and stays open.
  const std::optional<double> left = panel ? panel->GetAmuletActionTime(id) : std::nullopt;
  if (!left) {
    time_lbl_->SetText(GetString(kTimeText));
    return;
  }
  time_lbl_->SetText(GetString(kTimeText) + "\n" + Utils::GetActionTimeInStringValue(*left));
  // Closing comes last because `id` refers into amulet_id_, which OnClosed resets.
  if (*left <= 0) Close();
}

void AmuletInfoDialog::OnTimerElapsed() {
  // Re-arming must come before Update: if Update closes the dialog, OnClosing can then stop this
  // run. The other way round, a closed dialog would keep ticking.
  GetTimer("timer")->Run(kTick);
  Update();
}

void AmuletInfoDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  Update();
  // Update may already have closed the dialog when no time is left, so the timer is armed only if
  // it is still open.
  if (!IsClosed()) GetTimer("timer")->Run(kTick);
}

void AmuletInfoDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  GetTimer("timer")->Stop();
}

void AmuletInfoDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  // From here until the next SetOpenArguments, Update returns at once.
  amulet_id_.reset();
}

void AmuletInfoDialog::OnCloseButtonClick() {
  engine::PlaySound(kCloseSound);
  Close();
}

}  // namespace qm
