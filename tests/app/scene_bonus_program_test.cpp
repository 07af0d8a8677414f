// The scene's bonus panel on the quillmarsh program as a tester plays it: each bonus's button
// tapped in a real scene spends a charge, `show` tells its effect, a timed bonus counts its
// seconds down with the game's clock and ends, its button ready again; once a bonus has run out
// of charges its button shows the plus and a tap opens the bonus purchase dialog over the scene,
// where a pack is bought with enough money, or with too little, when nothing changes but the
// scene asks the replenish dialogs for exactly what is lacking.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

constexpr const char* kLamp = "ho_bottom_panel.bonuses_panel.hint_item_lamp";
constexpr const char* kHint = "ho_bottom_panel.bonuses_panel.hint_item_hint";

// The `show` line of the widget at the path, after the transcript position `from`.
std::string LineOf(const std::string& out, const std::string& path, std::size_t from) {
  for (const char* mark : {"tap=", "path="}) {
    const std::size_t at = out.find(std::string(mark) + path + "\n", from);
    if (at == std::string::npos) continue;
    const std::size_t start = out.rfind('\n', at) + 1;
    return out.substr(start, out.find('\n', at) - start);
  }
  return {};
}

TEST(SceneBonusProgramTest, ATappedBonusSpendsItsChargeAndWithoutChargesOpensThePurchaseDialog) {
  const std::string lamp_button = std::string(kLamp) + ".bonus_button";
  const std::string script =
      std::string("wait 4000\nscene KitchenLocation text night\nwait 3000\nshow\n") + "tap " +
      kHint + ".bonus_button\nwait 500\n" +           // three charges: one is spent
      "tap " + lamp_button + "\nwait 1000\nshow\n" +  // its one charge: the lamp runs
      "wait 30000\nshow\n" +                          // the run is over, no charge left
      "tap " + lamp_button + "\nwait 1000\nshow\nquit\n";
  TempDir dir;
  testing::ProgramRun run =
      testing::PlayQuillmarsh({"--home", dir.File("home"), "--log-echo", "off"}, script);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;

  const std::size_t first_show = out.find("> show");
  ASSERT_NE(first_show, std::string::npos) << out;
  EXPECT_NE(LineOf(out, std::string(kHint) + ".bonus_amount_lbl", first_show).find("text=\"3\""),
            std::string::npos);
  EXPECT_NE(LineOf(out, std::string(kLamp) + ".bonus_amount_lbl", first_show).find("text=\"1\""),
            std::string::npos);

  // The hint's charge is spent; the lamp runs, its cell counting the seconds of its run.
  const std::size_t running = out.find("> show", first_show + 1);
  ASSERT_NE(running, std::string::npos) << out;
  EXPECT_NE(LineOf(out, std::string(kHint) + ".bonus_amount_lbl", running).find("text=\"2\""),
            std::string::npos)
      << out.substr(running);
  const std::string seconds = LineOf(out, std::string(kLamp) + ".bonus_amount_lbl", running);
  EXPECT_NE(seconds.find("font=bonus_radial_timer_in_panel_lbl_fnt"), std::string::npos) << seconds;
  EXPECT_EQ(seconds.find("text=\"1\""), std::string::npos) << seconds;

  // After the run the cell shows the plus; a tap opens the purchase dialog of the lamp.
  const std::size_t spent = out.find("> show", running + 1);
  ASSERT_NE(spent, std::string::npos) << out;
  EXPECT_NE(LineOf(out, lamp_button, spent).find("sprite=bonus_plus_btn_up_spr"), std::string::npos)
      << LineOf(out, lamp_button, spent);
  const std::size_t tapped = out.find("> tap " + lamp_button, spent);
  ASSERT_NE(tapped, std::string::npos) << out;
  EXPECT_NE(out.find("dialog opened bonus_buy_dlg", tapped), std::string::npos) << out;
  EXPECT_NE(out.find("text=\"Lamp\"", tapped), std::string::npos) << out;
  EXPECT_NE(out.find("dialogs bonus_buy_dlg (opened), scene (opened)", tapped), std::string::npos)
      << out;
}

// ---- every bonus used in a scene, and packs bought in the purchase dialog

// What one `show` printed, from its echo to the next command.
struct BonusShown {
  std::string text;

  // The first line that starts with `prefix`; empty when there is none.
  std::string Line(const std::string& prefix) const {
    const std::size_t at = ("\n" + text).find("\n" + prefix);
    if (at == std::string::npos) return {};
    return text.substr(at, text.find('\n', at) - at);
  }
  bool Has(const std::string& prefix) const { return !Line(prefix).empty(); }
  // The widget line that ends with the path (as `tap=` or `path=`).
  std::string Widget(const std::string& path) const { return LineOf(text, path, 0); }
  // What the `scene bonuses` line says of a bonus: "<charges>" or "<charges> running <s> s".
  std::string Bonus(const std::string& id) const {
    const std::string line = Line("scene bonuses ");
    const std::size_t at = line.find(" " + id + " ");
    if (at == std::string::npos) return "?";
    const std::size_t from = at + id.size() + 2;
    return line.substr(from, line.find(',', from) - from);
  }
  // The seconds left of a running bonus; -1 when it does not run.
  double SecondsLeft(const std::string& id) const {
    const std::string state = Bonus(id);
    const std::size_t at = state.find(" running ");
    return at == std::string::npos ? -1 : std::stod(state.substr(at + 9));
  }
};

std::vector<BonusShown> Shows(const std::string& out) {
  std::vector<BonusShown> shows;
  for (std::size_t at = out.find("> show\n"); at != std::string::npos;
       at = out.find("> show\n", at + 1))
    shows.push_back({out.substr(at + 7, out.find("\n> ", at + 1) - at - 7)});
  return shows;
}

