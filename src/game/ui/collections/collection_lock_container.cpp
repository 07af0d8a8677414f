// The lock cover of a collection row.
#include "game/ui/collections/collection_lock_container.h"

#include <cmath>
#include <utility>

#include "core/safe_format.h"
#include "engine/screen.h"
#include "game/bridges/downloads/download_scripts_command.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collections.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/utils_save_access.h"
#include "game/rules/collections/collection_save_reader.h"
#include "game/ui/downloads/download_dialogs.h"
#include "services/services.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::TableOrEmpty;

// The entry's fixed settings, without the places of the states.
TableRef FixedSettings(const TableRef& entry) {
  // An entry mixes settings under string keys with one place per lock state under number keys.
  // Only the string keys go to the widget builder. They go into a new table, so desc_ keeps the
  // number keys that Place looks up later.
  TableRef copy = Table::New();
  for (const auto& [key, value] : entry->Entries())
    if (key.IsString()) copy->RawSet(key, value);
  return copy;
}

std::string Other(const char* id) {
  return GetString("other", id);
}

}  // namespace

CollectionLockContainer::CollectionLockContainer(std::string access_key)
    : Widget(kId), access_key_(std::move(access_key)) {}

// The constructor only stores the access key. Build creates the children and the timer, which
// SetViewData uses without checking for null.
std::shared_ptr<CollectionLockContainer> CollectionLockContainer::Make(std::string access_key) {
  auto cover = engine::detail::MakeUnbuilt<CollectionLockContainer>(std::move(access_key));
  cover->Build();
  return cover;
}

void CollectionLockContainer::Build() {
  desc_ = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  const engine::Rect box = LayoutFields::RectAt(TableOrEmpty(desc_, "container"));
  // Only the size comes from the layout; the cover keeps its current position.
  engine::Widget::SetRect(x(), y(), box.w, box.h);
  auto add_image = [this](const char* id) {
    return GUICreator::KeepAsField(
        *this, GUICreator::AddImage(this, id, FixedSettings(TableOrEmpty(desc_, id))));
  };
  back_img_ = add_image("back_img");
  title_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "title_lbl", TableOrEmpty(desc_, "title_lbl")));
  title_lbl_->SetMouseTransparent(true);
  info_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "info_btn", TableOrEmpty(desc_, "info_btn"),
                            [this](engine::Widget*, const engine::Event&) { onInfoClick(); }));
  add_image("decor_img_left")->SetMouseTransparent(true);
  add_image("decor_img_right")->SetMouseTransparent(true);
  download_icon_ = add_image("download_icon");
  lock_img_ = add_image("lock_img");
  new_mark_ = add_image("new_collection_mark");
  new_mark_->SetMouseTransparent(true);
  new_mark_->Hide();
  // The throbber is built from an empty table, so its rect comes only from Place, which reads the
  // entry "loading_throbber_anim" and not one named after the widget.
  throbber_ =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "loading_throbber", Table::New()));
  throbber_->SetAnimation("throbber_anim");
  throbber_->SetMouseTransparent(true);
  throbber_->Play();
  pb_back_ = add_image("loading_pb_back");
  loading_pb_ = GUICreator::KeepAsField(
      *this, GUICreator::AddProgressBar(this, "loading_pb",
                                        FixedSettings(TableOrEmpty(desc_, "loading_pb"))));
  loading_pb_->SetMaxValue(kProgressMax);
  loading_pb_->SetFillTime(kProgressMax);
  pb_frame_ = add_image("loading_pb_frame");
  loading_pb_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "loading_pb_lbl",
                                  FixedSettings(TableOrEmpty(desc_, "loading_pb_lbl"))));
  loading_pb_lbl_->SetMouseTransparent(true);
  title_lbl_->SetAlignment("LEFT|MIDDLE");
  loading_pb_lbl_->SetAlignment("CENTER|MIDDLE");
  info_btn_->SetAlignment("CENTER|MIDDLE");
  // Building only sets the handler. The first Poll, called from SetViewData, starts the timer.
  timer_ = &AddTimer("timer");
  timer_->SetHandler([this](engine::Timer&) { Poll(); });
  Hide();
}

