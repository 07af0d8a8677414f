// Local offers: offer files in a folder, shown on a later frame.
#include "services/local_offers.h"

#include "services/json.h"
#include "services/safe_path.h"
#include "services/service_files.h"
#include "services/service_log.h"

namespace qm::services {

namespace {
constexpr const char* kArea = "offers";
}

LocalOffers::LocalOffers(std::filesystem::path folder) : folder_(std::move(folder)) {}

template <class Fn>
void LocalOffers::Later(const AnswerPlan& plan, Fn fn) {
  std::weak_ptr<LocalOffers> weak = weak_from_this();
  SendAnswer(plan, kArea, [weak, fn = std::move(fn)]() mutable {
    if (auto self = weak.lock()) fn(*self);
  });
}

std::optional<LocalOffers::Offer> LocalOffers::LoadOffer(const std::string& placement) {
  if (folder_.empty()) return std::nullopt;
  auto path = ResolveInside(folder_ / "placements", placement + ".json");
  if (!path) return std::nullopt;
  auto text = engine::ReadFile(path->string(), nullptr, kMaxServiceFileBytes);
  if (!text) return std::nullopt;
  auto parsed = json::ParseDocument(*text, "offer file of '" + placement + "'");
  if (!parsed.ok()) {
    ServiceError(kArea, parsed.error);
    return std::nullopt;
  }
  json::Document& doc = parsed.document;
  if (!doc.is_object() || !doc.contains("offer") || !doc["offer"].is_object()) {
    ServiceError(kArea,
                 "offer file of '" + placement + "' is not an object with an \"offer\" object");
    return std::nullopt;
  }
  Offer offer;
  offer.json = doc["offer"].dump();
  if (auto it = doc.find("category"); it != doc.end() && it->is_string()) offer.category = *it;
  if (auto it = doc.find("timeout_seconds"); it != doc.end() && it->is_number() && *it > 0)
    offer.timeout_seconds = it->get<double>();
  return offer;
}

void LocalOffers::ShowOffer(const std::string& placement) {
  AnswerPlan plan = show_answers_.Next();
  if (!IsSafeName(placement)) {
    ServiceError(kArea, "refused the placement name '" + placement + "'");
    return Failed(plan, placement);
  }
  if (plan.fail) return Failed(plan, placement);
  auto offer = LoadOffer(placement);
  if (!offer) return Failed(plan, placement);
  Later(plan, [placement, offer = std::move(*offer)](LocalOffers& self) mutable {
    self.Present(placement, std::move(offer));
  });
}

void LocalOffers::Failed(const AnswerPlan& plan, const std::string& placement) {
  Later(plan, [placement](LocalOffers& self) {
    if (self.callbacks_.failed) self.callbacks_.failed(placement);
  });
}

void LocalOffers::Present(const std::string& placement, Offer offer) {
  int id = ++next_show_id_;
  Shown& shown = showing_[placement];
  shown = Shown{offer, false, id};
  if (offer.timeout_seconds > 0) {
    AnswerPlan timer;
    timer.delay_ms = offer.timeout_seconds * 1000.0;
    Later(timer, [placement, id](LocalOffers& self) {
      auto it = self.showing_.find(placement);
      if (it != self.showing_.end() && it->second.show_id == id) self.TimeOut(placement);
    });
  }
  if (callbacks_.ready) callbacks_.ready(placement, offer.json);
  if (callbacks_.shown) callbacks_.shown(placement, offer.json);
}

void LocalOffers::ClaimOffer(const std::string& placement) {
  claims_.push_back(placement);
  if (auto it = showing_.find(placement); it != showing_.end()) it->second.claimed = true;
}

bool LocalOffers::Touch(const std::string& placement) {
  auto it = showing_.find(placement);
  if (it == showing_.end()) return false;
  Shown shown = std::move(it->second);
  showing_.erase(it);
  Later(AnswerPlan(), [placement, shown](LocalOffers& self) {
    if (self.callbacks_.touched)
      self.callbacks_.touched(placement, shown.offer.json, shown.offer.category);
  });
  return true;
}

bool LocalOffers::Close(const std::string& placement) {
  auto it = showing_.find(placement);
  if (it == showing_.end()) return false;
  std::string json = it->second.offer.json;
  showing_.erase(it);
  Later(AnswerPlan(), [placement, json](LocalOffers& self) {
    if (self.callbacks_.closed) self.callbacks_.closed(placement, json);
  });
  return true;
}

bool LocalOffers::TimeOut(const std::string& placement) {
  auto it = showing_.find(placement);
  if (it == showing_.end()) return false;
  bool claimed = it->second.claimed;
  showing_.erase(it);
  Later(AnswerPlan(), [placement, claimed](LocalOffers& self) {
    if (self.callbacks_.timed_out) self.callbacks_.timed_out(placement, claimed);
  });
  return true;
}

std::string LocalOffers::ChestDealJson() {
  ++chest_deal_reads_;
  if (folder_.empty()) return "{}";
  auto text =
      engine::ReadFile((folder_ / "chest_deal.json").string(), nullptr, kMaxServiceFileBytes);
  if (!text) return "{}";
  auto parsed = json::ParseDocument(*text, "chest_deal.json");
  if (!parsed.ok() || !parsed.document.is_object()) {
    ServiceError(kArea, parsed.ok() ? "chest_deal.json is not a JSON object" : parsed.error);
    return "{}";
  }
  return parsed.document.dump();
}

}  // namespace qm::services
