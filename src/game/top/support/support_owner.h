// `SupportOwner`: what the support mode's tools ask of the overlay that builds and keeps them: the
// view of the screen they stand on, a sibling tool by its id (built on first use and kept for the
// screen's life), a tool's close, and the labels that show the run-long state the tools change.
// The tools know the overlay through this alone, so the overlay may build any of them.
#pragma once

#include <string_view>

#include "engine/dialog.h"
#include "game/kit/support/tester_view.h"

namespace qm {

// The ids of the tools an overlay keeps, each the name of its field on the overlay.
namespace SupportTool {
inline constexpr std::string_view Main = "support_main_dlg";
inline constexpr std::string_view Locations = "support_locations_dlg";
inline constexpr std::string_view CheckPoints = "support_check_points_dlg";
inline constexpr std::string_view LocalCheckPoints = "support_local_check_points_dlg";
inline constexpr std::string_view Offers = "support_offers_dlg";
inline constexpr std::string_view QuestsView = "support_quests_view_dlg";
inline constexpr std::string_view Amulet = "support_amulet_dlg";
inline constexpr std::string_view SelectorControl = "support_selector_control_dlg";
inline constexpr std::string_view Achievements = "support_achievements_dlg";
inline constexpr std::string_view Bank = "support_bank_dlg";
inline constexpr std::string_view BaseQuest = "support_base_quest_dlg";
inline constexpr std::string_view QuestVersionView = "support_quest_version_view_dlg";
inline constexpr std::string_view Notebook = "support_notebook_dlg";
inline constexpr std::string_view Facebook = "support_facebook_dlg";
inline constexpr std::string_view HoModes = "support_ho_modes_dlg";
inline constexpr std::string_view Quests = "support_quests_dlg";
inline constexpr std::string_view SelectorModes = "support_selector_modes_dlg";
inline constexpr std::string_view DailyAward = "support_daily_award_dlg";
inline constexpr std::string_view ZoomSettings = "support_zoom_settings_dlg";
inline constexpr std::string_view ScrapeInfo = "support_scrape_info_dlg";
inline constexpr std::string_view QuestCondition = "support_quest_condition_dlg";
inline constexpr std::string_view QuestComplete = "support_quest_complete_dlg";
inline constexpr std::string_view Collections = "support_collections_dlg";
inline constexpr std::string_view Artifacts = "support_artifacts_dlg";
inline constexpr std::string_view Autoplay = "support_autoplay_dlg";
inline constexpr std::string_view AddItems = "support_add_items_dlg";
}  // namespace SupportTool

class SupportOwner {
 public:
  // The overlay's field on its screen.
  static constexpr const char* kField = "support_cnt";
  // The overlay's order among its screen's widgets: a tool's picture goes just below it.
  static constexpr int kOrder = 100;

  virtual ~SupportOwner() = default;

  // What the screen offers the tools; nothing once the overlay is going.
  virtual const TesterView& view() const = 0;
  // The screen the tools stand on; none once the overlay is going.
  engine::Screen* scene() const { return view().screen; }

  // The tool kept under the id, or none.
  virtual engine::Dialog* Tool(std::string_view id) const = 0;
  // The tool of the id, built and kept when missing; none for a tool that does not stand on this
  // screen. An id of no tool is an error that names it.
  virtual engine::Dialog* CreateTool(std::string_view id) = 0;
  // `CreateTool`, then opens the tool.
  virtual engine::Dialog* OpenTool(std::string_view id) = 0;
  // Closes the kept tool of the id (at once where `instant`); nothing when there is none.
  virtual void CloseTool(std::string_view id, bool instant = false) = 0;

  // The version under test has moved: every kept tool that shows it shows it anew.
  virtual void ShowGameVersion() = 0;
  // The run-long switches have changed: their line on the overlay is written anew.
  virtual void UpdateSwitchesLabel() = 0;
};

}  // namespace qm
