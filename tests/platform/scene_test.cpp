/*
 * Loads small scenes written as JSON text and checks what the engine makes of them: the problems a
 * refused scene names, the order of hooks, lookups by name and path, positions, pointer events,
 * overlaps and animators. Probe writes the hooks it gets into a journal that the fixture owns and
 * hands over through a static pointer; a test clears the journal, drives the game frame by frame
 * and compares the lines. The last tests build an assets folder of their own for scenes that
 * include parts, some of them chosen by a stored integer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

#include <fstream>
#include <functional>

#include <set>

#include "platform/animator.h"
#include "platform/components.h"
#include "tests/support/test_game.h"

namespace tidy {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Records the hooks it gets, in order.
class Probe : public Behaviour {
 public:
  // Three kinds of field a scene file can fill: an object given by its path, a list of components
  // given by the paths of their objects, and a plain integer.
  SceneObject* peer = nullptr;
  std::vector<Image*> pictures;
  int number = 0;
  // Ties the names used in scene files to members. A key that is not in this table is refused as
  // an unknown field, and a button can call only an operation listed here. PokeWith takes an
  // argument, so a button that calls it must give an "int".
  static void describe(ClassBuilder<Probe>& c) {
    c.field("peer", &Probe::peer).field("pictures", &Probe::pictures).field("number", &Probe::number)
        .ignored("oldNumber", "replaced by number").op("Poke", &Probe::Poke).op("PokeWith", &Probe::PokeWith);
  }
  // Static because the game creates the probes and a test has no chance to hand each one a
  // journal. While it is null, note drops its line.
  static inline std::vector<std::string>* journal = nullptr;
  // A line reads "name:hook", with the other object's name after a space for overlaps, as in
  // "Brush:enter Dirt". The broadphase test splits lines at the colon and the first space, so the
  // object names there must hold neither.
  void note(const std::string& s) {
    if (journal) journal->push_back(object().name() + ":" + s);
  }
  void onCreated() override { note("created"); }
  void onFirstRun() override { note("first"); }
  void onPointerDown(const PointerEvent&) override { note("down"); }
  void onPointerUp(const PointerEvent&) override { note("up"); }
  void onDragBegin(const PointerEvent&) override { note("dragBegin"); }
  void onDrag(const PointerEvent&) override { note("drag"); }
  void onDragEnd(const PointerEvent&) override { note("dragEnd"); }
  void onOverlapEnter(SceneObject& o) override { note("enter " + o.name()); }
  void onOverlapStay(SceneObject& o) override { note("stay " + o.name()); }
  void onOverlapExit(SceneObject& o) override { note("exit " + o.name()); }
  void Poke() { note("poke"); }
  void PokeWith(int n) { note("poke " + std::to_string(n)); }
};

// Gives each test a game at 60 frames per second that knows Probe. The destructor clears the
// pointer because journal is declared after t and so is destroyed before it: a hook that ran while
// the game is torn down would otherwise write into a dead vector.
struct SceneFixture : ::testing::Test {
  SceneFixture() : t(60, [](Registry& r) { r.add<Probe>("Probe"); }) { Probe::journal = &journal; }
  ~SceneFixture() override { Probe::journal = nullptr; }
  // Returns what is wrong with the scene; an empty list means that it was accepted.
  std::vector<std::string> problems(const std::string& json) {
    auto err = t.game().loadSceneFromJson("Bad", json, "Bad.json");
    return err ? err->problems : std::vector<std::string>{};
  }
  test::TestGame t;
  std::vector<std::string> journal;
};

TEST_F(SceneFixture, aBrokenSceneIsRefusedWholeWithEveryProblemNamed) {
  // A good scene goes in first, so that the end of the test can tell whether the refused one
  // disturbed it.
  t.load(R"({"objects": [{"name": "Old", "components": [{"type": "Probe"}]}]})");
  journal.clear();
  auto p = problems(R"({"objects": [
    {"name": "Canvas", "children": [
      {"name": "A", "components": [{"type": "Nope"}]},
      {"name": "B", "components": [{"type": "Probe", "peer": "/Canvas/Missing", "colour": 1, "number": 1.5}]},
      {"name": "C", "components": [{"type": "Image", "sprite": "art/not-there.svg", "color": [2, 0, 0, 1]}]},
      {"name": "D", "components": [{"type": "Button", "onPress": [{"target": "/Canvas/B", "call": "Nothing"},
                                                                   {"target": "/Canvas/B", "call": "PokeWith"}]}]},
      {"name": "E", "components": [{"type": "Probe", "pictures": ["/Canvas/B"]}]}
    ]}]})");
  // One load has to give all of these, since the check goes on after the first problem. /Canvas/B
  // alone has three: a path that leads nowhere, a field the class does not list, and 1.5 for an
  // integer. Each entry is looked for as part of any line, so the order of the problems does not
  // matter.
  std::vector<std::string> expected = {
      "Bad.json: /Canvas/A: unknown class \"Nope\"",
      "Bad.json: /Canvas/B Probe.peer: \"/Canvas/Missing\" names no object in this scene",
      "unknown field \"colour\"",
      "Bad.json: /Canvas/B Probe.number: should be an integer",
      "picture \"art/not-there.svg\" is missing",
      "Bad.json: /Canvas/C Image.color: should be [r, g, b, a]",
      "/Canvas/B has no behaviour with an operation \"Nothing\"",
      "PokeWith needs \"int\"",
      "Bad.json: /Canvas/E Probe.pictures[0]: /Canvas/B has no Image",
  };
  for (const auto& e : expected) {
    bool found = false;
    for (const auto& line : p) found = found || line.find(e) != std::string::npos;
    EXPECT_TRUE(found) << "missing: " << e << "\nin:\n" << ::testing::PrintToString(p);
  }
  EXPECT_TRUE(journal.empty()) << "no hook of a refused scene runs";
  EXPECT_NE(t.game().findPath("/Old"), nullptr) << "the scene that was there stays";
}

TEST_F(SceneFixture, aKeyTheClassListsAsIgnoredIsAcceptedWhateverItHoldsAndDropped) {
  EXPECT_EQ(problems(R"({"objects": [{"name": "A", "components": [
    {"type": "Probe", "oldNumber": [1, "x"], "number": 2}]}]})"),
            std::vector<std::string>{});
}

// What a role needs comes from its class's field table: the fields a file
// must give, the classes the objects it names must carry, the buttons that
// must call an operation.
TEST_F(SceneFixture, whatARoleNeedsIsRefusedWhenLeftOutWithFileObjectAndFieldNamed) {
  // objects is pasted between the brackets of the object list, so it may hold several objects with
  // commas between them. says must be part of one problem; others may stand beside it.
  struct Case {
    const char* objects;
    const char* says;
  };
  const Case cases[] = {
      {R"({"name": "B", "size": [9, 9], "components": [{"type": "Button"}]})", "Bad.json: /B Button.onPress: must be given"},
      {R"({"name": "B", "size": [9, 9], "components": [{"type": "Button", "onPress": []}]})",
       "Bad.json: /B Button.onPress: must be given"},
      {R"({"name": "P", "size": [9, 9], "components": [{"type": "Image"}]})",
       "Bad.json: /P Image.sprite: must be given (or \"color\")"},
      {R"({"name": "P", "components": [{"type": "Image", "sprite": "art/btn_play.svg"}]})",
       "Bad.json: /P Image: a picture is drawn at its object's size, and this object has no \"size\""},
      {R"({"name": "T", "size": [9, 9], "components": [{"type": "DragHandler"}]})",
       "Bad.json: /T DragHandler.showSolutionIndex: must be given: an integer"},
      {R"({"name": "S", "size": [9, 9], "components": [{"type": "Check"}, {"type": "Health4Glass"}]})",
       "Bad.json: /S Check.inCheckIndex: must be given: an integer"},
      {R"({"name": "L", "components": [{"type": "UseCleaningItems", "dragImage": "/X", "Curtains": ["/X"]}]},
          {"name": "X"})",
       "Bad.json: /L UseCleaningItems.dragImage: /X has no DragHandler, which this role needs"},
      {R"({"name": "L", "components": [{"type": "UseCleaningItems", "Curtains": [null, "/X"]}]}, {"name": "X"})",
       "Bad.json: /L UseCleaningItems.Curtains[1]: /X has no Waste, which this role needs"},
      // A role that is seen needs a picture, not a plain panel of colour.
      {R"({"name": "S", "size": [9, 9], "components": [{"type": "Check", "inCheckIndex": 1},
          {"type": "Health4Glass", "spiderWebImage": "/S/D"}],
          "children": [{"name": "D", "size": [9, 9], "components": [{"type": "Image", "color": [1, 1, 1, 1]}]}]})",
       "Bad.json: /S Health4Glass.spiderWebImage: /S/D shows no picture"},
      // A tool is taken within its size.
      {R"({"name": "T", "components": [{"type": "DragHandler", "showSolutionIndex": 1}]})",
       "Bad.json: /T DragHandler: a tool is taken up within its object's size"},
      // What only a reveal shows starts hidden.
      {R"({"name": "R", "components": [{"type": "Animator", "controller": {"states": {"Shown": {"tracks": [
          {"property": "active", "keys": [[0, true]]}]}}}}]})",
       "Bad.json: /R Animator: its controller only shows this object, so it must start hidden"},
  };
  for (const Case& c : cases) {
    auto p = problems(std::string(R"({"objects": [)") + c.objects + "]}");
    EXPECT_THAT(p, Contains(HasSubstr(c.says))) << c.objects;
  }
}

TEST_F(SceneFixture, whatOnlyARevealShowsMayStartHiddenAndAMarkersPictureMaySitInsideIt) {
  // The table above refuses this same controller on an object that starts shown; here "active":
  // false makes the difference.
  EXPECT_THAT(problems(R"({"objects": [{"name": "R", "active": false, "components": [{"type": "Animator",
      "controller": {"states": {"Shown": {"tracks": [{"property": "active", "keys": [[0, true]]}]}}}}]}]})"),
              IsEmpty());
  // A controller with a first state of its own plays before it is called.
  EXPECT_THAT(problems(R"({"objects": [{"name": "R", "components": [{"type": "Animator", "controller": {
      "initial": "Shown", "states": {"Shown": {"tracks": [{"property": "active", "keys": [[0, true]]}]}}}}]}]})"),
              IsEmpty());
  // A marker may be a holder of the picture it shows (an arrow over a spot).
  const auto markers = problems(R"({"objects": [{"name": "L", "components": [{"type": "UseCleaningItems",
      "btn": ["/H", "/P"]}]}, {"name": "H", "children": [{"name": "A", "size": [9, 9], "components": [
      {"type": "Image", "sprite": "art/btn_play.svg"}]}]},
      {"name": "P", "size": [9, 9], "components": [{"type": "Image", "color": [1, 1, 1, 1]}]}]})");
  // /H has no Image itself, but its child A shows a sprite. /P has an Image with only a colour, so
  // it is the one refused, as btn[1] because entries count from 0.
  EXPECT_THAT(markers, Not(Contains(HasSubstr("/H shows no picture"))));
  EXPECT_THAT(markers, Contains(HasSubstr("Bad.json: /L UseCleaningItems.btn[1]: /P shows no picture")));
}

TEST_F(SceneFixture, theHomeScreenWithoutPlayOrAPanelsCloseIsRefused) {
  std::ifstream in(test::assetsDir() + "/scenes/Home.json");
  const Json home = Json::parse(in);
  // Returns the problems of a copy of the scene in which the buttons that called the given
  // operation call MoreGames instead. They remain complete buttons, so the only thing left to
  // complain of is the operation that nobody calls any more.
  auto without = [&](const std::string& button) {
    Json copy = home;
    // A std::function and not auto, because the lambda calls itself for the children.
    std::function<void(Json&)> strip = [&](Json& objects) {
      for (Json& o : objects) {
        if (o.contains("components"))
          for (Json& c : o["components"])
            if (c["type"] == "Button" && c["onPress"][0]["call"] == button) c["onPress"][0]["call"] = "MoreGames";
        if (o.contains("children")) strip(o["children"]);
      }
    };
    strip(copy["objects"]);
    return problems(copy.dump());
  };
  // The unchanged file must pass first, or the refusals below would prove nothing about the
  // missing button.
  EXPECT_THAT(problems(home.dump()), IsEmpty());
  // ElementsAre with one matcher asks for exactly one problem. Play may be called from anywhere in
  // the scene, while each closing operation must be called from inside its own panel.
  EXPECT_THAT(without("Play"), ElementsAre(HasSubstr("Bad.json: /Controller HomePage: no button calls Play in the scene")));
  EXPECT_THAT(without("HelpPageClose"),
              ElementsAre(HasSubstr("/Controller HomePage: no button calls HelpPageClose inside /Canvas/HelpPanel")));
  EXPECT_THAT(without("ShopPanelExit"),
              ElementsAre(HasSubstr("/Controller HomePage: no button calls ShopPanelExit inside /Canvas/ShopPanel")));
}

TEST_F(SceneFixture, badJsonAndAMissingFileAreReportedByName) {
  // The first text breaks off after a key, the second is complete but its scale is too large.
  // Either way there is no scene to check further, hence a single problem.
  for (const char* text : {"{\"objects\": [ {\"name\": ", "{\"objects\": [{\"name\": \"A\", \"scale\": 61e3080}]}"}) {
    auto p = problems(text);  // a number no double holds once ended the game
    ASSERT_EQ(p.size(), 1u) << text;
    EXPECT_THAT(p[0], HasSubstr("Bad.json: not valid JSON")) << text;
  }
  auto err = t.game().loadSceneNow("NoSuchScene");
  ASSERT_TRUE(err);
  EXPECT_THAT(err->problems[0], HasSubstr("NoSuchScene.json: no such scene file"));
}

TEST_F(SceneFixture, createdRunsForEveryObjectInFileOrderThenFirstRunsForActiveOnes) {
  t.load(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe"}]},
    {"name": "Off", "active": false, "components": [{"type": "Probe"}],
     "children": [{"name": "Child", "components": [{"type": "Probe"}]}]},
    {"name": "B", "components": [{"type": "Probe"}]}]})");
  // onCreated has run by the time load returns, for hidden objects too, and for a parent before
  // its child.
  EXPECT_EQ(journal, (std::vector<std::string>{"A:created", "Off:created", "Child:created", "B:created"}));
  journal.clear();
  t.step();
  // onFirstRun waits for the first frame in which the object is active along with its parents.
  // Child is not switched off itself, but it has to wait for Off.
  EXPECT_EQ(journal, (std::vector<std::string>{"A:first", "B:first"}));
  journal.clear();
  t.at("/Off").setActive(true);
  t.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Off:first", "Child:first"}));
}

TEST_F(SceneFixture, loadsAndDestroysWaitForTheEndOfTheFrame) {
  t.load(R"({"objects": [{"name": "A"}, {"name": "B"}]})", "First");
  t.game().destroy(t.at("/A"));
  // At 60 frames per second 0.5 s is 30 frames: one step below, then 28, and the last one removes
  // B.
  t.game().destroy(t.at("/B"), 0.5f);
  t.game().loadScene("Other");  // no such file: refused at the end of the frame, the scene stays
  // Neither destroy nor the load has acted yet, so that code later in the same frame can still use
  // the object.
  EXPECT_NE(t.game().findPath("/A"), nullptr);
  t.step();
  EXPECT_EQ(t.game().findPath("/A"), nullptr);
  EXPECT_NE(t.game().findPath("/B"), nullptr);
  EXPECT_EQ(t.game().sceneName(), "First");
  t.step(28);
  EXPECT_NE(t.game().findPath("/B"), nullptr);
  t.step();  // frame 30: 0.5 s have passed
  EXPECT_EQ(t.game().findPath("/B"), nullptr);
}

TEST_F(SceneFixture, persistentObjectsSurviveALoadAndFindSeesOnlyActiveObjects) {
  t.load(R"({"objects": [{"name": "Sound", "components": [{"type": "Probe"}]}, {"name": "Gone"},
                         {"name": "Hidden", "active": false}]})");
  t.game().dontDestroyOnLoad(t.at("/Sound"));
  // find passes over the hidden object, while findPath, which goes by place in the tree, reaches
  // it.
  EXPECT_EQ(t.game().find("Hidden"), nullptr);
  EXPECT_NE(t.game().findPath("/Hidden"), nullptr);
  const std::uint64_t loads = t.game().sceneLoads();
  t.load(R"({"objects": [{"name": "Next"}]})", "Next");
  EXPECT_EQ(t.game().sceneLoads(), loads + 1) << "a new scene, even one that could reuse the old one's memory";
  EXPECT_NE(t.game().find("Sound"), nullptr);
  EXPECT_EQ(t.game().find("Gone"), nullptr);
  // Next has no Probe, so the instance found must be the one on Sound, which outlived the load.
  EXPECT_NE(t.game().instance<Probe>(), nullptr);
}

// The level asks find() for the same names many times a frame, and its
// answer is kept: each change between two asks must show in the next answer.
TEST_F(SceneFixture, findByNameAnswersTheSceneAsItIsAfterEveryShowHideAddMoveAndDestroy) {
  // Two objects share the name Cup, so the answer depends both on which of them is shown and on
  // their order in the scene.
  t.load(R"({"objects": [
    {"name": "Shelf", "children": [{"name": "Cup", "active": false}, {"name": "Box"}]},
    {"name": "Table", "children": [{"name": "Cup"}]},
    {"name": "Templates", "active": false, "children": [{"name": "Lid"}]}]})");
  Game& g = t.game();
  SceneObject& shelfCup = t.at("/Shelf/Cup");
  SceneObject& tableCup = t.at("/Table/Cup");
  EXPECT_EQ(g.find("Cup"), &tableCup) << "the hidden one is passed over";
  shelfCup.setActive(true);
  EXPECT_EQ(g.find("Cup"), &shelfCup) << "shown: first in scene order";
  t.at("/Shelf").setActive(false);
  EXPECT_EQ(g.find("Cup"), &tableCup) << "hidden with its parent";
  t.at("/Shelf").setActive(true);
  EXPECT_EQ(g.find("Cup"), &shelfCup);
  // Table already has a Cup, and a child that is given a new parent goes after those already
  // there.
  shelfCup.setParent(&t.at("/Table"));
  EXPECT_EQ(g.find("Cup"), &tableCup) << "moved behind the other one";
  // Lid itself is not switched off, but Templates above it is. instantiate places the copy outside
  // that hidden parent, which is why find can see it next.
  EXPECT_EQ(g.find("Lid"), nullptr);
  SceneObject& lid = g.instantiate(t.at("/Templates/Lid"));
  EXPECT_EQ(g.find("Lid"), &lid) << "a copy is found";
  SceneObject& box = t.at("/Shelf/Box");
  EXPECT_EQ(g.find("Box"), &box);
  g.destroy(box);
  // destroy only takes effect at the end of a frame, so a step has to run before find can give
  // another answer.
  t.step();
  EXPECT_EQ(g.find("Box"), nullptr) << "destroyed";
  g.destroy(tableCup);
  t.step();
  EXPECT_EQ(g.find("Cup"), &shelfCup);
  SceneObject& root = g.createRoot("Cup");
  EXPECT_EQ(g.find("Cup"), &shelfCup) << "a new root comes after the others";
  g.destroy(shelfCup);
  t.step();
  EXPECT_EQ(g.find("Cup"), &root);
}

TEST_F(SceneFixture, aCopyOfATemplatePointsAtItsOwnPartsAndKeepsOutsideReferences) {
  t.load(R"({"objects": [
    {"name": "Outside", "pos": [10, 10]},
    {"name": "Templates", "active": false, "children": [
      {"name": "Card", "pos": [100, 50], "components": [{"type": "Probe", "peer": "/Templates/Card/Face"},
                                                          {"type": "Button", "onPress": [{"target": "/Outside2", "call": "Poke"}]}],
       "children": [{"name": "Face", "pos": [5, 0]}]}]},
    {"name": "Outside2", "components": [{"type": "Probe"}]}]})");
  SceneObject& tmpl = t.at("/Templates/Card");
  SceneObject& copy = t.game().instantiate(tmpl, {300, 200});
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_EQ(copy.position(), (Vec2{300, 200}));
  // In the template peer names the template's own Face. Were it copied as it stands, a change made
  // through the copy would alter the template.
  EXPECT_EQ(copy.get<Probe>()->peer, copy.child(0));
  // The file names an object, but the loaded call points at the behaviour on it that has the
  // operation.
  EXPECT_EQ(copy.get<Button>()->onPress[0].target, t.at("/Outside2").get<Probe>());
  // Re-parenting keeps the place on screen.
  copy.child(0)->setParent(&t.at("/Outside"));
  // Face is 5 to the right of a card placed at 300, 200, hence 305, 200. Below Outside, which is
  // at 10, 10, its local position has to become 295, 190 for that.
  EXPECT_EQ(t.at("/Outside/Face").position(), (Vec2{305, 200}));
}

TEST_F(SceneFixture, aPressGoesToTheTopmostActiveHandlerAndPicturesLetItThrough) {
  t.load(R"({"objects": [
    {"name": "Back", "pos": [100, 100], "size": [200, 200], "components": [{"type": "Probe"}]},
    {"name": "Front", "pos": [100, 100], "size": [50, 50], "components": [{"type": "Probe"}]},
    {"name": "Picture", "pos": [100, 100], "size": [400, 400], "components": [{"type": "Image", "sprite": "art/btn_play.svg"}]},
    {"name": "Off", "active": false, "pos": [100, 100], "size": [400, 400], "components": [{"type": "Probe"}]},
    {"name": "Frame", "pos": [600, 100], "children": [{"name": "Deep", "size": [50, 50], "components": [{"type": "Probe"}]}]},
    {"name": "Templates", "active": false, "children": [
      {"name": "Card", "size": [50, 50], "components": [{"type": "Probe"}]}]},
    {"name": "Shelf", "pos": [0, 400], "children": [{"name": "Board"}]}]})");
  t.step();
  journal.clear();
  // At 100, 100 all of Back, Front, Picture and Off lie under the finger, and Front is the last
  // active one with a handler. At 160, 160 Front, which ends at 125, is left out, but Back reaches
  // to 200.
  t.headless().tapAt({100, 100});
  t.headless().tapAt({160, 160});
  // A handler deep under objects without one, and a copy put under such
  // objects while the game runs, are found.
  t.headless().tapAt({600, 100});
  SceneObject& copy = t.game().instantiate(t.at("/Templates/Card"), {800, 400});
  // The copy keeps its place on screen under the new parent, so the tap at 800, 400 still meets
  // it.
  copy.setParent(&t.at("/Shelf/Board"));
  t.headless().tapAt({800, 400});
  t.step();
  // Taps wait for the step. The copy is made after three of them, and yet it is created and has
  // its first run before the first press is handed out.
  EXPECT_EQ(journal, (std::vector<std::string>{"Card:created", "Card:first", "Front:down", "Front:up", "Back:down",
                                               "Back:up", "Deep:down", "Deep:up", "Card:down", "Card:up"}));
}

TEST_F(SceneFixture, dragEventsGoToWhereTheDragBeganEvenOffIt) {
  t.load(R"({"objects": [
    {"name": "Item", "pos": [100, 100], "size": [80, 80], "components": [{"type": "Probe"}]},
    {"name": "Other", "pos": [400, 100], "size": [80, 80], "components": [{"type": "Probe"}]}]})");
  t.step();
  journal.clear();
  auto& h = t.headless();
  h.press({100, 100});
  h.move({103, 100});  // under the threshold: no drag yet
  h.move({250, 100});
  h.move({400, 100});
  h.release({400, 100});
  t.step();
  // The release happens over Other, but Item was pressed and gets every line. The up comes before
  // the dragEnd.
  EXPECT_EQ(journal, (std::vector<std::string>{"Item:down", "Item:dragBegin", "Item:drag", "Item:drag", "Item:up",
                                               "Item:dragEnd"}));
}

TEST_F(SceneFixture, aButtonClicksOnReleaseOverItselfOnlyWhileInteractable) {
  t.load(R"({"objects": [
    {"name": "Target", "components": [{"type": "Probe"}]},
    {"name": "Btn", "pos": [100, 100], "size": [100, 100],
     "components": [{"type": "Button", "onPress": [{"target": "/Target", "call": "PokeWith", "int": 3}]}]}]})");
  t.step();
  journal.clear();
  t.headless().tapAt({100, 100});
  t.headless().press({100, 100});
  t.headless().release({400, 400});  // slid off: no click
  // Input is handled during the step, so this one must run before the button is switched off, or
  // the first tap would already find it off.
  t.step();
  t.get<Button>("/Btn").interactable = false;
  t.headless().tapAt({100, 100});
  t.step();
  // Three presses and one call: only the first was released over the button while it was
  // interactable. The 3 is the "int" from the scene file.
  EXPECT_EQ(journal, (std::vector<std::string>{"Target:poke 3"}));
}

TEST_F(SceneFixture, overlapsEnterStayOncePerPhysicsStepAndExitOnEdges) {
  t.load(R"({"objects": [
    {"name": "Brush", "pos": [0, 0], "size": [20, 20], "components": [{"type": "Probe"}, {"type": "OverlapArea"}]},
    {"name": "Dirt", "pos": [100, 0], "size": [40, 40], "components": [{"type": "Probe"}, {"type": "OverlapArea"}]}]})");
  t.step();
  journal.clear();
  SceneObject& brush = t.at("/Brush");
  brush.setPosition({100, 0});
  t.step(6);  // 0.1 s: five physics steps at 50 per second
  std::vector<std::string> expected = {"Brush:enter Dirt", "Dirt:enter Brush"};
  // The first of the five physics steps gives the enter and the other four a stay each, told to
  // both sides.
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), {"Brush:stay Dirt", "Dirt:stay Brush"});
  EXPECT_EQ(journal, expected);

  journal.clear();
  t.game().setTimeScale(0);
  t.step(60);
  EXPECT_TRUE(journal.empty()) << "physics is frozen with game time";
  t.game().setTimeScale(1);

  journal.clear();
  t.get<OverlapArea>("/Dirt").enabled = false;
  // Three frames are 0.05 s, enough for two physics steps of 0.02 s; the exit must still come only
  // once.
  t.step(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"Brush:exit Dirt", "Dirt:exit Brush"}));
  journal.clear();
  t.get<OverlapArea>("/Dirt").enabled = true;
  // Two frames are about 0.033 s, more than one physics step. A stay may follow the enter, so only
  // the front of the journal is compared.
  t.step(2);
  EXPECT_EQ(journal.front(), "Brush:enter Dirt");
  journal.clear();
  t.at("/Dirt").setActive(false);
  t.step(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"Brush:exit Dirt"})) << "an inactive object gets no events";
}

TEST_F(SceneFixture, theBroadphaseFindsEveryPairThatTestingEachPairFinds) {
  // Rectangles and circles, some under a scaled parent, some exactly edge to
  // edge; moved about, the areas that touch are those the exact test names.
  std::string objects = R"({"name": "Group", "pos": [300, 200], "scale": 0.5, "children": [)";
  // The parent halves everything: in the world these areas are 40 wide and 20 apart, so neighbours
  // overlap and those two places apart meet exactly edge to edge.
  for (int i = 0; i < 10; ++i)
    objects += std::string(i ? "," : "") + R"({"name": "G)" + std::to_string(i) + R"(", "pos": [)" +
               std::to_string(i * 40) + R"(, 0], "size": [80, 80], "components": [{"type": "Probe"}, {"type": "OverlapArea"}]})";
  objects += "]}";
  // Six columns by five rows, 40 apart and 40 wide, so that neighbours start edge to edge. Every
  // third one is a circle.
  for (int i = 0; i < 30; ++i)
    objects += R"(, {"name": "A)" + std::to_string(i) + R"(", "pos": [)" + std::to_string((i % 6) * 40) + "," +
               std::to_string((i / 6) * 40) + R"(], "size": [40, 40], "components": [{"type": "Probe"}, {"type": "OverlapArea")" +
               (i % 3 == 0 ? R"(, "circle": true)" : "") + "}]}";
  t.load(R"({"objects": [)" + objects + "]}");
  std::vector<OverlapArea*> areas;
  t.game().forEachObject([&](SceneObject& o) {
    if (auto* a = o.get<OverlapArea>()) areas.push_back(a);
    return true;
  });
  // A fixed seed, so that a round that fails can be run again with the same moves.
  Random random(7);
  for (int round = 0; round < 20; ++round) {
    // Roughly three in ten areas move in a round and the others stay, so both new and lasting
    // pairs have to be found.
    for (OverlapArea* a : areas)
      if (random.value() < 0.3f) a->object().setLocalPosition(a->object().localPosition() + Vec2{random.range(-30.f, 30.f), random.range(-30.f, 30.f)});
    // Holds each pair in both directions, such as "A1>A2" and "A2>A1", because each side is told
    // of the other.
    std::set<std::string> expected;
    for (OverlapArea* a : areas)
      for (OverlapArea* b : areas)
        if (a != b && a->overlaps(*b)) expected.insert(a->object().name() + ">" + b->object().name());
    journal.clear();
    t.step(3);  // at least one physics step
    std::set<std::string> seen;
    for (const std::string& line : journal) {
      auto colon = line.find(':'), space = line.find(' ');
      std::string what = line.substr(colon + 1, space - colon - 1);
      // "A1:stay G2" becomes "A1>G2". A pair that touched in the round before may give only stays,
      // so these count as well; an exit names a pair that has parted and is left out.
      if (what == "enter" || what == "stay") seen.insert(line.substr(0, colon) + ">" + line.substr(space + 1));
    }
    EXPECT_EQ(seen, expected) << "round " << round;
  }
}

// World positions are kept between reads: each change to an object or any
// of its parents must show in the next read of every object below it.
TEST_F(SceneFixture, worldPositionsFollowEveryMoveScaleAndNewParentAbove) {
  t.load(R"({"objects": [
    {"name": "A", "pos": [100, 100], "children": [
      {"name": "B", "pos": [10, 0], "children": [{"name": "C", "pos": [0, 20], "size": [10, 10]}]}]},
    {"name": "D", "pos": [500, 500], "scale": 2}]})");
  SceneObject& a = t.at("/A");
  SceneObject& c = t.at("/A/B/C");
  // c and scale are the world position and world scale expected of C after the change. Each row
  // goes on from what the row before left, so the rows cannot be reordered.
  struct Step {
    const char* change;
    std::function<void()> apply;
    Vec2 c;
    float scale;
  };
  // With A at 200, 100 and scaled by 2, B at 10, 0 lies at 220, 100 and C, 20 further down the
  // tree's y, at 220, 140. Placing B at 0, 0 in the world makes its local position -100, -50.
  // Moved under D without keeping its place, it takes that along: 500 - 200 and 500 - 100 give
  // 300, 400, and C is at 300, 440.
  const Step steps[] = {
      {"as loaded", [] {}, {110, 120}, 1},
      {"the root moved", [&] { a.setLocalPosition({200, 100}); }, {210, 120}, 1},
      {"the root scaled", [&] { a.setScale(2); }, {220, 140}, 2},
      {"the middle anchored", [&] { t.at("/A/B").setAnchoredPosition({0, 5}); }, {200, 150}, 2},
      {"the middle placed in the world", [&] { t.at("/A/B").setPosition({0, 0}); }, {0, 40}, 2},
      {"moved under another parent", [&] { t.at("/A/B").setParent(&t.at("/D"), false); }, {300, 440}, 2},
      {"that parent moved", [&] { t.at("/D").setPosition({0, 0}); }, {-200, -60}, 2},
      {"to the root, kept in place", [&] { t.at("/D/B").setParent(nullptr); }, {-200, -60}, 2},
      {"itself moved", [&] { c.setLocalPosition({1, 1}); }, {-198, -98}, 2},
  };
  for (const Step& s : steps) {
    s.apply();
    // This read also leaves a position behind to be kept, so a change that fails to renew it shows
    // in the next row.
    EXPECT_EQ(c.position(), s.c) << s.change;
    EXPECT_EQ(c.worldScale(), s.scale) << s.change;
    // contains depends on the same world position, here the middle of C, and so has to follow each
    // change too.
    EXPECT_TRUE(c.contains(s.c)) << s.change;
  }
}

TEST_F(SceneFixture, anAreaTellsWhereItWouldOverlapWithoutMoving) {
  t.load(R"({"objects": [
    {"name": "Brush", "pos": [0, 0], "size": [30, 30],
     "components": [{"type": "OverlapArea", "circle": true, "radius": 10, "offset": [5, 0]}]},
    {"name": "Dirt", "pos": [100, 0], "size": [40, 40], "components": [{"type": "OverlapArea"}]}]})");
  const OverlapArea& brush = t.get<OverlapArea>("/Brush");
  const OverlapArea& dirt = t.get<OverlapArea>("/Dirt");
  struct Case {
    Vec2 at;
    bool overlaps;
  };
  // The circle's centre is 5 to the right of the object; the dirt spans x 80..120, y -20..20.
  for (const Case& c : {Case{{100, 0}, true}, Case{{65, 0}, true}, Case{{64, 0}, false}, Case{{70, 25}, true},
                        Case{{70, 30}, false}, Case{{125, 0}, true}, Case{{126, 0}, false}}) {
    // At 65, 0 the circle spans x 60 to 80 and just touches the dirt, which counts; at 64, 0 it
    // falls 1 short. At 70, 25 its centre 75, 25 is 5 and 5 from the corner 80, 20, about 7.1 away
    // and within the radius of 10. At 70, 30 it is 5 and 10 away, about 11.2, and misses.
    EXPECT_EQ(brush.overlapsAt(c.at, dirt), c.overlaps) << c.at.x << ", " << c.at.y;
    EXPECT_EQ(t.at("/Brush").position(), (Vec2{0, 0}));
    t.at("/Brush").setPosition(c.at);
    EXPECT_EQ(brush.overlaps(dirt), c.overlaps) << "the same as when it is there";
    // Back to the start, as the next case expects to find the object at 0, 0.
    t.at("/Brush").setPosition({0, 0});
  }
}

TEST_F(SceneFixture, inputStillArrivesWhileGameTimeIsFrozen) {
  t.load(R"({"objects": [{"name": "A", "pos": [50, 50], "size": [100, 100], "components": [{"type": "Probe"}]}]})");
  t.step();
  journal.clear();
  // Frames still run with a time scale of 0; only game time stands still, and input goes by
  // frames.
  t.game().setTimeScale(0);
  t.headless().tapAt({50, 50});
  t.headless().back();
  t.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"A:down", "A:up"}));
  EXPECT_TRUE(t.game().backPressed());
  t.step();
  EXPECT_FALSE(t.game().backPressed()) << "the back key counts in the frame it went down";
}

TEST_F(SceneFixture, anAnimatorPlaysTheStateOfAValueAndANoChangeRestartsNothing) {
  // The controller names no initial state, so nothing plays until setInteger picks one.
  t.load(R"({"objects": [{"name": "Panel", "scale": 0, "components": [{"type": "Animator", "controller": {
    "states": {"Open": {"tracks": [{"property": "scale", "keys": [[0, 0], [0.5, 1]]}]},
               "Close": {"tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 0]]}]}},
    "when": [{"parameter": "ExitPanel", "value": 1, "state": "Open"},
             {"parameter": "ExitPanel", "value": 2, "state": "Close"}]}}]}]})");
  t.step();
  auto& anim = t.get<Animator>("/Panel");
  anim.setInteger("ExitPanel", 1);
  // 15 frames are 0.25 s, half of the 0.5 s in which Open goes from 0 to 1, hence a scale of 0.5.
  t.step(15);
  EXPECT_NEAR(t.at("/Panel").scale(), 0.5f, 1e-4);
  anim.setInteger("ExitPanel", 1);
  // Had the state started over, these 15 frames would have led to 0.5 again and not to 1.
  t.step(15);
  EXPECT_NEAR(t.at("/Panel").scale(), 1.0f, 1e-4) << "the same value did not restart the state";
  anim.setInteger("ExitPanel", 2);
  t.step(30);
  EXPECT_NEAR(t.at("/Panel").scale(), 0.0f, 1e-4);
  EXPECT_EQ(anim.currentState(), "Close");
}

}  // namespace
}  // namespace tidy

namespace tidy {
namespace {

// A scene that holds one part per value of a stored integer, in its own
// assets folder.
struct ChosenParts : ::testing::Test {
  // The members are built in the order they are declared: registry first, so that withEngine can
  // fill it, then dir, then game, which needs both. The files are written after that, which is
  // early enough because the tests load or check a scene only later.
  ChosenParts() : dir(test::freshTempDir("parts")), game(withEngine(registry), dir) {
    std::filesystem::create_directories(dir / "scenes" / "parts");
    write("scenes/parts/one.json", R"({"objects": [{"name": "One"}]})");
    write("scenes/parts/two.json", R"({"objects": [{"name": "Two"}]})");
    // This include names a stored integer and a file for each value it may have. The keys are the
    // integers written as text, and the paths start from scenes/.
    write("scenes/Rooms.json", R"({"objects": [{"name": "Root", "children": [
        {"include": {"preference": "room", "parts": {"1": "parts/one.json", "2": "parts/two.json"}}}]}]})");
    game.prefs().openInMemory();
    game.diagnostics().setQuiet(true);
  }
  ~ChosenParts() override { std::filesystem::remove_all(dir); }
  // Hands back the registry it was given, so that it can be filled within the initialiser of game.
  static Registry& withEngine(Registry& r) {
    registerEngineClasses(r);
    return r;
  }
  // The temporary stream is closed at the end of the statement, so the text is in the file when a
  // scene is read. A stream does not create folders, and a failed write goes unnoticed here; the
  // folder has to exist first.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

  Registry registry;
  std::filesystem::path dir;
  Game game;
};

TEST_F(ChosenParts, theStoredValuePicksThePartAndAValueWithoutOneIsRefusedNamingIt) {
  game.prefs().setInt("room", 2);
  ASSERT_FALSE(game.loadSceneNow("Rooms").has_value());
  EXPECT_NE(game.findPath("/Root/Two"), nullptr);
  EXPECT_EQ(game.findPath("/Root/One"), nullptr);

  game.prefs().setInt("room", 3);
  auto err = game.loadSceneNow("Rooms");
  ASSERT_TRUE(err.has_value());
  EXPECT_THAT(err->problems.front(),
              HasSubstr("scenes/Rooms.json: /Root: no part to include for \"room\" 3 (this scene has parts for 1, 2)"));
  EXPECT_NE(game.findPath("/Root/Two"), nullptr) << "the scene that was there stays";
}

TEST_F(ChosenParts, aSceneIsCheckedForAValueThatIsNotStored) {
  game.prefs().setInt("room", 3);
  // The value passed in takes the place of the stored 3 for this check alone: 1 has a part, 4 has
  // none, and without an override the 3 counts again and is refused.
  EXPECT_FALSE(game.checkScene("Rooms", {{"room", 1}}).has_value());
  EXPECT_TRUE(game.checkScene("Rooms", {{"room", 4}}).has_value());
  EXPECT_TRUE(game.checkScene("Rooms", {}).has_value()) << "no override: the stored 3";
  EXPECT_EQ(game.findPath("/Root"), nullptr) << "checking loads nothing";
}

// A part is laid out from the middle of the object that includes it: one
// that draws needs that object's place, one that draws nothing does not.
TEST_F(ChosenParts, anObjectIncludingAPartThatDrawsGivesItsPlace) {
  write("scenes/parts/drawn.json",
        R"({"objects": [{"name": "Pic", "size": [10, 10], "components": [{"type": "Image", "color": [1, 1, 1, 1]}]}]})");
  write("scenes/Held.json", R"({"objects": [
      {"name": "Unplaced", "children": [{"include": "parts/drawn.json"}, {"include": "parts/one.json"}]},
      {"name": "Placed", "pos": [640, 360], "children": [{"include": "parts/drawn.json"}]},
      {"name": "Bare", "children": [{"include": "parts/one.json"}]}]})");
  auto err = game.checkScene("Held", {});
  ASSERT_TRUE(err.has_value());
  // Unplaced is the only one at fault: Placed gives a "pos", and the part in Bare draws nothing.
  ASSERT_EQ(err->problems.size(), 1u) << err->problems.back();
  EXPECT_THAT(err->problems[0], HasSubstr("scenes/Held.json: /Unplaced: the parts it includes are laid out from its "
                                          "middle and drawn, so it needs a \"pos\""));
}

TEST_F(ChosenParts, aMalformedChoiceIsRefused) {
  write("scenes/Odd.json", R"({"objects": [{"name": "Root", "children": [
      {"include": {"preference": "room"}}, {"include": {"preference": "room", "parts": {"1": "../x.json"}}}]}]})");
  // 1 is a key of the second include, so that one is refused for its path, which leads out of
  // scenes/, and not for lack of a part.
  game.prefs().setInt("room", 1);
  auto err = game.loadSceneNow("Odd");
  ASSERT_TRUE(err.has_value());
  // The first include has no "parts" at all; both faults come out of one load, in the order of the
  // file.
  ASSERT_EQ(err->problems.size(), 2u);
  EXPECT_THAT(err->problems[0], HasSubstr("an include is a file"));
  EXPECT_THAT(err->problems[1], HasSubstr("with a path under scenes/"));
}

}  // namespace
}  // namespace tidy
