// The amulet strip of the town map and its container.
#include "game/ui/amulet/amulet_panel.h"

#include <vector>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/page_button.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_small_records.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/ui/amulet/amulet_buy_and_use_dialog.h"
#include "game/ui/amulet/amulet_info_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kNewSound = "sel_quest_new_appear_snd";
// The base widths of the two layouts: a wider screen moves the strip to its right edge.
constexpr double kTabletWidth = 1024;
constexpr double kPhoneWidth = 480;

// The order here is the order in which AssignZqOverlay looks for a free slot. Five ids mean at
// most five deals can stand on the strip at once.
constexpr std::string_view kSlots[] = {AmuletItemId::ZqOverlay_0, AmuletItemId::ZqOverlay_1,
                                       AmuletItemId::ZqOverlay_2, AmuletItemId::ZqOverlay_3,
                                       AmuletItemId::ZqOverlay_4};

// Stricter than GetCell, which hides cells in Delete but still returns one in Remove. A cell that
// is already leaving must not have its removal started again.
bool IsLive(const AmuletItem* cell) {
  return cell && cell->GetState() != AmuletState::Delete && cell->GetState() != AmuletState::Remove;
}

bool IsBankAmulet(const std::string& amulet_id) {
  return User::IsActionBooster(amulet_id);
}

}  // namespace

AmuletPanel::AmuletPanel(AmuletContainer* container) : engine::Widget(kId), container_(container) {}

// The constructor leaves the scroll view, the page buttons and the timer null. They exist only
// once the layout has been built, so the panel is handed out after UI::Create.
std::shared_ptr<AmuletPanel> AmuletPanel::Make(AmuletContainer* container) {
  auto panel = engine::detail::MakeUnbuilt<AmuletPanel>(container);
  UI::Create(panel.get(), RequireUnit(kLayoutUnit));
  return panel;
}

void AmuletPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  const UI::ScreenSize screen = UI::GetScreenSize();
  const UI::SafeAreaMargins margins = UI::GetSafeAreaMargins();
  const double base = UI::GetDescKey() == "480x320" ? kPhoneWidth : kTabletWidth;
  // Only the width beyond the base layout moves the strip, and the right margin pulls it back.
  // With a base of 1024, a screen 1280 wide and a right margin of 40, the shift is 216, so x goes
  // from 924 to 1140. On a screen no wider than the base the shift is just minus the margin.
  const double shift = (screen.width > base ? screen.width - base : 0) - margins.right;
  position_ = LayoutFields::PairAt(desc, "amulets_panel_position", position_);
  position_.x += shift;
  items_offset_ = LayoutFields::PairAt(desc, "amulets_panel_items_offset", items_offset_);
  const TableRef view = TableOrEmpty(desc, "scroll_view");
  width_ = LayoutFields::NumberAt(view, "width", width_);
  const double height = LayoutFields::NumberAt(view, "height", 450);
  visible_count_ =
      static_cast<int>(LayoutFields::NumberAt(view, "visible_items_count", visible_count_));
  // Without a layout value the page is one cell step high. The paging code counts on this: it
  // compares PageY with numbers of cells, so a page number has to mean the number of cells
  // scrolled past the top.
  const double page = LayoutFields::NumberAt(view, "page_size_y", items_offset_.y);

  auto scroll = engine::Make<engine::ScrollView>("scroll_view");
  scroll->SetRect(position_.x, position_.y, width_, height);
  scroll->SetScrollEnabled(false, true);
  scroll->SetPaging(false, true);
  scroll->SetPageSize(width_, page);
  scroll->SetPageSpacing(0);
  scroll->SetClipping(true);
  scroll->SetTapThreshold(12);
  // The content starts with no height; UpdateContentSize grows it by one step for each cell
  // counted.
  scroll->SetContentSize(width_, 0);
  scroll->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { OnPageChanged(); }, &lifetime());
  scroll->AddListener(
      engine::kEventScrollFinished, [this](const engine::Event&) { ProcessStep(); }, &lifetime());
  scroll_ = Attach(scroll);
  SetField("scroll_view", scroll);
  SetField("amulets", scroll_->content()->shared_from_this());

  previous_btn_ = PageButton::Add(*this, desc, "amulets_previous_btn", "quest_prev_btn", shift,
                                  [this] { OnPreviousClick(); });
  next_btn_ = PageButton::Add(*this, desc, "amulets_next_btn", "quest_next_btn", shift,
                              [this] { OnNextClick(); });
  remove_delay_timer_ = &AddTimer("remove_delay_timer");
  remove_delay_timer_->SetHandler([this](engine::Timer&) { OnRemoveDelayElapsed(); });
  // Comes last because it uses the scroll view and both page buttons, which are null until the
  // lines above have run.
  RefreshNavigation();
}