// Call SetIndex first: the title and the new-mark delegate both read index_ here. With index 3 and
// the name "Sea" the title is "3. Sea", and a name that is not a string leaves "3. ".
void CollectionLockContainer::SetViewData(const TableRef& record) {
  record_ = record;
  // The empty record is already stored at this point, so a later Update returns early and cannot
  // show the cover again.
  if (!record) {
    timer_->Stop();
    Hide();
    return;
  }
  const std::string id = CollectionSaveReader::SetId(record);
  if (User::DoShowNewCollectionFlag(id) && CollectionSaveReader::IsOfCurrentVersion(record)) {
    new_mark_->Show();
    onNewMarkShowDelegate(id, index_);
  } else {
    new_mark_->Hide();
  }
  // The packs must be known before Poll, because the status text and the progress are both read
  // from them.
  packs_ = Utils::GetCollectionPacks(id);
  const Value name = record->RawGet("name");
  title_lbl_->SetText(SafeFormat("%s. %s", index_, name.IsString() ? name : Value("")));
  Poll();
}

void CollectionLockContainer::Poll() {
  // The timer is started before Update so that Update can stop it when the collection is open. In
  // the other order the cover would go on polling after the lock had lifted.
  timer_->Run(kPollMs);
  Update();
  // Progress is measured only while loading, so a paused or failed download keeps the last value
  // on its bar.
  if (state_ == ObjectLockState::LOADING && !packs_.empty()) {
    double sum = 0;
    for (const std::string& pack : packs_) sum += services::Downloads().Progress(pack);
    // The mean over all packs is rounded up: 50 and 25 give 37.5, shown as 38. The small
    // subtraction keeps floating-point noise just above a whole number from adding a full percent.
    progress_ = std::ceil(sum / static_cast<double>(packs_.size()) - 1e-9);
    RefreshBar();
  }
}

void CollectionLockContainer::Update() {
  if (!record_) return;
  const ObjectLockState state =
      Utils::GetCollectionLockState(CollectionSaveReader::SetId(record_), access_key_);
  // The callback runs on the change to OPEN, not on each later Update that still finds it open. An
  // empty state_ also differs from OPEN, so a collection found open on the very first Update is
  // reported too.
  if (state == ObjectLockState::OPEN && state_ != state && on_unlock_) on_unlock_(index_);
  state_ = state;
  ShowState(state);
  RefreshBar();
  if (state == ObjectLockState::OPEN) {
    timer_->Stop();
    Hide();
  } else {
    engine::Widget::Show();
  }
}

// Offsets are relative to the cover: with the cover at (100, 200), offset (10, 5) and size (40,
// 30) give a rect at (110, 205) of 40 by 30. A state without a place shrinks the widget to
// nothing. Each call starts from the cover's position, so repeating it on every poll does not make
// widgets drift.
void CollectionLockContainer::Place(engine::Widget* widget, const char* entry,
                                    ObjectLockState state) {
  const TableRef place =
      LayoutFields::TableAt(TableOrEmpty(desc_, entry), static_cast<double>(EnumNumber(state)));
  if (!place) {
    widget->SetRect(x(), y(), 0, 0);
    return;
  }
  const engine::Point offset = PairAt(place, "offset");
  const engine::Point size = PairAt(place, "size");
  widget->SetRect(x() + offset.x, y() + offset.y, size.x, size.y);
}

// The last pack speaks for the whole collection, and onInfoClick opens its dialog for the same
// pack. An empty result makes ShowState use a general text.
std::string CollectionLockContainer::StatusMessage() const {
  if (packs_.empty()) return std::string();
  return DownloadScriptsCommand::GetDownloadStatusMessages(packs_.back(), false);
}

