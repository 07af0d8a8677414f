// The offers service of this machine: offers are JSON files in a folder, one per placement
// ("placements/<placement>.json": {"offer": {...}, "category": "Regular", "timeout_seconds": 30}),
// and the chest deal is "chest_deal.json". What the player does with a shown offer is driven by
// Touch, Close and TimeOut (tests, the runner), or by the file's time-out.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/answer_control.h"
#include "services/offers.h"

namespace qm::services {

class LocalOffers : public OffersService, public std::enable_shared_from_this<LocalOffers> {
 public:
  // `folder` empty: there are no offers.
  explicit LocalOffers(std::filesystem::path folder);

  void SetCallbacks(OfferCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
  void ShowOffer(const std::string& placement) override;
  void ClaimOffer(const std::string& placement) override;
  std::string ChestDealJson() override;

  // The player's answers to a shown offer; each is false when the placement shows nothing.
  bool Touch(const std::string& placement);
  bool Close(const std::string& placement);
  bool TimeOut(const std::string& placement);

  bool IsShowing(const std::string& placement) const { return showing_.count(placement) != 0; }
  // How often the current chest deal was read.
  int chest_deal_reads() const { return chest_deal_reads_; }
  // Every claim received, in order.
  const std::vector<std::string>& claims() const { return claims_; }
  // Plans for the answers to ShowOffer.
  AnswerControl& show_answers() { return show_answers_; }

 private:
  struct Offer {
    std::string json;
    std::string category = "Regular";
    double timeout_seconds = 0;  // 0: no time-out of its own
  };
  struct Shown {
    Offer offer;
    bool claimed = false;
    int show_id = 0;
  };

  std::optional<Offer> LoadOffer(const std::string& placement);
  void Failed(const AnswerPlan& plan, const std::string& placement);
  void Present(const std::string& placement, Offer offer);
  // Runs fn on this service on a later frame, unless the service is gone by then.
  template <class Fn>
  void Later(const AnswerPlan& plan, Fn fn);

  std::filesystem::path folder_;
  OfferCallbacks callbacks_;
  std::map<std::string, Shown> showing_;
  std::vector<std::string> claims_;
  AnswerControl show_answers_;
  int next_show_id_ = 0;
  int chest_deal_reads_ = 0;
};

}  // namespace qm::services