// ---------------------------------------------------------------- places

engine::Point AmuletPanel::PlacePoint(int place) const {
  const engine::Widget* content = scroll_->content();
  return {content->x() + place * items_offset_.x, content->y() + place * items_offset_.y};
}

// Gives 0 while the scroll view has not been built yet.
int AmuletPanel::PageY() const {
  return scroll_ ? scroll_->PageY() : 0;
}

bool AmuletPanel::AtTop() const {
  return scroll_->Offset().y == 0;
}

bool AmuletPanel::AnyQueued() const {
  return !add_amulets_queue_.empty() || !add_deals_queue_.empty() ||
         !remove_amulets_queue_.empty() || !remove_deals_queue_.empty();
}

// Deleted cells are not erased from cells_; they stay there in the Delete state until BuildCell
// replaces them. That is why this lookup filters them out and why the loops that move or count
// cells have to skip them.
AmuletItem* AmuletPanel::GetCell(std::string_view amulet_id) const {
  auto it = cells_.find(amulet_id);
  if (it == cells_.end() || it->second->GetState() == AmuletState::Delete) return nullptr;
  return it->second;
}

std::optional<std::string> AmuletPanel::GetAmuletByDealId(int deal_id) const {
  for (const auto& [id, cell] : cells_)
    if (AmuletItem::IsZqOverlay(id) && cell->GetState() != AmuletState::Delete &&
        cell->GetDealId() == deal_id)
      return id;
  return std::nullopt;
}

// Keeps the count and the content height in step: with a step of 90, seven cells give 630. It does
// not touch the view size or the page buttons, so callers run RefreshNavigation after their
// changes.
void AmuletPanel::UpdateContentSize(int change) {
  amulets_count_ += change;
  scroll_->SetContentSize(width_, amulets_count_ * items_offset_.y);
}

// ---------------------------------------------------------------- requests

void AmuletPanel::QueueAmulet(const std::string& amulet_id) {
  add_amulets_queue_.push_back(amulet_id);
  // A removal under way keeps its phase and the addition waits in its queue. StartNextRemovals or
  // OnAmuletItemDeleted switches to Add once no removals are left to do.
  if (process_state_ != ProcessState::Removal) SetProcessState(ProcessState::Add);
  onChangeAmuletPanel();
}

void AmuletPanel::QueueRemoval(const std::string& amulet_id) {
  remove_amulets_queue_.push_back(amulet_id);
  // The mirror of QueueAmulet: a pending Add phase is not interrupted. ProcessStep looks at the
  // removal queues right after it has made the additions.
  if (process_state_ != ProcessState::Add) SetProcessState(ProcessState::Removal);
  onChangeAmuletPanel();
}

void AmuletPanel::QueueDeal(const std::string& slot_id, int deal_id) {
  add_deals_queue_.emplace_back(slot_id, deal_id);
  if (process_state_ != ProcessState::Removal) SetProcessState(ProcessState::Add);
  onChangeAmuletPanel();
}

void AmuletPanel::QueueDealRemoval(int deal_id) {
  remove_deals_queue_.push_back(deal_id);
  if (process_state_ != ProcessState::Add) SetProcessState(ProcessState::Removal);
  onChangeAmuletPanel();
}

// ---------------------------------------------------------------- the change trigger

