#include "app/page_options.h"

#include <gtest/gtest.h>

namespace tidy {
namespace {

TEST(PageOptions, onlyAKnownBotRunIsTakenFromTheAddress) {
  struct Case {
    const char* query;
    const char* autoplay;
    bool complains;
  };
  for (Case c : {Case{"", "", false}, Case{"?", "", false}, Case{"?autoplay=all", "all", false},
                 Case{"?autoplay=room", "room", false}, Case{"?x=1&autoplay=kitchen", "kitchen", true},
                 Case{"?autoplay=../../etc/passwd", "", true}, Case{"?autoplay=", "", true},
                 Case{"?scene=WashRoom&pref=index=3", "", true}, Case{"?autoplay=bathroom&&", "bathroom", false}}) {
    SCOPED_TRACE(c.query);
    std::string complaint;
    Options o = pageOptions(c.query, complaint);
    EXPECT_EQ(o.autoplay, c.autoplay);
    EXPECT_EQ(!complaint.empty(), c.complains) << complaint;
    EXPECT_EQ(o.startScene, "Splash") << "the address never picks the first scene";
    EXPECT_TRUE(o.prefs.empty()) << "nor sets a preference";
  }
}

}  // namespace
}  // namespace tidy
