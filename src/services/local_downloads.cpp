// Local download manager: pack removal on a later frame, confined to the local data folder.
#include "services/local_downloads.h"

#include <system_error>

#include "services/safe_path.h"
#include "services/service_log.h"

namespace qm::services {

namespace {
constexpr const char* kArea = "download";

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}
}  // namespace

LocalDownloads::LocalDownloads(std::filesystem::path data_folder)
    : data_folder_(std::move(data_folder)) {}

void LocalDownloads::RemovePacks(const std::vector<std::string>& paths,
                                 std::function<void(int)> done) {
  AnswerPlan plan = removal_answers_.Next();
  std::weak_ptr<LocalDownloads> weak = weak_from_this();
  SendAnswer(plan, kArea, [weak, plan, paths, done = std::move(done)]() {
    auto self = weak.lock();
    if (!self) return;
    int removed = 0;
    if (!plan.fail) {
      for (const std::string& path : paths) {
        self->mounted_.erase(path);
        if (self->data_folder_.empty()) continue;
        auto file = ResolveInside(self->data_folder_, path);
        if (!file) {
          ServiceError(kArea,
                       "refused to remove '" + path + "': not a path inside the data folder");
          continue;
        }
        std::error_code ec;
        if (std::filesystem::is_regular_file(*file, ec) && std::filesystem::remove(*file, ec))
          ++removed;
      }
    } else {
      ServiceError(kArea, "pack removal failed: " + plan.reason);
    }
    if (done) done(removed);
  });
}

DownloadState LocalDownloads::State(const std::string& id) const {
  auto it = states_.find(Lower(id));
  return it == states_.end() ? DownloadState::None : it->second;
}

void LocalDownloads::SetState(const std::string& id, DownloadState state) {
  if (state == DownloadState::None)
    states_.erase(Lower(id));
  else
    states_[Lower(id)] = state;
}

void LocalDownloads::Suspend(const std::string& id) {
  suspended_.insert(Lower(id));
}

bool LocalDownloads::IsSuspended(const std::string& id) const {
  return suspended_.count(Lower(id)) != 0;
}

void LocalDownloads::ConfirmDownloads(const std::string& requester) {
  confirmations_.push_back(requester);
  for (const std::string& id : suspended_) states_[id] = DownloadState::Queued;
  suspended_.clear();
}

}  // namespace qm::services
