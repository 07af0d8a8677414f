// The visit of a hidden-object location: its look, tutorial, clock, misses and penalty, combo
// chain, completion and save record.
#include "game/rules/screens/ho/ho_visit.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/html_log.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/items_data/locations.h"
#include "game/data/support/support_scene_switches.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_pieces.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_support.h"

namespace qm {

namespace {

// The two regime numbers are also the lowest and highest regime that ReadForcedLook accepts, and
// ResolveLook starts from the first.
constexpr int kText = 1;
constexpr int kImage = 2;

// The key of the visit record that keeps a look a tester forced on the visit.
constexpr const char* kForcedLookKey = "forced_regime_mode";

// The id of a mission and a game quantum: the location's house, "_", the location.
std::string MissionId(const std::string& location_id) {
  // A location without a house keeps the separator: house "a" and location "b" give "a_b", no
  // house gives "_b".
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id);
  return (house ? house->house_id : std::string()) + "_" + location_id;
}

// NaN and the infinities are refused too, since they would pass a plain type check and then spoil
// the clock or a range test.
bool IsNumber(const Value& v) {
  return v.IsNumber() && std::isfinite(v.AsNumber());
}

// Both ends are included: for 1 to 2 the value 2 passes, while 1.5 and 3 fail. A nil value fails
// as well, so a caller with an optional field must test for nil first.
bool IsWhole(const Value& v, double low, double high) {
  return IsNumber(v) && std::floor(v.AsNumber()) == v.AsNumber() && v.AsNumber() >= low &&
         v.AsNumber() <= high;
}

// A forced look in its save form: { regime = R, mode = { M, ... } }.
TableRef ForcedLookTable(const Support::HORegimeAndMode& look) {
  TableRef modes = Table::New();
  for (int mode : look.modes) modes->Append(static_cast<double>(mode));
  return Table::Map({{"regime", static_cast<double>(look.regime)}, {"mode", modes}});
}

// The forced look a visit record keeps; none when it keeps none. A damaged one is logged and
// left out.
std::optional<Support::HORegimeAndMode> ReadForcedLook(const Value& stored) {
  // A missing key is the normal case and is not logged; only a record that is there but unreadable
  // reaches the error below.
  if (stored.IsNil()) return std::nullopt;
  const Table* look = stored.TablePtr();
  const Table* modes = look ? look->RawGet("mode").TablePtr() : nullptr;
  std::optional<Support::HORegimeAndMode> read;
  if (look && modes && IsWhole(look->RawGet("regime"), kText, kImage)) {
    read.emplace();
    read->regime = static_cast<int>(look->RawGet("regime").AsNumber());
    for (const Value& mode : modes->ListPart()) {
      if (!IsWhole(mode, EnumNumber(HOMode::Night), EnumNumber(HOMode::Diff))) {
        // One bad mode drops the whole look, so a visit does not resume with only part of its
        // modes. An empty mode list is accepted.
        read.reset();
        break;
      }
      read->modes.push_back(static_cast<int>(mode.AsNumber()));
    }
  }
  if (!read) engine::LogError("[ho_screen] the saved visit's forced look is damaged; left out");
  return read;
}

// A missing list becomes an empty table, so callers get a table either way.
Value Records(const TableRef& list) {
  return list ? Value(list) : Value(Table::New());
}

}  // namespace

HOVisit::HOVisit(std::string location_id,
                 std::shared_ptr<const LocationScenes::Definition> definition, Screen& screen,
                 HOScene* owner)
    : location_id_(std::move(location_id)),
      definition_(std::move(definition)),
      screen_(screen),
      owner_(owner) {
  // The other methods read definition_ without a check, so a null one has to stop here. The screen
  // is held by reference and must outlive the visit.
  Assert(definition_ != nullptr);
}

HOVisit::~HOVisit() = default;

// ---- the location

