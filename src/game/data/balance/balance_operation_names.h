// The names of the operations of the balance `Balance`, kept beside them in
// balance_operation_names.def, for the developer tools that list them (the editors' completions).
#pragma once

#include <span>
#include <string_view>

namespace qm::Balance {

// Every operation and type of `Balance` by name, in the order of the list.
std::span<const std::string_view> OperationNames();

}  // namespace qm::Balance
