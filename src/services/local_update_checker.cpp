// Local update checker: periodic comparison of a local server folder with the cache, staging of
// what changed, and the copy into the cache when the game applies the updates.
#include "services/local_update_checker.h"

#include <system_error>

#include "engine/clock.h"
#include "services/safe_path.h"
#include "services/service_files.h"
#include "services/service_log.h"

namespace qm::services {

namespace fs = std::filesystem;

namespace {
// A check walks the server's copy of the watched folder, compares each new or changed file with
// the cache and queues the differing ones for staging; a later apply moves them into the cache.
// Create starts the cycle, and each timer re-arms itself for as long as its epoch is current. The
// staged_ set links the two halves: Check fills it, Apply empties it, and both rebuild full paths
// from the descriptor's name and the relative path kept there.
constexpr const char* kArea = "update";

// A path that did not resolve or a file that could not be read counts as different, so the
// server's file is then staged.
bool SameBytes(const std::optional<fs::path>& file, const std::string& bytes) {
  if (!file) return false;
  auto other = engine::ReadFile(file->string(), nullptr, kMaxServiceFileBytes);
  return other && *other == bytes;
}
}  // namespace

LocalUpdateChecker::LocalUpdateChecker(fs::path server_root, fs::path staging_folder,
                                       fs::path cache_folder)
    : server_root_(std::move(server_root)),
      staging_folder_(std::move(staging_folder)),
      cache_folder_(std::move(cache_folder)) {}

// Gives nothing until a base address is set and Create has accepted a descriptor, which makes
// Check return early.
std::optional<fs::path> LocalUpdateChecker::ServerFolder() const {
  if (server_root_.empty() || base_address_.empty() || !created_) return std::nullopt;
  auto server = FolderForAddress(server_root_, base_address_);
  if (!server) return std::nullopt;
  return ResolveInside(*server, descriptor_.name);
}

void LocalUpdateChecker::Create(UpdateCheckerDescriptor descriptor) {
  ++epoch_;  // a check armed for the previous descriptor stops
  if (!IsSafeRelativePath(descriptor.name)) {
    ServiceError(kArea, "refused the watched folder '" + descriptor.name + "'");
    created_ = false;
    return;
  }
  descriptor_ = std::move(descriptor);
  created_ = true;
  staged_.clear();
  seen_.clear();
  // Written as a negated test so that NaN is refused too. The descriptor stays in use:
  // CheckNextFrame still works without a timer.
  if (!(descriptor_.interval > 0)) {
    ServiceError(kArea, "no periodic check: the interval is not positive");
    return;
  }
  ArmCheck(epoch_);
}

void LocalUpdateChecker::ArmCheck(int epoch) {
  AnswerPlan timer;
  timer.delay_ms = descriptor_.interval * 1000.0;
  // A weak pointer, so a waiting timer does not keep the checker alive. The checker must be owned
  // by a shared_ptr, or the lock fails and no check runs.
  std::weak_ptr<LocalUpdateChecker> weak = weak_from_this();
  SendAnswer(timer, kArea, [weak, epoch]() {
    auto self = weak.lock();
    if (!self || self->epoch_ != epoch) return;
    self->ArmCheck(epoch);  // armed first, so a failing check does not end the period
    self->Check();
  });
}

// Carries no epoch, unlike the timer: if Create runs before the next frame, the check uses the new
// descriptor.
void LocalUpdateChecker::CheckNextFrame() {
  std::weak_ptr<LocalUpdateChecker> weak = weak_from_this();
  SendNextFrame(kArea, [weak]() {
    if (auto self = weak.lock()) self->Check();
  });
}

void LocalUpdateChecker::Check() {
  ++checks_run_;
  AnswerPlan plan = check_answers_.Next();
  if (plan.fail || plan.never) {
    if (plan.fail) ServiceError(kArea, "update check failed: " + plan.reason);
    return;
  }
  auto server = ServerFolder();
  std::error_code ec;
  if (!server || !fs::is_directory(*server, ec) || staging_folder_.empty() || cache_folder_.empty())
    return;
  bool fetched = false;
  fs::recursive_directory_iterator it(*server, fs::directory_options::skip_permission_denied, ec);
  // Each increment sets ec afresh, so an error on one entry skips that entry, while an error in
  // the walk itself ends the loop.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    if (entry.is_symlink(ec)) {  // links could lead anywhere; the server's files are plain files
      it.disable_recursion_pending();
      continue;
    }
    if (!entry.is_regular_file(ec)) continue;
    std::string rel = fs::relative(entry.path(), *server, ec).generic_string();
    if (ec || !IsSafeRelativePath(rel)) continue;
    Seen now{entry.last_write_time(ec), entry.file_size(ec)};
    if (ec) continue;
    auto last = seen_.find(rel);
    // Same time and size as last compared: the file is not read again.
    if (last != seen_.end() && last->second.time == now.time && last->second.size == now.size)
      continue;
    seen_[rel] = now;
    auto bytes = engine::ReadFile(entry.path().string(), nullptr, kMaxServiceFileBytes);
    if (!bytes) continue;
    std::string inside = descriptor_.name + "/" + rel;
    if (SameBytes(ResolveInside(cache_folder_, inside), *bytes)) {
      // The cache already holds these bytes, so a version staged earlier, before the server went
      // back to this one, must not be applied.
      staged_.erase(rel);
      continue;
    }
    auto staged = ResolveInside(staging_folder_, inside);
    if (!staged) continue;
    // A file rewritten with the same bytes gets a new time but is not staged or announced twice.
    // The set is asked first because Create clears it while files may remain in the folder.
    if (staged_.count(rel) && SameBytes(staged, *bytes)) continue;
    // Staged on the writer thread; what fails to be staged is not applied.
    std::weak_ptr<LocalUpdateChecker> weak = weak_from_this();
    engine::WriteFileInBackground(staged->string(), std::move(*bytes),
                                  [weak, rel, inside](const std::string&) {
                                    ServiceError(kArea, "cannot stage " + inside);
                                    if (auto self = weak.lock()) self->staged_.erase(rel);
                                  });
    staged_.insert(rel);
    fetched = true;
  }
  if (fetched) {
    ServiceLog(kArea, "updates ready: " + std::to_string(staged_.size()) + " file(s)");
    // Copied, since the callback may call Create, which replaces descriptor_.
    auto ready = descriptor_.callbacks.updates_ready;
    GuardedCall(kArea, ready);
  }
}

