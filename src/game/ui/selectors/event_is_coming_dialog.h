// The announcement of a seasonal event on the town map: the event's title and text, the time left
// until it ends and, while the event's content pack is missing, the pack's download progress in
// place of the event picture (with the event's download amulet put on the amulet panel, from
// which the player can reopen it). Confirming it once the pack is present starts the event for the
// player: its house and scene show, the map skin becomes the event's and the map is built again in
// that skin.
//
// One instance per screen, built for the event it is opened for. An event asked for while the
// dialog waits or shows for another one gets its own turn after it; the same event is never
// queued twice.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/selectors/event_dialog_base.h"

namespace qm {

class DownloadContentObject;

class EventIsComingDialog : public EventDialogBase, public DialogInstance<EventIsComingDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::EventIsComingDialog;

  // The layout table of the event's announcement; none for an event without one.
  static std::optional<std::string_view> LayoutOf(SelectorSkins event_id);

  // Its own opening: a request while one waits or shows joins the waiting list.
  // Makes the screen's instance when missing and opens it for the event through the dialog
  // queue; see the class comment for a dialog that waits or shows already.
  static EventIsComingDialog* OpenInstance(engine::Screen* screen, SelectorSkins event_id);
  // The support mode's opening: the Halloween event on the current screen.
  static void SupportOpenInstance(engine::Screen& screen);

  // The confirm: OK, the round close button, a tap beside the dialog and the back key.
  void onOkBtnClick() override;
  void SetEventHouseVisible();
  void SetEventLocationVisible();
  // Whether the event's content pack is on the device (always for an event without one).
  bool IsPackPresent() const;

  const std::optional<std::string>& download_pack_id() const { return download_pack_id_; }
  const std::vector<SelectorSkins>& waiting_events() const { return waiting_; }
  DownloadContentObject* download_content_obj() const { return download_obj_; }
  engine::Image* center_img() const { return center_img_; }

 protected:
  explicit EventIsComingDialog(std::string id);

  std::optional<std::string_view> LayoutUnit(SelectorSkins event_id) const override;
  void BuildWidgets(const TableRef& desc) override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void Request(SelectorSkins event);
  bool Prepare(SelectorSkins event);
  void Refresh();
  void GiveDownloadAmulet();

  std::optional<std::string> download_pack_id_;
  std::vector<SelectorSkins> waiting_;
  DownloadContentObject* download_obj_ = nullptr;
  engine::Image* center_img_ = nullptr;
};

}  // namespace qm
