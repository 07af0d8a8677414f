// 1,000 gifts accepted at once on the town map: two installations share one friends-service
// folder; Ann befriends Bob and sends him 1,000 gifts (one collection item, each credited to his
// save), then Bob accepts them all. Reported: the frames that credit them, the costliest of them in
// processor and wall time; goal: every one within a frame's budget of 16 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench_folder.h"
#include "engine/callbacks.h"
#include "engine/engine.h"
#include "frame_costs.h"
#include "game/profile/user/user_items.h"
#include "game_session.h"
#include "services/local_friends.h"
#include "services/services.h"

namespace {

using namespace qm;

constexpr int kGifts = 1000;
constexpr const char* kGift = "collection_seafarer_rope_knot";
constexpr const char* kReachMap = "wait 80\ntap skip_btn\nwait 200\nwait 2500\n";

bench::Session Installation(const bench::TempFolder& folder, const std::string& home,
                            const std::string& account) {
  bench::Session session{bench::SessionOptions((folder.path() / home).string()), nullptr};
  session.options.service = (folder.path() / "service").string();
  session.options.account = account;
  return session;
}

// Tags every frame with the gifts Bob holds at its end.
std::string HeldGifts() {
  return std::to_string(static_cast<long long>(User::GetItemQuantity(kGift)));
}

void BM_ThousandGiftsAccepted(benchmark::State& state) {
  double worst_cpu = 0;
  double worst_wall = 0;
  int frames = 0;
  for (auto _ : state) {
    bench::TempFolder folder("qm-gifts-bench");
    if (bench::PlaySession(Installation(folder, "bob", "Bob"), std::string(kReachMap) + "quit\n") !=
        app::kExitOk) {
      state.SkipWithError("Bob's first session failed");
      return;
    }
    std::string send = std::string(kReachMap) + "khv befriend Bob\n";
    for (int i = 0; i < kGifts; ++i) send += std::string("khv gift Bob ") + kGift + "\n";
    if (bench::PlaySession(Installation(folder, "ann", "Ann"), send + "quit\n") != app::kExitOk) {
      state.SkipWithError("Ann's session failed");
      return;
    }
    // Bob plays as a window does: no frame waits for the service's database thread, and its
    // answers come in the frame after they are ready. The idle between frames lasts until that
    // thread is done, as a window's idle long enough for it: unpaced, the script's 2 s of game
    // time pass in under a millisecond, and on a loaded machine the answer came after the quit.
    bench::FrameCostRecorder recorder(HeldGifts);
    bench::Session bob = Installation(folder, "bob", "Bob");
    bob.options.pace = app::Pace::Window;
    bob.before_start = [&recorder] { engine::SetFrameObserver(&recorder); };
    bob.between_frames = [] {
      if (auto* friends = dynamic_cast<services::LocalFriends*>(&services::Friends()))
        friends->FinishWrites();
    };
    if (bench::PlaySession(bob, std::string(kReachMap) + "khv accept\nwait 2000\nquit\n") !=
        app::kExitOk) {
      state.SkipWithError("Bob's session failed");
      return;
    }
    // The frames from the first that credits a gift to the one that credits the last.
    std::string before = "0";
    frames = 0;
    for (const bench::FrameCost& frame : recorder.frames()) {
      const bool credits = frame.tag != before;
      before = frame.tag;
      if (!credits) continue;
      ++frames;
      worst_cpu = std::max(worst_cpu, frame.cpu_ms);
      worst_wall = std::max(worst_wall, frame.wall_ms);
    }
    if (before != std::to_string(kGifts)) {
      const std::string error = "Bob holds " + before + " of the " + std::to_string(kGifts) +
                                " gifts when his session ends";
      state.SkipWithError(error.c_str());
    }
  }
  state.counters["frames"] = frames;
  state.counters["worst_cpu_ms"] = worst_cpu;
  state.counters["worst_wall_ms"] = worst_wall;
  bench::ReportGoal(state, "every frame that credits gifts within 16 ms of wall time", worst_wall,
                    "ms", worst_wall < 16);
}
BENCHMARK(BM_ThousandGiftsAccepted)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
