// The town map's rules and the state they need, apart from its widgets: the houses in the map's
// order and which of their dialogs are made, which houses' progress bars fill and with what, the
// zoom's defaults and where each zoom goes, which house the map zooms onto and which house's badge
// update it shows on arrival, when the award waiting on the map drops, when the daily award is
// checked, the dialog queue's listeners and what an emptied queue does, and the order of the
// arrival's steps, notices and dialogs. The map's screen answers the model's questions and does
// each step; it builds and lays out the widgets and forwards input.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm {

class TownMapModel {
 public:
  // ---- houses

  // The map's houses, in its order.
  void SetHouses(std::vector<std::string> house_ids) { houses_ = std::move(house_ids); }
  const std::vector<std::string>& houses() const { return houses_; }
  // Whether the house's dialog has been made; it is made once, and all are dropped together.
  bool HouseDialogMade(std::string_view house_id) const {
    return made_dialogs_.find(house_id) != made_dialogs_.end();
  }
  void SetHouseDialogMade(std::string_view house_id) { made_dialogs_.emplace(house_id); }
  void DropHouseDialogs() { made_dialogs_.clear(); }

  // The house a location stands in, none for a location of no house.
  using HouseOf = std::function<std::optional<std::string>(std::string_view location_id)>;

  // What the bars ask of a house.
  struct HouseReaders {
    std::function<bool(std::string_view house_id)> all_locations_locked;
    // Percent towards the next badge level.
    std::function<double(std::string_view house_id)> progress;
    std::function<bool(std::string_view house_id)> reached_limit;
  };
  // A bar to fill: the house at `index` of the list given, to `percent`, all of it with
  // `is_limit`.
  struct HouseFill {
    std::size_t index = 0;
    std::string house_id;
    double percent = 0;
    bool is_limit = false;
    bool operator==(const HouseFill&) const = default;
  };
  // The bars that fill, in the map's order of its houses: every house but one whose locations are
  // all locked.
  std::vector<HouseFill> HouseFills(const HouseReaders& readers) const;
  // The bars fill again whenever the dialog queue empties: true the first time only, when the
  // map subscribes to hear of it.
  bool TakeFillSubscription() { return !std::exchange(fills_subscribed_, true); }

  // ---- zoom

  // What the map's layout says of its zoom.
  struct ZoomSettings {
    double default_scale = 0;
    engine::Point default_pos{512, 384};
    double min_scale = 0;
  };
  void SetZoom(const ZoomSettings& zoom) { zoom_ = zoom; }
  const ZoomSettings& zoom() const { return zoom_; }
  // Where a zoom goes: a point of the town, at a scale, over `seconds`.
  struct ZoomTarget {
    engine::Point point;
    double scale = 0;
    double seconds = 0;
    bool operator==(const ZoomTarget&) const = default;
  };
  // Onto a house, at its point and its own scale (the default scale when it has none), at once.
  ZoomTarget HouseZoom(engine::Point house_point, std::optional<double> house_scale) const;
  // The screen's centre at the default scale, at once; out to the centre at the least scale.
  ZoomTarget CentreZoom() const;
  ZoomTarget OutZoom() const;

  // The house the arrival zooms onto: the house of the location the screen history names last;
  // none (the screen's centre) when the history is empty or that screen is in no house.
  static std::optional<std::string> ArrivalZoomHouse(const TableRef& screen_history,
                                                     const HouseOf& house_of);
  // The house whose badge update the arrival offers: the house of the previous screen when that
  // was a hidden-object scene ("hidden") of a house; none otherwise.
  static std::optional<std::string> BadgeUpdateHouse(const TableRef& previous_screen,
                                                     const HouseOf& house_of);

  // ---- the dialog queue

  // What an emptied dialog queue does, in order; the quest column's steps only when the map has a
  // column whose removals have settled.
  enum class QueueStep {
    EmptyQueueListeners,  // the map's empty-queue listeners (the houses' bars among them)
    UpdateQuestPanel,
    BuyAndUseMatch,
    ShowStopQuest,
    MasteringFireworks,
    TotemsQueueEmptied,
    CustomTutorial,
  };
  static std::vector<QueueStep> QueueEmptied(bool column_settled);

  // ---- the award waiting on the map

  // The waiting award drops only while the map's dialog queue is empty: then `drop` runs and its
  // answer (whether anything dropped) is the answer; none, and nothing runs, while it waits.
  static std::optional<bool> DropAward(bool dialog_queue_empty, const std::function<bool()>& drop);