Value HOVisit::GetBackgroundData(bool wide_screen) const {
  if (!definition_->data) return {};
  const TableRef& data = definition_->data;
  if (wide_screen || Utils::isIphone()) {
    // The complex form is optional: a location without it falls through to the plain background,
    // also on a wide screen.
    Value complex = data->RawGet("background_complex");
    if (!complex.IsNil()) return complex;
  }
  return data->RawGet("background");
}

Value HOVisit::CatPieces() const {
  return Records(definition_->cats);
}

Value HOVisit::StampPieces() const {
  return Records(definition_->stamps);
}

// ---- the look

std::optional<int> HOVisit::GetHOMode() const {
  // This asks the profile for the location's look and does not read modes_, so it can be called
  // before ResolveLook.
  const std::vector<int> modes = User::GetCurrentScreenHORegimeAndMode(location_id_).modes;
  if (modes.empty()) return std::nullopt;
  return modes.front();
}

// Sources are tried in order: the location's look, or the text regime with no modes for a support
// visit, and then the override, which replaces either. The modes are kept here, but the regime is
// only returned; the caller stores it with SetRegime.
int HOVisit::ResolveLook() {
  int regime = kText;
  std::vector<int> modes;
  if (!User::IsSupportEnabled()) {
    User::HORegimeAndMode pair = User::GetCurrentScreenHORegimeAndMode(location_id_);
    regime = pair.regime;
    modes = pair.modes;
  }
  // After a location jump every scene of the run takes the entry the jump chose, the first entry
  // once one scene took it.
  Support::HOModesState& support = Support::HOModes();
  if (support.override) {
    // An index without an entry leaves the look found above in place, though the index still moves
    // to 1.
    if (std::optional<Support::HORegimeAndMode> forced =
            Support::HOModeEntry(support.ho_mode_index)) {
      regime = forced->regime;
      modes = forced->modes;
    }
    support.ho_mode_index = 1;
  }
  modes_ = modes;
  // diff_ is only ever raised here, not cleared, so one HOMode::Diff among several modes is
  // enough.
  for (int mode : modes)
    if (mode == EnumNumber(HOMode::Diff)) diff_ = true;
  return regime;
}

void HOVisit::RestoreForcedLook() const {
  const TableRef section = User::FindVisitRecord();
  if (Support::IsLookForced() || !section || User::GetCurrentScreenId() != location_id_ ||
      User::IsSupportEnabled())
    return;
  // No saved look, or a damaged one, forces nothing, and the visit keeps the look it would have
  // had.
  if (std::optional<Support::HORegimeAndMode> look =
          ReadForcedLook(section->RawGet(kForcedLookKey)))
    Support::ForceLook(*look);
}

// ---- the tutorial

bool HOVisit::ShouldProcessClick(const std::string& search_item_id) const {
  Assert(!search_item_id.empty());
  // No list means no restriction, but an empty list restricts everything: no item is found in it.
  if (!tutorial_search_items_) return true;
  return std::find(tutorial_search_items_->begin(), tutorial_search_items_->end(),
                   search_item_id) != tutorial_search_items_->end();
}

// ---- completion

bool HOVisit::isCompleted() const {
  // Before the visit is built its items may be missing or unfinished, and without this test an
  // empty list would count as a completed visit.
  if (!search_items_ || !visit_built_) return false;
  // Items that are not present, or not in the sequence, do not hold the visit back.
  for (const auto& item : *search_items_)
    if (item->present && item->in_sequence && item->GetState() != SearchItemState::Deleted)
      return false;
  return true;
}

bool HOVisit::isCanceled() const {
  return User::GetHOCancelStatus(location_id_);
}

bool HOVisit::AnyInactiveSI() const {
  if (!search_items_) return false;
  for (const auto& item : *search_items_)
    if (item->in_sequence && item->GetState() == SearchItemState::Inactive) return true;
  return false;
}

