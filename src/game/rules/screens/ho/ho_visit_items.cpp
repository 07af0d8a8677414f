// The things of a visit: which items and placements a new visit asks for, the decoys, the pieces,
// the stamps and cats, and the restore of a saved visit.
#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/random.h"
#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_scene.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_pieces.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_support.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/rules/tutorial/tutorial.h"

namespace qm {

namespace {

engine::Point PositionOf(const Value& placement) {
  return DataPoint(placement.AsTable(), "position");
}

}  // namespace

// Fills the visit in a fixed order. search_items_ must exist first, because AddSearchItem asserts
// on it and CreatePieces dereferences it. The normal path makes all candidate items and then
// either restores or draws them, while the support path makes ready-active items and skips both
// steps. CreatePieces comes after that because it selects by the states set there. An absent mode
// counts as different from Diff, so stamps and cats can still appear.
void HOVisit::Build(bool support, std::optional<int> mode) {
  CheckSavedVisit();
  search_items_.emplace();
  if (support) {
    CreateSupportSearchItems();
  } else {
    CreateSearchItems();
    UpdateSearchItems();
  }
  CreatePieces();
  if (mode != EnumNumber(HOMode::Diff)) {
    if (User::ShouldShowStamps()) CreateStamps();
    if (User::ShouldShowCats()) CreateCats();
  }
}

const std::vector<std::shared_ptr<SearchItem>>& HOVisit::GetSearchItems() const {
  if (!search_items_) throw GameError("Search items was not created.");
  return *search_items_;
}

void HOVisit::AddSearchItem(std::shared_ptr<SearchItem> item) {
  Assert(item != nullptr && search_items_.has_value());
  search_items_->push_back(std::move(item));
}

// Later sources override earlier ones: the balance, then the tutorial's fixed list, then the
// second combo stage. The balance is asked for level 0 when no mastering value exists, and for
// level 1 when the first lookup gives nothing. With neither, the count is 0. Fractions are cut, so
// 7.9 asks for 7.
int HOVisit::RequestedNumberOfSearchItems() const {
  const std::vector<int> modes = User::GetCurrentScreenHORegimeAndMode(location_id_).modes;
  const std::optional<int64_t> level = User::GetMasteringLvlValue(location_id_);
  std::optional<double> n = Balance::GetNumberOfItemsPerMastering(level.value_or(0), modes);
  if (!n) n = Balance::GetNumberOfItemsPerMastering(1, modes);
  int count = n ? static_cast<int>(*n) : 0;
  if (tutorial_placed_items_) count = static_cast<int>(tutorial_placed_items_->size());
  if (Tutorial::getActiveStage() == Tutorial::Stage_SecondHOCombo)
    count = static_cast<int>(Tutorial::SearchItems("SecondHoScene").size());
  return count;
}

int HOVisit::GetNumberOfSearchItems() const {
  // The request stands in until CreatePieces has set placed_, and again once Unload has dropped
  // the list.
  if (!visit_built_ || !search_items_) return RequestedNumberOfSearchItems();
  // The visit counts what it placed: a location that offers fewer things than the balance asks
  // for gives a shorter visit, never one that cannot end.
  return placed_;
}

// Takes the id of a search item, not of a piece. The last piece of the last matching item wins,
// and the result is null when the list does not exist or no match has a piece.
std::shared_ptr<Piece> HOVisit::GetPieceById(const std::string& search_item_id) const {
  std::shared_ptr<Piece> found;
  if (!search_items_) return found;
  for (const auto& item : *search_items_) {
    if (item->GetId() != search_item_id) continue;
    for (const auto& [id, piece] : item->GetPieces()) found = piece;
  }
  return found;
}

void HOVisit::Subscribe(SearchItem& item) {
  item.onStateChanged.Add(
      this, [this](SearchItem* changed) { screen_.OnSearchItemStateChanged(changed); });
}

void HOVisit::CreateSearchItems() {
  for (const Value& entry : definition_->search_items->ListPart()) {
    auto item = std::make_shared<SearchItem>(entry, owner_);
    const Table* pieces = entry.TablePtr()->RawGet("pieces").TablePtr();
    for (const Value& placement : pieces->ListPart()) {
      // Areas are numbered from 1, so any negative result means the placement lies outside all of
      // them.
      const int area = LocationScenes::GetAreaIndexByPos(PositionOf(placement));
      if (area < 0) {
        // Marking the item present keeps it out of the level draw, which skips present items. One
        // placement outside the areas is enough to exclude the whole item, and the remaining
        // placements are not examined.
        item->present = true;
        engine::WriteLog("[ho_screen] item out of range '" + item->GetId() + "' piece index : " +
                         placement.TablePtr()->RawGet("id").String().value_or("?"));
        break;
      }
      item->areas.push_back(area);
    }
    item->in_sequence = false;
    AddSearchItem(std::move(item));
  }
}

void HOVisit::UpdateSearchItems() {
  const TableRef section = User::FindVisitRecord();
  // A record saved for another location does not count as this visit's, so a fresh draw is made
  // instead.
  if (!section || User::GetCurrentScreenId() != location_id_) {
    SetUpSearchItems();
    return;
  }
  restored_ = true;
  if (Value time = section->Get("search_time"); time.IsNumber())
    search_time_ = std::max(0.0, time.AsNumber());
  for (const auto& item : *search_items_) {
    // Restoring comes before subscribing, so state changes made while reading the save do not
    // reach the screen's handler.
    item->Deserialize();
    Subscribe(*item);
  }
}

void HOVisit::ClearUnpaidFinds() {
  // The location's cat and stamp records, each with its `id`.
  User::ClearFoundAndNotGainCatPieceOnExitHoScene(location_id_, CatPieces());
  User::ClearFoundAndNotGainStampPieceOnExitHoScene(location_id_, StampPieces());
  User::RemoveComboReward(location_id_);
  User::SetNumberOfMisclicks(0);
}

void HOVisit::SetUpSearchItems() {
  // A visit that was never resumed left its unpaid finds and totals behind; a new one starts
  // without them.
  ClearUnpaidFinds();
  const int wanted = RequestedNumberOfSearchItems();
  auto& items = *search_items_;
  int count = 0;
  // Each pass places one item. The loop ends early when no pick can be made, which leaves the
  // visit shorter than requested instead of looping forever.
  while (count < wanted) {
    std::optional<std::pair<int, int>> pick;
    // The tutorial dictates the items: pass 0 takes the first listed id, pass 1 the second, each
    // at placement 1. Ignoring items already in sequence lets a repeated id match only another
    // item that carries it.
    if (tutorial_placed_items_) {
      const std::string& id = (*tutorial_placed_items_)[static_cast<std::size_t>(count)];
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->GetId() == id && !items[i]->in_sequence) {
          // Item numbers count from 1, because SetUpSearchItem treats 0 as a failed pick and
          // subtracts 1 for the index.
          pick = std::make_pair(static_cast<int>(i) + 1, 1);
          break;
        }
    } else {
      // The candidates by level: (item number, placement) of every item still to choose.
      std::map<int, std::vector<std::pair<int, int>>> by_level;
      const TableRef& levels = definition_->search_items_level;
      for (std::size_t i = 0; i < items.size() && levels; ++i) {
        SearchItem& item = *items[i];
        // Covers both items with a placement outside the areas and items picked in earlier passes,
        // so an item is drawn at most once. This is why the candidates are gathered anew on each
        // pass.
        if (item.present) continue;
        const Value item_levels = levels->RawGet(item.GetId());
        if (item_levels.IsNil())
          engine::LogWarning("[ho_screen] search item level is nil : " + item.GetId());
        for (std::size_t p = 1; p <= item.areas.size(); ++p) {
          // A placement without a level of its own counts as level 1. Levels are keyed by
          // placement number as text: if the record of item 4 maps "2" to 3, the pair (4, 2) goes
          // into by_level[3].
          int level = 1;
          if (const Table* t = item_levels.TablePtr())
            if (Value v = t->RawGet(std::to_string(p)); v.IsNumber())
              level = static_cast<int>(v.AsInt());
          by_level[level].emplace_back(static_cast<int>(i) + 1, static_cast<int>(p));
        }
      }
      const Balance::Ref spreading = Balance::GetHOItemsMasteringSpreading(location_id_);
      const int top = static_cast<int>(spreading.Length());
      double running = 0;
      // Walks from the highest level down, adding up the quotas. With quotas 2, 3 and 5 for levels
      // 1, 2 and 3, passes 0 to 4 may use level 3, passes 5 to 7 start at level 2, and passes 8
      // and 9 use level 1. If level 3 runs out after two items, pass 2 falls through to level 2,
      // since 2 is also below 8. From pass 10 on nothing is picked.
      for (int level = top; level >= 1 && !pick; --level) {
        running += spreading.Get(level).Number().value_or(0);
        auto candidates = by_level.find(level);
        if (count < running && candidates != by_level.end() && !candidates->second.empty()) {
          const auto& list = candidates->second;
          // The draw is over item and placement pairs, so an item with two placements at this
          // level has two entries in the list.
          pick = list[static_cast<std::size_t>(
              Random::NextInt(0, static_cast<int64_t>(list.size()) - 1))];
        }
      }
    }
    if (!pick) break;
    SetUpSearchItem(pick->first, pick->second);
    ++count;
  }
  if (count < wanted)
    engine::WriteLog("[ho_screen] " + location_id_ + " placed " + std::to_string(count) + " of " +
                     std::to_string(wanted) + " things to find; the visit counts " +
                     std::to_string(count));
}