// The number `key = N` of a section that `save PATH` printed; none when absent.
std::optional<double> NumberIn(const std::string& section, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(section, m, std::regex("\\b" + key + " = (-?[0-9.]+)")))
    return std::nullopt;
  return std::stod(m[1]);
}

// The number `key = N` of the first section printed for `save PATH`; -1 when absent.
double SavedNumber(const std::string& out, const std::string& path, const std::string& key) {
  const std::vector<std::string> sections = testing::SavedSections(out, path);
  return sections.empty() ? -1 : NumberIn(sections.front(), key).value_or(-1);
}

constexpr const char* kPanel = "ho_bottom_panel.bonuses_panel.";

std::string BonusCell(const std::string& bonus, const std::string& widget) {
  return kPanel + bonus + "." + widget;
}

// A home whose save is a new player's after a first session (15 stamps and the charges every
// new player has: three hints, one of each other bonus but the sun), with the coins and the
// charges of some bonuses set; the scripts enter a scene with `scene`.
class BonusHome {
 public:
  BonusHome(double coins, const std::map<std::string, int>& charges) {
    std::string error;
    save_ = testing::FirstSessionSave(
        [&](const TableRef& save) {
          const TableRef hints = save->RawGet("items").AsTable()->RawGet("hints").AsTable();
          for (const auto& [bonus, n] : charges)
            hints->RawGet(bonus).AsTable()->RawSet("quantity", n);
          save->RawSet("__money", coins);
        },
        error);
    EXPECT_FALSE(save_.empty()) << error;
  }

  // Plays the script on a fresh home with the save, on the device (`--device`; none: a tablet).
  std::string Play(const std::string& script, const std::string& device = "") const {
    return PlaySessions({script}, device).front();
  }
  // Plays the scripts one after another on one fresh home with the save, each a session of the
  // program from its start to its exit.
  std::vector<std::string> PlaySessions(const std::vector<std::string>& scripts,
                                        const std::string& device = "") const {
    TempDir dir;
    testing::WriteHomeSave(dir, "home", save_);
    std::vector<std::string> args = {"--home", dir.File("home"), "--log-echo", "off"};
    if (!device.empty()) args.insert(args.end(), {"--device", device});
    std::vector<std::string> outs;
    for (const std::string& script : scripts) {
      testing::ProgramRun run = testing::PlayQuillmarsh(args, script);
      EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
      outs.push_back(run.out);
    }
    return outs;
  }

 private:
  std::string save_;
};

// The scene entered, with time for its ice to form in an ice scene.
std::string Enter(const std::string& look) {
  return "wait 4000\nscene KitchenLocation " + look + "\nwait " +
         (look.find("ice") != std::string::npos ? "10000" : "3000") + "\n";
}

// A rectangle "(x,y wxh)" of a widget line, as its centre.
std::optional<std::pair<double, double>> CentreOf(const std::string& widget_line) {
  std::smatch m;
  static const std::regex rect(R"(\((-?[0-9.]+),(-?[0-9.]+) ([0-9.]+)x([0-9.]+)\))");
  if (!std::regex_search(widget_line, m, rect)) return std::nullopt;
  return std::make_pair(std::stod(m[1]) + std::stod(m[3]) / 2,
                        std::stod(m[2]) + std::stod(m[4]) / 2);
}

// The first thing of the list that the view shows, as `show` lists it.
std::optional<testing::ShownThing> FirstInView(const BonusShown& shown) {
  for (const std::string& line : testing::TranscriptLines(shown.text))
    if (std::optional<testing::ShownThing> thing = testing::ReadShownThing(line))
      if (!thing->decoy && thing->state == "active" && thing->in_view && !thing->x.empty())
        return thing;
  return std::nullopt;
}

// The cells of the picture still iced, from the `scene ice` line; -1 without ice.
int IcedCells(const BonusShown& shown) {
  const std::string line = shown.Line("scene ice ");
  return line.empty() ? -1 : std::stoi(line.substr(10));
}

// The aperture's centre on the `scene night` line.
std::optional<std::pair<double, double>> ApertureCentre(const BonusShown& shown) {
  std::smatch m;
  const std::string line = shown.Line("scene night ");
  if (!std::regex_search(line, m, std::regex(R"( at (-?[0-9.]+),(-?[0-9.]+)$)")))
    return std::nullopt;
  return std::make_pair(std::stod(m[1]), std::stod(m[2]));
}

// What each bonus's effect shows beyond its line, from the four shows of its use (before, the
// effect, three seconds later, ended); `steered` is the piece the pointer was brought onto.
using Check = void (*)(const std::vector<BonusShown>& shows, const std::string& steered);

// Where the night layer lets the aperture's centre stand nearest to a point: within its track,
// the aperture passing the track's edges by its pass share of its size, from the layer's widget
// line ("aperture=L,T,R,B track=X,Y WxH pass=P").
std::optional<std::pair<double, double>> ApertureNearest(const std::string& text,
                                                         std::pair<double, double> point) {
  std::smatch m;
  static const std::regex layer(
      R"(aperture=(-?[0-9.]+),(-?[0-9.]+),(-?[0-9.]+),(-?[0-9.]+) track=(-?[0-9.]+),(-?[0-9.]+) ([0-9.]+)x([0-9.]+) pass=([0-9.]+))");
  if (!std::regex_search(text, m, layer)) return std::nullopt;
  const double w = std::stod(m[3]) - std::stod(m[1]), h = std::stod(m[4]) - std::stod(m[2]);
  const double pass = std::stod(m[9]);
  auto axis = [&](double at, double start, double size, double span) {
    return std::clamp(at, start - pass * span + span / 2, start + size + pass * span - span / 2);
  };
  return std::make_pair(axis(point.first, std::stod(m[5]), std::stod(m[7]), w),
                        axis(point.second, std::stod(m[6]), std::stod(m[8]), h));
}

