// The visit of a hidden-object location without its screen: a player profile, the shipped balance
// and the shipped data and pictures of the kitchen and the park, and a recording stand-in for the
// scene around the visit, which shows the visit's pieces with no sprites at all (it notes the
// picture each is asked for) and notes what the visit and its parts ask of it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/random.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/support/support_scene_switches.h"
#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_support.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/rules/screens/ho/location_scenes.h"
#include "game/store/user_saves.h"

namespace qm::testing {

// A stand-in for the scene around a visit. It has no widgets of its own: the pieces go without
// sprites, and the bonuses it would own get their common rules alone.
class RecordingScene : public HOScene, public HOVisit::Screen {
 public:
  // The visit of the location with its definition (none: a playable one without data).
  explicit RecordingScene(const std::string& location,
                          std::shared_ptr<const LocationScenes::Definition> definition = nullptr) {
    if (!definition) {
      auto empty = std::make_shared<LocationScenes::Definition>();
      empty->location_id = location;
      empty->search_items = Table::New();
      definition = empty;
    }
    HOVisit::Screen& pictures = *this;
    visit_ = std::make_unique<HOVisit>(location, std::move(definition), pictures, this);
  }

  // ---- what it noted
  std::vector<std::string> buttons;  // "<bonus> on" / "<bonus> off"
  std::vector<std::string> actions;  // the tutorial actions
  std::vector<std::string> particles;
  int piece_notices = 0;
  std::vector<SearchItem*> item_notices;
  std::map<std::string, int> pictures;   // the picture of each piece shown, by piece id
  std::vector<std::string> bonus_finds;  // the cats and stamps shown
  ComboProgressPanel* combo_bar = nullptr;

  // ---- HOScene
  HOVisit& Visit() override { return *visit_; }
  HOModeContainer* View() override { return nullptr; }
  void StartViewParticle(const std::string& effect, engine::Point, std::optional<int>) override {
    particles.push_back(effect);
  }
  void SwitchNightMode(bool, bool) override {}
  ScenePieceSprites* PieceSprites() override { return nullptr; }
  void FindPiece(Piece&, bool) override {}
  void RouteTap(const engine::Event&, bool) override {}
  void CountMiss() override {}
  void FindCat(ScenePiece&) override {}
  void FindStamp(ScenePiece&) override {}
  void ClearMagicBallItemImage() override {}
  void TutorialAction(const std::string& action) override { actions.push_back(action); }
  void TutorialHintShown(bool shown) override {
    actions.push_back(shown ? "hint shown" : "hint gone");
  }
  BonusManager* Bonuses() override { return nullptr; }
  ComboProgressPanel* GetComboProgressPanel() override { return combo_bar; }
  void EnablePanelButton(const std::string& bonus_id, bool enabled) override {
    buttons.push_back(bonus_id + (enabled ? " on" : " off"));
  }
  void UpdateAllBonusState() override {}
  void EnablePauseButton(bool) override {}
  void ResumeFromPause() override {}
  void SwitchHiddenObjectMode(std::optional<int>, bool) override {}
  void SetImageMode(std::optional<int>) override {}
  bool ListShowsSilhouettes() const override { return true; }
  double GetDestScale() const override { return 1; }
  void StartComboParticles(engine::Point) override {}
  MagicParticleLayer* GetMagicParticleLayer() const override { return nullptr; }
  engine::Timer& AddPartTimer(const std::string& id) override { return timers_->AddTimer(id); }
  engine::Timer* FindPartTimer(const std::string& id) override { return timers_->GetTimer(id); }
  void AttachOverPicture(engine::WidgetRef, const std::string&) override {}
  void AttachPicture(engine::WidgetRef) override {}
  int LayerOrder(const std::string&) const override { return 1; }

  // ---- HOVisit::Screen: the picture each piece is asked for; the difference mode draws one
  // when none is named, as the scene's two holders do
  void ShowPiece(const std::shared_ptr<Piece>& piece, std::optional<int> index) override {
    pictures[piece->id()] = PictureOf(index);
  }
  void ShowPiece(const std::shared_ptr<DoublePiece>& piece, std::optional<int> index) override {
    pictures[piece->id()] = PictureOf(index);
  }
  void ShowDiffCopy(const std::shared_ptr<Piece>& copy) override { pictures[copy->id()] = 2; }
  void ShowBonusFind(const std::shared_ptr<CatPiece>& cat) override {
    bonus_finds.push_back(cat->id());
  }
  void ShowBonusFind(const std::shared_ptr<StampPiece>& stamp) override {
    bonus_finds.push_back(stamp->id());
  }
  void OnPieceStateChanged(ScenePiece*) override { ++piece_notices; }
  void OnSearchItemStateChanged(SearchItem* item) override { item_notices.push_back(item); }

 private:
  int PictureOf(std::optional<int> index) const {
    return index.value_or(
        visit_->IsDiffMode() || DiffLocation() ? static_cast<int>(Random::NextInt(1, 2)) : 1);
  }
  bool DiffLocation() const {
    const std::optional<int> mode = visit_->GetHOMode();
    return mode == EnumNumber(HOMode::Diff);
  }

