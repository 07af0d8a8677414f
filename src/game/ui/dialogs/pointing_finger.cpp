// The pointing finger: a hand with an optional caption that swings in at a target and fades out.
#include "game/ui/dialogs/pointing_finger.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/widget_builder.h"

namespace qm {

namespace {

// Builds a hand and caption from a layout table, sets the opening and closing moves, and places
// the dialog beside a target. Create runs first: its UI::Create call supplies the layout to
// CreateUIWithDesc, which makes the widgets and sizes that Initialize and SetObject rely on.
// StartAni then opens the dialog, OnOpened answers with Close, and so one call runs the whole
// show. StopAni cuts it short at any point.
double NumberAt(const TableRef& table, const char* key, int index) {
  Value list = table ? table->Get(key) : Value();
  if (!list.IsTable())
    LayoutFields::Error(table, key, std::string("FingerObject: layout needs '") + key + "'");
  std::optional<double> n = list.AsTable()->Get(index).Number();
  if (!n)
    LayoutFields::Error(list.AsTable(), index,
                        std::string("FingerObject: layout '") + key + "' is not a number pair");
  return *n;
}

// Needs a real table in `desc`, unlike NumberAt, which reports a null table as a layout error.
TableRef LayoutEntry(const TableRef& desc, const char* key) {
  Value v = desc->Get(key);
  if (!v.IsTable())
    LayoutFields::Error(desc, key, std::string("FingerObject: layout needs '") + key + "'");
  return v.AsTable();
}

}  // namespace

FingerObject::FingerObject(std::string id) : Dialog(std::move(id)) {
  SetModal(false);
}

void FingerObject::Create() {
  Dialog::Create();
  UI::Create(this, RequireUnit(kLayoutUnit));
  InstantClose();
  Hide();
}

void FingerObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  // The gap is optional and falls back to 0, while the image, text and transform entries are
  // required.
  pos_delta_ = desc->Get("pos_delta").Number().value_or(0);
  TableRef image = LayoutEntry(desc, "image");
  TableRef text = LayoutEntry(desc, "text");
  TableRef transform = LayoutEntry(desc, "transform");
  const double hand_w = NumberAt(image, "size", 1);
  const double hand_h = NumberAt(image, "size", 2);
  const double text_dx = NumberAt(text, "offset_from_image", 1);
  const double text_dy = NumberAt(text, "offset_from_image", 2);
  const double text_w = NumberAt(text, "size", 1);
  const double text_h = NumberAt(text, "size", 2);
  // The width covers hand, gap and caption, but the height is the hand's alone, so SetObject
  // centres the hand on the target whatever the caption's height. A hand 80 wide, a gap of 10 and
  // a caption 60 wide give 150.
  SetSize(hand_w + text_dx + text_w, hand_h);

  hand_ = GUICreator::AddImage(
      this, "finger_image",
      Table::Map({{"rect", Table::List({0, 0, hand_w, hand_h})}, {"sprite", kHandSprite}}));
  caption_ = GUICreator::AddImage(
      this, "text",
      Table::Map(
          {{"rect", Table::List({hand_w + text_dx, text_dy, text_w, text_h})}, {"sprite", ""}}));
  SetField("finger_image", std::static_pointer_cast<engine::Widget>(hand_->shared_from_this()));
  SetField("text", std::static_pointer_cast<engine::Widget>(caption_->shared_from_this()));

  const int play_times = static_cast<int>(transform->Get("play_times").Number().value_or(1));
  const Settings::TransformPair& shared = Settings::InterfaceTransform();
  SetOpenTransform(
      GenerateFullOpenTransformTable(
          engine::KeyFramesFromTable(transform->Get("open_transform_table")), play_times),
      shared.Open.Anchor);
  SetCloseTransform(engine::KeyFramesFromTable(transform->Get("close_transform_table")),
                    shared.Close.Anchor);
}

// With frames at 0, 100 and 300 ms and two plays, the mirrored move adds 500 and 600, the second
// play 700, 900, 1100 and 1200, and the final approach 1300 and 1500. The frames are expected to
// start at time 0, so that passes join without a jump in time.
std::vector<engine::KeyFrame> FingerObject::GenerateFullOpenTransformTable(
    const std::vector<engine::KeyFrame>& frames, int play_times) {
  std::vector<engine::KeyFrame> result(frames);
  const std::size_t n = frames.size();
  // A single frame has no way back to mirror, and an empty list has no last frame to read the
  // duration from.
  if (n <= 1) return result;
  const int plays = std::max(play_times, 1);
  const double t = frames.back().time_ms;
  // Out and back.
  for (std::size_t i = n - 1; i >= 1; --i) {
    engine::KeyFrame k = frames[i - 1];
    k.time_ms = 2 * t - frames[i - 1].time_ms;
    result.push_back(k);
  }
  // A copy is needed because the loop below appends to `result` while reading the mirrored move.
  const std::vector<engine::KeyFrame> mirrored(result);
  // Further plays repeat frames 2 .. 2N-1 of the mirrored move.
  for (int p = 2; p <= plays; ++p) {
    // Starts at 1 because the pass before already ended on the first frame's pose at that same
    // time.
    for (std::size_t i = 1; i < mirrored.size(); ++i) {
      engine::KeyFrame k = mirrored[i];
      k.time_ms += 2 * t * (p - 1);
      result.push_back(k);
    }
  }
  // The final approach.
  for (std::size_t i = 1; i < n; ++i) {
    engine::KeyFrame k = frames[i];
    k.time_ms += 2 * t * plays;
    result.push_back(k);
  }
  return result;
}

void FingerObject::Initialize(const engine::Rect& target, const Value& mode) {
  SetObject(target);
  std::string sprite;
  if (mode.IsString() && mode.AsString() == Modes::UPDATE) sprite = kProgressSprite;
  if (mode.IsString() && mode.AsString() == Modes::NEW) sprite = kNewGoalSprite;
  caption_->SetSprite(sprite);
}

void FingerObject::SetObject(const engine::Rect& target) {
  target_ = target;
  has_target_ = true;
  const double x = target.x + target.w + pos_delta_;
  // Rounded down to a whole unit: a target at y 100, 50 high, with a finger 81 high gives 84.5, so
  // 84.
  const double y = std::floor(target.y + (target.h - height()) / 2);
  SetPosition(x, y);
}

const std::string& FingerObject::caption_sprite() const {
  return caption_->sprite();
}

void FingerObject::StartAni() {
  Open();
}

void FingerObject::StopAni() {
  InstantClose();
  Hide();
  ResetVisual();
}

void FingerObject::OnOpened() {
  Dialog::OnOpened();
  Close();
}

}  // namespace qm
