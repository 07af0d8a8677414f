// The step of the initial loading that starts the friends service and the Facebook bridge. The
// bridge takes the social application id of the build: the developer studio's for builds whose
// bundle id contains "vosk", the publisher's for the others.
#pragma once

#include <string>

#include "engine/loading_step.h"

namespace qm {

class KithavenInitCommand : public engine::LoadingStep {
 public:
  static constexpr const char* kStudioBundleMark = "vosk";
  static constexpr const char* kStudioFacebookAppId = "204851916313251";
  static constexpr const char* kPublisherFacebookAppId = "611748752185917";

  KithavenInitCommand() = default;
  bool Execute() override;
  std::string Name() const override { return "KithavenInitCommand"; }

  // The application id for a bundle id.
  static std::string FacebookAppId(const std::string& bundle_id);
};

}  // namespace qm
