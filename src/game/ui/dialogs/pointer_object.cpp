// The pointer arrow: placement beside its target, the skin's art and the limited replays.
#include "game/ui/dialogs/pointer_object.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_season_skin.h"

namespace qm {

namespace {

// One skin's arts: the plain set and the two captioned left animations (the captioned sets
// differ from the plain one only when the arrow points left).
PointerObject::SkinArts Arts(std::string left, std::string right, std::string down, std::string up,
                             std::string update_left, std::string new_left) {
  // The fields are filled by position: left, right, down, up. Both captioned sets start as copies
  // of the plain one and get just their left animation replaced.
  PointerObject::AnimationSet plain{left, right, down, up};
  PointerObject::AnimationSet update = plain;
  update.left = update_left;
  PointerObject::AnimationSet new_goal = plain;
  new_goal.left = new_left;
  return {plain, update, new_goal};
}

// `where` is the path that leads to the key and serves the message alone: "pointer_obj." with
// "size" reports 'pointer_obj.size'. Nothing is returned after Error, so this relies on Error not
// coming back.
TableRef Entry(const TableRef& table, const char* key, const char* where) {
  if (TableRef entry = LayoutFields::TableAt(table, key)) return entry;
  LayoutFields::Error(table, key,
                      std::string("PointerObject: layout needs '") + where + key + "' table");
}

engine::Point Pair(const TableRef& table, const char* key, const std::string& where) {
  return LayoutFields::RequiredPairAt(table, key, "PointerObject", where + key);
}

}  // namespace

// The qualified names are the direction constants, the bare ones in the returns are this set's own
// fields.
std::string PointerObject::AnimationSet::For(std::string_view direction) const {
  if (direction == PointerObject::left) return left;
  if (direction == PointerObject::right) return right;
  if (direction == PointerObject::down) return down;
  if (direction == PointerObject::up) return up;
  return {};
}

// The pointer leads into this object and is good only as long as it lives. An unknown direction
// gives null, which GetWidth and GetHeight turn into 0.
const engine::Point* PointerObject::DirectionSizes::For(std::string_view direction) const {
  if (direction == PointerObject::left) return &left;
  if (direction == PointerObject::right) return &right;
  if (direction == PointerObject::down) return &down;
  if (direction == PointerObject::up) return &up;
  return nullptr;
}

PointerObject::SkinArts PointerObject::ArtsForSkin(SelectorSkins skin) {
  // Most arts name their animations alike after one word.
  const auto named = [](const std::string& art) {
    // For "bone" the plain left animation is "left_pointer_bone_ani" and the update one
    // "left_pointer_bone_progress_ani". Down and up use the "_progress_ani" form even in the plain
    // set.
    return Arts("left_pointer_" + art + "_ani", "right_pointer_" + art + "_ani",
                "down_pointer_" + art + "_progress_ani", "up_pointer_" + art + "_progress_ani",
                "left_pointer_" + art + "_progress_ani", "left_pointer_" + art + "_new_goal_ani");
  };
  switch (skin) {
    case SelectorSkins::HALLOWEEN_2014:
    case SelectorSkins::HALLOWEEN:
      return named("bone");
    case SelectorSkins::WINTER:
      return named("santa");
    case SelectorSkins::SPRING:
      return named("spring");
    case SelectorSkins::CIRCUS:
    case SelectorSkins::FESTIVAL:
      return named("circus");
    case SelectorSkins::SUMMER:
      return named("summer");
    case SelectorSkins::HARVEST:
      // Spelled out because the word order differs: named("hand_harvest") would give
      // "left_pointer_hand_harvest_progress_ani", while this art is
      // "left_pointer_hand_progress_harvest_ani".
      return Arts("left_pointer_hand_harvest_ani", "right_pointer_hand_harvest_ani",
                  "down_pointer_hand_harvest_progress_ani", "up_pointer_hand_harvest_progress_ani",
                  "left_pointer_hand_progress_harvest_ani",
                  "left_pointer_hand_new_goal_harvest_ani");
    default:  // AUTUMN, and the skins without arts of their own
      return named("hand");
  }
}

PointerObject::PointerObject(bool looped) : Widget(kHolderId), looped_(looped) {}

// Construction is split because CreateUIWithDesc calls shared_from_this, which needs a shared
// pointer to exist already and so cannot run in the constructor. Container and attach method must
// be set before UI::Create, since the build ends by attaching the pointer.
std::shared_ptr<PointerObject> PointerObject::Make(engine::Widget* container, bool looped,
                                                   AttachMethod attach) {
  Assert(container != nullptr);
  std::shared_ptr<PointerObject> pointer(new PointerObject(looped));
  pointer->container_ = container;
  pointer->attach_ = std::move(attach);
  pointer->SetAnimationForCurrentSkin();
  UI::Create(pointer.get(), RequireUnit(kLayoutUnit));
  return pointer;
}

void PointerObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  TableRef entry = Entry(desc, "pointer_obj", "");
  std::optional<double> gap = entry->Get("pos_delta").Number();
  if (!gap)
    LayoutFields::Error(entry, "pos_delta",
                        "PointerObject: layout 'pointer_obj.pos_delta' must be a number");
  // All sizes are read into locals before a member is set or the image is made, so a faulty layout
  // stops the build with nothing attached. Both size tables need all four directions.
  auto read_sizes = [&entry](const char* key) {
    TableRef table = Entry(entry, key, "pointer_obj.");
    const std::string where = std::string("pointer_obj.") + key + ".";
    return DirectionSizes{Pair(table, left, where), Pair(table, right, where),
                          Pair(table, down, where), Pair(table, up, where)};
  };
  DirectionSizes size = read_sizes("size");
  DirectionSizes size_with_text = read_sizes("size_with_text");