  // The sweep of the award's collection items, one for the run: on from the tap that gathers a
  // collection's items until the collection's progress popup closes (or the map fades out); while
  // on, the award's other collection items take no tap.
  struct AwardSweepState {
    bool active = false;
  };
  static bool AwardSweepActive();
  static void SetAwardSweepActive(bool active);

  // ---- the daily award

  struct DailyAwardFacts {
    bool held_by_run = false;           // the run holds the map's checks
    std::optional<bool> tutorial_skip;  // none until the player chose
    bool tutorial_completed = false;
    bool map_stages_held = false;  // the tutorial's map stages are held back
  };
  // Whether the map checks the daily award of the day now: not while the run holds the checks, nor
  // during a first run's tutorial (it pays its first daily award in a stage of its own).
  static bool DailyAwardCheckDue(const DailyAwardFacts& facts);

  // ---- arrival

  enum class ArrivalStep {
    InitializePanels,      // support off, audio, friend events undone, panels, medals, diary
    OpenSkipTutorial,      // a first run of a super user: the choice is offered
    SkipTutorial,          // a first run that starts past the tutorial skips it
    KeepTutorial,          // any other first run plays it
    AttachTutorialStages,  // a new tutorial presenter
    TutorialFadeInAction,  // the tutorial's stage hears of the arrival
    RestoreDialogs,        // touch block, quest column and saved queue, the first quest,
                           // achievements' congratulations
    ZoomToHouse,           // a skipped tutorial: onto the house last visited
    PaySceneAward,         // the award a finished scene left in the save
    QuestCatchUps,
    BuyAndUseMatch,  // the matches quest, with the dialog queue empty
    BaseFadeIn,      // screen history, current screen, save
    UpdateProfile,   // delayed items, experience
    // the arrival's notices, in this order, outside the tutorial
    NewLocationUnlocked,
    UpgradeHouseNotify,
    DailyAwardCheck,
    GameUpdate,
    AmuletsByLevelUp,
    AmuletsByDate,
    AmuletChestOffer,
    RemoveKilledAmulets,
    GiveGift,
    HouseBadgeUpdate,
    UnpackedChestOffers,
    EventItemsExchange,
    // then
    Settle,            // events' drops, totems, award observer, logs, friends count, quests
    InitializeEvents,  // outside the tutorial
    CustomTutorial,    // with the dialog queue empty
    SyncAndSave,       // friends service counts, save, sync
    FriendsVisitOverview,
    WelcomePromoOffer,
    CollectionCounters,
    ReportArrival,  // level and mode to analytics, unless the player is changing
  };

  // What the arrival asks, read when the step that needs it comes, and does.
  class Arrival {
   public:
    virtual ~Arrival() = default;
    virtual std::optional<bool> TutorialSkip() const = 0;
    virtual bool TutorialActive() const = 0;
    virtual bool SuperUser() const = 0;
    virtual bool StartsPastTheTutorial() const = 0;
    virtual bool MapStagesHeld() const = 0;
    virtual bool HoldsSceneAward() const = 0;
    virtual bool DialogQueueEmpty() const = 0;
    virtual bool PlayerChanging() const = 0;
    virtual void Do(ArrivalStep step) = 0;
  };
  // Runs the map's arrival, step by step.
  static void Arrive(Arrival& arrival);
  // The notices of an arrival outside the tutorial, in order.
  static constexpr std::array<ArrivalStep, 12> kArrivalNotices{ArrivalStep::NewLocationUnlocked,
                                                               ArrivalStep::UpgradeHouseNotify,
                                                               ArrivalStep::DailyAwardCheck,
                                                               ArrivalStep::GameUpdate,
                                                               ArrivalStep::AmuletsByLevelUp,
                                                               ArrivalStep::AmuletsByDate,
                                                               ArrivalStep::AmuletChestOffer,
                                                               ArrivalStep::RemoveKilledAmulets,
                                                               ArrivalStep::GiveGift,
                                                               ArrivalStep::HouseBadgeUpdate,
                                                               ArrivalStep::UnpackedChestOffers,
                                                               ArrivalStep::EventItemsExchange};

 private:
  bool fills_subscribed_ = false;
  std::vector<std::string> houses_;
  std::set<std::string, std::less<>> made_dialogs_;
  ZoomSettings zoom_;
};

}  // namespace qm
