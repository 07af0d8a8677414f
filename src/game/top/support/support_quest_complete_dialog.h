// `SupportQuestCompleteDialog`: the tester's preview of one quest's completion, exactly as the
// player sees it (the game's quest complete dialog in its preview mode, with no quest column
// behind it): the social block shown whatever the settings, the OK button hidden, and in a holder
// of its own "Quest #N / Next", "Get Id" and a plate with the quest id. Next moves the walk on: by
// running number in the walk "all", else the next quest of the version's or the event's list, and
// that quest's condition view opens once the preview has closed. The preview holds exactly one
// quest, apart from the game's own dialog: it takes nothing from the quests waiting for their
// reward, pays nothing and writes no record in the save. The support overlay builds one on first
// use and reuses it.
//
// Layout: the quest complete dialog's `quest_complete_dialog_desc`, with the entries next_btn,
// get_id_btn and quest_id_btn (each a list of variants: the first the fonts, the third the place).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/button.h"
#include "engine/widget.h"
#include "game/ui/quest/quest_complete_dialog.h"

namespace qm {

class SupportOwner;

class SupportQuestCompleteDialog : public QuestCompleteDialog {
 public:
  static constexpr const char* kField = "support_quest_complete_dlg";
  static constexpr const char* kHolderId = "support_quest_btn_cnt";

  // The overlay's preview (required), built closed.
  static std::shared_ptr<SupportQuestCompleteDialog> Make(SupportOwner& overlay);

  // The quest the next opening shows, in place of any before it.
  void SetQuestId(const std::string& quest_id);
  // The quest it holds; none.
  std::optional<std::string> HeldQuest() const;

  void SetCurrentModelposition(int task_count) override;
  void onNextBtnClick();
  void onGetIdBtnClick();

  // It keeps no record: nothing read from the save, nothing written.
  void Serialize() override {}
  bool Deserialize() override { return false; }

  engine::Widget* holder() const { return holder_; }
  engine::Button* next_btn() const { return next_btn_; }
  engine::Button* get_id_btn() const { return get_id_btn_; }
  engine::Button* quest_id_btn() const { return quest_id_btn_; }
  long long quest_index() const { return quest_index_; }
  bool do_show_next() const { return do_show_next_; }
  const std::string& next_quest_id() const { return next_quest_id_; }

  // The quest the walk shows after this one: by running number in the walk "all" (past the last
  // number, number 1), else taken from the front of the version's or the event's list; none when
  // the list is used up.
  static std::optional<std::string> NextQuestOfWalk(long long shown_index);

 protected:
  SupportQuestCompleteDialog(std::string id, SupportOwner* overlay);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  SupportOwner* overlay_;
  engine::Widget* holder_ = nullptr;
  engine::Button* next_btn_ = nullptr;
  engine::Button* get_id_btn_ = nullptr;
  engine::Button* quest_id_btn_ = nullptr;
  long long quest_index_ = 1;
  bool do_show_next_ = false;
  std::string next_quest_id_;
};

}  // namespace qm