void AmuletPanel::onChangeAmuletPanel() {
  // A finger on the strip is not fought over. The request stays queued, and when the scroll
  // finishes away from the top, ProcessStep calls back here.
  if (scroll_->IsDragging()) return;
  if (AtTop()) {
    state_ = States::ShiftingUp;
    ProcessStep();
  } else {
    // The work resumes through events: reaching page 0 makes OnPageChanged set ShiftingUp, and the
    // end of the scroll runs ProcessStep, which needs that state to go on.
    scroll_->ScrollToPage(0, 0, true);
  }
}

void AmuletPanel::ProcessStep() {
  decelerate_ = false;
  // This cannot loop back at once: away from the top, onChangeAmuletPanel either returns because
  // of a drag or starts a scroll, and neither calls ProcessStep directly.
  if (!AtTop() && AnyQueued()) {
    onChangeAmuletPanel();
    return;
  }
  // ShiftingUp is the permission to work on the queues. AddCell replaces it with Assigning, so a
  // later pass needs a new trigger or a new arrival at page 0.
  if (state_ != States::ShiftingUp) return;
  if (process_state_ == ProcessState::Removal) {
    StartNextRemovals();
  } else if (process_state_ == ProcessState::Add && !remove_amulet_process_ &&
             !remove_deal_process_) {
    MakeQueuedAdditions();
    // Leaving the Add phase lets the panel take taps again, since TakesTaps accepts them only in
    // None.
    SetProcessState(ProcessState::None);
    // A removal that arrived while the additions waited is taken up now.
    if (!remove_amulets_queue_.empty() || !remove_deals_queue_.empty()) {
      SetProcessState(ProcessState::Removal);
      StartNextRemovals();
    }
  }
}

void AmuletPanel::StartNextRemovals() {
  // The loop runs past requests that have nothing to remove and stops at the first one it starts,
  // because the flag is then set. A second request for the same amulet is dropped here once its
  // cell is in Remove or Delete.
  while (!remove_amulet_process_ && !remove_amulets_queue_.empty()) {
    const std::string id = remove_amulets_queue_.front();
    remove_amulets_queue_.pop_front();
    AmuletItem* cell = GetCell(id);
    // A removal of an amulet without a live cell changes nothing.
    if (!IsLive(cell)) continue;
    remove_amulet_process_ = true;
    BringToTop(*cell);
    StartRemoval(*cell);
  }
  while (!remove_deal_process_ && !remove_deals_queue_.empty()) {
    const int deal = remove_deals_queue_.front();
    remove_deals_queue_.pop_front();
    std::optional<std::string> slot = GetAmuletByDealId(deal);
    // A deal that no slot carries clears at once.
    if (!slot) continue;
    // The flag is raised before the state change, so that OnAmuletItemDeleted, when the cell
    // reports its deletion, can clear it again and the loop can take the next deal.
    remove_deal_process_ = true;
    AmuletItem* cell = GetCell(*slot);
    BringToTop(*cell);
    // A deal goes straight to Delete, without the delay that StartRemoval gives an amulet.
    cell->SetState(AmuletState::Delete);
  }
  if (remove_amulet_process_ || remove_deal_process_) return;
  // Nothing under way: what is queued decides.
  if (!add_amulets_queue_.empty() || !add_deals_queue_.empty()) {
    SetProcessState(ProcessState::Add);
    ProcessStep();
  } else {
    SetProcessState(ProcessState::None);
  }
}

void AmuletPanel::MakeQueuedAdditions() {
  std::deque<std::string> amulets;
  // The queue is emptied before any cell is made, so a request arriving during the work lands in
  // the fresh queue and does not disturb this loop. Each cell enters at place 0: queued A then B
  // ends with B at 0 and A at 1, and the deals end above both.
  amulets.swap(add_amulets_queue_);
  for (const std::string& id : amulets) AddCell(id, -1);
  std::deque<std::pair<std::string, int>> deals;
  deals.swap(add_deals_queue_);
  for (const auto& [slot, deal] : deals) AddCell(slot, deal);
}

// Only the cells above the chosen one move, each down one place to fill its gap. With A at 0, B at
// 1 and C at 2, bringing up C gives C 0, A 1, B 2; cells that were below C keep their places.
void AmuletPanel::BringToTop(AmuletItem& cell) {
  const int from = cell.GetIndex();
  for (const auto& [id, other] : cells_) {
    if (other == &cell || other->GetState() == AmuletState::Delete) continue;
    if (other->GetIndex() < from) {
      other->UpdateAmuletItemIndex(1);
      other->ShiftDownNotTransform();
    }
  }
  cell.SetIndex(0);
  cell.MoveTo(PlacePoint(0));
}

