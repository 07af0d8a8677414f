// The parts the two quest dialogs share.
#include "game/ui/quest/quest_dialog_parts.h"

#include "core/error.h"
#include "engine/font_metrics.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/managers/quest_records.h"
#include "game/ui/collections/item_info_dialog.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/dynamic_skin_object.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/season_button.h"
#include "game/ui/quest/quest_giver_container.h"
#include "game/ui/quest/reward_container.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Builds, fills and places the widgets that a quest dialog is made of. BuildBack has to run first,
// because it stores the layout that the other builders, the font methods and Place read through
// Sub and RectOf. Place uses the back, giver, reward row, skin and rows without a null check, so
// those must be built before it is called. The widgets are attached to the dialog and registered
// as its fields under their ids, while the struct keeps bare pointers that are valid only as long
// as the dialog holds them.
engine::Label* AddLabel(ScriptBaseDialog& dialog, const char* id, const char* alignment) {
  auto label = engine::Make<engine::Label>(id);
  label->SetAlignment(alignment);
  engine::Label* raw = dialog.Attach(label);
  dialog.SetField(id, label);
  return raw;
}

// The builder returns a bare pointer, so the field gets its shared owner through shared_from_this.
engine::Image* AddImage(ScriptBaseDialog& dialog, const char* id, const TableRef& entry) {
  engine::Image* image = GUICreator::AddImage(&dialog, id, entry);
  dialog.SetField(id, image->shared_from_this());
  return image;
}

// The font id of a font entry: the id itself, or the first of a {font, shadow, offset} list.
std::string FontId(const Value& font) {
  // Measuring needs a single font id, while ApplyFont takes the whole entry; this picks the id out
  // of either form.
  if (font.IsString()) return font.AsString();
  if (const Table* list = font.TablePtr()) return list->RawGet(1).String().value_or("");
  return "";
}

// A part that was not built is passed over.
void PlaceAt(engine::Widget* widget, const engine::Rect& rect) {
  if (widget) widget->SetRect(rect);
}

}  // namespace

// A missing entry or index yields an empty table instead of null, so callers can read keys from
// the result directly.
TableRef QuestDialogParts::Sub(const char* entry, int index) const {
  return TableOrEmpty(TableOrEmpty(desc, entry), index);
}

engine::Rect QuestDialogParts::RectOf(const char* entry, int index) const {
  return LayoutFields::RectAt(Sub(entry, index));
}

void QuestDialogParts::BuildBack(ScriptBaseDialog& dialog, const TableRef& layout, bool offset) {
  Assert(layout != nullptr);
  // Stored before anything is built, since every later lookup goes through it.
  desc = layout;
  const Value parts = desc->RawGet("background");
  background = dialog.Attach(DynamicComplexBackground::Make(
      "quest_dialog_back", parts.IsTable() ? parts.AsTable() : Table::New()));
  background->EnableOffset(offset);
  dialog.SetField("background", background->shared_from_this());
}

void QuestDialogParts::BuildRows(
    ScriptBaseDialog& dialog, TaskRowOwner& owner,
    const std::function<engine::Point(const std::string& row_id)>& objects_offset) {
  for (int i = 0; i < kRows; ++i) {
    // The ids run from task_01_cnt to task_03_cnt and are also the layout keys under which Place
    // looks up the rows' rectangles.
    const std::string id = "task_0" + std::to_string(i + 1) + "_cnt";
    std::shared_ptr<TaskDescContainer> row = TaskDescContainer::Make(id, &owner);
    const engine::Point offset = objects_offset(id);
    row->setObjectOffset(offset.x, offset.y);
    row->Hide();
    rows[static_cast<std::size_t>(i)] = dialog.Attach(row);
    dialog.SetField(id, row);
  }
}

