// Local friends service: start from a configuration folder, account from a JSON file, answers on
// later frames.
#include "services/local_friends.h"

#include <system_error>

#include "engine/clock.h"
#include "services/file_io.h"
#include "services/json.h"
#include "services/safe_path.h"
#include "services/service_log.h"

namespace qm::services {

namespace fs = std::filesystem;

namespace {
constexpr const char* kArea = "kithaven";
}

LocalFriends::LocalFriends(std::vector<fs::path> roots, fs::path account_file)
    : roots_(std::move(roots)), account_file_(std::move(account_file)) {}

template <class Fn>
void LocalFriends::Later(const AnswerPlan& plan, Fn fn) {
  std::weak_ptr<LocalFriends> weak = weak_from_this();
  int epoch = epoch_;
  SendAnswer(plan, kArea, [weak, epoch, fn = std::move(fn)]() mutable {
    auto self = weak.lock();
    if (self && self->started_ && self->epoch_ == epoch) fn(*self);
  });
}

bool LocalFriends::Init(const std::string& folder) {
  if (started_) Destroy();
  AnswerPlan plan = init_answers_.Next();
  if (plan.fail) {
    ServiceError(kArea, "start from '" + folder + "' failed: " + plan.reason);
    return false;
  }
  std::string relative = folder;
  while (!relative.empty() && relative.back() == '/') relative.pop_back();
  bool found = false;
  for (const fs::path& root : roots_) {
    auto dir = ResolveInside(root, relative);
    std::error_code ec;
    if (dir && fs::is_directory(*dir, ec)) {
      found = true;
      break;
    }
  }
  if (!found) {
    ServiceError(kArea, "no configuration folder '" + folder + "'");
    return false;
  }
  started_ = true;
  ++epoch_;
  started_folder_ = relative;
  LoadAccount();
  AnswerPlan state_plan = connection_answers_.Next();
  int state = state_plan.fail ? kConnectionNetworkError : first_state_;
  Later(state_plan, [state](LocalFriends& self) {
    if (self.on_connection_) self.on_connection_(state);
  });
  return true;
}

void LocalFriends::Destroy() {
  started_ = false;
  ++epoch_;
}

void LocalFriends::LoadAccount() {
  if (account_file_.empty()) return;
  auto text = ReadWholeFile(account_file_);
  if (!text) return;
  auto parsed = json::ParseDocument(*text, "kithaven account");
  if (!parsed.ok() || !parsed.document.is_object()) {
    ServiceError(kArea, parsed.ok() ? "kithaven account: not a JSON object" : parsed.error);
    return;
  }
  const auto& a = parsed.document;
  if (auto it = a.find("player_name"); it != a.end() && it->is_string()) player_name_ = *it;
  if (auto it = a.find("tester"); it != a.end() && it->is_boolean()) tester_ = *it;
  if (auto it = a.find("payload"); it != a.end() && it->is_string()) payload_ = *it;
  if (auto it = a.find("connection_state"); it != a.end() && it->is_number_integer())
    first_state_ = *it;
  if (auto it = a.find("server_time_offset"); it != a.end() && it->is_number())
    server_offset_ = *it;
}

void LocalFriends::SaveAccount() {
  if (account_file_.empty()) return;
  json::Document a = json::Document::object();
  if (auto text = ReadWholeFile(account_file_)) {
    auto parsed = json::ParseDocument(*text);
    if (parsed.ok() && parsed.document.is_object()) a = std::move(parsed.document);
  }
  a["payload"] = payload_;
  std::string bytes;
  try {
    bytes = a.dump(1);
  } catch (const json::Document::exception&) {
    ServiceError(kArea, "the in-game payload is not UTF-8 text and was not stored");
    return;
  }
  if (!WriteFileAtomic(account_file_, bytes))
    ServiceError(kArea, "cannot write the kithaven account");
}

void LocalFriends::SetIngameDataPayload(const std::string& payload) {
  payload_ = payload;
  SaveAccount();
}

void LocalFriends::MergeIngameDataPayload(const std::string& payload) {
  // The service keeps what it holds; an empty payload takes the merged one.
  if (!payload_.empty() || payload.empty()) return;
  payload_ = payload;
  SaveAccount();
}

void LocalFriends::RestorePurchases() {
  if (!started_) return;
  for (const std::string& payload : kept_purchases_) {
    Later(AnswerPlan(), [payload](LocalFriends& self) {
      if (self.on_restore_) self.on_restore_(payload);
    });
  }
}

bool LocalFriends::GetServerTime(ServerTimeCallback callback) {
  if (!started_ || refuse_time_ || !callback) return false;
  AnswerPlan plan = time_answers_.Next();
  Later(plan, [plan, callback = std::move(callback)](LocalFriends& self) {
    if (plan.fail) {
      callback(ServerTimeResponse{1, plan.reason}, 0);
      return;
    }
    callback(ServerTimeResponse{0, "OK"}, engine::DeviceTime() + self.server_offset_);
  });
  return true;
}

void LocalFriends::OnFocusGained() {
  Later(AnswerPlan(), [](LocalFriends& self) {
    if (self.on_focus_gain_) self.on_focus_gain_();
  });
}

void LocalFriends::ReportConnectionState(int state) {
  Later(AnswerPlan(), [state](LocalFriends& self) {
    if (self.on_connection_) self.on_connection_(state);
  });
}

void LocalFriends::ChangeResourceCount(const std::string& id, double amount) {
  counts_[id] = amount;
  Later(AnswerPlan(), [id, amount](LocalFriends& self) {
    if (self.on_resource_) self.on_resource_(id, amount);
  });
}

double LocalFriends::ResourceCount(const std::string& id) const {
  auto it = counts_.find(id);
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace qm::services