// The hint glides the lit aperture onto the piece it sparkles on, as near as the layer's track
// lets it.
void HintLandsOnItsPiece(const std::vector<BonusShown>& shows, const std::string&) {
  const std::string line = shows[1].Line("scene hint sparkles on ");
  const std::string piece = line.substr(23, line.find(' ', 23) - 23);
  const std::size_t at = shows[1].text.find("piece \"" + piece + "\" (");
  ASSERT_NE(at, std::string::npos) << shows[1].text;
  const auto centre = CentreOf(shows[1].text.substr(at, shows[1].text.find('\n', at) - at));
  ASSERT_TRUE(centre);
  const auto nearest = ApertureNearest(shows[1].text, *centre);
  ASSERT_TRUE(nearest) << shows[1].text;
  EXPECT_EQ(ApertureCentre(shows[1]), nearest) << shows[1].Line("scene night ");
  EXPECT_FALSE(shows[3].Has("scene hint ")) << "the sparkle is over";
}

// While the day runs the lamp cannot serve: its cell is locked, and open again after. Out of an
// ice scene the day's cell stands where the sun's would.
void DayLocksTheLamp(const std::vector<BonusShown>& shows, const std::string&) {
  EXPECT_EQ(shows[0].Widget(BonusCell("hint_item_sun", "bonus_button")), "");
  const std::string lock = BonusCell("hint_item_lamp", "bonus_lock_img");
  EXPECT_EQ(shows[0].Widget(lock), "");
  EXPECT_NE(shows[1].Widget(lock), "");
  EXPECT_EQ(shows[3].Widget(lock), "");
}

// The ball shows the piece the pointer brought it onto.
void BallShowsTheSteeredPiece(const std::vector<BonusShown>& shows, const std::string& steered) {
  EXPECT_NE(shows[1].Line("scene magic ball at ").find(" shows " + steered), std::string::npos)
      << shows[1].Line("scene magic ball at ") << " (steered onto " << steered << ")";
}

// The sun thaws the ice where it is brought. In an ice scene its cell stands where the day's
// would.
void SunThawsTheIce(const std::vector<BonusShown>& shows, const std::string&) {
  EXPECT_EQ(shows[0].Widget(BonusCell("hint_item_day", "bonus_button")), "");
  ASSERT_GT(IcedCells(shows[0]), 0) << shows[0].text;
  EXPECT_LT(IcedCells(shows[2]), IcedCells(shows[0])) << shows[2].Line("scene ice ");
}

struct UseCase {
  const char* name;
  const char* look;    // the words after `scene KitchenLocation`
  const char* bonus;   // its id, also the name of its cell
  const char* save;    // its sections in `bonuses` and in the statistics' `bonuses`
  int charges;         // held when the scene starts
  double seconds;      // how long it runs (0: at once)
  int effect_ms;       // from the tap to the `show` of its effect
  const char* before;  // a line the scene shows before the tap, or none
  const char* effect;  // a line that starts so while the effect shows
  const char* after;   // a line the scene shows once it has ended, or none
  int page;            // of the phones' strip of cells
  bool steer;          // the pointer is brought onto a thing to find after the tap
  Check check;         // what else the effect shows, or none
};
void PrintTo(const UseCase& c, std::ostream* os) {
  *os << c.name;
}

const UseCase kUses[] = {
    {"Hint", "text night", "hint_item_hint", "hint", 3, 0, 600, nullptr, "scene hint sparkles on ",
     nullptr, 0, false, HintLandsOnItsPiece},
    {"Palette", "text", "hint_item_palette", "palette", 1, 20, 2000, "scene list words",
     "scene list pictures in colour", "scene list words", 0, false, nullptr},
    {"Day", "text night", "hint_item_day", "day", 1, 20, 1000, "scene night dark,",
     "scene night lifted,", "scene night dark,", 1, false, DayLocksTheLamp},
    {"Lamp", "text night", "hint_item_lamp", "lamp", 1, 25, 1000,
     "scene night dark, aperture 400x400 ", "scene night dark, aperture 640x640 ",
     "scene night dark, aperture 400x400 ", 1, false, nullptr},
    {"MagicBall", "text night", "hint_item_magic_ball", "magic_ball", 1, 10, 1000, nullptr,
     "scene magic ball at ", nullptr, 1, true, BallShowsTheSteeredPiece},
    {"Photo", "text", "hint_item_photo", "photo", 1, 8, 1000, nullptr, "scene photo cards ",
     nullptr, 0, false, nullptr},
    {"Sun", "text ice", "hint_item_sun", "sun", 1, 6, 1000, nullptr, "scene sun at ", nullptr, 1,
     true, SunThawsTheIce},
};

// The device a case plays on: the tablet lays the seven cells out in two rows, the phone in a
// strip of two pages turned by its arrows.
struct Device {
  const char* name;
  const char* option;  // of `--device`
  bool strip;
  const char* timer_font;  // of a running bonus's seconds
  const char* use_sprite;  // of a button with charges
  const char* buy_sprite;  // of a button without (the plus)
};
void PrintTo(const Device& d, std::ostream* os) {
  *os << d.name;
}
const Device kDevices[] = {
    {"Tablet", "tablet:1024x768", false, "bonus_radial_timer_in_panel_lbl_fnt", "use_btn_up_spr",
     "bonus_plus_btn_up_spr"},
    {"Phone", "smartphone:960x640", true, "bonus_radial_timer_in_panel_iphone_lbl_fnt",
     "use_btn_up_iphone_spr", "bonus_plus_btn_up_iphone_spr"},
};

