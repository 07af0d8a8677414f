// `SupportAutoplayDialog` ("support_autoplay_dlg"): the collection autoplay's dialog, opened from
// the support menu's autoplay control. "Complete collection" and "Artifact collection" start a run
// over every collection or every artifact set: for each set in turn the player gets its compile
// tools and one of each of its items, dropped on the town map, and the state machine
// (`SupportAutoplay`) opens the collections dialog at the set's page and compiles it there, until
// the last set of the list has compiled. "Complete quest" changes nothing. The dialog keeps the
// run's HTML log ("support/auto_collection_compile/collection_compile_log.html" in the home),
// started afresh each time the dialog is built, and is the machine's driver on the town map. The
// run works on the town map only; elsewhere the start buttons say so and change nothing.
//
// Layout: `support_autoplay_dlg_desc` (tablet and phone): back_img, the three buttons under
// `buttons` (rect, text) and close_btn at the top right of the screen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/support/support_seams.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_autoplay.h"
#include "game/top/support/support_autoplay_log.h"

namespace qm {

class SupportOwner;

class SupportAutoplayDialog : public ScriptBaseDialog,
                              public UI::Buildable,
                              public BackKeyCancelDialog,
                              public SupportAutoplay::Driver {
 public:
  static constexpr const char* kDialogId = "support_autoplay_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_autoplay_dlg_desc";
  static constexpr int kOrder = 15;
  static constexpr double kSlideMs = 250;
  static constexpr const char* CollectionCompilePath = "support/auto_collection_compile/";
  static constexpr const char* CollectionCompileFilename = "collection_compile_log";
  static constexpr const char* kMapOnly = "Autoplay: collections are compiled on the town map only";

  // The dialog of the overlay (required), built closed; the build empties the log folder and
  // starts a new page.
  static std::shared_ptr<SupportAutoplayDialog> Make(SupportOwner& owner);

  // ---- the buttons ----
  void OnCompleteCollectionBtnClick();
  void OnCompleteArtifactBtnClick();
  void OnCompleteQuestBtnClick();
  void OnCloseBtnClick();
  void OnCancelBtnClick(bool back_key) override;

  // ---- the give steps ----
  void AddCollectionTools(const std::string& id);
  void AddICollectiontems(const std::string& id);
  void AddArtifactTools(const std::string& id);
  void AddArtifactItems(const std::string& id);

  // The shared position of the next set.
  static int64_t GetCurrentCollectionIndex();
  static int64_t GetNumberOfItemsBasedOnGameVersion(const TableRef& list);
  void GoToCollectionDialog();
  void GoToArtifactDialog();
  // Ends a run (when one is on) and gives the log its page foot.
  void StopCollectionCompile();
  void OpenCollectionDialog(std::string_view tab);
  void CompileCollection();
  void CompileArtifact();

  const std::optional<std::string>& collection_id() const { return collection_id_; }
  SupportAutoplayLog& log() { return log_; }
  engine::Button* Button(const std::string& id) const { return GetField<engine::Button>(id); }
  // What the last start that could not run said (empty when none).
  const std::string& notice() const { return notice_; }

  // ---- the driver of the machine ----
  void CloseCurrentDialog() override;
  bool IsDialogQueueEmpty() const override;
  void OpenCollectionDialog(SupportAutoplay::Kind kind) override;
  void Compile(SupportAutoplay::Kind kind) override;
  void StartNext(SupportAutoplay::Kind kind) override;
  void CloseCollectionsDialog() override;
  void OnRunEnded() override;

 protected:
  SupportAutoplayDialog(std::string id, SupportOwner* owner);
  void Create() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The start step of a kind: gives the set at the position and sends the machine to compile it.
  void Start(SupportAutoplay::Kind kind);
  // Where the town map the run works on takes the items it drops; none elsewhere, which the
  // notice says.
  User::CertainObjectsScreen* Map();
  // Gives the set's compile tools and its items, logging each.
  void AddTools(const std::string& id);
  void AddItems(const TableRef& set);

  SupportOwner* owner_;
  std::optional<std::string> collection_id_;
  SupportAutoplayLog log_{CollectionCompilePath, CollectionCompileFilename};
  std::string notice_;
};

}  // namespace qm
