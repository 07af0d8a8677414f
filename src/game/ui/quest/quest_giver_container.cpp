// The quest giver's portrait.
#include "game/ui/quest/quest_giver_container.h"

#include "core/error.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/managers/quest_manager.h"

namespace qm {

// Shows the portrait of a quest's giver and, when the content pack is there, an icon over it. Make
// creates both images without sprites; Initialize then picks the sprites and places for a quest
// and a mode, and can be called again for another quest. The owner dialog's settings give the
// portrait's rectangle for each mode, while the container's own layout gives the default portrait,
// the list of portraits usable without the pack and the icon's offset.
QuestGiverContainer::QuestGiverContainer(TableRef settings)
    : engine::Widget(kId), settings_(std::move(settings)) {}

std::shared_ptr<QuestGiverContainer> QuestGiverContainer::Make(const TableRef& settings) {
  Assert(settings != nullptr);
  auto giver = engine::detail::MakeUnbuilt<QuestGiverContainer>(settings);
  UI::CreateEx(giver.get(), RequireUnit(kLayoutUnit));
  return giver;
}

void QuestGiverContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  auto portrait = engine::Make<engine::Image>("giver_img");
  portrait->SetMouseTransparent(true);
  giver_img_ = Attach(portrait);
  SetField("giver_img", portrait);
  auto icon = engine::Make<engine::Image>("giver_icon");
  icon->SetMouseTransparent(true);
  icon->Hide();
  giver_icon_ = Attach(icon);
  SetField("giver_icon", icon);
}

void QuestGiverContainer::Initialize(const std::string& quest_id, int mode) {
  Assert(!quest_id.empty());
  const QuestManager::QuestTexts texts = QuestManager::GenerateQuestTextUsingTemplate(quest_id);
  const TableRef img_entry = LayoutFields::TableOrEmpty(desc_t_, "giver_img");
  std::string portrait = LayoutFields::TextAt(img_entry, "default_icon").value_or("");
  // Without the pack, a portrait named by the quest's texts is used only if the list holds it;
  // otherwise the default stays.
  if (texts.quest_giver_img)
    if (const TableRef free = LayoutFields::TableAt(img_entry, "not_dlc_icons"))
      for (const Value& id : free->ListPart())
        if (id == Value(*texts.quest_giver_img)) portrait = *texts.quest_giver_img;
  const engine::Rect rect = LayoutFields::RectAt(LayoutFields::TableOrEmpty(settings_, mode));
  giver_img_->SetRect(rect);
  if (DownloadTriggers::IsPackDownloaded(DownloadPackId::QuestInterface)) {
    // With the pack the choice made above is replaced, whether or not the list held the portrait.
    portrait = texts.quest_giver_img ? *texts.quest_giver_img
                                     : QuestManager::GenerateDefaultQuestGiverSprite().value_or("");
    // The icon of the giver, else the default one when the templates gave none at all.
    const std::string icon = !texts.quest_giver_icon.empty()
                                 ? texts.quest_giver_icon
                                 : QuestManager::GenerateDefaultQuestGiverIcon();
    const engine::Rect offset =
        LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc_t_, "giver_icon"));
    giver_icon_->SetSprite(icon);
    // The icon's rect is relative to the portrait: a portrait at (100, 50) and an icon rect {10,
    // 80, 40, 40} put the icon at (110, 130), 40 by 40.
    giver_icon_->SetRect(rect.x + offset.x, rect.y + offset.y, offset.w, offset.h);
    giver_icon_->SetVisible(!icon.empty());
  } else {
    giver_icon_->Hide();
  }
  giver_img_->SetSprite(portrait);
}

}  // namespace qm
