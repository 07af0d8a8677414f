// The list of `User` operation names. Each name is also declared here with a using-declaration, so
// a name of the list that `User` no longer has stops the build.
#include "game/profile/user/user_operation_names.h"

#include "game/profile/user/user.h"

namespace qm::User {

namespace operation_name_check {
#define QM_USER_OPERATION(name) using ::qm::User::name;
#include "game/profile/user/user_operation_names.def"
#undef QM_USER_OPERATION
}  // namespace operation_name_check

namespace {

constexpr std::string_view kNames[] = {
#define QM_USER_OPERATION(name) #name,
#include "game/profile/user/user_operation_names.def"
#undef QM_USER_OPERATION
};

}  // namespace

std::span<const std::string_view> OperationNames() {
  return kNames;
}

}  // namespace qm::User
