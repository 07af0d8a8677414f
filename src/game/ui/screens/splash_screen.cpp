// The splash screen.
#include "game/ui/screens/splash_screen.h"

#include "engine/html_log.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"
#include "engine/timer.h"
#include "game/common/constants/game_constants.h"
#include "game/data/version/game_update.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/utils/widget_builder.h"
#include "services/services.h"

namespace qm {

namespace {

TableRef SkipEntry(double width, double height) {
  return Table::Map({{"rect", Table::List({0.0, 0.0, width, height})}});
}

// The screen's own layout: the skip button over the whole design screen of each device class.
TableRef Layout() {
  return Table::Map({
      {"1024x768", Table::Map({{SplashScreen::kSkipId, SkipEntry(1024, 768)}})},
      {"480x320", Table::Map({{SplashScreen::kSkipId, SkipEntry(480, 320)}})},
  });
}

}  // namespace

SplashScreen::SplashScreen(std::string id) : Screen(std::move(id)) {
  SetType(kType);
  engine::WriteLog("Creating Splash Screen");
}

void SplashScreen::Define() {
  ScreenRegistry::DefineModuleClass<SplashScreen>(kModule, std::string(LocationsId::SplashScreen));
}

void SplashScreen::Create() {
  Screen::Create();
  UI::Create(this, Layout());
}

void SplashScreen::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  auto container = engine::Make<engine::SplashContainer>(kContainerId);
  const engine::Point stage = engine::StageSize();
  container->SetRect(0, 0, stage.x, stage.y);
  for (const char* picture : kPictures) container->AddPicture(picture);
  container->SetFadeTime(kFadeTimeMs);
  container->SetDelay(kDelayMs);
  container->AddListener(
      engine::kEventFadeOutCompleted, [this](const engine::Event&) { OnSplashFadeOutCompleted(); },
      &lifetime());
  container_ = Attach(container);
  SetField(kContainerId, container);

  TableRef entry = desc->Get(kSkipId).AsTable();
  skip_ = GUICreator::AddButton(
      this, kSkipId, entry, [this](engine::Widget*, const engine::Event&) { OnSkip(); }, this);
  // The rect stays as the layout gives it: no wide-screen alignment.
  SetField(kSkipId, skip_->shared_from_this());
}

void SplashScreen::OnFadeIn() {
  Screen::OnFadeIn();
  engine::WriteLog("Fade in Splash Screen");
  container_->FadeIn();
}

void SplashScreen::OnSkip() {
  if (!skip_->IsVisible()) return;
  skip_->Hide();
  container_->SetDelay(0);
}

void SplashScreen::OnSplashFadeOutCompleted() {
  // The pictures can end before the splash's own loading does: what follows waits for it, a frame
  // at a time, so that no screen is asked for while this one still loads.
  if (engine::IsLoading() && engine::LoadingScreenId() == GetId()) {
    engine::Timer* wait = GetTimer(kLoadedTimerId);
    if (!wait) {
      wait = &AddTimer(kLoadedTimerId);
      wait->SetHandler([this](engine::Timer&) { OnSplashFadeOutCompleted(); });
    }
    wait->Run(0);
    return;
  }
  if (DynamicData::NewGameVersionAvailable()) {
    // The analytics service's own message leads the player to the store; the run goes no further.
    services::Analytics().ShowAppNeedsUpdate();
    return;
  }
  ScreenManager::LoadInitialScreen();
}

}  // namespace qm
