// The children of a widget under every change at once: attaches with and without z, changes of
// z, detaches, moves to another parent, deletions flushed at the end of a frame and new ids,
// checked step by step against a plain model of the order (z, then the order of attaching) and
// of the lookups by id, by position and by path; across the sizes where lookups change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/field_path.h"
#include "engine/stage.h"
#include "engine/widget.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// What the parent should hold, in the order of attaching.
struct ModelChild {
  Widget* widget;
  int z;
  uint64_t seq;
  std::string id;
  bool deleted = false;
};

std::vector<const ModelChild*> DrawingOrder(const std::vector<ModelChild>& model) {
  std::vector<const ModelChild*> order;
  for (const ModelChild& c : model) order.push_back(&c);
  std::sort(order.begin(), order.end(), [](const ModelChild* a, const ModelChild* b) {
    return a->z != b->z ? a->z < b->z : a->seq < b->seq;
  });
  return order;
}

class Steps {
 public:
  explicit Steps(uint64_t seed) : state_(seed) {}
  uint32_t Below(uint32_t n) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state_ >> 33) % n;
  }

 private:
  uint64_t state_;
};

class WidgetTreeTest : public qm::testing::RunTest, public ::testing::WithParamInterface<int> {};

TEST_P(WidgetTreeTest, EveryChangeKeepsTheOrderAndTheLookups) {
  const int size = GetParam();  // about how many children the parent holds
  Steps r(static_cast<uint64_t>(size) * 977);
  Widget* parent = Stage().Attach(Make<Widget>("parent"));
  Widget* other = Stage().Attach(Make<Widget>("other"));
  std::vector<ModelChild> model;
  uint64_t seq = 0;
  auto find = [&](Widget* w) {
    return std::find_if(model.begin(), model.end(),
                        [w](const ModelChild& c) { return c.widget == w; });
  };
  auto pick = [&]() -> ModelChild& { return model[r.Below(static_cast<uint32_t>(model.size()))]; };
  for (int step = 0; step < 1500; ++step) {
    uint32_t op = model.size() < static_cast<std::size_t>(size) / 2 ? 0 : r.Below(9);
    if (model.empty()) op = 0;
    std::string what;
    if (op <= 1 && model.size() < static_cast<std::size_t>(size) * 2) {
      // A new child (a few ids are shared), given a z now and then.
      std::string id = "w" + std::to_string(r.Below(static_cast<uint32_t>(size)));
      Widget* w = parent->Attach(Make<Widget>(id));
      int z = 0;
      if (r.Below(3) == 0) w->SetZ(z = static_cast<int>(r.Below(5)) - 2);
      model.push_back({w, z, ++seq, id});
      what = "attach " + id;
    } else if (op == 2 || op == 3) {
      ModelChild& c = pick();
      c.z = static_cast<int>(r.Below(5)) - 2;
      c.widget->SetZ(c.z);
      what = "z of " + c.id;
    } else if (op == 4) {
      ModelChild c = pick();
      WidgetRef held = c.widget->Detach();
      model.erase(find(c.widget));
      if (r.Below(2) == 0) {  // back again, as the newest
        parent->Attach(held);
        model.push_back({c.widget, c.z, ++seq, c.id, c.deleted});
      } else {
        other->Attach(held);
      }
      what = "detach " + c.id;
    } else if (op == 5) {
      ModelChild& c = pick();
      c.widget->Delete();
      c.deleted = true;
      what = "delete " + c.id;
    } else if (op == 6) {
      FlushDeletions();
      std::erase_if(model, [](const ModelChild& c) { return c.deleted; });
      what = "flush";
    } else if (op == 7) {
      ModelChild& c = pick();
      c.id = "w" + std::to_string(r.Below(static_cast<uint32_t>(size)));
      c.widget->SetId(c.id);
      what = "new id " + c.id;
    } else {
      ModelChild c = pick();  // moved within the parent: attached again, the newest
      parent->Attach(c.widget->shared_from_this());
      model.erase(find(c.widget));
      model.push_back({c.widget, c.z, ++seq, c.id, c.deleted});
      what = "attach again " + c.id;
    }
    SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
    std::vector<const ModelChild*> order = DrawingOrder(model);
    const auto& children = parent->children();
    ASSERT_EQ(children.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) ASSERT_EQ(children[i].get(), order[i]->widget);
    std::vector<const ModelChild*> alive;
    for (const ModelChild* c : order)
      if (!c->deleted) alive.push_back(c);
    for (int probe = 0; probe < 4; ++probe) {
      std::string id = "w" + std::to_string(r.Below(static_cast<uint32_t>(size)));
      Widget* expected = nullptr;
      for (const ModelChild* c : alive)
        if (c->id == id) {
          expected = c->widget;
          break;
        }
      ASSERT_EQ(parent->FindChild(id), expected) << id;
      std::size_t n = 1 + r.Below(static_cast<uint32_t>(alive.size() + 1));
      Widget* nth = n <= alive.size() ? alive[n - 1]->widget : nullptr;
      ASSERT_EQ(parent->NthChild(n), nth) << n;
      ASSERT_EQ(ResolveFieldPath(Stage(), "parent." + std::to_string(n)), nth) << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WidgetTreeTest, ::testing::Values(6, 24, 80),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "About" + std::to_string(info.param) + "Children";
                         });

TEST(WidgetTreeOrderTest, EqualZDrawsInTheOrderOfAttaching) {
  ScopedRun run;
  auto parent = Make<Widget>("p");
  Widget* a = parent->Attach(Make<Widget>("a"));
  Widget* b = parent->Attach(Make<Widget>("b"));
  Widget* c = parent->Attach(Make<Widget>("c"));
  a->SetZ(1);  // on top of the newer ones
  c->SetZ(1);  // equal z: the older first
  std::vector<Widget*> order;
  for (const auto& w : parent->children()) order.push_back(w.get());
  EXPECT_EQ(order, (std::vector<Widget*>{b, a, c}));
  a->SetZ(0);
  order.clear();
  for (const auto& w : parent->children()) order.push_back(w.get());
  EXPECT_EQ(order, (std::vector<Widget*>{a, b, c}));
}

}  // namespace
}  // namespace qm::engine
