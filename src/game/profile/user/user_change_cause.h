// The cause of the changes the profile makes while one operation runs: a reward credited, a
// support tool's edit, a friend visit undone. Nothing in the game reads it; it is told through
// `onChangeCause` as the operation starts and ends, so that a watcher of the save (the runner's
// transcript) can name the changes made between by their cause, also where the operation reports
// none of its own to the analytics. Causes nest: an operation inside another tells its own.
#pragma once

#include <string>
#include <string_view>

namespace qm::User {

class ChangeCause {
 public:
  explicit ChangeCause(std::string_view cause);
  ~ChangeCause();
  ChangeCause(const ChangeCause&) = delete;
  ChangeCause& operator=(const ChangeCause&) = delete;

 private:
  std::string cause_;
};

}  // namespace qm::User