void CollectionLockContainer::ShowState(ObjectLockState state) {
  const std::string status = StatusMessage();
  switch (state) {
    case ObjectLockState::LEVEL:
      // A level lock has no download to open, so its button only carries the text with the
      // required level.
      info_btn_->Disable();
      info_btn_->SetText(
          SafeFormat(Other("collection_locked_by_level_info_lbl"),
                     Balance::GetCollectionUnLockLevel(CollectionSaveReader::SetId(record_))));
      lock_img_->SetSprite("collection_locked_by_level_img_spr");
      break;
    case ObjectLockState::LOADING:
      info_btn_->Enable();
      info_btn_->SetText(SafeFormat(
          Other("collection_locked_by_lazy_loading_in_progress_info_lbl"),
          status.empty() ? Other("content_locked_by_lazy_loading_inprogress_pb_lbl") : status));
      loading_pb_->SetFrontSprite("progress_bar_dowlodad_fill_spr");
      break;
    case ObjectLockState::ERROR:
      info_btn_->Enable();
      info_btn_->SetText(status.empty() ? Other("collection_locked_by_lazy_loading_error_info_lbl")
                                        : status);
      lock_img_->SetSprite("no_wifi_icon_spr");
      loading_pb_->SetFrontSprite("progress_bar_dowlodad_fill_bw_spr");
      break;
    case ObjectLockState::PAUSED:
      info_btn_->Enable();
      info_btn_->SetText(status.empty() ? Other("content_locked_by_lazy_loading_paused_pb_lbl")
                                        : status);
      lock_img_->SetSprite("pause_icon_spr");
      loading_pb_->SetFrontSprite("progress_bar_dowlodad_fill_bw_spr");
      break;
    // OPEN ends here with the widgets untouched, as Update hides the whole cover right after.
    default:
      return;
  }
  const bool level = state == ObjectLockState::LEVEL;
  const bool loading = state == ObjectLockState::LOADING;
  // The lock picture and the download icon replace each other. Loading shows the icon, the
  // throbber and the bar with its label; an error or a pause shows the lock picture and the bar
  // without the label; a level lock shows no bar at all.
  lock_img_->SetVisible(!loading);
  download_icon_->SetVisible(loading);
  throbber_->SetVisible(loading);
  if (loading)
    throbber_->Play();
  else
    throbber_->Stop();
  pb_back_->SetVisible(!level);
  pb_frame_->SetVisible(!level);
  loading_pb_->SetVisible(!level);
  loading_pb_lbl_->SetVisible(loading);
  Place(lock_img_, "lock_img", state);
  Place(download_icon_, "download_icon", state);
  Place(throbber_, "loading_throbber_anim", state);
  Place(pb_back_, "loading_pb_back", state);
  Place(pb_frame_, "loading_pb_frame", state);
  Place(loading_pb_, "loading_pb", state);
  Place(loading_pb_lbl_, "loading_pb_lbl", state);
}

void CollectionLockContainer::RefreshBar() {
  loading_pb_->FillTo(progress_);
  // Poll already stores a whole number, and rounding leaves it as it is: 38 less the small margin
  // rounds back up to 38.
  loading_pb_lbl_->SetText(
      SafeFormat(Other("collection_locked_by_lazy_loading_pb_lbl"), std::ceil(progress_ - 1e-9)));
}

void CollectionLockContainer::onInfoClick() {
  engine::Screen* screen = engine::ScreenOf(this);
  // Without packs there is nothing to download, and the check also keeps back() from being called
  // on an empty list.
  if (packs_.empty() || !screen) return;
  const std::string& pack = packs_.back();
  if (DownloadTriggers::IsDownloadRequestNeeded())
    DownloadNeedContentDownloadDialog::OpenInstance(screen, pack, true);
  else
    DownloadContentDialog::OpenInstance(screen, pack);
}

}  // namespace qm
