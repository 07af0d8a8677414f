// The names of the operations of the player profile `User`, kept beside them in
// user_operation_names.def, for the developer tools that list them (the editors' completions).
#pragma once

#include <span>
#include <string_view>

namespace qm::User {

// Every operation and type of `User` by name, in the order of the list.
std::span<const std::string_view> OperationNames();

}  // namespace qm::User