class SceneBonusUseProgramTest : public ::testing::TestWithParam<std::tuple<UseCase, Device>> {};

// Before the tap, right after it (the effect), three seconds later (the countdown) and after the
// run (the finish); the profile's count of uses once the focus loss has written the save.
TEST_P(SceneBonusUseProgramTest, TheTappedButtonSpendsAChargeShowsTheEffectCountsDownAndEnds) {
  const UseCase& c = std::get<0>(GetParam());
  const Device& device = std::get<1>(GetParam());
  const BonusHome home(1500, {{"hint_item_sun", 1}});
  const std::string enter = Enter(c.look);
  std::string steer;
  std::string steered;
  if (c.steer) {
    const std::vector<BonusShown> first = Shows(home.Play(enter + "show\nquit\n", device.option));
    ASSERT_EQ(first.size(), 1u);
    const std::optional<testing::ShownThing> spot = FirstInView(first[0]);
    ASSERT_TRUE(spot) << first[0].text;
    steer = "hover " + spot->x + " " + spot->y + "\nwait 100\n";
    steered = spot->piece;
  }
  const int finish_ms = static_cast<int>(c.seconds * 1000) + 2500;
  // On the phone's strip a cell of the second page is reached with the next arrow.
  const std::string turn = device.strip && c.page == 1
                               ? std::string("tap ") + kPanel + "scroll_next_btn\nwait 500\n"
                               : "";
  const std::string script = enter + "show\n" + turn + "tap " + BonusCell(c.bonus, "bonus_button") +
                             "\n" + steer + "wait " + std::to_string(c.effect_ms) +
                             "\nshow\nwait 3000\nshow\nwait " + std::to_string(finish_ms) +
                             "\nshow\nfocus lost\nwait 100\nsave statistics.bonuses." + c.save +
                             "\nquit\n";
  const std::string out = home.Play(script, device.option);
  const std::vector<BonusShown> shows = Shows(out);
  ASSERT_EQ(shows.size(), 4u) << out;
  const BonusShown& before = shows[0];
  const BonusShown& effect = shows[1];
  const BonusShown& later = shows[2];
  const BonusShown& ended = shows[3];
  const std::string spent = std::to_string(c.charges - 1);

  // Before: the charges in the profile and on the cell; the scene's look without the effect.
  EXPECT_EQ(before.Bonus(c.bonus), std::to_string(c.charges)) << before.text;
  EXPECT_NE(before.Widget(BonusCell(c.bonus, "bonus_amount_lbl"))
                .find("text=\"" + std::to_string(c.charges) + "\""),
            std::string::npos);
  if (c.before) {
    EXPECT_TRUE(before.Has(c.before)) << before.text;
  }
  EXPECT_FALSE(before.Has(c.effect)) << before.text;

  // The tap: one charge spent, the effect shows, the click and the bonus's sound.
  EXPECT_TRUE(effect.Has(c.effect)) << effect.text;
  EXPECT_NE(effect.Line("sounds ").find("all_button_click_snd"), std::string::npos);
  if (c.seconds == 0) {
    EXPECT_EQ(effect.Bonus(c.bonus), spent);
    EXPECT_NE(effect.Widget(BonusCell(c.bonus, "bonus_amount_lbl")).find("text=\"" + spent + "\""),
              std::string::npos);
  } else {
    // The cell counts the run's whole seconds with its ring; its button is off while it runs.
    EXPECT_EQ(effect.Bonus(c.bonus).rfind(spent + " running ", 0), 0u) << effect.Bonus(c.bonus);
    EXPECT_NEAR(effect.SecondsLeft(c.bonus), c.seconds - c.effect_ms / 1000.0, 0.15);
    const std::string label = effect.Widget(BonusCell(c.bonus, "bonus_amount_lbl"));
    EXPECT_NE(label.find(std::string("font=") + device.timer_font), std::string::npos) << label;
    EXPECT_NE(effect.Widget(BonusCell(c.bonus, "bonus_radial_progress_bar")), "");
    EXPECT_NE(effect.Widget(BonusCell(c.bonus, "bonus_button")).find("state=disabled"),
              std::string::npos);
    // Three seconds of the clock later it has three seconds less, its effect still on.
    EXPECT_NEAR(later.SecondsLeft(c.bonus), effect.SecondsLeft(c.bonus) - 3, 0.15);
    EXPECT_TRUE(later.Has(c.effect)) << later.text;
  }

  // The end: no run, the effect gone, the button ready again (the plus once no charge is left).
  EXPECT_EQ(ended.Bonus(c.bonus), spent) << ended.text;
  EXPECT_FALSE(ended.Has(c.effect)) << ended.text;
  if (c.after) {
    EXPECT_TRUE(ended.Has(c.after)) << ended.text;
  }
  const std::string button = ended.Widget(BonusCell(c.bonus, "bonus_button"));
  EXPECT_NE(button.find("state=up"), std::string::npos) << button;
  EXPECT_NE(
      button.find(std::string("sprite=") + (c.charges > 1 ? device.use_sprite : device.buy_sprite)),
      std::string::npos)
      << button;
  EXPECT_EQ(ended.Widget(BonusCell(c.bonus, "bonus_radial_progress_bar")), "");
  EXPECT_EQ(SavedNumber(out, std::string("statistics.bonuses.") + c.save, "used"), 1) << out;
  if (c.check) c.check(shows, steered);
}

INSTANTIATE_TEST_SUITE_P(EveryBonus, SceneBonusUseProgramTest,
                         ::testing::Combine(::testing::ValuesIn(kUses),
                                            ::testing::ValuesIn(kDevices)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "On" +
                                  std::get<1>(info.param).name;
                         });

// ---- packs bought from the purchase dialog; the sun starts with no charge in an ice scene