bool HOVisit::isLastPieceMoving() const {
  if (!search_items_) return false;
  bool moving = false;
  for (const auto& item : *search_items_) {
    for (const auto& [id, piece] : item->GetPieces()) {
      // One piece still active settles the answer, whatever else is in flight. Found, Found,
      // Moving gives true; Found, Active, Moving gives false; all Found gives false, as nothing
      // moves any more.
      if (piece->GetState() == PieceState::Active) return false;
      if (piece->GetState() == PieceState::Moving) moving = true;
    }
  }
  return moving;
}

bool HOVisit::EndVisitOnce(const char* how) {
  // The first caller sets the flag and gets true; later callers get false and must skip their own
  // ending steps. The text in how serves only the log.
  if (visit_ended_) {
    engine::WriteLog(std::string("[ho_screen] ") + location_id_ +
                     ": the visit has ended already (" + how + " again)");
    return false;
  }
  visit_ended_ = true;
  return true;
}

void HOVisit::MarkCompleted() {
  completed_ = true;
  engine::WriteLog("[ho_screen] " + location_id_ + ": every item found",
                   engine::LogStyle::GreenBold);
  User::GetLocationData(location_id_)->Set("search_time", search_time_);
}

void HOVisit::SettleTutorialStage(const Value& award) {
  User::SceneAward stage_award;
  // An award that is no table leaves money and exp unset; the premium money is 0 in either case.
  if (const Table* a = award.TablePtr()) {
    stage_award.money = a->RawGet("money").Number();
    stage_award.exp = a->RawGet("exp").Number();
  }
  stage_award.premium_money = 0;
  User::SetAward(location_id_, regime_, std::vector<int>{},
                 User::GetMasteringLvlValue(location_id_), stage_award);
  if (combo_) combo_->resetComboValue();
  User::SetMaximumComboAchievedValue(0);
  KalvoLogMissionEnd(MissionId(location_id_), true, "win");
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::SCENE_EXIT);
  // The quantum clock is paused before its time is read for the log, so the reported time stops at
  // the stage's end.
  StopGameQuantumTimer();
  KalvoLogGameQuantumEnd(location_id_, true, GetGameQuantumElapsedTime());
  User::IncreaseLocationGameQuantum(location_id_);
}

// Found things are counted as the total less those still open: 10 things with 3 open give 7.
// FoundSequenceItems counts the deleted ones directly and does not look at whether an item is
// present.
int HOVisit::CountFound() const {
  int left = 0;
  for (const auto& item : GetSearchItems())
    if (item->present && item->in_sequence && item->GetState() != SearchItemState::Deleted) ++left;
  return GetNumberOfSearchItems() - left;
}

int HOVisit::FoundSequenceItems() const {
  int found = 0;
  for (const auto& item : GetSearchItems())
    if (item->GetState() == SearchItemState::Deleted && item->in_sequence) ++found;
  return found;
}

void HOVisit::MarkCatFound(const CatPiece& cat) {
  User::CatPieceInitialize(location_id_, Value(cat.id()));
  User::CatPieceSetFound(location_id_, Value(cat.id()));
}

void HOVisit::MarkStampFound(const StampPiece& stamp) {
  User::StampPieceInitialize(location_id_, Value(stamp.id()));
  User::StampPieceSetFound(location_id_, Value(stamp.id()));
}

// ---- the clock

double HOVisit::TickSeconds(double elapsed_ms) {
  // A tick without a usable elapsed time stands for the nominal period: 0 ms gives 50 / 1000 =
  // 0.05 s, while 120 ms gives 0.12 s.
  return elapsed_ms > 0 ? elapsed_ms / 1000 : TimerDelta / 1000;
}

void HOVisit::StartSearchTime() {
  search_time_ = User::GetHOSearchTime(location_id_);
}

bool HOVisit::ClampSearchTime() {
  // A tick can take more than is left: 0.02 s less 0.05 s is -0.03, which becomes 0 and returns
  // false.
  if (search_time_ < 0) search_time_ = 0;
  return search_time_ != 0;
}

void HOVisit::StoreSearchTime(bool time_elapsed) const {
  User::GetLocationData(location_id_)->Set("search_time", time_elapsed ? -1.0 : search_time_);
}