void HOVisit::SetUpSearchItem(int item_number, int placement) {
  if (item_number == 0 || placement == 0)
    throw GameError("\n\nFail in search-piece pair generation.");
  SearchItem& item = *(*search_items_)[static_cast<std::size_t>(item_number) - 1];
  item.present = true;
  item.in_sequence = true;
  item.SetPieceIndex(placement);
  // The state is set before Subscribe, so the screen's handler is not called for this first
  // activation.
  item.SetState(SearchItemState::Active);
  Subscribe(item);
}

// Adds decoys in list order from the items not yet taken. With a quota of 3 and five left over,
// the first three go in, or all five when the balance says to show all. They are not activated and
// in_sequence is left alone, so they do not add to the number of things to find.
void HOVisit::AddInactiveBackItems(std::vector<std::shared_ptr<SearchItem>>& visit) {
  const std::optional<int> mode = GetHOMode();
  const int quota = static_cast<int>(Balance::GetHoBackInactiveItems(mode).value_or(0));
  const bool all = Balance::DoShowAllBackInactiveItems(mode).value_or(false);
  int taken = 0;
  for (const auto& item : *search_items_) {
    if (item->processed || item->GetState() == SearchItemState::Active) continue;
    if (taken >= quota && !all) break;
    // Placements count from 1. The inner maximum keeps the range valid when an item reports no
    // pieces.
    item->SetPieceIndex(static_cast<int>(Random::NextInt(1, std::max(1, item->CountPieces()))));
    // A holder index makes CreatePieces also build a separate copy through
    // CreateInactiveDiffPiece.
    if (User::IsDiffMode(location_id_)) item->SetHolderIndex(1);
    item->processed = true;
    visit.push_back(item);
    ++taken;
  }
}

