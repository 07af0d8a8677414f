// The update checker of this machine: the update server is a local folder (the base address maps
// to <server root>/<host>/<path>), new or changed files of the watched folder there are fetched
// into a staging folder, and applying copies them into the cache folder.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "services/answer_control.h"
#include "services/update_checker.h"

namespace qm::services {

class LocalUpdateChecker : public UpdateChecker,
                           public std::enable_shared_from_this<LocalUpdateChecker> {
 public:
  // `server_root` holds the stand-in update servers; fetched files wait in `staging_folder`;
  // applied files go to `cache_folder` (the folder "cache/" of the user folder).
  LocalUpdateChecker(std::filesystem::path server_root, std::filesystem::path staging_folder,
                     std::filesystem::path cache_folder);

  void Init(std::string base_address) override { base_address_ = std::move(base_address); }
  void Create(UpdateCheckerDescriptor descriptor) override;
  void ApplyUpdates() override;
  bool HasUpdates() const override { return !staged_.empty(); }

  // Controls: an extra check on the next frame, and plans for checks and applies (a failed or
  // unanswered check finds nothing that round).
  void CheckNextFrame();
  AnswerControl& check_answers() { return check_answers_; }
  AnswerControl& apply_answers() { return apply_answers_; }
  const std::string& base_address() const { return base_address_; }
  const UpdateCheckerDescriptor& descriptor() const { return descriptor_; }
  // The folder that stands for the update server's copy of the watched folder.
  std::optional<std::filesystem::path> ServerFolder() const;
  int checks_run() const { return checks_run_; }

 private:
  void ArmCheck(int epoch);
  void Check();
  void Apply(const AnswerPlan& plan);

  struct Seen {
    std::filesystem::file_time_type time;
    std::uintmax_t size;
  };

  std::filesystem::path server_root_;
  std::filesystem::path staging_folder_;
  std::filesystem::path cache_folder_;
  std::string base_address_;
  UpdateCheckerDescriptor descriptor_;
  bool created_ = false;
  int epoch_ = 0;
  int checks_run_ = 0;
  std::set<std::string> staged_;      // relative paths waiting in the staging folder
  std::map<std::string, Seen> seen_;  // server files as last compared
  AnswerControl check_answers_;
  AnswerControl apply_answers_;
};

}  // namespace qm::services