// The cell is marked Remove at once, so that IsLive refuses it and Serialize counts it as leaving
// during the delay. The full SetState follows when the timer runs out. The id is kept instead of a
// pointer, and the cell is looked up again then.
void AmuletPanel::StartRemoval(AmuletItem& cell) {
  removing_ = cell.amulet_id();
  cell.SetStateField(AmuletState::Remove);
  remove_delay_timer_->Run(kRemoveDelay);
}

void AmuletPanel::OnRemoveDelayElapsed() {
  if (!removing_) return;
  const std::string id = *removing_;
  // Cleared before SetState, so that a removal started from within that call can store its own id
  // without losing it here.
  removing_.reset();
  auto it = cells_.find(id);
  if (it != cells_.end()) it->second->SetState(AmuletState::Remove);
}

AmuletItem* AmuletPanel::BuildCell(const std::string& amulet_id, int deal_id, int place) {
  const TableRef record = CommonItems::GetItemData(amulet_id);
  const std::string icon =
      record ? record->RawGet("small_icon_spr").String().value_or(std::string()) : std::string();
  std::shared_ptr<AmuletItem> made = AmuletItem::Make(amulet_id, icon, this);
  auto it = cells_.find(amulet_id);
  // An earlier cell of this id, such as a deleted one still in the map, is taken down before the
  // new one replaces its entry. Otherwise its widget would remain with nothing in cells_ pointing
  // to it.
  if (it != cells_.end()) it->second->Delete();
  AmuletItem* cell = scroll_->content()->Attach(made);
  cells_[amulet_id] = cell;
  cell->SetDealId(deal_id);
  cell->Deserialize();
  // The place is set after Deserialize, so the caller's place decides the position and index,
  // whatever the restored data held.
  cell->MoveTo(PlacePoint(place));
  cell->SetIndex(place);
  return cell;
}

void AmuletPanel::AddCell(const std::string& amulet_id, int deal_id) {
  engine::PlaySound(kNewSound);
  UpdateContentSize(1);
  state_ = States::Assigning;
  // The others make room before the new cell exists, so the new one is not shifted itself and can
  // be built at place 0.
  for (const auto& [id, cell] : cells_) {
    if (cell->GetState() == AmuletState::Delete) continue;
    cell->ShiftDownNotTransform();
    cell->UpdateAmuletItemIndex(1);
  }
  AmuletItem* cell = BuildCell(amulet_id, deal_id, 0);
  cell->SetState(AmuletState::Add);
  cell->SetState(AmuletState::New);
  cell->SetState(AmuletState::OnPanel);
  RefreshNavigation();
  if (IsBankAmulet(amulet_id)) OnBankStateChanged();
}

// Every other cell moves up without comparing places. This holds because a queued removal has
// first been through BringToTop: from C 0, A 1, B 2, deleting C leaves A 0 and B 1.
void AmuletPanel::OnAmuletItemDeleted(AmuletItem& deleted) {
  for (const auto& [id, cell] : cells_) {
    if (cell == &deleted || cell->GetState() == AmuletState::Delete) continue;
    cell->ShiftUpNotTransform();
    cell->UpdateAmuletItemIndex(-1);
  }
  UpdateContentSize(-1);
  RefreshNavigation();
  remove_amulet_process_ = false;
  remove_deal_process_ = false;
  RenumberDeals();
  const bool removals = !remove_amulets_queue_.empty() || !remove_deals_queue_.empty();
  const bool additions = !add_amulets_queue_.empty() || !add_deals_queue_.empty();
  // Removals go before additions. Only the phase is chosen here; the next ProcessStep acts on it.
  if (removals)
    SetProcessState(ProcessState::Removal);
  else if (additions || container_->screen()->IsDialogQueueEmpty())
    SetProcessState(ProcessState::Add);
  else
    SetProcessState(ProcessState::None);
  const std::string id = deleted.amulet_id();
  if (User::IsActionBooster(id) || User::IsActionSubscriber(id)) OnBankStateChanged();
  OpenAmuletBuyAndUseDialog(id);
}