  pos_delta_ = *gap;
  size_ = size;
  size_with_text_ = size_with_text;
  with_text_ = false;
  direction_ = left;
  active_ = false;
  time_played_ = 0;
  play_time_ = kDefaultPlayTime;

  SetZ(kHolderZ);
  image_ = GUICreator::AddImage(this, kImageId, Table::Map({{"mouse_transparent", true}}));
  // The image stays hidden until StartAni; Initialize places it without showing it.
  image_->Hide();
  image_->AddListener(engine::kEventAnimationFinished, this, &PointerObject::OnAnimationFinished);
  SetField(kImageId, image_->shared_from_this());

  engine::WidgetRef self = shared_from_this();
  // A given attach method takes over the attaching entirely; the container's own Attach is then
  // not called.
  if (attach_)
    attach_(container_, self);
  else
    container_->Attach(self);
}

// Direction and caption flag are set first, because the animation, the size and the position below
// are all worked out from them. A caption other than the two known ones gives the plain arrow and
// the plain sizes.
void PointerObject::Initialize(const engine::Rect& target, std::string_view direction,
                               std::string_view caption) {
  target_ = target;
  direction_ = std::string(direction);
  with_text_ = caption == kCaptionUpdate || caption == kCaptionNew;
  ShowAnimationWithText(caption);
  // The holder first: moving it moves the image, which is then placed where it belongs.
  const engine::Point anchor = CalculateAnchor();
  SetRect(anchor.x, anchor.y, 2, 2);
  const engine::Point at = CalculatePosition();
  image_->SetRect(at.x, at.y, GetWidth(direction_), GetHeight(direction_));
}

// The caption makes a visible difference just for a left arrow, as the three sets share their
// other animations. The size tables do not follow that rule: with a caption, all directions use
// size_with_text_.
void PointerObject::ShowAnimationWithText(std::string_view caption) {
  const AnimationSet* set = &arts_.plain;
  if (caption == kCaptionUpdate) set = &arts_.update;
  if (caption == kCaptionNew) set = &arts_.new_goal;
  image_->SetAnimation(set->For(direction_));
}

// Changes the stored names only; an image already set up keeps its animation until
// ShowAnimationWithText runs again.
void PointerObject::SetAnimationForCurrentSkin() {
  arts_ = ArtsForSkin(User::getSeasonSkin());
}

double PointerObject::GetWidth(std::string_view direction) const {
  const engine::Point* size = (with_text_ ? size_with_text_ : size_).For(direction);
  return size ? size->x : 0;
}

double PointerObject::GetHeight(std::string_view direction) const {
  const engine::Point* size = (with_text_ ? size_with_text_ : size_).For(direction);
  return size ? size->y : 0;
}

// The direction is where the arrow points, so a left arrow stands to the right of its target. For
// a target {100, 50, 40, 20}, a 30 by 30 arrow and a gap of 5, left gives (145, 45), right (65,
// 45), down (105, 15) and up (105, 75). Just the centred coordinate is rounded down; without a
// target the result is the default point.
engine::Point PointerObject::CalculatePosition() const {
  if (!target_) return {};
  const engine::Rect& t = *target_;
  const double w = GetWidth(direction_);
  const double h = GetHeight(direction_);
  const double d = pos_delta_;
  if (direction_ == left) return {t.x + t.w + d, std::floor(t.y + (t.h - h) / 2)};
  if (direction_ == right) return {t.x - w - d, std::floor(t.y + (t.h - h) / 2)};
  if (direction_ == down) return {std::floor(t.x + (t.w - w) / 2), t.y - h - d};
  if (direction_ == up) return {std::floor(t.x + (t.w - w) / 2), t.y + t.h + d};
  return {};
}

// The holder sits at the target's centre whatever the direction. Only x is rounded down: a target
// {100, 50, 41, 21} gives (120, 60.5).
engine::Point PointerObject::CalculateAnchor() const {
  if (!target_) return {};
  return {std::floor(target_->x + target_->w / 2), target_->y + target_->h / 2};
}

// Stop comes first so that a pass still running is ended before the new one is played.
void PointerObject::StartAni() {
  image_->Stop();
  image_->Show();
  image_->Play();
  active_ = true;
}

void PointerObject::StopAni() {
  image_->Stop();
  image_->Hide();
  active_ = false;
}

// A looped pointer replays without counting. Otherwise the finished pass is counted first: with
// play_time_ 3, the first two passes lead to a replay and the third hides the arrow. The count is
// reset there, so the next StartAni has its full number of passes.
void PointerObject::OnAnimationFinished(const engine::Event& /*event*/) {
  if (looped_) {
    image_->Play();
    return;
  }
  IncreaseTimePlayed();
  if (time_played_ >= play_time_) {
    ResetTimePlayed();
    StopAni();
    return;
  }
  image_->Play();
}

// Keeps the direction, caption and image size from Initialize and changes positions alone, so a
// playing animation is not set anew. The holder again goes first, since moving it carries the
// image along.
void PointerObject::MoveTo(const engine::Rect& target) {
  target_ = target;
  const engine::Point anchor = CalculateAnchor();
  SetRect(anchor.x, anchor.y, 1, 1);
  const engine::Point at = CalculatePosition();
  image_->SetPosition(at.x, at.y);
}

void PointerObject::SetPosDelta(double gap) {
  pos_delta_ = gap;
  // Before a target is known the gap is just stored, and Initialize uses it later.
  if (target_) MoveTo(*target_);
}

}  // namespace qm
