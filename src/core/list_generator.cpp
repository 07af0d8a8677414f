// The list walk behind the game's `generator` and the stack's item walk.
#include "core/list_generator.h"

#include <cstddef>
#include <utility>

#include "core/error.h"

namespace qm {

ValueGenerator ListGenerator(TableRef list) {
  Assert(list != nullptr);
  return [list = std::move(list), i = std::size_t{1}]() mutable -> Value {
    if (i > list->Length()) return Value();
    return list->ListPart()[i++ - 1];
  };
}

}  // namespace qm