void QuestDialogParts::BuildGiverAndTexts(ScriptBaseDialog& dialog) {
  title_lbl = AddLabel(dialog, "quest_title_lbl", "CENTER|MIDDLE");
  giver = dialog.Attach(QuestGiverContainer::Make(TableOrEmpty(desc, "quest_giver_img")));
  dialog.SetField("quest_giver_cnt", giver->shared_from_this());
  // The texture size is taken from sub-entry 1 once; Place later changes only the frame's
  // rectangle from mode to mode.
  frame = AddImage(dialog, "task_character_frame",
                   Table::Map({{"sprite", "common_dlg_ui_border_angle_left_down_spr"},
                               {"fill_mode", 2},
                               {"tex_size", Sub("task_character_frame", 1)->RawGet("tex_size")},
                               {"flip", Table::List({Value(true), Value(true)})},
                               {"mouse_transparent", true}}));
  frame_left = AddImage(
      dialog, "task_character_frame_decor_left",
      Table::Map({{"sprite", "common_dlg_ui_forging_left_down_spr"}, {"mouse_transparent", true}}));
  frame_right = AddImage(dialog, "task_character_frame_decor_right",
                         Table::Map({{"sprite", "common_dlg_ui_forging_right_down_spr"},
                                     {"mouse_transparent", true}}));
  giver_lbl = AddLabel(dialog, "quest_giver_lbl", "CENTER|MIDDLE");
  // The giver's name reads on a plate of its own over the foot of the portrait's frame.
  GUICreator::ApplyPlate(giver_lbl, TableOrEmpty(desc, "quest_giver_lbl"));
  desc_lbl = AddLabel(dialog, "quest_desc_lbl", "LEFT|TOP");
  // An alignment in sub-entry 1 replaces LEFT|TOP and then holds for all modes.
  if (std::optional<std::string> alignment =
          LayoutFields::TextAt(Sub("quest_desc_lbl", 1), "alignment"))
    desc_lbl->SetAlignment(*alignment);
  task_lbl = AddLabel(dialog, "task_lbl", "CENTER|MIDDLE");
}

void QuestDialogParts::BuildReward(ScriptBaseDialog& dialog) {
  reward = dialog.Attach(RewardContainer::Make("reward_cnt"));
  dialog.SetField("reward_cnt", reward->shared_from_this());
  // The callback keeps a reference to the dialog, so the reward row must not outlive it; being
  // attached to that same dialog ties the two together.
  reward->SetCallback([&dialog](const std::string& item) {
    Assert(!item.empty());
    ItemInfoDialog::OpenInstance(dialog.GetScreen(), item);
  });
}

// `on_ok` is called without a check, so it must not be an empty function. The button's font comes
// from sub-entry 1 and does not change with the mode.
void QuestDialogParts::BuildOkButton(ScriptBaseDialog& dialog, std::function<void()> on_ok) {
  ok_btn = GUICreator::AddButton(
      &dialog, "ok_btn",
      Table::Map(
          {{"text", GetString("btn_menu_ok")},
           {"font", Sub("ok_btn", 1)->RawGet("fonts")},
           {"sprites", Table::List({Value("big_green_btn_up_spr"), Value("big_green_btn_over_spr"),
                                    Value("big_green_btn_down_spr"), Value("big_green_btn_up_spr"),
                                    Value("big_green_btn_up_spr")})}}),
      [on_ok = std::move(on_ok)](engine::Widget*, const engine::Event&) { on_ok(); });
  dialog.SetField("ok_btn", ok_btn->shared_from_this());
}

void QuestDialogParts::BuildSkin(ScriptBaseDialog& dialog, const char* skin_id) {
  skin = dialog.Attach(DynamicSkinObject::Make(skin_id, TableOrEmpty(desc, "dynamic_skin")));
  dialog.SetField("dynamic_skin", skin->shared_from_this());
}

void QuestDialogParts::BuildCloseButton(ScriptBaseDialog& dialog, std::function<void()> on_close) {
  // Built from the first mode's settings; Place applies those of the actual mode afterwards.
  cancel_btn = MessageDialogParts::AddRoundCloseButton(dialog, Sub("cancel_btn", 1),
                                                       std::move(on_close), "cancel_btn");
}

// FillRows only shows rows, so a dialog that is used again calls this first. Without it, a quest
// with one task opened after a quest with three would still show the old rows 2 and 3.
void QuestDialogParts::HideRows() {
  for (TaskDescContainer* r : rows) r->Hide();
}

