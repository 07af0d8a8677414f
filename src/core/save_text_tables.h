// The tables of one save read: made side by side in large blocks in the order the reader meets
// them, numbered as the text numbers them, each handed to the first entry that refers to it, and
// at the end given out as one tree. Only the save text's own files include it.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/save_text.h"
#include "core/value.h"

namespace qm::save_text_detail {

// Tables of one read, made side by side in the order the reader meets them: a few large blocks
// in place of a heap allocation for each table, and a tree laid out the way a walk goes through
// it. A block goes once the reader is done with it and the last of its tables has gone, so a
// table kept from a tree that was let go keeps its block's memory. The count is atomic: tables
// may be let go on any thread.
class TableBlock {
 public:
  static constexpr std::size_t kBytes = std::size_t{64} << 10;
  static constexpr std::size_t kTableRoom = 512;  // more than a table with its counts takes

  // Room for n bytes, or nullptr when the block is full. Only the reader calls it, and Take and
  // Hold only while it has not given the block up.
  void* Take(std::size_t n) {
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    n = (n + kAlign - 1) / kAlign * kAlign;
    if (static_cast<std::size_t>(end_ - next_) < n) return nullptr;
    void* p = next_;
    next_ += n;
    return p;
  }
  // A table is made for the block (in it or, when it has no room, on the heap). The reader counts
  // them on its own and adds them to the holders when it is done with the block.
  void Hold() { ++made_; }
  bool Holds(const void* p) const {
    return static_cast<const char*>(p) >= bytes_ && static_cast<const char*>(p) < end_;
  }
  // Too full for another table.
  bool Full() const { return static_cast<std::size_t>(end_ - next_) < kTableRoom; }
  // One of its tables went.
  void Give() {
    if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  // The reader is done with it: its hold becomes one for each table made.
  void Done() {
    if (holders_.fetch_sub(kReaderHold - made_, std::memory_order_acq_rel) == kReaderHold - made_)
      delete this;
  }

 private:
  alignas(std::max_align_t) char bytes_[kBytes];
  char* next_ = bytes_;
  char* const end_ = bytes_ + kBytes;
  // Until the reader is done with it, a hold that outweighs any count of tables; tables that
  // went meanwhile are taken off it already.
  static constexpr std::size_t kReaderHold = std::size_t{1} << 62;
  std::atomic<std::size_t> holders_{kReaderHold};
  std::size_t made_ = 0;  // tables made for it
};

// The allocator of a table (and its counts) in a block; a table too big for what is left of the
// block, which never happens with the reader's sizes, goes to the heap. Either way the table
// holds its block until it goes.
template <class T>
struct BlockAllocator {
  using value_type = T;
  explicit BlockAllocator(TableBlock* b) : block(b) {}
  template <class U>
  BlockAllocator(const BlockAllocator<U>& other) : block(other.block) {}
  T* allocate(std::size_t n) {
    if (void* p = block->Take(n * sizeof(T))) {
      block->Hold();
      return static_cast<T*>(p);
    }
    T* p = std::allocator<T>().allocate(n);
    block->Hold();
    return p;
  }
  void deallocate(T* p, std::size_t n) {
    if (!block->Holds(p)) std::allocator<T>().deallocate(p, n);
    block->Give();
  }
  template <class U>
  bool operator==(const BlockAllocator<U>& other) const {
    return block == other.block;
  }
  TableBlock* block;
};

class SaveTables {
 public:
  // A table of the text. The reader keeps a reference of its own until the table's first
  // reference in an entry takes it over.
  struct Numbered {
    Table* table;
    TableRef owner;
    std::size_t line;            // where it was first mentioned
    uint32_t mentioned_as;       // the number that made it: itself, or a later one
    uint32_t refs = 0;           // references to it in the text
    std::size_t first_body = 0;  // the body of its first reference
  };

  // text_size: the length of the text, for a rough guess at the number of tables.
  explicit SaveTables(std::size_t text_size) {
    // From the size of a typical table body, to spare most regrowing.
    tables_.reserve(std::min(kSaveMaxTables, text_size / 128 + 16));
  }
  // Unless the tree was given out, every link is broken first, so that no cycle outlives a
  // failed read.
  ~SaveTables();
  SaveTables(const SaveTables&) = delete;
  SaveTables& operator=(const SaveTables&) = delete;

  std::size_t size() const { return tables_.size(); }
  // Table n at n - 1.
  Numbered& operator[](std::size_t index) { return tables_[index]; }
  const Numbered& operator[](std::size_t index) const { return tables_[index]; }

  // Table n, made (with every table before it) when first mentioned, on the given line.
  Table* TableNumbered(std::size_t n, std::size_t line) {
    while (tables_.size() < n) {
      TableRef t = NewTable();
      Table* raw = t.get();
      if (shared_) tree_.emplace_back(t);
      tables_.push_back({raw, std::move(t), line, static_cast<uint32_t>(n)});
    }
    return tables_[n - 1].table;
  }

  // The table a reference names: the reader's own reference to it for the first one, a copy for
  // any later one.
  TableRef TakeTable(std::size_t index) {
    Numbered& m = tables_[index];
    if (m.owner) return std::move(m.owner);
    return m.table->shared_from_this();
  }

  // A table is referred to twice, or the root once: the tree goes out through an owning root,
  // which needs every table of it. They are gathered from now on as they are made, while each
  // one is still in the cache.
  void Shared() {
    if (shared_) return;
    shared_ = true;
    tree_.reserve(tables_.capacity());
    for (const Numbered& m : tables_) tree_.emplace_back(m.table->weak_from_this());
  }

  // Where values that later entries replaced are kept until the read is done: a later reference
  // may still name such a table.
  std::vector<Value>& replaced() { return replaced_; }

  // The root to hand out, once every body is read. Tables the root does not reach are emptied,
  // so that tables referring to each other cannot keep one another; a tree that reaches a table
  // twice (shared or in a cycle) is handed out through an owning root, so that letting go of it
  // frees its cycles. `all_reached`: every table is known to be reached from the root.
  TableRef Finish(bool all_reached);

 private:
  TableRef NewTable() {
    if (blocks_.empty() || blocks_.back()->Full()) {
      blocks_.reserve(blocks_.size() + 1);  // the block is never lost to a failed push
      blocks_.push_back(new TableBlock);    // left unfilled: tables are made in it as needed
    }
    return std::allocate_shared<Table>(BlockAllocator<Table>(blocks_.back()));
  }

  // Which tables the root reaches, by number - 1.
  std::vector<bool> Reached() const;
  // Takes a reference of its own to every table again, before tables are emptied: a table held
  // only by another one would go with it.
  void HoldAll();

  std::vector<Numbered> tables_;            // table N at N - 1
  std::vector<std::weak_ptr<Table>> tree_;  // every table, once one is shared
  std::vector<TableBlock*> blocks_;         // where the tables are made, the newest last
  std::vector<Value> replaced_;
  bool shared_ = false;  // some table is referred to twice, or the root once
  bool given_out_ = false;
};

}  // namespace qm::save_text_detail