bool HOVisit::ReportStart() {
  User::SetUnlockedLocationValue(location_id_);
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::SCENE);
  KalvoLogMissionStart(MissionId(location_id_));
  User::IncreaseLocationGameGrind(location_id_);
  // The exact comparison works because StartSearchTime copies this same value and only spent or
  // restored time changes it. A visit that has spent time does not log the start of its quantum
  // again, but its quantum timer starts in both cases.
  const bool time_spent = search_time_ != User::GetHOSearchTime(location_id_);
  if (!time_spent) KalvoLogGameQuantumBegin(location_id_);
  StartGameQuantumTimer();
  return time_spent;
}

// ---- misses and the penalty

void HOVisit::ClearWrongClicksData() {
  misses_.Time = 0;
  misses_.Count = 0;
}

bool HOVisit::CountMiss(double now) {
  // The run is timed from its first miss; a Time of 0 marks that no run is open.
  if (misses_.Time == 0) misses_.Time = now;
  ++misses_.Count;
  // Nothing is decided before the fourth miss, and a limit of 0 or less turns the penalty off.
  if (WrongClickLimit <= 0 || misses_.Count != WrongClickLimit) return false;
  // This must be worked out before the run is cleared, which wipes its start. Misses at 10, 11, 12
  // and 13.5 s span 3.5 s and earn a penalty; 10, 12, 14 and 15 s span 5 s and do not. Either way
  // the run is dropped, and the next miss opens a new one.
  const bool quick = now - misses_.Time <= WrongClickPeriod;
  ClearWrongClicksData();
  return quick;
}

std::optional<double> HOVisit::StartPenalty() {
  // The raised count is used for the lookup but stored only further down, so a run without a
  // penalty leaves the profile's count as it was.
  const int64_t count = User::GetNumberOfMisclicks() + 1;
  const double penalty = Balance::GetPenaltyTime(count);
  // Written as a negation so that NaN is turned away along with 0 and negative values; the
  // division below needs a positive penalty.
  if (!(penalty > 0)) {
    // The balance sets no penalty for this run of misses: it costs nothing.
    engine::LogWarning("[ho_screen] the penalty time is " + FormatNumber14(penalty) +
                       "; no misclick penalty");
    return std::nullopt;
  }
  // StepPenalty measures what has been taken against this time, so it is kept before the first
  // second goes.
  start_penalty_time_ = search_time_;
  penalty_running_ = true;
  User::SetNumberOfMisclicks(count);
  User::IncreaseLocationPenaltyGained(location_id_);
  User::IncreaseMisclicksValue(1);
  // The penalty's seconds are spread over the delay: a delay of 5 and a penalty of 10 give 5 / 10
  // * 1000 = 500 ms for each step.
  return Balance::GetWrongClickDelay() / penalty * 1000;
}

std::optional<double> HOVisit::StepPenalty() {
  // The stored count is the one StartPenalty wrote, so the lookup gives the same penalty while
  // that count stands.
  const double penalty = Balance::GetPenaltyTime(User::GetNumberOfMisclicks());
  // From 100 s with a penalty of 10, ten steps bring the time to 90 and the eleventh call ends it.
  // The difference is taken on search_time_ itself, so other time spent meanwhile also counts
  // towards it.
  if (!(penalty > 0) || start_penalty_time_ - search_time_ >= penalty || search_time_ <= 0) {
    penalty_running_ = false;
    StartGameQuantumTimer();
    return std::nullopt;
  }
  // The quantum clock stands still while the penalty takes its seconds; the ending branch above
  // starts it again.
  StopGameQuantumTimer();
  // A whole second goes even when less is left: 0.5 becomes -0.5, and the next call ends the
  // penalty.
  search_time_ -= 1;
  return Balance::GetWrongClickDelay() / penalty * 1000;
}

// ---- the combo chain

void HOVisit::CreateCombo() {
  combo_ = std::make_unique<ComboSystem>(location_id_);
}

