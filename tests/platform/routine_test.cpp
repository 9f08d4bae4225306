#include <gtest/gtest.h>

#include <algorithm>

#include "platform/components.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

// A behaviour whose sequences write down the frame each step ran in.
class Stepper : public Behaviour {
 public:
  static void describe(ClassBuilder<Stepper>&) {}
  std::vector<std::int64_t> frames;
  Routine waitThenMark(double seconds, int times = 1) {
    frames.push_back(game().clock().frame());
    for (int i = 0; i < times; ++i) {
      co_await wait(seconds);
      frames.push_back(game().clock().frame());
    }
  }
  Routine inner() {
    co_await wait(0.5);
    frames.push_back(game().clock().frame());
  }
  Routine outer() {
    co_await inner();
    co_await wait(0.5);
    frames.push_back(game().clock().frame());
  }
  // Writes its name down when it wakes, and may then stop another sequence
  // of this object; a negative name waits 0 and writes name - 100 as well.
  std::vector<int> woke;
  Routine label(double seconds, int name, RoutineId* stops = nullptr) {
    co_await wait(seconds);
    woke.push_back(name);
    if (stops) stop(*stops);
    if (name < 0) {
      co_await wait(0);  // the next frame, never this one
      woke.push_back(name - 100);
    }
  }
  Routine deactivateSelfThenContinue() {
    object().setActive(false);
    frames.push_back(-1);  // the current step still finishes
    co_await wait(0.1);
    frames.push_back(-2);  // but it never resumes
  }
};

struct Fixture {
  explicit Fixture(int fps = 60) : t(fps, [](Registry& r) { r.add<Stepper>("Stepper"); }) {
    t.load(R"({"objects": [{"name": "A", "components": [{"type": "Stepper"}]},
                           {"name": "B", "components": [{"type": "Stepper"}]}]})");
    a = &t.get<Stepper>("/A");
    b = &t.get<Stepper>("/B");
    t.step();  // first runs
  }
  test::TestGame t;
  Stepper* a = nullptr;
  Stepper* b = nullptr;
};

TEST(Routine, waitsResumeOnTheExactFrameAtEveryFrameRate) {
  struct Case {
    int fps;
    double seconds;
    std::int64_t framesLater;
  };
  for (Case c : {Case{60, 0.5, 30}, Case{30, 0.5, 15}, Case{144, 0.5, 72}, Case{60, 0.4, 24}, Case{144, 1.0, 144},
                 Case{60, 0.0, 1}, Case{30, 0.02, 1}}) {
    Fixture f(c.fps);
    f.a->start(f.a->waitThenMark(c.seconds, 3));
    f.t.step(static_cast<int>(c.framesLater * 3 + 2));
    ASSERT_EQ(f.a->frames.size(), 4u) << c.fps << " fps, " << c.seconds << " s";
    for (int i = 1; i < 4; ++i)
      EXPECT_EQ(f.a->frames[i] - f.a->frames[i - 1], c.framesLater) << c.fps << " fps, " << c.seconds << " s";
  }
}

TEST(Routine, firstStepRunsAtOnceAndNestedSequencesRunInLine) {
  Fixture f;
  f.a->start(f.a->outer());
  EXPECT_TRUE(f.a->frames.empty());
  std::int64_t start = f.t.game().clock().frame();
  f.t.step(60);
  ASSERT_EQ(f.a->frames.size(), 2u);
  EXPECT_EQ(f.a->frames[0] - start, 30);
  EXPECT_EQ(f.a->frames[1] - start, 60);
  EXPECT_EQ(f.a->object().routineCount(), 0u);
}

TEST(Routine, timeScaleZeroFreezesWaitsAndOneResumesThem) {
  Fixture f;
  f.a->start(f.a->waitThenMark(0.5));
  f.t.step(10);
  f.t.game().setTimeScale(0);
  f.t.step(600);
  EXPECT_EQ(f.a->frames.size(), 1u);
  f.t.game().setTimeScale(1);
  f.t.step(19);
  EXPECT_EQ(f.a->frames.size(), 1u);
  f.t.step(1);
  EXPECT_EQ(f.a->frames.size(), 2u);
}