void AmuletPanel::RenumberDeals() {
  // The shown slots get the numbers 0, 1, 2 and so on in the order of their ids, and the others
  // get -1, which stands for no deal. If three slots carry 0, 1 and 2 and the middle one goes, the
  // last one becomes 1.
  int next = 0;
  for (const auto& [id, cell] : cells_) {
    if (!AmuletItem::IsZqOverlay(id)) continue;
    if (cell->GetState() != AmuletState::Delete && cell->IsShown())
      cell->SetDealId(next++);
    else
      cell->SetDealId(-1);
  }
}

// ---------------------------------------------------------------- paging

void AmuletPanel::RefreshNavigation() {
  // With a visible count of 5 and a step of 90, three cells make the view 270 high with no
  // scrolling or page buttons, and seven make it 450 with both. The button under the strip takes
  // the same rectangle, so it covers no more of the map than the strip does.
  const double height = amulets_count_ * items_offset_.y;
  if (amulets_count_ <= visible_count_) {
    scroll_->SetSize(width_, height);
    scroll_->SetScrollEnabled(false, false);
    scroll_->ScrollToPage(0, 0, false);
    if (container_ && container_->back_btn())
      container_->back_btn()->SetRect(position_.x, position_.y, width_, height);
    previous_btn_->Hide();
    next_btn_->Hide();
  } else {
    scroll_->SetSize(width_, visible_count_ * items_offset_.y);
    scroll_->SetScrollEnabled(false, true);
    if (container_ && container_->back_btn())
      container_->back_btn()->SetRect(position_.x, position_.y, width_,
                                      visible_count_ * items_offset_.y);
    previous_btn_->Show();
    next_btn_->Show();
  }
  previous_btn_->SetEnabled(true);
  next_btn_->SetEnabled(true);
  const int page = PageY();
  if (page == 0 || amulets_count_ <= visible_count_ || scroll_->Offset().y > 0)
    previous_btn_->SetEnabled(false);
  // The last page is the one where the remaining cells just fill the view: of seven cells with
  // five visible, page 2 leaves 7 - 2 = 5, and Next is switched off.
  if (amulets_count_ - page <= visible_count_) next_btn_->SetEnabled(false);
}

void AmuletPanel::OnPreviousClick() {
  engine::PlaySound(kClickSound);
  const int page = PageY();
  // A click during a running scroll plays the sound and does nothing else, so the target page is
  // worked out only from a strip at rest.
  if (page != 0 && amulets_count_ > visible_count_ && !scroll_->IsScrolling())
    scroll_->ScrollToPage(0, page - 1, true);
}

void AmuletPanel::OnNextClick() {
  engine::PlaySound(kClickSound);
  const int page = PageY();
  if (amulets_count_ - page > visible_count_ && !scroll_->IsScrolling())
    scroll_->ScrollToPage(0, page + 1, true);
}

void AmuletPanel::OnPageChanged() {
  RefreshNavigation();
  if (PageY() == 0) state_ = States::ShiftingUp;
}

// ---------------------------------------------------------------- restore and save

