// The final item of a collection row.
#include "game/ui/collections/collection_final_item_view.h"

#include <utility>

#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/rules/collections/collection_save_reader.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/collections/item_info_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Shows the final item of one collection and runs its compile effect. SetViewData stores the
// record and calls Refresh, which chooses between door and item from the save that access_key_
// selects. StartEffect sets in_effect_, starts one of two effects with the shared timer and
// disables the collections dialog; onTimer undoes this, so each start relies on the timer to
// finish. On a first compile the end of the key animation opens the door in between.
TableRef RectOnly(const TableRef& entry) {
  return Table::Map({{"rect", entry->Get("rect")}});
}

}  // namespace

CollectionFinalItemView::CollectionFinalItemView(std::string access_key)
    : Widget(kId), access_key_(std::move(access_key)) {}

// Building is a separate step so that it runs when a shared pointer already owns the view; inside
// a constructor shared_from_this would have no owner to refer to.
std::shared_ptr<CollectionFinalItemView> CollectionFinalItemView::Make(std::string access_key) {
  auto view = engine::detail::MakeUnbuilt<CollectionFinalItemView>(std::move(access_key));
  view->Build();
  return view;
}

void CollectionFinalItemView::Build() {
  desc_ = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  item_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "item_img", RectOnly(TableOrEmpty(desc_, "item_img"))));
  // The pictures and labels let the mouse through, so that they do not take presses meant for the
  // info button.
  item_img_->SetMouseTransparent(true);
  trobber_img_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddImage(this, "trobber_img", RectOnly(TableOrEmpty(desc_, "trobber_img"))));
  trobber_img_->SetAnimation("throbber_anim");
  trobber_img_->SetMouseTransparent(true);
  trobber_img_->Hide();
  const TableRef name = TableOrEmpty(desc_, "item_name_lbl");
  // Kept for records that name no font. Since a view can be given one record after another, it has
  // to be able to return from a special font to this one.
  default_fonts_ = name->Get("fonts");
  item_name_lbl_ =
      GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "item_name_lbl", name));
  item_name_lbl_->SetAlignment("CENTER|MIDDLE");
  item_name_lbl_->SetMouseTransparent(true);
  item_quantity_lbl_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddLabel(this, "item_quantity_lbl", TableOrEmpty(desc_, "item_quantity_lbl")));
  item_quantity_lbl_->SetAlignment("CENTER|MIDDLE");
  item_quantity_lbl_->SetMouseTransparent(true);
  info_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "show_item_info_btn",
                                   RectOnly(TableOrEmpty(desc_, "show_item_info_btn")),
                                   [this](engine::Widget*, const engine::Event&) {
                                     // Screen and id are looked up at the moment of the press, so
                                     // the button follows whichever record the view holds then.
                                     engine::Screen* screen = engine::ScreenOf(this);
                                     const std::string id = item_id();
                                     if (screen && !id.empty())
                                       ItemInfoDialog::OpenInstance(screen, id);
                                   }));
  info_btn_->Hide();
  door_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "locked_door_img", TableOrEmpty(desc_, "locked_door_img")));
  door_img_->SetMouseTransparent(true);
  item_effect_ = GUICreator::KeepAsField(
      *this, GUICreator::AddEmitter(this, "collection_item_effect",
                                    TableOrEmpty(desc_, "collection_item_effect")));
  const TableRef ani = TableOrEmpty(desc_, "door_unlock_ani");
  door_ani_ =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "door_unlock_ani", RectOnly(ani)));
  door_ani_->SetAnimation(ani->RawGet("sprite").String().value_or("collection_eff_door_key_ani"));
  // Must play once and end: the finish event below is what opens the door.
  door_ani_->SetLooping(false);
  door_ani_->SetMouseTransparent(true);
  door_ani_->Hide();
  // The handler captures this, so the listener is tied to the view's lifetime.
  door_ani_->AddListener(
      engine::kEventAnimationFinished, [this](const engine::Event&) { onKeyAnimationEnd(); },
      &lifetime());
  door_effect_ = GUICreator::KeepAsField(
      *this, GUICreator::AddEmitter(this, "door_effect", TableOrEmpty(desc_, "door_effect")));
  // One timer serves both effects; timer_complete_flag_ remembers which of them it is timing.
  timer_ = &AddTimer("complete_effect_timer");
  timer_->SetHandler([this](engine::Timer&) { onTimer(); });
}

std::string CollectionFinalItemView::item_id() const {
  return record_ ? record_->RawGet("id").String().value_or(std::string()) : std::string();
}

// None only hides the view and leaves the stored record as it was. A real record resets the font,
// offset, sprite and throbber before Refresh decides what is visible.
void CollectionFinalItemView::SetViewData(const TableRef& record) {
  if (!record) {
    Hide();
    return;
  }
  Show();
  record_ = record;
  const Value font = record->RawGet("item_name_fnt");
  LayoutFields::ApplyFont(*item_name_lbl_, font.IsNil() ? default_fonts_ : font);
  item_name_lbl_->SetText(CommonItems::GetItemName(item_id()).value_or(std::string()));
  const CommonItems::SpriteOffset offset =
      CommonItems::SpriteOffsetOf(record->RawGet("offset_in_collection"));
  // Move is relative, so the shift of the previous record is taken back in the same step. Going
  // from an offset of 10 to one of 4 moves the picture by -6, and setting the same record again
  // moves it by 0.
  item_img_->Move(offset.x - applied_.x, offset.y - applied_.y);
  applied_ = offset;
  const std::string sprite = record->RawGet("sprite").String().value_or(std::string());
  if (!sprite.empty()) engine::SetSpriteBackgroundLoad(sprite, true);
  item_img_->Show();
  item_img_->SetSprite(sprite);
  trobber_img_->Hide();
  // Read after the picture has moved, so the throbber is centred on its new place: a picture at x
  // 100 of width 80 and a throbber of width 20 give 100 + 30 = 130.
  const engine::Rect pic = item_img_->rect();
  const engine::Rect thr = trobber_img_->rect();
  trobber_img_->SetPosition(pic.x + (pic.w - thr.w) / 2, pic.y + (pic.h - thr.h) / 2);
  Refresh();
}

