// The link opener: which addresses it opens and which it refuses.
#include "engine/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/html_log.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

class LinkOpenerTest : public qm::testing::RunTest {};

TEST_F(LinkOpenerTest, OnlyPlainWebAddressesAreOpened) {
  struct Case {
    const char* link;
    bool opens;
  };
  const Case cases[] = {
      {"https://www.example.com/quillmarsh", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/a?b=c#d", true},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.com", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"; rm -rf /", false},
      {"https://example.com/`id`", false},
      {"https://example.com/\nsecond", false},
      {"https://example.com\\..\\x", false},
  };
  std::vector<std::string> opened;
  std::vector<std::string> refused;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // The check and the opener have to agree on every case.
    EXPECT_EQ(IsOpenableLink(c.link), c.opens);
    EXPECT_EQ(OpenLink(c.link), c.opens);
    (c.opens ? opened : refused).push_back(c.link);
  }
  // Both lists keep the order of the calls with one entry for each OpenLink, so asking
  // IsOpenableLink records nothing, and even the empty link is listed as refused.
  EXPECT_EQ(OpenedLinks(), opened);
  EXPECT_EQ(RefusedLinks(), refused);
  EXPECT_TRUE(LogContains("[link] refused"));
}

}  // namespace
}  // namespace qm::engine