constexpr const char* kBonusDialog = "bonus_buy_dlg.";

std::string BuyButton(int cell) {
  return std::string(kBonusDialog) + "bonus_items_cnt.bonus_item_" + std::to_string(cell) +
         "_object.item_buy_btn";
}

// The sun's cell tapped with no charge: the purchase dialog opens over the scene.
std::string OpenSunPurchase() {
  return Enter("text ice") + "save statistics\ntap " + BonusCell("hint_item_sun", "bonus_button") +
         "\nwait 1000\nshow\n";
}

// The purse as the dialog shows it.
struct Purse {
  int stamps;
  int coins;
};

// What the dialog and the panel show of the sun's charges and of the purse.
void ExpectCharges(const BonusShown& shown, int charges, const Purse& purse) {
  const std::string n = std::to_string(charges);
  EXPECT_EQ(shown.Bonus("hint_item_sun"), n) << shown.text;
  EXPECT_NE(shown.Widget(std::string(kBonusDialog) + "items_left_lbl")
                .find("text=\"You have: " + n + "\""),
            std::string::npos)
      << shown.Widget(std::string(kBonusDialog) + "items_left_lbl");
  for (const auto& [field, amount] :
       {std::pair{"premium_value_lbl", purse.stamps}, std::pair{"money_value_lbl", purse.coins}}) {
    const std::string shown_amount =
        shown.Widget(std::string(kBonusDialog) + "current_cash_cnt." + field);
    EXPECT_NE(shown_amount.find("text=\"" + std::to_string(amount) + "\""), std::string::npos)
        << shown_amount;
  }
  const std::string counter = shown.Widget(BonusCell("hint_item_sun", "bonus_amount_lbl"));
  if (charges == 0) {
    EXPECT_EQ(counter, "") << "no counter under the plus";
  } else {
    EXPECT_NE(counter.find("text=\"" + n + "\""), std::string::npos) << counter;
  }
}

// Statistics of the purchases, from the save printed before the purchase (the first `save
// statistics`) or after it (the second); a count the save lacks is 0.
std::map<std::string, double> Purchases(const std::string& out, bool after) {
  const std::vector<std::string> sections = testing::SavedSections(out, "statistics");
  std::map<std::string, double> counts;
  if (sections.size() < (after ? 2u : 1u)) return counts;
  for (const char* key : {"items_bought", "purchases_made", "money_spent", "stamps_spent"})
    counts[key] = NumberIn(sections[after ? 1 : 0], key).value_or(0);
  return counts;
}

// Five suns for ten stamps, tapped twice while its buy effect plays: bought once; then one sun
// for 450 coins. Each purchase is credited once and paid once, and panel and dialog follow it.
TEST(SceneBonusBuyProgramTest, APackBoughtWithEnoughMoneyIsCreditedAndPaidOnce) {
  const BonusHome home(1500, {});
  const std::string out =
      home.Play(OpenSunPurchase() + "tap " + BuyButton(2) + "\nwait 200\ntap " + BuyButton(2) +
                "\nwait 1500\nshow\ntap " + BuyButton(1) +
                "\nwait 1500\nshow\nfocus lost\nwait 100\nsave statistics\n"
                "focus gained\nwait 100\nshow\n"
                "tap 100 100\nwait 1000\nshow\ntap " +
                BonusCell("hint_item_sun", "bonus_button") + "\nwait 1000\nshow\nquit\n");
  const std::vector<BonusShown> shows = Shows(out);
  ASSERT_EQ(shows.size(), 6u) << out;
  ASSERT_TRUE(shows[0].Has("dialogs bonus_buy_dlg (opened), scene (opened)")) << shows[0].text;
  EXPECT_NE(shows[0].Widget(std::string(kBonusDialog) + "buy_bonus_dlg_lbl").find("text=\"Sun\""),
            std::string::npos);
  ExpectCharges(shows[0], 0, {15, 1500});

  ExpectCharges(shows[1], 5, {5, 1500});
  EXPECT_EQ(shows[1].Line("sounds "), "sounds shop_btn_buy_snd, cat_puff_snd")
      << "one purchase and its effect's burst; the tap during the effect buys nothing";
  EXPECT_NE(
      shows[1].Widget(BonusCell("hint_item_sun", "bonus_button")).find("sprite=use_btn_up_spr"),
      std::string::npos);
  ExpectCharges(shows[2], 6, {5, 1050});
  EXPECT_EQ(shows[2].Line("sounds "), "sounds shop_btn_buy_snd, cat_puff_snd");
  EXPECT_FALSE(shows[2].Has("scene money asked for")) << shows[2].text;

  const std::map<std::string, double> before = Purchases(out, false);
  const std::map<std::string, double> after = Purchases(out, true);
  ASSERT_FALSE(before.empty()) << out;
  ASSERT_FALSE(after.empty()) << out;
  EXPECT_EQ(after.at("items_bought") - before.at("items_bought"), 6);
  EXPECT_EQ(after.at("purchases_made") - before.at("purchases_made"), 2);
  EXPECT_EQ(after.at("stamps_spent") - before.at("stamps_spent"), 10);
  EXPECT_EQ(after.at("money_spent") - before.at("money_spent"), 450);

  // A tap beside the dialog's controls closes it with the click, the scene going on; a bought
  // charge is then spent like any other.
  EXPECT_NE(shows[3].Line("scene time ").find(", held"), std::string::npos) << shows[3].text;
  EXPECT_TRUE(shows[4].Has("dialogs scene (opened)")) << shows[4].text;
  EXPECT_EQ(shows[4].Line("sounds "), "sounds all_button_click_snd");
  EXPECT_EQ(shows[4].Line("scene time ").find(", held"), std::string::npos) << shows[4].text;
  EXPECT_EQ(shows[5].Bonus("hint_item_sun").rfind("5 running ", 0), 0u) << shows[5].text;
  EXPECT_TRUE(shows[5].Has("scene sun at ")) << shows[5].text;
}

