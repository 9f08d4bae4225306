/*
 * Feeds query strings to pageOptions and checks the bot run, the speed and whether a complaint was
 * written. A refused value leaves its default, no bot run or speed 1, while the valid parts of the
 * same query still count.
 */
#include "app/page_options.h"

#include <gtest/gtest.h>

namespace tidy {
namespace {

TEST(PageOptions, onlyAKnownBotRunAndASpeedAreTakenFromTheAddress) {
  struct Case {
    const char* query;
    const char* autoplay;
    int speed;
    bool complains;
  };
  // An unknown key brings a complaint but does not spoil its neighbours: x=1 is reported and
  // kitchen still taken. Empty parts, as in a trailing &&, pass silently. Speeds run from 1 to 64,
  // and the twenty-digit one is too big for a 64-bit integer.
  for (Case c : {Case{"", "", 1, false}, Case{"?", "", 1, false}, Case{"?autoplay=all", "all", 1, false},
                 Case{"?autoplay=room", "room", 1, false}, Case{"?x=1&autoplay=kitchen", "kitchen", 1, true},
                 Case{"?autoplay=../../etc/passwd", "", 1, true}, Case{"?autoplay=", "", 1, true},
                 Case{"?scene=WashRoom&pref=index=3", "", 1, true}, Case{"?autoplay=bathroom&&", "bathroom", 1, false},
                 Case{"?autoplay=all&speed=16", "all", 16, false}, Case{"?speed=64", "", 64, false},
                 Case{"?speed=65", "", 1, true}, Case{"?speed=0", "", 1, true}, Case{"?speed=-2", "", 1, true},
                 Case{"?speed=2x", "", 1, true}, Case{"?speed=", "", 1, true},
                 Case{"?speed=99999999999999999999", "", 1, true}}) {
    SCOPED_TRACE(c.query);
    std::string complaint;
    PageOptions o = pageOptions(c.query, complaint);
    EXPECT_EQ(o.game.autoplay, c.autoplay);
    EXPECT_EQ(o.speed, c.speed);
    EXPECT_EQ(!complaint.empty(), c.complains) << complaint;
    EXPECT_EQ(o.game.startScene, "Splash") << "the address never picks the first scene";
    EXPECT_TRUE(o.game.prefs.empty()) << "nor sets a preference";
  }
}

}  // namespace
}  // namespace tidy
