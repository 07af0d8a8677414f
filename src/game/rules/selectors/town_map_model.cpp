// The town map's rules: the houses' bars, the zooms, the arrival's zoom and badge update, the
// emptied queue's steps, the award's drop, the daily award's check and the arrival's order.
#include "game/rules/selectors/town_map_model.h"

#include "core/run.h"

namespace qm {

namespace {

// A zoom "at once" still takes a frame's worth of its own; the zoom out takes its time.
constexpr double kAtOnce = 0.001;
constexpr double kZoomOutSeconds = 0.8;

// Gives none for a record that is no table or has no string id, without calling house_of;
// otherwise house_of decides.
std::optional<std::string> HouseOfId(const Value& record, const TownMapModel::HouseOf& house_of) {
  if (!record.IsTable()) return std::nullopt;
  std::optional<std::string> id = record.TablePtr()->RawGet("id").String();
  return id ? house_of(*id) : std::nullopt;
}

}  // namespace

std::vector<TownMapModel::HouseFill> TownMapModel::HouseFills(const HouseReaders& readers) const {
  std::vector<HouseFill> fills;
  for (std::size_t i = 0; i < houses_.size(); ++i) {
    const std::string& house = houses_[i];
    if (readers.all_locations_locked(house)) continue;
    // The index is the place in houses_, not in the result: with A, B, C and B fully locked, the
    // fills carry 0 and 2.
    fills.push_back({i, house, readers.progress(house), readers.reached_limit(house)});
  }
  return fills;
}

TownMapModel::ZoomTarget TownMapModel::HouseZoom(engine::Point house_point,
                                                 std::optional<double> house_scale) const {
  // Only a missing scale falls back to the default; a given one is used as it is.
  return {house_point, house_scale.value_or(zoom_.default_scale), kAtOnce};
}

TownMapModel::ZoomTarget TownMapModel::CentreZoom() const {
  return {zoom_.default_pos, zoom_.default_scale, kAtOnce};
}

TownMapModel::ZoomTarget TownMapModel::OutZoom() const {
  return {zoom_.default_pos, zoom_.min_scale, kZoomOutSeconds};
}

std::optional<std::string> TownMapModel::ArrivalZoomHouse(const TableRef& screen_history,
                                                          const HouseOf& house_of) {
  if (!screen_history || screen_history->Length() == 0) return std::nullopt;
  // The table counts from 1, so its length is the index of the newest entry: of three screens, the
  // third is read.
  return HouseOfId(screen_history->RawGet(static_cast<double>(screen_history->Length())), house_of);
}

std::optional<std::string> TownMapModel::BadgeUpdateHouse(const TableRef& previous_screen,
                                                          const HouseOf& house_of) {
  if (!previous_screen) return std::nullopt;
  // A record without a string type compares as none and so never equals "hidden".
  if (previous_screen->RawGet("type").String() != std::optional<std::string>("hidden"))
    return std::nullopt;
  return HouseOfId(Value(previous_screen), house_of);
}

std::vector<TownMapModel::QueueStep> TownMapModel::QueueEmptied(bool column_settled) {
  using Step = QueueStep;
  // With a settled column the result has seven steps, the column's four first; without one, just
  // the three added below.
  std::vector<Step> steps;
  if (column_settled)
    steps = {Step::EmptyQueueListeners, Step::UpdateQuestPanel, Step::BuyAndUseMatch,
             Step::ShowStopQuest};
  steps.insert(steps.end(),
               {Step::MasteringFireworks, Step::TotemsQueueEmptied, Step::CustomTutorial});
  return steps;
}

std::optional<bool> TownMapModel::DropAward(bool dialog_queue_empty,
                                            const std::function<bool()>& drop) {
  if (!dialog_queue_empty) return std::nullopt;
  // A false answer means the drop ran and gave nothing, which callers must tell from none, where
  // it has not run.
  return drop();
}

bool TownMapModel::AwardSweepActive() {
  // The flag lives in the run, not in the model, so every model of the same run sees the same
  // sweep.
  return Run().Get<AwardSweepState>().active;
}

void TownMapModel::SetAwardSweepActive(bool active) {
  Run().Get<AwardSweepState>().active = active;
}

bool TownMapModel::DailyAwardCheckDue(const DailyAwardFacts& facts) {
  if (facts.held_by_run) return false;
  // All three facts must hold to put the check off: skip chosen as false, tutorial not completed,
  // stages not held. If the choice is still unmade, the check is due.
  return !(facts.tutorial_skip == std::optional<bool>(false) && !facts.tutorial_completed &&
           !facts.map_stages_held);
}

void TownMapModel::Arrive(Arrival& arrival) {
  using Step = ArrivalStep;
  arrival.Do(Step::InitializePanels);
  // Only an unmade choice enters here. A super user is offered the choice even if the run also
  // starts past the tutorial, because that test comes first.
  if (!arrival.TutorialSkip().has_value()) {
    if (arrival.SuperUser())
      arrival.Do(Step::OpenSkipTutorial);
    else if (arrival.StartsPastTheTutorial())
      arrival.Do(Step::SkipTutorial);
    else
      arrival.Do(Step::KeepTutorial);
  }
  arrival.Do(Step::AttachTutorialStages);
  // The choice is asked afresh, since the steps above may have made it. While it is still none,
  // neither this step nor ZoomToHouse runs.
  if (arrival.TutorialSkip() == std::optional<bool>(false) && !arrival.MapStagesHeld())
    arrival.Do(Step::TutorialFadeInAction);
  arrival.Do(Step::RestoreDialogs);
  if (arrival.TutorialSkip() == std::optional<bool>(true)) arrival.Do(Step::ZoomToHouse);
  if (!arrival.HoldsSceneAward()) arrival.Do(Step::PaySceneAward);
  arrival.Do(Step::QuestCatchUps);
  if (arrival.DialogQueueEmpty()) arrival.Do(Step::BuyAndUseMatch);
  arrival.Do(Step::BaseFadeIn);
  arrival.Do(Step::UpdateProfile);
  // Asked once for the whole row: a notice that changes the tutorial's state does not cut the
  // remaining ones short.
  if (!arrival.TutorialActive())
    for (Step notice : kArrivalNotices) arrival.Do(notice);
  arrival.Do(Step::Settle);
  // Asked again instead of reusing the earlier answer, as the notices and Settle run in between.
  if (!arrival.TutorialActive()) arrival.Do(Step::InitializeEvents);
  // The queue is asked about a second time because a dialog queued since BuyAndUseMatch must hold
  // the custom tutorial back.
  if (arrival.DialogQueueEmpty()) arrival.Do(Step::CustomTutorial);
  arrival.Do(Step::SyncAndSave);
  arrival.Do(Step::FriendsVisitOverview);
  arrival.Do(Step::WelcomePromoOffer);
  arrival.Do(Step::CollectionCounters);
  if (!arrival.PlayerChanging()) arrival.Do(Step::ReportArrival);
}

}  // namespace qm