  std::shared_ptr<engine::Widget> timers_;  // holds the parts' timers
  std::unique_ptr<HOVisit> visit_;
};

// A forced look of a visit: the regime and the modes.
struct VisitLook {
  int regime = EnumNumber(HORegime::Text);
  std::vector<int> modes;
};

class VisitTest : public feature::FeatureTest {
 protected:
  static constexpr const char* kKitchen = "KitchenLocation";
  static constexpr const char* kPark = "ParkLocation";

  void SetUp() override {
    FeatureTest::SetUp();
    std::vector<std::string> files;
    for (const char* stem : {"loc_kitchen", "loc_park"}) {
      files.push_back(std::string("assets/data/res/locations/") + stem + ".res");
      files.push_back(std::string(LocationScenes::kDataFolder) + stem + ".tbl");
    }
    InstallShippedFiles(home_.path() / "game", files);
    InstallTown({{"home", {kKitchen, kPark}}});
    PublishShippedBalance();
    ASSERT_EQ(engine::SetScreenResourceLists({"assets/data/res/locations/loc_kitchen.res",
                                              "assets/data/res/locations/loc_park.res"}),
              2);
    for (const auto& [id, stem] :
         {std::pair{kKitchen, "loc_kitchen"}, std::pair{kPark, "loc_park"}})
      ASSERT_TRUE(
          LocationScenes::Load(id, std::string(LocationScenes::kDataFolder) + stem)->playable());
    // The combo's energy reward asks the amulets, which give nothing here.
    Random::Seed(2026);
  }

  // The balance the game ships.
  void PublishShippedBalance() {
    DataReadResult read =
        ReadDataText(TempDir::Read(std::string(QM_SOURCE_DIR) + "/assets/downloadable/balance.tbl"),
                     "balance.tbl", {"balance", false});
    ASSERT_TRUE(read) << read.error;
    balance_ = read.table;
    Balance::Publish(Balance::Ref(Value(balance_)));
  }

  // The balance with some of its values replaced.
  void SetBalance(std::initializer_list<std::pair<const char*, double>> values) {
    for (const auto& [key, value] : values) balance_->Set(key, value);
    Balance::Publish(Balance::Ref(Value(balance_)));
  }

  // A new scene of the location (with a look forced when given), entered as the game enters it.
  RecordingScene& Enter(const std::string& location, std::optional<VisitLook> look = std::nullopt) {
    if (look) {
      Support::ForceLook({look->regime, look->modes});
    }
    return Play(location);
  }

  // The scene of the location as its build makes it (the clock at its full time, a look forced
  // on a saved visit forced again, the chain made, the things to find placed or restored, the
  // look resolved), then faded in: the player is in
  // the location's scene from then on.
  RecordingScene& Play(const std::string& location) {
    scene_ = std::make_unique<RecordingScene>(location, LocationScenes::Find(location));
    HOVisit& visit = scene_->Visit();
    visit.StartSearchTime();
    visit.RestoreForcedLook();
    visit.CreateCombo();
    visit.Build(User::IsSupportEnabled(), visit.GetHOMode());
    visit.SetRegime(visit.ResolveLook());
    FadeIn(visit);
    return *scene_;
  }

  // What the scene's fade-in asks of the visit, in its order.
  static void FadeIn(HOVisit& visit) {
    visit.TakeSavedAward();
    visit.StartCombo();
    User::SetCurrentScreen(Table::New());
    User::SetCurrentScreenId(visit.LocationId());
    visit.Serialize();
    visit.GetComboSystem()->GenerateReward();
    visit.StoreSearchTime(false);
    visit.ClearWrongClicksData();
    visit.ReportStart();
  }

  // The visit as the game finds it again in its save: its section written, a copy of it
  // (changed by `change`, when given) the save's current screen again, and a new scene of the
  // location built from it.
  RecordingScene& Resume(const std::function<void(const TableRef& section)>& change = nullptr) {
    const std::string location = scene_->Visit().LocationId();
    scene_->Visit().Serialize();
    const TableRef saved = DeepCopy(User::FindVisitRecord());
    if (change) change(saved);
    scene_.reset();
    User::SetCurrentScreen(saved);
    User::SetCurrentScreenId(location);
    return Play(location);
  }

  // The things of the visit that can be found now.
  static std::vector<Piece*> FindablePieces(HOVisit& visit) {
    std::vector<Piece*> out;
    for (const auto& item : visit.GetSearchItems())
      for (const auto& [id, piece] : item->GetPieces())
        if (item->in_sequence && piece->GetState() == PieceState::Active)
          out.push_back(piece.get());
    return out;
  }

  // A find as the scene makes it: the chain counts it, the piece flies and lands at once (no
  // animation), and the item is crossed out.
  static void Find(HOVisit& visit, Piece& piece) {
    visit.GetComboSystem()->AddPoints();
    piece.SetState(PieceState::Moving);
    for (const auto& item : visit.GetSearchItems())
      if (item->GetId() == piece.GetSearchId() && item->GetState() == SearchItemState::Removing)
        item->SetState(SearchItemState::Deleted);
  }

  // Game time passes (seconds).
  static void Pass(double seconds) { engine::AdvanceClock(seconds * 1000); }

  std::unique_ptr<RecordingScene> scene_;
};

}  // namespace qm::testing