// A pack whose price is more than the player holds: nothing bought or paid, and the scene opens
// the replenish dialog of that money above the buy dialog for exactly what is lacking.
struct ShortCase {
  const char* name;
  double coins;           // held; the new player holds 15 stamps
  int cell;               // of the pack
  Purse purse;            // the dialog's cash display, the same before and after
  const char* asked;      // what the scene asks for
  const char* replenish;  // the replenish dialog that opens
};
void PrintTo(const ShortCase& c, std::ostream* os) {
  *os << c.name;
}

const ShortCase kShort[] = {
    // Ten suns cost 19 stamps.
    {"StampsShort",
     1500,
     3,
     {15, 1500},
     "scene money asked for 4 stamps",
     "premium_money_replenish_dlg"},
    // One sun costs 450 coins.
    {"CoinsShort", 100, 1, {15, 100}, "scene money asked for 350 coins", "money_replenish_dlg"},
};

class SceneBonusShortProgramTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(SceneBonusShortProgramTest, APackBoughtWithTooLittleMoneyChangesNothing) {
  const ShortCase& c = GetParam();
  const BonusHome home(c.coins, {});
  const std::string out =
      home.Play(OpenSunPurchase() + "tap " + BuyButton(c.cell) +
                "\nwait 1500\nshow\nfocus lost\nwait 100\nsave statistics\nquit\n");
  const std::vector<BonusShown> shows = Shows(out);
  ASSERT_EQ(shows.size(), 2u) << out;
  ExpectCharges(shows[0], 0, c.purse);
  EXPECT_FALSE(shows[0].Has("scene money asked for")) << shows[0].text;

  ExpectCharges(shows[1], 0, c.purse);
  EXPECT_EQ(shows[1].Line("sounds "), "sounds int_dialog_open_snd, all_button_click_snd");
  EXPECT_EQ(shows[1].Line("scene money asked for"), c.asked) << shows[1].text;
  EXPECT_TRUE(shows[1].Has(std::string("dialogs ") + c.replenish +
                           " (opened), bonus_buy_dlg (opened), scene (opened)"))
      << shows[1].text;
  EXPECT_NE(shows[1]
                .Widget(BonusCell("hint_item_sun", "bonus_button"))
                .find("sprite=bonus_plus_btn_up_spr"),
            std::string::npos);
  const std::map<std::string, double> before = Purchases(out, false);
  ASSERT_FALSE(before.empty()) << out;
  EXPECT_EQ(Purchases(out, true), before);
}