void HOVisit::StartCombo() {
  // CreateCombo has to run first.
  Assert(combo_ != nullptr);
  // A new visit starts from the chain's start values, whatever an earlier visit left in the
  // section; a resumed one takes up its saved chain.
  if (!restored_) combo_->Serialize();
  // Reading the save comes last for both kinds of visit: a new one reads back the start values
  // just written, a resumed one its own chain.
  combo_->Initialize();
  combo_->ReadFromSave();
}

bool HOVisit::IsFinalCombo() const {
  // The level comes from the save record and not from combo_, so it is as recent as the last write
  // there. Without a record or a numeric level the combo does not count as final.
  const TableRef section = User::FindVisitRecord();
  const Value level = section ? section->Get("combo_level") : Value();
  return level.IsNumber() && level.AsNumber() >= Balance::getNumberOfComboLevels();
}

const char* HOVisit::PieceClickedEffectId(bool diff_mode) const {
  if (IsFinalCombo()) return diff_mode ? Piece::ParticleDiffFinalCombo : Piece::ParticleFinalCombo;
  return diff_mode ? Piece::ParticleDiff : Piece::Particle;
}

// ---- the save record

void HOVisit::CheckSavedVisit() {
  // A section that belongs to another location is left untouched.
  if (User::GetCurrentScreenId() != location_id_) return;
  if (User::IsSupportEnabled()) {
    // A support visit is never resumed: its things are every placement, whatever was saved.
    engine::WriteLog("[ho_screen] " + location_id_ +
                     ": a support visit starts anew; the saved visit is not resumed");
    User::SetCurrentScreen(Table::New());
    return;
  }
  const TableRef section = User::FindVisitRecord();
  std::string problem;
  // Only the first problem is kept for the log; later ones do not overwrite it.
  auto broken = [&problem](std::string what) {
    if (problem.empty()) problem = std::move(what);
  };
  const Value time = section->RawGet("search_time");
  // Missing fields pass here and below; only a value of the wrong kind breaks the record. An
  // item's state is the exception and must be there.
  if (!time.IsNil() && !IsNumber(time)) broken("search_time is no number");
  const Value items = section->RawGet("search_items");
  if (!items.IsNil() && !items.IsTable()) broken("search_items is no map");
  if (const Table* map = items.TablePtr()) {
    map->ForEach([&](const Value& id, const Value& record) {
      // The walk over the map is not stopped from inside, so after the first problem the remaining
      // entries are passed over.
      if (!problem.empty()) return;
      const std::string name = id.IsString() ? id.AsString() : "?";
      const Table* item_data = nullptr;
      // The saved id is looked up among the location's own items, and the match supplies the
      // number of placements used as a limit below.
      for (const Value& entry : definition_->search_items->ListPart())
        if (entry.TablePtr()->RawGet("id") == id) item_data = entry.TablePtr();
      const Table* r = record.TablePtr();
      if (!item_data) return broken("the item '" + name + "' is not of this location");
      if (!r) return broken("the record of '" + name + "' is no table");
      const double placements =
          static_cast<double>(item_data->RawGet("pieces").TablePtr()->Length());
      if (!IsWhole(r->RawGet("state"), 0, 4)) return broken("'" + name + "' has a bad state");
      for (const char* flag : {"present", "in_sequence"})
        if (Value v = r->RawGet(flag); !v.IsNil() && !v.IsBool())
          return broken("'" + name + "' has a bad " + flag);
      // Placements count from 1: an item with 3 of them accepts 1 to 3, so a saved index cannot
      // point past the location's data.
      if (Value v = r->RawGet("piece_index"); !v.IsNil() && !IsWhole(v, 1, placements))
        return broken("'" + name + "' names no placement of its own");
      if (Value v = r->RawGet("holder_index"); !v.IsNil() && !IsWhole(v, 1, 2))
        return broken("'" + name + "' has a bad holder_index");
      const Value pieces = r->RawGet("pieces");
      if (!pieces.IsNil() && !pieces.IsTable()) return broken("'" + name + "' has no piece map");
      if (const Table* p = pieces.TablePtr())
        p->ForEach([&](const Value&, const Value& piece) {
          const Table* pr = piece.TablePtr();
          const Value state = pr ? pr->RawGet("state") : Value();
          // A piece allows fewer states than an item does. A piece that is no table, or has no
          // state, yields nil here, which matches none of the three and breaks the record.
          if (!(state == Value(0) || state == Value(1) || state == Value(3)))
            broken("a piece of '" + name + "' has a bad state");
        });
    });
  }
  for (const char* key : {"combo_level", "combo_value", "combo_time_left"})
    if (Value v = section->RawGet(key); !v.IsNil() && !IsNumber(v))
      broken(std::string(key) + " is no number");
  if (problem.empty()) return;
  engine::LogWarning("[ho_screen] the saved visit of " + location_id_ + " is broken (" + problem +
                     "); a new visit starts");
  // One problem discards the whole section, not just the bad entry, so a visit is not resumed from
  // a mix of saved and new things.
  User::SetCurrentScreen(Table::New());
}