// Narrows the candidate list to what the picture shows, then builds the pieces. placed_ must be
// counted before the narrowing, since a resumed visit drops its Deleted items there.
void HOVisit::CreatePieces() {
  const bool fresh = ShouldCreatePieces();
  // The things the visit placed to be found, those a resumed visit found already included (the
  // visit's list keeps only the items still in the picture).
  placed_ = static_cast<int>(
      std::count_if(search_items_->begin(), search_items_->end(),
                    [](const auto& item) { return item->in_sequence && item->present; }));
  std::vector<std::shared_ptr<SearchItem>> visit;
  for (const auto& item : *search_items_) {
    // A new visit takes the Active items only. A resumed one takes whatever is not Deleted and is
    // either in sequence or present, so inactive items marked present come back too.
    const bool take = fresh ? item->GetState() == SearchItemState::Active
                            : item->GetState() != SearchItemState::Deleted &&
                                  (item->in_sequence || item->present);
    if (!take) continue;
    item->processed = true;
    visit.push_back(item);
  }
  if (fresh && !User::IsSupportEnabled()) AddInactiveBackItems(visit);
  // From here on the list holds only the chosen items, so item numbers from the draw no longer
  // match its positions.
  search_items_ = visit;
  visit_built_ = true;
  if (fresh) {
    engine::WriteLog("[ho_screen] generated " + std::to_string(visit.size()) + " items.");
    engine::WriteLog("[ho_screen] available for search " +
                     std::to_string(RequestedNumberOfSearchItems()) + " items.");
  }
  for (const auto& item : *search_items_) {
    if (item->GetHolderIndex()) CreateInactiveDiffPiece(*item);
    CreatePiece(*item, item->GetHolderIndex(), !fresh);
  }
}

// Builds the piece for the item's chosen placement, hooks it to the screen and shows it before its
// state is set. The item must already have a valid placement index, or the assertion fails.
void HOVisit::CreatePiece(SearchItem& item, std::optional<int> holder_index, bool restore) {
  const Value placement = item.GetPieceData(item.GetPieceIndex());
  Assert(placement.IsTable(), "[ho_screen] the item " + item.GetId() + " has no placement " +
                                  std::to_string(item.GetPieceIndex()));
  const TableRef& data = placement.AsTable();
  const std::string piece_id = item.GetId() + data->RawGet("id").String().value_or("");
  std::shared_ptr<DoublePiece> two;
  std::shared_ptr<Piece> piece;
  if (User::IsDiffMode(location_id_)) {
    // The DoublePiece pointer is kept beside the base pointer so that ShowPiece below receives it
    // with its own type.
    two = std::make_shared<DoublePiece>(piece_id, item.GetId(), data, owner_);
    piece = two;
  } else {
    piece = std::make_shared<Piece>(piece_id, item.GetId(), data, owner_);
  }
  piece->onStateChanged.Add(this, [this](ScenePiece* p) { screen_.OnPieceStateChanged(p); });
  item.AddPiece(piece_id, piece);
  // A missing, non-numeric, zero or negative layer becomes 1, and this must happen before the
  // piece is shown.
  if (Value layer = data->RawGet("layer"); !layer.IsNumber() || layer.AsNumber() <= 0)
    data->Set("layer", 1);
  if (two) {
    screen_.ShowPiece(two, holder_index);
  } else {
    screen_.ShowPiece(piece, holder_index);
  }
  if (restore) {
    // A restored piece takes its state from the save. Going on would force it to Active whenever
    // its item is.
    piece->Deserialize();
    return;
  }
  item.present = true;
  if (item.GetState() == SearchItemState::Active || User::IsSupportEnabled())
    piece->SetState(PieceState::Active);
}