TEST(Routine, deactivatingOrDestroyingTheOwnerEndsItsSequences) {
  Fixture f;
  f.a->start(f.a->waitThenMark(0.5));
  f.b->start(f.b->waitThenMark(0.5));
  f.t.at("/A").setActive(false);
  f.t.game().destroy(f.t.at("/B"));
  f.t.step(60);
  EXPECT_EQ(f.a->frames.size(), 1u);
  EXPECT_EQ(f.b->frames.size(), 1u);
  // Reactivating does not bring an ended sequence back.
  f.t.at("/A").setActive(true);
  f.t.step(60);
  EXPECT_EQ(f.a->frames.size(), 1u);
  // Nor can a sequence start on an inactive object.
  f.t.at("/A").setActive(false);
  EXPECT_FALSE(f.a->start(f.a->waitThenMark(0.1)));
}

TEST(Routine, aSequenceThatDeactivatesItsOwnObjectFinishesItsStepOnly) {
  Fixture f;
  f.a->start(f.a->deactivateSelfThenContinue());
  f.t.step(30);
  EXPECT_EQ(f.a->frames, std::vector<std::int64_t>{-1});
  EXPECT_EQ(f.a->object().routineCount(), 0u);
}

// Many sequences parked at once, some stopped from the early, middle and
// late parts of the queue and one stopped by another that wakes before it
// in the same frame: the rest wake by deadline, ties in the order they were
// parked.
TEST(Routine, manyParkedWakeByDeadlineThenParkingOrderWhateverIsStoppedMeanwhile) {
  Fixture f;
  auto tenthsOf = [](int k) { return (k * 7) % 5; };  // deadlines shuffled: 0 to 0.4 s, eight of each
  std::vector<RoutineId> ids(40);
  for (int k = 0; k < 40; ++k) ids[k] = f.a->start(f.a->label(0.1 * tenthsOf(k), k));
  for (int k : {0, 13, 39}) f.a->stop(ids[k]);
  // Both due next frame, the stopper parked first: 99 is already due when it is stopped.
  RoutineId late;
  f.a->start(f.a->label(0, -7, &late));
  late = f.a->start(f.a->label(0, 99));
  f.t.step(60);

  std::vector<int> want;
  for (int tenths = 0; tenths < 5; ++tenths) {
    for (int k = 0; k < 40; ++k)
      if (tenthsOf(k) == tenths && k != 0 && k != 13 && k != 39) want.push_back(k);
    if (tenths == 0) want.insert(want.end(), {-7, -107});  // -107: its wait(0), the frame after
  }
  EXPECT_EQ(f.a->woke, want);
  EXPECT_EQ(f.t.game().scheduler().parkedCount(), 0u);
  EXPECT_EQ(f.a->object().routineCount(), 0u);
}

// A sequence that waits 0 while the due ones wake is not woken again in
// the same frame, and one that wakes in the frame it woke stays behind.
TEST(Routine, aWaitOfNothingStartedWhileTheDueWakeIsResumedTheNextFrame) {
  Fixture f;
  f.a->start(f.a->label(0.0, -1));
  f.t.step();
  ASSERT_EQ(f.a->woke, std::vector<int>{-1});
  f.t.step();
  EXPECT_EQ(f.a->woke, (std::vector<int>{-1, -101}));
}

TEST(Routine, stoppingTwiceIsHarmless) {
  Fixture f;
  RoutineId id = f.a->start(f.a->waitThenMark(0.5));
  f.a->stop(id);
  f.a->stop(id);
  f.t.step(40);
  EXPECT_EQ(f.a->frames.size(), 1u);
}

}  // namespace
}  // namespace tidy
