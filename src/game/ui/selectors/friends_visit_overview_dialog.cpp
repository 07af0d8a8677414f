// The overview of the friends who visited the player's town.
#include "game/ui/selectors/friends_visit_overview_dialog.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/kithaven/kithaven_avatar.h"
#include "game/ui/progress/user_name_container.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kSampleVisitor = "test_player";
constexpr std::size_t kSampleCount = 11;

// A label or button text of the layout, read as a string id.
void SetLayoutText(engine::Widget* widget, const TableRef& entry) {
  // An entry that is null or has no text id leaves the widget's text as it was.
  const std::optional<std::string> id = entry ? entry->Get("text").String() : std::nullopt;
  if (!id) return;
  const std::string text = GetString("other", *id);
  if (auto* label = dynamic_cast<engine::Label*>(widget)) label->SetText(text);
  if (auto* button = dynamic_cast<engine::Button*>(widget)) button->SetText(text);
}

}  // namespace

FriendsVisitOverviewDialog::FriendsVisitOverviewDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
  // The back key closes the overview as its close button does, in the tutorial too.
  SetBackButtonClose(true);
}

// An unknown tutorial state counts as no tutorial. Both early returns come before the list is
// cleared, so guests who arrive during the tutorial are kept for a later call.
void FriendsVisitOverviewDialog::OpenInstanceIfNeeded(engine::Screen* screen,
                                                      FriendsAction friends_action) {
  Assert(screen != nullptr);
  if (User::isTutorialActive().value_or(false)) return;
  std::vector<std::string> guests = User::AllGuestList();
  if (guests.empty()) return;
  // Cleared after the copy is taken and before the dialog opens, so the same guests are not shown
  // again the next time.
  User::ClearGuestList();
  OpenInstance(screen, std::move(guests), std::move(friends_action));
}

void FriendsVisitOverviewDialog::SupportOpenInstance(engine::Screen& screen) {
  // The saved guest list is not touched, and no friends action is passed, so OK here only plays
  // its sound and sets the tab.
  OpenInstance(&screen, std::vector<std::string>(kSampleCount, kSampleVisitor));
}

void FriendsVisitOverviewDialog::Create() {
  ScriptBaseDialog::Create();
  // The callback goes through onCancelButtonClick, so closing this way plays the click sound as
  // well.
  CreateShaded(DeepCopy(RequireUnit(kLayoutUnit)),
               [this](engine::Dialog&) { onCancelButtonClick(); });
}

void FriendsVisitOverviewDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because the cells are built later, in SetOpenArguments, from entries of this same layout.
  desc_t_ = desc;
  MessageDialogParts::AddTemplateBackground(*this, "complect_item_info_dialog_back", desc);
  for (const char* id : {"title_lbl", "info_lbl"}) {
    const TableRef entry = TableOrEmpty(desc, id);
    engine::Label* label = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, id, entry));
    SetLayoutText(label, entry);
  }

  const TableRef scroll = TableOrEmpty(desc, "scrollable_cnt");
  // One page is one cell, not one screenful, so the page number is also the index of the first
  // visitor in view.
  cell_size_ = LayoutFields::PairAt(scroll, "page_size", {1, 1});
  visible_count_ = static_cast<int>(LayoutFields::NumberAt(
      TableOrEmpty(desc, "items_scrollable_cnt"), "visible_items_count", visible_count_));
  auto view = engine::Make<engine::ScrollView>("scrollable_cnt");
  view->SetRect(LayoutFields::RectAt(scroll));
  view->SetScrollEnabled(true, false);
  view->SetPaging(true, false);
  // The page width must stay equal to the cell width and the spacing 0. BuildCells places cells at
  // multiples of that width, and the arrows count pages as visitors.
  view->SetPageSize(cell_size_.x, 0);
  view->SetPageSpacing(0);
  view->SetClipping(Truthy(scroll->Get("clipping")));
  view->SetTapThreshold(12);
  // The listener captures this, so it is bound to the dialog's lifetime.
  view->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { UpdateArrows(); }, &lifetime());
  scroll_ = Attach(view);
  SetField("scrollable_cnt", view);

  // Makes a button that calls the given member function, files it as a field under its id and sets
  // its text from the layout.
  auto button = [&](const char* id, void (FriendsVisitOverviewDialog::*action)()) {
    const TableRef entry = TableOrEmpty(desc, id);
    engine::Button* made = GUICreator::KeepAsField(
        *this, GUICreator::AddButton(
                   this, id, entry,
                   [this, action](engine::Widget*, const engine::Event&) { (this->*action)(); }));
    SetLayoutText(made, entry);
    return made;
  };
  left_btn_ = button("left_btn", &FriendsVisitOverviewDialog::onLeftButtonClick);
  right_btn_ = button("right_btn", &FriendsVisitOverviewDialog::onRightButtonClick);
  button("ok_btn", &FriendsVisitOverviewDialog::onOkButtonClick);
  button("cancel_btn", &FriendsVisitOverviewDialog::onCancelButtonClick);
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(
      *this, TableOrEmpty(desc, "close_round_btn"), [this] { onCancelButtonClick(); },
      "close_round_btn");
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// The visitors are stored first, since the lock, the content width and the cells are all worked
// out from them. Five visitors with cells 120 wide give a content width of 600. The scroll goes
// back to the start so that a new list does not open at an old position.
void FriendsVisitOverviewDialog::SetOpenArguments(std::vector<std::string> visitors,
                                                  FriendsAction friends_action) {
  visitors_ = std::move(visitors);
  friends_action_ = std::move(friends_action);
  const bool locked = ShouldLockScrolling();
  scroll_->SetScrollEnabled(!locked, false);
  scroll_->SetContentSize(static_cast<double>(visitors_.size()) * cell_size_.x, cell_size_.y);
  scroll_->ScrollTo(0, 0);
  BuildCells();
}