// Does nothing during an effect. Otherwise a change in the save in mid-animation would remove the
// door before the key has turned.
void CollectionFinalItemView::Refresh() {
  if (in_effect_ || !record_) return;
  const std::string id = item_id();
  const double count = CollectionSaveReader::ItemQuantity(id, access_key_);
  item_img_->SetAlpha(count > 0 ? 1 : kDimmedAlpha);
  item_quantity_lbl_->SetText(SafeFormat(GetString("item_quantity_lbl"), count));
  // An item that belongs to no collection gives an empty id and is treated as locked.
  const std::string set_id = CommonItems::GetCollectionIdByItemId(id).value_or(std::string());
  const bool complete = !set_id.empty() && CollectionSaveReader::IsComplete(set_id, access_key_);
  if (complete) {
    item_img_->SetSprite(record_->RawGet("sprite").String().value_or(std::string()));
    door_img_->Hide();
  } else {
    // The sprite is emptied behind the door, so onKeyAnimationEnd has to set it again when the
    // door opens.
    item_img_->SetSprite(std::string());
    door_img_->Show();
    // The opening effect fades the door out, so a door shown again needs its full alpha back.
    door_img_->SetAlpha(1);
  }
  info_btn_->SetVisible(complete);
  item_name_lbl_->SetVisible(complete);
  item_quantity_lbl_->SetVisible(complete);
}

void CollectionFinalItemView::EnableDialog(bool on) {
  if (engine::Screen* screen = engine::ScreenOf(this))
    CollectionsDialog::EnableInstance(screen, on);
}

// A second call during an effect is ignored, which keeps the running timer and its flag intact.
void CollectionFinalItemView::StartEffect() {
  if (in_effect_ || !record_) return;
  in_effect_ = true;
  const std::string set_id =
      CommonItems::GetCollectionIdByItemId(item_id()).value_or(std::string());
  // The save as it stands at this moment picks the effect. If the collection already counts as
  // complete, the item gets the burst and the flag is true; otherwise the key turns and the flag
  // is false.
  if (!set_id.empty() && CollectionSaveReader::IsComplete(set_id, access_key_)) {
    item_effect_->Start();
    timer_complete_flag_ = true;
    timer_->Run(ITEM_EFFECT_DURATION);
  } else {
    door_ani_->Stop();
    door_ani_->Show();
    door_ani_->Play();
    timer_complete_flag_ = false;
    timer_->Run(ANIMATION_DURATION);
  }
  EnableDialog(false);
}

// Plays the burst alone: no timer, no locked dialog and no call to the profile at the end.
void CollectionFinalItemView::StartItemEffect() {
  item_effect_->Start();
}

void CollectionFinalItemView::onKeyAnimationEnd() {
  door_ani_->Stop();
  door_ani_->Hide();
  door_effect_->Start();
  engine::PlaySound("collection_complete_final_snd");
  // The last value of the frames runs 1, 0.9, 0 at 0, 800 and 1000 ms, so the door stays almost
  // solid at first and vanishes in the final 200 ms.
  engine::KeyFrameTransform fade;
  fade.frames = {engine::KeyFrame{0, 0, 0, 1, 1, 0, 1}, engine::KeyFrame{800, 0, 0, 1, 1, 0, 0.9},
                 engine::KeyFrame{1000, 0, 0, 1, 1, 0, 0}};
  // The info button waits for the end of the fade, so it appears only once the door is gone.
  fade.on_finish = [this](engine::Widget&) {
    door_img_->Hide();
    info_btn_->Show();
  };
  door_img_->RunTransform(std::move(fade));
  // Set while the door is still fading, so that the item comes into view behind it.
  item_img_->SetSprite(record_ ? record_->RawGet("sprite").String().value_or(std::string())
                               : std::string());
  item_name_lbl_->Show();
  item_quantity_lbl_->Show();
}

void CollectionFinalItemView::onTimer() {
  // Cleared before Refresh, which would otherwise return at once and leave the view in its effect
  // state. The dialog is enabled again last.
  in_effect_ = false;
  const std::string id = item_id();
  if (!id.empty()) User::CallCollectionCompileDialog(id, timer_complete_flag_);
  Refresh();
  EnableDialog(true);
}

// The throbber takes the picture's place until CloseTrobber or a new record brings the picture
// back.
void CollectionFinalItemView::OpenTrobber() {
  item_img_->Hide();
  trobber_img_->Show();
  trobber_img_->Play();
}

void CollectionFinalItemView::CloseTrobber() {
  item_img_->Show();
  trobber_img_->Stop();
  trobber_img_->Hide();
}

void CollectionFinalItemView::DebugHide(bool hide) {
  item_img_->SetVisible(!hide);
  door_img_->SetVisible(!hide);
  item_quantity_lbl_->SetVisible(!hide);
  item_name_lbl_->SetVisible(hide);
}

}  // namespace qm
