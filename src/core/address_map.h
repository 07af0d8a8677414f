// A map from addresses to small values, for lookups asked all the time (a run's module states,
// the tables a copy or a save writer has met): open addressing over a power of two of slots, at
// most half of them taken, each address's home slot given by its Fibonacci hash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qm {

template <class V>
class AddressMap {
 public:
  // `first_size`: the slots made at the first insertion (a power of two).
  explicit AddressMap(std::size_t first_size = 16) : first_size_(first_size) {}

  // The value of the address, or nullptr when it has none.
  V* Find(const void* key) {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.key == key) return &slot.value;
      if (!slot.key) return nullptr;
    }
  }
  const V* Find(const void* key) const { return const_cast<AddressMap*>(this)->Find(key); }

  // The value of the address, given `value` when it has none yet; and whether it was given.
  std::pair<V&, bool> TryEmplace(const void* key, V value) {
    if (V* present = Find(key)) return {*present, false};
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Slot& slot = SlotFor(key);
    slot = Slot{key, std::move(value)};
    ++count_;
    return {slot.value, true};
  }
  // The value of the address, a default one made when it has none.
  V& operator[](const void* key) { return TryEmplace(key, V{}).first; }

  std::size_t size() const { return count_; }

 private:
  struct Slot {
    const void* key = nullptr;
    V value{};
  };

  std::size_t Home(const void* key) const {
    return static_cast<std::size_t>(
        (reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  // The slot of the address, or the free one where it would go.
  Slot& SlotFor(const void* key) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Home(key);
    while (slots_[i].key && slots_[i].key != key) i = (i + 1) & mask;
    return slots_[i];
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    const std::size_t size = old.empty() ? first_size_ : 2 * old.size();
    slots_.assign(size, Slot{});
    shift_ = 64;
    for (std::size_t n = size; n > 1; n >>= 1) --shift_;
    for (Slot& slot : old)
      if (slot.key) SlotFor(slot.key) = std::move(slot);
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::size_t first_size_;
  unsigned shift_ = 64;
};

}  // namespace qm
