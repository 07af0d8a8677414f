// `SearchItem`: one thing of a location's list. The location's data gives it one or more
// alternative placements; a visit shows at most one of them as a `Piece`. Its state tells the
// lists, the tap routing, the bonuses and the completion test where it stands, and it is saved
// with the visit so that a restart restores it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"
#include "game/rules/items/piece.h"

namespace qm {

class HOScene;

// `InVisible` is declared and never entered.
enum class SearchItemState : int {
  InVisible = 0,
  Inactive = 1,
  Active = 2,
  Removing = 3,
  Deleted = 4
};
const char* SearchItemStateName(SearchItemState state);

class SearchItem {
 public:
  // The item's record of the location data (required, a table; shared, not copied) and the scene
  // that owns it.
  SearchItem(const Value& data, HOScene* owner);
  SearchItem(const SearchItem&) = delete;
  SearchItem& operator=(const SearchItem&) = delete;
  ~SearchItem();

  const std::string& GetId() const { return id_; }
  SearchItemState GetState() const { return state_; }
  // Stores the state, announces it, then passes Inactive / Active on to the pieces that wait.
  void SetState(SearchItemState state);
  // Stores the state without a notice and without touching the pieces (the save's own check).
  void StoreState(SearchItemState state) { state_ = state; }
  const TableRef& GetData() const { return data_; }

  int GetPieceIndex() const { return piece_index_; }
  void SetPieceIndex(std::optional<int> index);
  std::optional<int> GetHolderIndex() const { return holder_index_; }
  void SetHolderIndex(std::optional<int> index);

  // The pieces built for the visit, by piece id.
  const std::map<std::string, std::shared_ptr<Piece>>& GetPieces() const { return pieces_; }
  // Keeps the piece under its id (required) and listens to its changes.
  void AddPiece(const std::string& id, const std::shared_ptr<Piece>& piece);
  // The placement record at the index (from 1, required); nil past the list.
  Value GetPieceData(std::optional<int> index) const;
  // The number of placements in the data.
  int CountPieces() const;

  // The item's record in `current_screen.search_items` (a new one, its `pieces` empty), and back.
  void Serialize();
  void Deserialize();
  // Drops the listeners of both notices and unloads the pieces.
  void Unload();

  // Kept by the scene while it builds the visit.
  std::vector<int> areas;
  bool present = false;
  bool in_sequence = false;
  bool processed = false;

  // Raised with the item after each state change (before its pieces change).
  Delegate<SearchItem*> onStateChanged;
  // Raised with the item and the piece after each announced change of one of its pieces.
  Delegate<SearchItem*, Piece*> onPieceStateChanged;

  // "SearchItem:" and the id.
  std::string ToString() const { return "SearchItem:" + id_; }

 private:
  void OnPieceChanged(Piece* piece);

  std::string id_;
  TableRef data_;
  HOScene* owner_;
  SearchItemState state_ = SearchItemState::Inactive;
  int piece_index_ = 1;
  std::optional<int> holder_index_;
  std::map<std::string, std::shared_ptr<Piece>> pieces_;
};

}  // namespace qm
