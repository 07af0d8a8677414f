// Local social network bridge.
#include "services/local_social.h"

namespace qm::services {

void LocalSocial::Init(const std::string& configuration) {
  configuration_ = configuration;
  initialized_ = true;
  shut_down_ = false;
}

void LocalSocial::Shutdown() {
  initialized_ = false;
  shut_down_ = true;
}

void LocalSocial::Login(std::function<void(bool)> done) {
  AnswerPlan plan = login_answers_.Next();
  std::weak_ptr<LocalSocial> weak = weak_from_this();
  SendAnswer(plan, network_, [weak, plan, done = std::move(done)]() {
    auto self = weak.lock();
    if (!self) return;
    bool ok = !plan.fail && self->initialized_;
    if (ok) self->logged_in_ = true;
    if (done) done(ok);
  });
}

void LocalSocial::RequestLogout(std::function<void(bool)> done) {
  AnswerPlan plan = logout_answers_.Next();
  std::weak_ptr<LocalSocial> weak = weak_from_this();
  SendAnswer(plan, network_, [weak, plan, done = std::move(done)]() {
    auto self = weak.lock();
    if (!self) return;
    if (!plan.fail) self->logged_in_ = false;
    if (done) done(!plan.fail);
  });
}

}  // namespace qm::services