void AmuletPanel::Initialize() {
  if (std::optional<double> saved = User::AmuletPanelGetState())
    state_ = static_cast<States>(static_cast<int>(*saved));
  // First pass: what ends here leaves before any cell is built.
  TableRef records = User::GetAmuletInPanelBasedOnGameVersion();
  std::vector<std::string> removed;
  // The ids are collected first and removed in a second loop, so that records do not leave the
  // table while it is being walked.
  for (const auto& [key, value] : records->Entries()) {
    if (!key.IsString() || !value.IsTable()) continue;
    const std::string id = key.AsString();
    const TableRef record = value.AsTable();
    const bool gone = (id == AmuletItemId::ChestOffer && !User::IsChestOfferReady()) ||
                      AmuletItem::IsZqOverlay(id) || AmuletItem::IsAmuletFinished(id, record);
    if (gone) record->Set("state", EnumNumber(AmuletState::Remove));
    // This also catches records saved in Remove earlier, so a removal cut short by leaving the map
    // is completed at the next entry.
    if (record->RawGet("state").Number() == std::optional<double>(EnumNumber(AmuletState::Remove)))
      removed.push_back(id);
  }
  for (const std::string& id : removed) {
    // The index has to be read before the record is removed. A record without one gives -1 and
    // leaves no gap to close.
    const double index = User::GetAmuletData(id)->RawGet("index").Number().value_or(-1);
    User::RemoveAmuletUseData(id);
    OpenAmuletBuyAndUseDialog(id);
    if (index != -1) {
      TableRef rest = User::GetAmuletInPanelBasedOnGameVersion();
      for (const auto& [key, value] : rest->Entries()) {
        const Table* other = value.TablePtr();
        const std::optional<double> at = other ? other->RawGet("index").Number() : std::nullopt;
        // The places above the removed one close up: with indexes 0, 1, 2 and 3, removing 1 turns
        // 2 into 1 and 3 into 2.
        if (at && *at > index) User::SetAmuletInPanelIndex(key.AsString(), *at - 1);
      }
    }
    if (User::IsAmuletMarketing(id)) KalvoLogActionFail(id);
  }
  // Second pass: the cells, in the order the records come.
  int counter = 0;
  TableRef rest = User::GetAmuletInPanelBasedOnGameVersion();
  for (const auto& [key, value] : rest->Entries()) {
    if (!key.IsString()) continue;
    const std::string id = key.AsString();
    if (AmuletItem::IsZqOverlay(id)) continue;
    AmuletItem* cell = BuildCell(id, -1, counter);
    // A cell that comes out of the save as deleted is neither counted nor given a place, so the
    // next cell takes the same counter value and the strip has no hole.
    if (cell->GetState() == AmuletState::Delete) continue;
    // The New state and the sound that AddCell uses are left out, since these amulets were on the
    // strip before.
    cell->SetState(AmuletState::Add);
    cell->SetState(AmuletState::OnPanel);
    UpdateContentSize(1);
    ++counter;
  }
  scroll_->ScrollToPage(0, 0, false);
  RefreshNavigation();
  state_ = States::None;
}

void AmuletPanel::Serialize() {
  engine::Point page{0, static_cast<double>(PageY())};
  for (const auto& [id, cell] : cells_) cell->Serialize();
  // With a cell on its way out the strip will be one shorter, so the saved page is one less: page
  // 3 is stored as 2, while page 0 stays 0.
  bool removing = state_ == States::ShiftingDown;
  for (const auto& [id, cell] : cells_)
    if (cell->GetState() == AmuletState::Remove) removing = true;
  if (removing && page.y > 0) page.y -= 1;
  User::AmuletPanelSetPage(page.x, page.y);
  if (state_ == States::Assigning)
    User::ClearAmuletPanelState();
  else
    User::SaveAmuletPanelState(static_cast<double>(state_));
}

void AmuletPanel::OpenAmuletBuyAndUseDialog(const std::string& amulet_id) {
  if (engine::Screen* screen = container_ ? container_->screen() : nullptr)
    AmuletBuyAndUseDialog::OpenInstance(screen, amulet_id);
}

void AmuletPanel::RemoveAllDelegate() {
  OnBankStateChanged.RemoveAll();
}

// ---------------------------------------------------------------- the container

AmuletContainer::AmuletContainer(ScriptBaseScreen* map) : engine::Widget(kId), screen_(map) {}

std::shared_ptr<AmuletContainer> AmuletContainer::Make(ScriptBaseScreen* map) {
  // The screen is needed later without further checks, for example when OnAmuletItemDeleted asks
  // it about its dialog queue.
  Assert(map != nullptr);
  auto container = engine::detail::MakeUnbuilt<AmuletContainer>(map);
  // The button has to be in place before the panel is made, because building the panel runs
  // RefreshNavigation, which sizes this button through the container.
  auto back = engine::Make<engine::Button>("back_btn");
  container->back_btn_ = container->Attach(back);
  container->SetField("back_btn", back);
  std::shared_ptr<AmuletPanel> panel = AmuletPanel::Make(container.get());
  container->panel_ = container->Attach(panel);
  container->SetField("amulet_pnl", panel);
  User::GiveAmuletsForArtifacts();
  return container;
}