void LocalUpdateChecker::ApplyUpdates() {
  AnswerPlan plan = apply_answers_.Next();
  std::weak_ptr<LocalUpdateChecker> weak = weak_from_this();
  // If Create runs before the answer arrives, the apply is dropped and neither callback is called.
  int epoch = epoch_;
  SendAnswer(plan, kArea, [weak, plan, epoch]() {
    auto self = weak.lock();
    if (self && self->epoch_ == epoch) self->Apply(plan);
  });
}

void LocalUpdateChecker::Apply(const AnswerPlan& plan) {
  // Copied so that both calls reach the same descriptor's callbacks, even if the first one calls
  // Create.
  UpdateCheckerCallbacks callbacks = descriptor_.callbacks;
  GuardedCall(kArea, callbacks.apply_updates_started);
  bool applied = false;
  if (plan.fail) {
    ServiceError(kArea, "applying updates failed: " + plan.reason);
  } else if (!staged_.empty()) {
    applied = true;
    for (auto rel = staged_.begin(); rel != staged_.end();) {
      std::string inside = descriptor_.name + "/" + *rel;
      auto from = ResolveInside(staging_folder_, inside);
      auto to = ResolveInside(cache_folder_, inside);
      auto bytes =
          from ? engine::ReadFile(from->string(), nullptr, kMaxServiceFileBytes) : std::nullopt;
      if (bytes && to && engine::WriteFile(to->string(), *bytes)) {
        // Removed only after the cache copy is written, so a failed write leaves the staged file
        // for another try.
        engine::RemoveFile(from->string());
        rel = staged_.erase(rel);
      } else {
        ServiceError(kArea, "cannot apply " + inside);
        // One failure makes the whole result false, though the others are kept: with three files
        // staged and one failing, two reach the cache, one stays in staged_ and the callback gets
        // false. It also gets false when nothing was staged.
        applied = false;
        ++rel;
      }
    }
  }
  if (callbacks.apply_updates_finished)
    GuardedCall(kArea, [&] { callbacks.apply_updates_finished(applied); });
}

}  // namespace qm::services