INSTANTIATE_TEST_SUITE_P(Packs, SceneBonusShortProgramTest, ::testing::ValuesIn(kShort),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a bonus running when the game closes

// The seconds of search time left on the `scene time` line.
double SceneTime(const BonusShown& shown) {
  const std::string line = shown.Line("scene time ");
  return line.empty() ? -1 : std::stod(line.substr(11));
}

// A timed bonus left running while something happens to its visit, and the line of its effect.
struct RunningCase {
  const char* name;
  const char* look;    // the words after `scene KitchenLocation`
  const char* bonus;   // its id, also the name of its cell
  int seconds;         // how long it runs
  const char* effect;  // a line that starts so while the effect shows
};
void PrintTo(const RunningCase& c, std::ostream* os) {
  *os << c.name;
}

const RunningCase kResumes[] = {
    {"Palette", "text", "hint_item_palette", 20, "scene list pictures in colour"},
    {"MagicBall", "text night", "hint_item_magic_ball", 10, "scene magic ball at "},
    {"Photo", "text", "hint_item_photo", 8, "scene photo cards "},
};

class SceneBonusResumeProgramTest : public ::testing::TestWithParam<RunningCase> {};

// The next start resumes the visit with the bonus running for the seconds it had left, its
// effect shown again at once, and it ends there.
TEST_P(SceneBonusResumeProgramTest, RunsOnInTheResumedVisit) {
  const RunningCase& c = GetParam();
  const BonusHome home(1500, {});
  const int finish_ms = c.seconds * 1000 + 2500;
  const std::vector<std::string> outs = home.PlaySessions(
      {Enter(c.look) + "tap " + BonusCell(c.bonus, "bonus_button") + "\nwait 2000\nshow\nquit\n",
       "wait 5000\nshow\nwait " + std::to_string(finish_ms) + "\nshow\nquit\n"});
  ASSERT_EQ(outs.size(), 2u);
  const std::vector<BonusShown> first = Shows(outs[0]);
  const std::vector<BonusShown> second = Shows(outs[1]);
  ASSERT_EQ(first.size(), 1u) << outs[0];
  ASSERT_EQ(second.size(), 2u) << outs[1];
  ASSERT_TRUE(first[0].Has(c.effect)) << first[0].text;
  const double left = first[0].SecondsLeft(c.bonus);
  ASSERT_GT(left, 0) << first[0].Line("scene bonuses ");

  const BonusShown& resumed = second[0];
  EXPECT_NE(resumed.Line("scene KitchenLocation ").find("(resumed visit)"), std::string::npos)
      << resumed.text;
  // The bonus counts down with the scene's clock, which stood still while the game was closed.
  EXPECT_NEAR(left - resumed.SecondsLeft(c.bonus), SceneTime(first[0]) - SceneTime(resumed), 0.1)
      << resumed.Line("scene bonuses ");
  EXPECT_LT(resumed.SecondsLeft(c.bonus), left);
  EXPECT_TRUE(resumed.Has(c.effect)) << resumed.text;
  EXPECT_EQ(second[1].Bonus(c.bonus), "0") << second[1].Line("scene bonuses ");
  EXPECT_FALSE(second[1].Has(c.effect)) << second[1].text;
}

INSTANTIATE_TEST_SUITE_P(Restart, SceneBonusResumeProgramTest, ::testing::ValuesIn(kResumes),
                         [](const auto& info) { return std::string(info.param.name); });

// The day and the palette still run when the game closes at night; the next start resumes that
// visit, and the tester goes on to a picture scene of another location: its visit starts with no
// bonus running, not darkened by the day's end, its silhouettes not turned back to the words of
// the visit before.
TEST(SceneBonusNewVisitProgramTest, BonusesLeftRunningDoNotReachTheNextVisit) {
  const BonusHome home(1500, {});
  const std::vector<std::string> outs =
      home.PlaySessions({Enter("text night") + "tap " + BonusCell("hint_item_day", "bonus_button") +
                             "\nwait 500\ntap " + BonusCell("hint_item_palette", "bonus_button") +
                             "\nwait 2000\nshow\nquit\n",
                         "wait 5000\nshow\nscene ParkLocation image\nwait 3000\nshow\nquit\n"});
  ASSERT_EQ(outs.size(), 2u);
  const std::vector<BonusShown> first = Shows(outs[0]);
  const std::vector<BonusShown> second = Shows(outs[1]);
  ASSERT_EQ(first.size(), 1u) << outs[0];
  ASSERT_EQ(second.size(), 2u) << outs[1];
  EXPECT_GT(first[0].SecondsLeft("hint_item_day"), 0) << first[0].Line("scene bonuses ");
  EXPECT_GT(first[0].SecondsLeft("hint_item_palette"), 0) << first[0].Line("scene bonuses ");
  EXPECT_GT(second[0].SecondsLeft("hint_item_palette"), 0) << "resumed, still running";

  const BonusShown& park = second[1];
  EXPECT_EQ(park.Line("scene ParkLocation "),
            "scene ParkLocation regime image modes none (new visit)")
      << park.text;
  EXPECT_EQ(park.Bonus("hint_item_day"), "0");
  EXPECT_EQ(park.Bonus("hint_item_palette"), "0");
  EXPECT_EQ(park.Line("scene list "), "scene list silhouettes");
  EXPECT_FALSE(park.Has("scene night ")) << "the day scene is not darkened";
}

// ---- a bonus running when the pause dialog opens over the scene

const RunningCase kPauses[] = {
    {"Lamp", "text night", "hint_item_lamp", 25, "scene night dark, aperture 640x640 "},
    {"MagicBall", "text night", "hint_item_magic_ball", 10, "scene magic ball at "},
    {"Palette", "text", "hint_item_palette", 20, "scene list pictures in colour"},
};

// The ring of a bonus's cell: "value=V of 0..100 to 0 at S/s".
std::string Ring(const BonusShown& shown, const std::string& bonus) {
  const std::string line = shown.Widget(BonusCell(bonus, "bonus_radial_progress_bar"));
  const std::size_t at = line.find(" value=");
  return at == std::string::npos ? std::string()
                                 : line.substr(at + 1, line.find(" cw", at) - at - 1);
}

class SceneBonusPauseProgramTest : public ::testing::TestWithParam<RunningCase> {};

// While the pause dialog holds the scene the bonus's seconds and its ring stand still; on resume
// the effect is shown again and the ring drains on from the share of the run that is left.
TEST_P(SceneBonusPauseProgramTest, TheCountdownStandsStillUnderThePauseAndGoesOnAfter) {
  const RunningCase& c = GetParam();
  const BonusHome home(1500, {});
  const std::string out = home.Play(
      Enter(c.look) + "tap " + BonusCell(c.bonus, "bonus_button") + "\nwait 2000\nshow\n" +
      "tap ho_bottom_panel.pause_btn\nwait 1000\nshow\nwait 5000\nshow\n" +
      "tap pause_dlg.resume_btn\nwait 2000\nshow\nquit\n");
  const std::vector<BonusShown> shows = Shows(out);
  ASSERT_EQ(shows.size(), 4u) << out;
  const double running = shows[0].SecondsLeft(c.bonus);
  ASSERT_GT(running, 0) << shows[0].Line("scene bonuses ");
  const std::string drain = " to 0 at " + std::to_string(100 / c.seconds) + "/s";
  EXPECT_NE(Ring(shows[0], c.bonus).find(drain), std::string::npos) << Ring(shows[0], c.bonus);

  // Held: the seconds and the ring stand still for as long as the dialog is open.
  ASSERT_TRUE(shows[1].Has("dialogs pause_dlg (opened), scene (opened)")) << shows[1].text;
  EXPECT_NE(shows[2].Line("scene time ").find(", held"), std::string::npos);
  const double held = shows[1].SecondsLeft(c.bonus);
  EXPECT_EQ(shows[2].SecondsLeft(c.bonus), held);
  EXPECT_NE(Ring(shows[1], c.bonus).find(" to 0 at 0/s"), std::string::npos)
      << Ring(shows[1], c.bonus);
  EXPECT_EQ(Ring(shows[2], c.bonus), Ring(shows[1], c.bonus));

  // Resumed: two seconds off, the effect on, the ring draining at its rate again.
  const BonusShown& resumed = shows[3];
  EXPECT_TRUE(resumed.Has("dialogs scene (opened)")) << resumed.text;
  EXPECT_NEAR(resumed.SecondsLeft(c.bonus), held - 2, 0.15) << resumed.Line("scene bonuses ");
  EXPECT_TRUE(resumed.Has(c.effect)) << resumed.text;
  const std::string ring = Ring(resumed, c.bonus);
  EXPECT_NE(ring.find(drain), std::string::npos) << ring;
  const double value = std::stod(ring.substr(6));
  EXPECT_NEAR(value, 100 * resumed.SecondsLeft(c.bonus) / c.seconds, 1.5) << ring;
}

INSTANTIATE_TEST_SUITE_P(Paused, SceneBonusPauseProgramTest, ::testing::ValuesIn(kPauses),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the adviser, once the scene's time runs low

struct AdviserCase {
  const char* name;
  const char* look;     // the words after `scene KitchenLocation`
  const char* advised;  // the bonus it points at, or none
};
void PrintTo(const AdviserCase& c, std::ostream* os) {
  *os << c.name;
}

// The lamp is the player's only charged bonus: at night it can serve, by day nothing can.
const AdviserCase kAdvisers[] = {
    {"LampAtNight", "text night", "hint_item_lamp"},
    {"NothingUsableByDay", "text", nullptr},
};

class SceneBonusAdviserProgramTest
    : public ::testing::TestWithParam<std::tuple<AdviserCase, Device>> {};

// The adviser shows once, below the last 30 seconds, over a bonus that can be used now (on the
// phone's strip turned to that bonus's page), and plays out; with none usable it never shows.
TEST_P(SceneBonusAdviserProgramTest, PointsOnceAtAUsableBonusWhenTimeRunsLow) {
  const AdviserCase& c = std::get<0>(GetParam());
  const Device& device = std::get<1>(GetParam());
  const BonusHome home(1500, {{"hint_item_hint", 0},
                              {"hint_item_palette", 0},
                              {"hint_item_day", 0},
                              {"hint_item_photo", 0},
                              {"hint_item_magic_ball", 0}});
  // About 31 s left, then 29.5 s, then 24.5 s.
  const std::string out = home.Play(
      Enter(c.look) + "wait 266000\nshow\nwait 1500\nshow\nwait 5000\nshow\nquit\n", device.option);
  const std::vector<BonusShown> shows = Shows(out);
  ASSERT_EQ(shows.size(), 3u) << out;
  EXPECT_FALSE(shows[0].Has("scene adviser ")) << shows[0].Line("scene time ");
  EXPECT_FALSE(shows[2].Has("scene adviser ")) << "it plays out and does not come back";
  if (!c.advised) {
    EXPECT_FALSE(shows[1].Has("scene adviser ")) << shows[1].text;
    return;
  }
  EXPECT_EQ(shows[1].Line("scene adviser "), std::string("scene adviser points at ") + c.advised)
      << shows[1].Line("scene time ");
  if (device.strip) {
    EXPECT_NE(shows[0].Widget(std::string(kPanel) + "bonuses_scroll_cnt").find(" page=0,0 "),
              std::string::npos);
    EXPECT_NE(shows[1].Widget(std::string(kPanel) + "bonuses_scroll_cnt").find(" page=1,0 "),
              std::string::npos)
        << "turned to the lamp's page";
  }
}

INSTANTIATE_TEST_SUITE_P(LowTime, SceneBonusAdviserProgramTest,
                         ::testing::Combine(::testing::ValuesIn(kAdvisers),
                                            ::testing::ValuesIn(kDevices)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "On" +
                                  std::get<1>(info.param).name;
                         });

// Every control of the scene's bottom panel a finger taps (the bonuses on both pages of a phone's
// strip, its arrows, the pause and exit buttons) lies wholly inside the safe area on each device,
// above a notched phone's bar along its bottom.
class SceneBottomPanelProgramTest : public ::testing::TestWithParam<testing::PlayerDevice> {};

TEST_P(SceneBottomPanelProgramTest, EveryTappableControlLiesInsideTheSafeArea) {
  TempDir dir;
  std::vector<std::string> args = {"--home", dir.File("home"), "--log-echo", "off"};
  for (const std::string& arg : GetParam().Args()) args.push_back(arg);
  const testing::ProgramRun run =
      testing::PlayProgram(args,
                           "wait 3000\nscene KitchenLocation\nwait 4000\nshow\n"
                           "tap? ho_bottom_panel.bonuses_panel.scroll_next_btn\nwait 600\nshow\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  std::smatch m;
  const std::regex safe_of(R"(safe ([-\d.]+),([-\d.]+) ([\d.]+)x([\d.]+))");
  ASSERT_TRUE(std::regex_search(run.out, m, safe_of)) << run.out;
  const double left = std::stod(m[1]), top = std::stod(m[2]);
  const double right = left + std::stod(m[3]), bottom = top + std::stod(m[4]);
  constexpr double kSlack = 0.01;
  const std::regex control(
      R"(\(([-\d.]+),([-\d.]+) ([\d.]+)x([\d.]+)\).* tap=(ho_bottom_panel\.\S+))");
  std::map<std::string, bool> checked;
  for (const std::string& line : testing::TranscriptLines(run.out)) {
    if (!std::regex_search(line, m, control)) continue;
    const double x = std::stod(m[1]), y = std::stod(m[2]);
    const double w = std::stod(m[3]), h = std::stod(m[4]);
    checked[m[5]] = true;
    EXPECT_TRUE(x >= left - kSlack && y >= top - kSlack && x + w <= right + kSlack &&
                y + h <= bottom + kSlack)
        << line << " reaches outside the safe area " << left << "," << top << " to " << right << ","
        << bottom;
  }
  EXPECT_TRUE(checked.count("ho_bottom_panel.pause_btn")) << run.out;
  EXPECT_TRUE(checked.count("ho_bottom_panel.bonuses_panel.hint_item_hint.bonus_button"))
      << run.out;
}

INSTANTIATE_TEST_SUITE_P(Devices, SceneBottomPanelProgramTest,
                         ::testing::ValuesIn(testing::kPlayerDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::app