bool FriendsVisitOverviewDialog::ShouldLockScrolling() const {
  // With 4 visible cells, 4 visitors lock the scrolling and 5 free it.
  return static_cast<int>(visitors_.size()) <= visible_count_;
}

void FriendsVisitOverviewDialog::BuildCells() {
  // The earlier widgets leave the scroll content before their pointers are dropped; otherwise a
  // second call would leave the old row beneath the new one.
  for (engine::Widget* cell : cells_) cell->Detach();
  cells_.clear();
  const double count = static_cast<double>(visitors_.size());
  const engine::Rect view = scroll_->rect();
  // A row that fits is centred in the view.
  const double centring =
      ShouldLockScrolling() ? std::floor(view.w / 2 - count * cell_size_.x / 2) : 0;
  engine::Widget* content = scroll_->content();
  for (std::size_t i = 0; i < visitors_.size(); ++i) {
    const std::string& id = visitors_[i];
    const engine::Point origin{view.x + static_cast<double>(i) * cell_size_.x + centring, view.y};
    // Moves an entry's rect from cell coordinates to the cell's place and records the widget for
    // the next rebuild. The widgets let the mouse through, so they do not take the drags meant for
    // the scroll view.
    auto place = [&](engine::Widget& widget, const char* entry) {
      widget.SetRect(LayoutFields::RectAt(TableOrEmpty(desc_t_, entry)).Moved(origin));
      widget.SetMouseTransparent(true);
      cells_.push_back(content->Attach(widget.shared_from_this()));
    };
    auto back = engine::Make<engine::Image>(
        "avatar_back_img",
        TableOrEmpty(desc_t_, "avatar_back_img")->Get("sprite").String().value_or("nill_spr"));
    place(*back, "avatar_back_img");
    // The name container keeps the label's size; it is only moved.
    TableRef name_layout =
        Table::Map({{"user_name_lbl", DeepCopy(TableOrEmpty(desc_t_, "user_name_lbl"))}});
    const engine::Rect name_at = LayoutFields::RectAt(TableOrEmpty(desc_t_, "user_name_lbl"));
    // The new rect goes into the copy made for this cell. Written into desc_t_ itself, it would be
    // shifted again by the next cell's origin.
    name_layout->Get("user_name_lbl")
        .AsTable()
        ->Set("rect", LayoutFields::ListOf(name_at.Moved(origin)));
    std::shared_ptr<UserNameContainer> name = UserNameContainer::Make(name_layout, true);
    name->SetMouseTransparent(true);
    cells_.push_back(content->Attach(name));
    name->SetName(Kithaven::GetFriendName(id));
    // The avatar is held here only by a temporary; attaching it through its shared pointer is what
    // keeps it alive after this statement.
    place(*KithavenAvatar::Make("avatar_" + id, id), "avatar_img");
    auto frame = engine::Make<engine::Image>(
        "avatar_frame",
        TableOrEmpty(desc_t_, "avatar_frame")->Get("sprite").String().value_or("nill_spr"));
    place(*frame, "avatar_frame");
  }
}

// With 5 visitors and 3 visible cells, page 0 enables only the right arrow (5 - 0 > 3), page 1
// enables both, and page 2 only the left one (5 - 2 is not above 3).
void FriendsVisitOverviewDialog::UpdateArrows() {
  const int count = static_cast<int>(visitors_.size());
  const int page = scroll_->PageX();
  // The content's position is the view's minus the scroll offset: at or left of its start.
  left_btn_->SetEnabled(page > 0 && count > visible_count_ && -scroll_->Offset().x <= 0);
  right_btn_->SetEnabled(count - page > visible_count_);
}

void FriendsVisitOverviewDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // Sets the arrows for the first page; afterwards they follow the page change event.
  UpdateArrows();
}

void FriendsVisitOverviewDialog::onLeftButtonClick() {
  engine::PlaySound(kClickSound);
  const int page = scroll_->PageX();
  // The limit is checked here too, not only through the button's state, so a call on the first
  // page plays the sound and scrolls nowhere.
  if (page > 0) scroll_->ScrollToPage(page - 1, 0, true);
}

void FriendsVisitOverviewDialog::onRightButtonClick() {
  engine::PlaySound(kClickSound);
  const int page = scroll_->PageX();
  // The same condition as for the enabled right arrow, which keeps the last visitor from scrolling
  // further in than the last visible cell.
  if (static_cast<int>(visitors_.size()) - page > visible_count_)
    scroll_->ScrollToPage(page + 1, 0, true);
}

void FriendsVisitOverviewDialog::onOkButtonClick() {
  engine::PlaySound(kClickSound);
  // The tab is chosen before the action runs, so a panel opened by the action finds it already
  // set. The action may be empty, and calling an empty one would throw.
  Kithaven::GetState().ActiveTab = std::string(KhvlTabs::NEIGHBOURS);
  if (friends_action_) friends_action_();
}

void FriendsVisitOverviewDialog::onCancelButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

}  // namespace qm
