// The ordinary loading view and the loading hints.
#include "game/ui/loading/loading_screen.h"

#include <utility>

#include "core/error.h"
#include "core/random.h"
#include "core/run.h"
#include "core/safe_format.h"
#include "engine/html_log.h"
#include "engine/resources.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/units/startup_values.h"
#include "game/data/units/unit_lookup.h"
#include "game/data/utils/utils_downloads.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_season_skin.h"
#include "game/store/user_saves.h"

namespace qm {

namespace {

// Also the mark of an event row without art: ChooseLoadingPicture compares against it.
constexpr const char* kNoSprite = "nill_spr";
constexpr const char* kHintFont = "game_version_fnt";
constexpr const char* kChangeHintFont = "loading_hint_ho_lbl_fnt";
// The number put into the photo hint when the balance gives no limit.
constexpr double kDefaultPhotos = 3;

// The hint lists belong to the run, not to a view, so successive loading views share one built
// set.
LoadingHintsState& Hints() {
  return Run().Get<LoadingHintsState>();
}

using LayoutFields::TableAt;
using LayoutFields::TextAt;

// The sprite of a skin's row (`skins` of the layout), when the row and the field exist.
std::optional<std::string> SkinSprite(const TableRef& desc, SelectorSkins skin, const char* field) {
  // The skin's enum number is the key of its row.
  return TextAt(TableAt(TableAt(desc, "skins"), EnumNumber(skin)), field);
}

// The start-art sprite of a field: the balance's loading skin's, when it is loaded and names one;
// else the autumn row's. Balance data that cannot give the skin is logged.
std::string StartSprite(const TableRef& desc, const char* field) {
  // Autumn stays in force when the balance has no default skin, has no settings for that skin, or
  // throws while being read.
  SelectorSkins mode = SelectorSkins::AUTUMN;
  if (!Balance::Key("default_loading_skin").IsNil()) {
    try {
      const auto skin = static_cast<SelectorSkins>(Balance::GetDefaultLoadingSkin());
      if (!Balance::GetEventSkinSettings(skin).IsNil())
        mode = Balance::GetStartLoadingScreenMode(skin);
    } catch (const GameError& error) {
      engine::LogWarning(std::string("[loading] no start picture in the balance: ") + error.what());
    }
  }
  // Each field is resolved by itself, so the backdrop may come from the balance's skin while the
  // progress bar falls back to autumn. The skin's sprite must be among the resources; the autumn
  // one is returned without that check.
  if (std::optional<std::string> sprite = SkinSprite(desc, mode, field);
      sprite && engine::HasSprite(*sprite))
    return *sprite;
  return SkinSprite(desc, SelectorSkins::AUTUMN, field).value_or(kNoSprite);
}

// The event that runs now: listed and implemented in the balance and the player's map skin.
std::optional<SelectorSkins> RunningEvent() {
  // At most one event can match, since it must equal the player's skin, so the order of the
  // balance's list doesn't matter.
  const SelectorSkins current = User::getSeasonSkin();
  for (SelectorSkins event : Balance::AllEvents())
    if (event == current && Balance::IsEventImplemented(event)) return event;
  return std::nullopt;
}

// The event's own location; none for an event the balance has no settings for.
std::optional<std::string> EventLocation(SelectorSkins event) {
  // The settings are checked first, so the location is never asked for an event without them.
  if (Balance::GetEventSkinSettings(event).IsNil()) return std::nullopt;
  return Balance::GetEventLocationId(event);
}

// Keeps the widget reachable by its id.
template <class W>
W* Named(engine::Widget& owner, W* widget) {
  // A null widget passes through, which lets the creator calls be wrapped directly.
  if (widget) owner.SetField(widget->id(), widget->shared_from_this());
  return widget;
}

void Place(engine::Widget* widget, const TableRef& entry, const Value& alignment) {
  if (!widget || !entry) return;
  widget->SetRect(UI::MakeRectWithAlignment(entry->Get("rect"), alignment));
}

LoadingHint Hint(const char* section, const std::string& id,
                 std::optional<std::string> cursor_id = std::nullopt) {
  // The second text is filled only when a cursor id is given; OnOpening uses its presence to
  // decide whether to choose between the two.
  LoadingHint hint{GetString(section, id), std::nullopt};
  if (cursor_id) hint.cursor_text = GetString(section, *cursor_id);
  return hint;
}

std::string Two(int n) {
  // Pads to two digits as the string ids are written: 2 gives "02" and so "load_hint_02_lbl", 16
  // stays "16".
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

// ---------------------------------------------------------------- event flags

std::optional<std::string> EventLoadingScreenFlagKey(SelectorSkins event) {
  // The exact spelling of each key matters because saves hold the flag under it. With a changed
  // key, a flag already set would read as unset and the event's art would be forced once more.
  switch (event) {
    case SelectorSkins::HALLOWEEN_2014:
      return "halloween_loading_screen_shown";
    case SelectorSkins::WINTER_2014:
      return "winter_loading_screen_shown";
    case SelectorSkins::SPRING:
      return "spring_loading_screen_shown";
    case SelectorSkins::CIRCUS:
      return "circus_loading_screen_shown";
    case SelectorSkins::SUMMER:
      return "summer_loading_screen_shown";
    case SelectorSkins::HARVEST:
      return "harvest_loading_screen_shown";
    case SelectorSkins::HALLOWEEN:
      return "halloween_2015_loadings_screen_shown";
    case SelectorSkins::WINTER:
      return "winter_2015_loading_screen_shown";
    case SelectorSkins::FESTIVAL:
      return "festival_loading_screen_shown";
    default:
      return std::nullopt;
  }
}

// False also for an event without a key, so a caller that must tell "not shown" from "has no flag"
// checks the key itself, as ChooseLoadingPicture does.
bool IsEventLoadingScreenShown(SelectorSkins event) {
  std::optional<std::string> key = EventLoadingScreenFlagKey(event);
  return key && Truthy(UserSaves::Data()->Get(*key));
}

// Does nothing for an event without a key. The flag goes into the loaded save data; no write is
// requested here.
void SetEventLoadingScreenShown(SelectorSkins event, bool shown) {
  if (std::optional<std::string> key = EventLoadingScreenFlagKey(event))
    UserSaves::Data()->Set(*key, shown);
}

// ---------------------------------------------------------------- hints

void LoadingScreen::BuildHints() {
  LoadingHintsState& s = Hints();
  // Emptied first, so that building again does not double the hints.
  s.hints.clear();
  s.more_hints.clear();
  double photos = kDefaultPhotos;
  if (!Balance::At({"bonuses", "hint_item_photo"}).IsNil())
    if (std::optional<double> limit = Balance::getBonusPhotosLimit("hint_item_photo"))
      photos = *limit;
  auto other = [](int n) { return "load_hint_" + Two(n) + "_lbl"; };
  s.hints.push_back(Hint("other", other(2)));
  s.hints.push_back(Hint("other", other(3), other(3) + "_desktop"));
  // This string is a format that takes the photo count. The number is fixed when the hints are
  // built; a later change of the balance shows only after another BuildHints.
  s.hints.push_back({SafeFormat(GetString("other", other(6)), photos), std::nullopt});
  for (int n = 7; n <= 16; ++n) s.hints.push_back(Hint("other", other(n)));
  s.hints.push_back(Hint("other", other(17), other(17) + "_desktop"));
  // Numbers 21 and 23 are left out here because they go to the second list below.
  for (int n : {18, 19, 20, 22, 24, 25, 26, 27, 28}) s.hints.push_back(Hint("other", other(n)));
  for (const char* id :
       {"tutorial_daily_award_info_lbl", "tutorial_reflection_info_lbl",
        "tutorial_artefacts_amulet_info_lbl", "tutorial_ice_info_lbl", "tutorial_diary_info_lbl"})
    s.hints.push_back(Hint("tutorial", id));
  s.more_hints.push_back(Hint("other", other(21)));
  s.more_hints.push_back(Hint("other", other(23)));
  // Set last: if a string or balance lookup throws on the way, the next GetHints starts over
  // instead of serving a partial list.
  s.built = true;
}

// The reference points into the run's state, and BuildHints empties and refills that same vector.
const std::vector<LoadingHint>& LoadingScreen::GetHints() {
  if (!Hints().built) BuildHints();
  return Hints().hints;
}

const std::vector<LoadingHint>& LoadingScreen::GetMoreHints() {
  if (!Hints().built) BuildHints();
  return Hints().more_hints;
}

// ---------------------------------------------------------------- the picture of a change

std::string LoadingScreen::ChooseLoadingPicture(const TableRef& layout, const std::string& target) {
  // The default picture, or the empty sprite in its place, always goes in first, so the pool is
  // never empty and the random index below has a valid range.
  std::vector<std::string> pool;
  pool.push_back(TextAt(layout, "default_image").value_or(kNoSprite));
  // The downloaded pictures join only when their pack is present; otherwise their sprites could be
  // chosen without being there to show.
  if (!Utils::IsDLCPackMissing(DownloadPackId::Loading)) {
    if (TableRef images = TableAt(layout, "dlc_images"))
      for (const Value& v : images->ListPart())
        if (v.IsString()) pool.push_back(v.AsString());
  }
  const std::optional<SelectorSkins> event = RunningEvent();
  // An event without loading art (no row, or the empty sprite) shows none.
  std::optional<std::string> art;
  if (event) {
    art = SkinSprite(layout, *event, "loading_back_spr");
    if (art && *art == kNoSprite) art.reset();
  }
  // The art also takes part in the random choice: with the default and three downloaded pictures
  // it is one of five entries.
  if (art) pool.push_back(*art);

  std::string picture =
      pool[static_cast<std::size_t>(Random::NextInt(0, static_cast<int64_t>(pool.size()) - 1))];
  // The random pick stands unless the event overrides it. On the first change during an event with
  // a flag the art is forced, whatever the target. After that it is forced only for a change to
  // the event's own location; any other target keeps the pick, which may still be the art.
  if (art) {
    // An event without a flag in the save counts as shown: its art is not forced every time.
    const bool has_flag = EventLoadingScreenFlagKey(*event).has_value();
    if (has_flag && !IsEventLoadingScreenShown(*event)) {
      picture = *art;
      // Choosing has this side effect, so a call whose picture is never shown would use up the
      // event's first showing.
      SetEventLoadingScreenShown(*event, true);
    } else if (EventLocation(*event) == target) {
      picture = *art;
    }
  }
  return picture;
}

// ---------------------------------------------------------------- the view

LoadingScreen::LoadingScreen(std::string next_screen_id)
    : LoadingDialog(kId), next_screen_id_(std::move(next_screen_id)) {}

void LoadingScreen::Create() {
  LoadingDialog::Create();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

void LoadingScreen::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because OnOpening reads the backdrop, the picture list and the skins from it after the
  // widgets are built.
  desc_ = desc;
  // A size in the layout wins over the device's.
  const double W = desc->Get("screen_width").Number().value_or(UI::GetScreenSize().width);
  const double H = desc->Get("screen_height").Number().value_or(UI::GetScreenSize().height);
  SetRect(0, 0, W, H);

  // The start picture, covering the screen.
  const std::string start = StartSprite(desc, "back_spr");
  auto back = engine::Make<engine::Image>("loading_back_img", start);
  engine::Rect r{-1, -1, W + 1, H + 1};
  if (UI::IsWidescreen()) {
    if (std::optional<engine::ResourceSize> size = engine::FindSpriteSize(start);
        size && size->w > 0 && size->h > 0) {
      // The sprite keeps its proportions, fills the screen in one direction and overflows evenly
      // in the other. On a 1000 x 500 screen a 2400 x 1000 sprite has ratio 2.4 against 2, so its
      // width becomes 1201 and x becomes -1 - 100.5 = -101.5. A relatively taller sprite takes the
      // other branch and overflows at top and bottom.
      if (size->w / size->h > W / H) {
        r.w = size->w * H / size->h + 1;
        r.x -= (r.w - W) / 2;
      } else {
        r.h = size->h * W / size->w + 1;
        r.y -= (r.h - H) / 2;
      }
    }
  }
  back->SetRect(r);
  back_img_ = Attach(back);
  SetField("loading_back_img", back);

  // The caption images of the language.
  if (TableRef sprites = TableAt(desc, "locale_sprites")) {
    int n = 0;
    for (const Value& entry : sprites->ListPart()) {
      if (!entry.IsTable()) continue;
      // The number rises only for entries that are tables, so the ids run loc_img_1, loc_img_2
      // without gaps even when an entry is skipped.
      locale_images_.push_back(Named(
          *this, GUICreator::AddImage(this, "loc_img_" + std::to_string(++n), entry.AsTable())));
    }
  }

  // Made without sprites or a throbber: OnOpening fills it for an ordinary change, and in the
  // initial loading it keeps its empty images over the start picture.
  auto container = engine::Make<LoadingContainer>();
  container_ = Attach(container);
  SetField(LoadingContainer::kId, container);

  const Value bottom("CENTER|BOTTOM");
  TableRef pb_back_entry = TableAt(desc, "loading_pb_back");
  if (pb_back_entry) {
    pb_back_ = Named(*this, GUICreator::AddImage(this, "loading_pb_back", pb_back_entry));
    Place(pb_back_, pb_back_entry, bottom);
  }
  if (TableRef pb_entry = TableAt(desc, "loading_pb")) {
    // The front sprite depends on the skin, so it is written into a copy; setting it on the entry
    // itself would alter the layout's own table.
    TableRef entry = DeepCopy(pb_entry);
    entry->Set("front_sprite", StartSprite(desc, "progress_bar_spr"));
    pb_ = Named(*this, GUICreator::AddProgressBar(this, "loading_pb", entry));
    Place(pb_, entry, bottom);
  }
  if (TableRef entry = TableAt(desc, "game_version_lbl")) {
    version_lbl_ = Named(*this, GUICreator::AddLabel(this, "game_version_lbl", entry));
    Place(version_lbl_, entry, entry->Get("alignment"));
    // The entry's alignment placed the label's rectangle; this one sets the text within it.
    version_lbl_->SetAlignment("RIGHT|MIDDLE");
    version_lbl_->SetText(GetString("all_version_number") + GameVersion());
    version_lbl_->SetFont(kHintFont);
  }
  if (TableRef entry = TableAt(desc, "loading_hint_lbl")) {
    hint_lbl_ = Named(*this, GUICreator::AddLabel(this, "loading_hint_lbl", entry));
    Place(hint_lbl_, entry, bottom);
    hint_lbl_->SetAlignment("CENTER");
    hint_lbl_->SetFont(kHintFont);
    // Held back until OnOpening, which uses it only when the change is not the initial loading.
    hint_shade_ = entry->Get("shade");
  }

  SetOpenTransform(AlphaFrames(0, 1, kFadeMs), {0, 0});
  SetCloseTransform(AlphaFrames(1, 0, kFadeMs), {0, 0});
}

// Takes 0 to 100 while the bar takes a fraction, so 40 becomes 0.4. The value is remembered even
// when the layout has no bar.
void LoadingScreen::SetProgress(double percent) {
  progress_ = percent;
  if (pb_) pb_->SetProgress(percent / 100);
}

void LoadingScreen::OnOpening() {
  LoadingDialog::OnOpening();
  // A copy, so adding the second list leaves the run's own lists as they were and every hint of
  // both has a place in the draw.
  std::vector<LoadingHint> candidates = GetHints();
  for (const LoadingHint& hint : GetMoreHints()) candidates.push_back(hint);
  const LoadingHint& hint = candidates[static_cast<std::size_t>(
      Random::NextInt(0, static_cast<int64_t>(candidates.size()) - 1))];
  const std::string text =
      hint.cursor_text ? Utils::GetStringByCursor(hint.text, *hint.cursor_text) : hint.text;
  if (hint_lbl_) hint_lbl_->SetText(text);

  auto show = [](engine::Widget* w, bool on) {
    if (w) w->SetVisible(on);
  };
  // The initial loading shows the start picture, captions, version and bar background; any other
  // change shows the hint and the container's picture instead.
  const bool initial = ScreenManager::isInitialLoading();
  for (engine::Image* image : locale_images_) show(image, initial);
  show(back_img_, initial);
  show(version_lbl_, initial);
  show(pb_back_, initial);
  show(hint_lbl_, !initial);
  // The picture is chosen on opening, not while building, since the choice may mark the event's
  // art as shown.
  if (!initial && container_) {
    container_->SetLoadingSprites(TextAt(desc_, "back_spr").value_or(kNoSprite),
                                  ChooseLoadingPicture(desc_, next_screen_id_));
    if (hint_lbl_) {
      // The layout's shade is passed on only when it is a string; otherwise the font is set alone.
      if (hint_shade_.IsString())
        hint_lbl_->SetFont(kChangeHintFont, hint_shade_.AsString(), {1, 1});
      else
        hint_lbl_->SetFont(kChangeHintFont);
    }
  }
  SetProgress(0);
}

void LoadingScreen::OnStageChanged() {
  LoadingDialog::OnStageChanged();
  const int count = StageCount();
  // Stage 3 of 12 gives 25. The cast keeps the division from truncating to 0, and a count of zero
  // gives 0 instead of dividing by it.
  SetProgress(count > 0 ? static_cast<double>(CurrentStage()) / count * 100 : 0);
  // Kithaven is told of the initial loading at its first stage only, not at the later ones.
  if (CurrentStage() == 0 && ScreenManager::isInitialLoading())
    Kithaven::SetGameInitialLoading(true);
}

}  // namespace qm