// Builds an extra plain piece for a decoy in diff mode. It is neither added to the item nor given
// a state handler; diff_copies_ keeps it instead.
void HOVisit::CreateInactiveDiffPiece(SearchItem& item) {
  const Value placement = item.GetPieceData(item.GetPieceIndex());
  if (!placement.IsTable()) return;
  const TableRef& data = placement.AsTable();
  const std::string piece_id = item.GetId() + data->RawGet("id").String().value_or("");
  auto copy = std::make_shared<Piece>(piece_id, item.GetId(), data, owner_);
  screen_.ShowDiffCopy(copy);
  diff_copies_.push_back(copy);
}

void HOVisit::CreateStamps() {
  stamps_.clear();
  if (!definition_->stamps) return;
  for (const Value& record : definition_->stamps->ListPart()) {
    const Value id = record.TablePtr()->RawGet("id");
    // Outside support mode a stamp in any state other than NotFound is left out. Support mode
    // shows them all.
    if (!User::IsSupportEnabled() &&
        User::GetStampPieceState(location_id_, id) != User::StampPieceState::NotFound)
      continue;
    auto stamp = std::make_shared<StampPiece>(id.IsString() ? id.AsString() : "stamp",
                                              record.AsTable(), owner_);
    screen_.ShowBonusFind(stamp);
    stamps_.push_back(stamp);
    stamp->SetState(PieceState::Active);
  }
}

void HOVisit::CreateCats() {
  cats_.clear();
  if (!definition_->cats) return;
  // The total is stored before found cats are skipped: with five records and two already found, 5
  // is stored and three are shown.
  User::SetCatsCountInLocation(location_id_, static_cast<int64_t>(definition_->cats->Length()));
  for (const Value& record : definition_->cats->ListPart()) {
    const Value id = record.TablePtr()->RawGet("id");
    if (!User::IsSupportEnabled() &&
        User::GetCatPieceState(location_id_, id) != User::CatPieceState::NotFound)
      continue;
    auto cat =
        std::make_shared<CatPiece>(id.IsString() ? id.AsString() : "cat", record.AsTable(), owner_);
    screen_.ShowBonusFind(cat);
    cats_.push_back(cat);
    cat->SetState(PieceState::Active);
  }
}

// Turns every placement into an item of its own, already active and with exactly one placement. An
// item "cup" with three placements becomes "cup_1", "cup_2" and "cup_3", named with " #1" to "
// #3". A placement outside the areas throws here, where the normal path only logs it and leaves
// the item out of the draw.
void HOVisit::CreateSupportSearchItems() {
  for (const Value& entry : definition_->search_items->ListPart()) {
    const Table* record = entry.TablePtr();
    const Table* pieces = record->RawGet("pieces").TablePtr();
    const std::string id = record->RawGet("id").String().value_or("");
    const std::size_t count = pieces->Length();
    for (std::size_t j = 1; j <= count; ++j) {
      const Value placement = pieces->RawGet(static_cast<double>(j));
      const std::string item_id = id + "_" + std::to_string(j);
      if (LocationScenes::GetAreaIndexByPos(PositionOf(placement)) < 0)
        throw GameError("[ho_screen] item out of range '" + item_id + "' piece index : " +
                        placement.TablePtr()->RawGet("id").String().value_or("?"));
      // The id, name and pieces are changed on a deep copy, so the location's definition keeps its
      // original entry.
      auto copy = DeepCopy(entry.AsTable());
      copy->Set("id", item_id);
      if (count > 1)
        copy->Set("name", record->RawGet("name").String().value_or("") + " #" + std::to_string(j));
      copy->Set("pieces", Table::List({placement}));
      auto item = std::make_shared<SearchItem>(Value(copy), owner_);
      item->in_sequence = true;
      item->present = true;
      item->SetState(SearchItemState::Active);
      Subscribe(*item);
      AddSearchItem(std::move(item));
    }
  }
}

// Items are unloaded before the list is dropped. A second call does nothing, and GetSearchItems
// throws until Build runs again.
void HOVisit::Unload() {
  if (!search_items_) return;
  for (const auto& item : *search_items_) item->Unload();
  search_items_.reset();
}

}  // namespace qm
