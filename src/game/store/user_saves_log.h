// The save store's log lines, all under the area "[user.data]", and its state, for the files that
// make up the store.
#pragma once

#include <string>

#include "core/run.h"
#include "engine/html_log.h"
#include "game/store/user_saves.h"

namespace qm::UserSaves::StoreLog {

inline constexpr const char* kArea = "[user.data] ";

inline StoreState& S() {
  return Run().Get<StoreState>();
}

inline void Log(const std::string& text) {
  engine::WriteLog(kArea + text);
}
inline void LogBad(const std::string& text) {
  engine::LogError(kArea + text);
}
inline void LogGood(const std::string& text) {
  engine::LogSuccess(kArea + text);
}

}  // namespace qm::UserSaves::StoreLog