void AmuletContainer::Initialize() {
  panel_->Initialize();
}

void AmuletContainer::Serialize() {
  panel_->Serialize();
}

// Deleted cells that remain in the map and cells whose amulet has no record in the save are passed
// over; the others correct their timers.
void AmuletContainer::FocusGain() {
  for (const auto& [id, cell] : panel_->amulets())
    if (cell->GetState() != AmuletState::Delete && User::GetAmuletData(id))
      cell->CorrectActionTimer();
}

bool AmuletContainer::AssignAmulet(const std::string& amulet_id) {
  // The rule is applied before anything is queued. A true result means the amulet was accepted;
  // its cell may appear later, after the strip has scrolled up or a removal has ended.
  if (!AmuletManager::Assign(amulet_id)) return false;
  panel_->QueueAmulet(amulet_id);
  return true;
}

void AmuletContainer::RemoveAmulet(const std::string& amulet_id) {
  if (!panel_->GetCell(amulet_id)) return;
  panel_->QueueRemoval(amulet_id);
}

void AmuletContainer::AssignZqOverlay(const std::string& deal_text) {
  const std::optional<double> deal = ParseNumber(deal_text);
  if (!deal) return;
  // The conversion drops any fraction, and DissmissZqOverlay converts the same way, so the same
  // text leads to the same deal number.
  const int deal_id = static_cast<int>(*deal);
  for (std::string_view slot : kSlots) {
    const std::string id(slot);
    if (!AmuletManager::IsNotAssigned(id)) continue;
    if (AmuletManager::Assign(id)) panel_->QueueDeal(id, deal_id);
    // The search ends at the first free slot even when Assign refuses it; later slots are not
    // tried.
    return;
  }
}

void AmuletContainer::DissmissZqOverlay(const std::string& deal_text) {
  if (std::optional<double> deal = ParseNumber(deal_text))
    panel_->QueueDealRemoval(static_cast<int>(*deal));
}

void AmuletContainer::OnAmuletItemClick(const std::string& amulet_id) {
  // An amulet with its own action handles the tap completely, and the info dialog opens only when
  // there is none.
  if (CommonItems::StartAmuletCustomFunction(amulet_id)) return;
  AmuletInfoDialog::OpenInstance(screen_, amulet_id);
}

std::optional<double> AmuletContainer::GetAmuletActionTime(std::string_view amulet_id) const {
  const AmuletItem* cell = panel_->GetCell(amulet_id);
  if (!cell) return std::nullopt;
  return cell->GetActionTime();
}

std::optional<AmuletCellClock> AmuletContainer::AmuletClock(std::string_view amulet_id) const {
  AmuletItem* cell = panel_->GetCell(amulet_id);
  RealTimeTimer* timer = cell ? cell->real_time_timer() : nullptr;
  if (!timer) return std::nullopt;
  AmuletCellClock clock;
  clock.elapsed = timer->GetElapseTime();
  // When the timer's record has no start time, the timer's current corrected time stands in for
  // it.
  clock.start = timer->save()->Get("start_time").Number().value_or(timer->GetCorrectOsTime());
  return clock;
}

void AmuletContainer::SetAmuletStartTime(std::string_view amulet_id, double start) {
  AmuletItem* cell = panel_->GetCell(amulet_id);
  if (!cell) return;
  // The start is kept in two places, the timer's record and the cell, and both are written so that
  // they agree. A cell without a timer still gets its own start.
  if (RealTimeTimer* timer = cell->real_time_timer()) timer->save()->Set("start_time", start);
  cell->SetStartTime(start);
}

void AmuletContainer::RemoveKilledAmulets() {
  for (const Balance::Ref& entry : Balance::getActionsToKill()) {
    const std::optional<std::string> id = entry.Get(Value("id")).String();
    // An entry needs a text id, a cell on the panel and a positive answer from the manager. The
    // removal then goes through the normal queue, like any other.
    if (id && panel_->GetCell(*id) && AmuletManager::IsAmuletMustDie(*id)) RemoveAmulet(*id);
  }
}

}  // namespace qm