void QuestDialogParts::FillRows(const std::string& quest_id, const QuestRecord& record) {
  const int count = static_cast<int>(record.Tasks.size());
  // Tasks after the third get no row. The array counts from 0, but the row is told its task number
  // from 1.
  for (int i = 0; i < count && i < kRows; ++i) {
    const QuestTaskRecord& task = record.Tasks[static_cast<std::size_t>(i)];
    rows[static_cast<std::size_t>(i)]->SetTaskData(quest_id, task.id, &task, i + 1);
    rows[static_cast<std::size_t>(i)]->Show();
  }
}

// Measures the text the label holds now, so the text must be set first. The normal font is applied
// before measuring, which also brings back a label that an earlier quest left in the small one. In
// a 300 by 60 rectangle, text that wraps to a height of 59 keeps the normal font, while a height
// of exactly 60 already takes the small one. The small font is not measured in turn.
void QuestDialogParts::ApplyFittingFont(engine::Label& label, const char* entry,
                                        const char* font_key, const char* small_key, int mode,
                                        bool wrap) const {
  const TableRef layout = TableOrEmpty(desc, entry);
  const engine::Rect test = RectOf(entry, mode);
  const Value font = layout->RawGet(font_key);
  LayoutFields::ApplyFont(label, font);
  if (engine::MeasureText(label.text(), FontId(font), test.w).height >= test.h)
    LayoutFields::ApplyFont(label, layout->RawGet(small_key));
  if (wrap) label.SetWrap(true, test.w);
}

void QuestDialogParts::ApplyGiverFont(const QuestRecord& record) {
  // The layout's font goes on first, so a giver without a font of its own does not keep the
  // previous giver's.
  LayoutFields::ApplyFont(*giver_lbl, TableOrEmpty(desc, "quest_giver_lbl")->RawGet("fonts"));
  // On an iPhone only the iPhone font is looked at; when the record has none, the layout's font
  // stays, even if the record has a font for other devices.
  const std::optional<QuestFontPair>& fonts =
      Utils::isIphone() ? record.giver_iphone_fnt : record.giver_fnt;
  if (fonts) giver_lbl->SetFont(fonts->first, fonts->second, {1, 1});
}

// The shared parts go by `mode`, the task rows by `task_count`. A time-limited quest with two
// tasks takes sub-entry 4 for its title, texts and buttons, but sub-entry 2 of task_01_cnt and
// task_02_cnt for its rows.
void QuestDialogParts::Place(const std::string& quest_id, int mode, int task_count,
                             bool skin_offset) {
  background->SetType(mode);
  background->Update();
  giver->Initialize(quest_id, mode);
  PlaceAt(frame, RectOf("task_character_frame", mode));
  PlaceAt(frame_left, RectOf("task_character_frame_decor_left", mode));
  PlaceAt(frame_right, RectOf("task_character_frame_decor_right", mode));
  PlaceAt(giver_lbl, RectOf("quest_giver_lbl", mode));
  PlaceAt(title_lbl, RectOf("quest_title_lbl", mode));
  PlaceAt(task_lbl, RectOf("task_lbl", mode));
  PlaceAt(desc_lbl, RectOf("quest_desc_lbl", mode));
  const TableRef reward_entry = Sub("reward_cnt", mode);
  reward->SetBigIconsMode(IsTrue(reward_entry->RawGet("big_icons")));
  const engine::Rect r = LayoutFields::RectAt(reward_entry);
  reward->setRect(r.x, r.y, r.w, r.h);
  PlaceAt(ok_btn, RectOf("ok_btn", mode));
  SeasonButton::ApplySettings(cancel_btn, Sub("cancel_btn", mode));
  skin->Update(mode, skin_offset);
  // Rows past the count keep their old rectangles, which does not show as long as HideRows has
  // hidden them.
  for (int i = 1; i <= task_count && i <= kRows; ++i) {
    const engine::Rect at = RectOf(("task_0" + std::to_string(i) + "_cnt").c_str(), task_count);
    rows[static_cast<std::size_t>(i - 1)]->setRect(at.x, at.y, at.w, at.h);
  }
}

// Takes the task number from 1 to 3, not the array index.
TaskDescContainer* QuestDialogParts::row(int index) const {
  Assert(index >= 1 && index <= kRows, "assertion failed!");
  return rows[static_cast<std::size_t>(index - 1)];
}

}  // namespace qm