bool HOVisit::ShouldCreatePieces() const {
  const TableRef section = User::FindVisitRecord();
  if (!section || User::IsSupportEnabled()) return true;
  // Pieces are placed anew unless the section belongs to this location and holds an item map; a
  // section that CheckSavedVisit emptied has none.
  return !(User::GetCurrentScreenId() == location_id_ && section->Get("search_items").IsTable());
}

void HOVisit::SearchItemFoundCheck() {
  if (!search_items_) return;
  for (const auto& item : *search_items_) {
    // Starting from whether there are pieces at all keeps an item without any from being marked as
    // found.
    bool all_gone = !item->GetPieces().empty();
    for (const auto& [id, piece] : item->GetPieces()) {
      // The state is copied before it changes: a moving piece must count for all_gone and then go
      // back to Active, so no flight is left in the record. Found and Moving mark the item
      // Deleted; Active and Moving leave its state alone.
      const PieceState state = piece->GetState();
      if (state != PieceState::Moving && state != PieceState::Found) all_gone = false;
      if (state == PieceState::Moving) piece->SetState(PieceState::Active);
    }
    // Not announced: the item's last piece was on its way, so it counts as found.
    if (all_gone) item->StoreState(SearchItemState::Deleted);
  }
}

void HOVisit::SearchItemsSerialize() {
  // A visit still being built writes no items, so a half-filled list cannot replace the saved one.
  if (!search_items_ || !visit_built_) return;
  // This has to come before the writing loop, as it settles pieces in flight. It changes the live
  // pieces and items, so saving is not a read-only step.
  SearchItemFoundCheck();
  for (const auto& item : *search_items_) {
    item->Serialize();
    for (const auto& [id, piece] : item->GetPieces()) piece->Serialize();
  }
}

void HOVisit::SerializeClockAndAward() const {
  const TableRef section = User::FindVisitRecord();
  // With no section there is nowhere to write, and the call does nothing.
  if (!section) return;
  section->Set("search_time", search_time_);
  section->Set("award", award_);
}

void HOVisit::Serialize() {
  SearchItemsSerialize();
  const TableRef section = User::FindVisitRecord();
  if (!section) return;
  SerializeClockAndAward();
  // The look is written only while one is forced; RestoreForcedLook reads the same key when the
  // visit is resumed.
  if (Support::IsLookForced())
    section->Set(kForcedLookKey, ForcedLookTable(Support::GetHOOverrideRegimeAndMode()));
  // The chain is left out before CreateCombo and after ReleaseCombo, when there is none to write.
  if (combo_) combo_->Serialize();
}

void HOVisit::TakeSavedAward() {
  const TableRef before = User::FindVisitRecord();
  // The award is replaced in either case: without a section, or with another location's, it
  // becomes nil, so a foreign award is not carried over.
  award_ = before && User::GetCurrentScreenId() == location_id_ ? before->Get("award") : Value();
}

}  // namespace qm
