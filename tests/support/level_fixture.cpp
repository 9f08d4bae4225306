/*
 * Builds a level scene as JSON and runs a game on it for tests. LevelFixture's constructor lays
 * out groups of objects under /Level, then writes the UseCleaningItems component whose fields hold
 * paths to them, so names and counts must agree in both places. Setups edit that tree through
 * object, component, add and liquidTargets, and text dumps it with the gaps in its pictures
 * filled. LevelGame writes the saved settings, runs the setup, loads the text and only then looks
 * up the controller, guide, timer and total that its helpers read.
 */
#include "tests/support/level_fixture.h"

#include <functional>
#include <stdexcept>

#include "game/audio/clips.h"
#include "game/level/use_cleaning_items.h"
#include "game/pacing/timer_class.h"
#include "game/pacing/travel2.h"
#include "platform/animator.h"
#include "game/cleaning/drag_handler.h"
#include "game/cleaning/scrubbing.h"

namespace tidy::test {

namespace {

using Json = nlohmann::json;

// components must be a JSON list even for a single component: in the calls the outer braces make
// the list and the next pair the component object.
Json node(const std::string& name, Json components = Json::array(), bool active = true) {
  Json o = {{"name", name}, {"active", active}, {"components", std::move(components)}};
  return o;
}

// Pictures the fixture (or a test's setup) does not care about become plain
// panels with a size, as a scene file must give them.
void givePicturesWhatTheyNeed(Json& objects) {
  // Only absent keys are filled in, so whatever a setup wrote stands. The colour goes on the
  // component but the size on the object that holds it.
  for (Json& o : objects) {
    if (!o.is_object()) continue;
    if (o.contains("components"))
      for (Json& c : o["components"])
        if (c["type"] == "Image") {
          if (!c.contains("sprite") && !c.contains("color")) c["color"] = {1, 1, 1, 1};
          if (!o.contains("size")) o["size"] = {40, 40};
        }
    // Children are walked as well, so a picture at any depth is reached.
    if (o.contains("children")) givePicturesWhatTheyNeed(o["children"]);
  }
}

// Takes the object by value and hands it back, so calls can be nested to set several keys in one
// expression.
Json with(Json o, const std::string& key, Json value) {
  o[key] = std::move(value);
  return o;
}

// A group object holding count children prefix0 .. prefix<count-1>.
Json group(const std::string& name, const std::string& prefix, int count,
           const std::function<Json(const std::string&)>& make) {
  Json g = node(name);
  g["children"] = Json::array();
  for (int k = 0; k < count; ++k) g["children"].push_back(make(prefix + std::to_string(k)));
  return g;
}

// The counterpart of group: given the same prefix and count it lists the children's paths, so
// "/Level/Sol", "d", 8 gives /Level/Sol/d0 to /Level/Sol/d7.
Json paths(const std::string& base, const std::string& prefix, int count) {
  Json out = Json::array();
  for (int k = 0; k < count; ++k) out.push_back(base + "/" + prefix + std::to_string(k));
  return out;
}

Json animator(const std::string& name) { return node(name, {{{"type", "Animator"}}}); }
Json plain(const std::string& name) { return node(name); }
Json hidden(const std::string& name) { return node(name, Json::array(), false); }
Json withHighlight(const std::string& name, bool active = true) {
  Json o = node(name, Json::array(), active);
  o["children"] = Json::array({node("hl")});
  return o;
}
// Tool handles stand apart along the bottom of the canvas so a tap finds
// the one it aims at.
Json tool(const std::string& name, int step, int slot) {
  Json o = node(name, {{{"type", "DragHandler"}, {"showSolutionIndex", step}}, {{"type", "Image"}}});
  // Slots are 100 apart and a handle is 80 wide, which leaves 20 between neighbours: slot 0 is at
  // x 100, slot 6 at x 700.
  o["pos"] = {100 + 100 * slot, 650};
  o["size"] = {80, 80};
  return o;
}

Json surface(const std::string& name, int k) {
  // The component names its own object as the bar and its own child as the dirt, so a surface
  // works only inside /Level/Surfaces under this same name.
  std::string path = "/Level/Surfaces/" + name;
  Json o = node(name, {{{"type", "Check"}, {"inCheckIndex", 99}},
                       {{"type", "Health4Glass"}, {"bar", path}, {"spiderWebImage", path + "/dirt"}, {"l", 1}},
                       {{"type", "OverlapArea"}},
                       {{"type", "Slider"}, {"maximum", 1}},
                       {{"type", "AudioSource"}, {"clip", "sounds/task_done.wav"}}});
  // Far outside the canvas, and 300 apart for a width of 100, so surfaces neither meet a tap nor
  // overlap one another: k = 2 is at x -5600.
  o["pos"] = {-5000 - 300 * k, -5000};
  o["size"] = {100, 100};
  o["children"] = Json::array({node("dirt", {{{"type", "Image"}, {"sprite", "art/level/dust.svg"}, {"color", {1, 1, 1, 1}}}})});
  return o;
}

// The first object of that name wins, and null means there is none. The pointer goes into the
// list, so it must not be kept while the list grows.
Json* findIn(Json& list, std::string_view name) {
  for (Json& o : list)
    if (o["name"] == name) return &o;
  return nullptr;
}

const Json* findIn(const Json& list, std::string_view name) {
  for (const Json& o : list)
    if (o["name"] == name) return &o;
  return nullptr;
}

}  // namespace

// clipPath indexes the table by clip number, so a clip added to one and not the other stops the
// build here.
static_assert(clip::Locked + 1 == kEffectClips.size(), "one name for every effect clip");

// at throws for a number outside the table; a negative one becomes a huge size_t and throws too.
std::string clipPath(int clip) { return "sounds/" + std::string(kEffectClips.at(static_cast<size_t>(clip)).file); }

LevelOptions LevelOptions::visit() {
  LevelOptions o;
  o.fps = 60;
  // Leaves the constructor of LevelGame without its first step, so the caller sees the level as
  // loaded and runs each frame itself.
  o.firstFrame = false;
  o.guideWalks = true;
  o.liquidMarks = true;
  return o;
}

LevelFixture::LevelFixture(const LevelOptions& opt) {
  Json objects = Json::array();

  // The clips keep the table's order, so an index into audioClip is the clip number that clipPath
  // takes.
  Json clips = Json::array();
  for (const auto& c : kEffectClips) clips.push_back("sounds/" + std::string(c.file));
  objects.push_back(node("Sound", {{{"type", "SoundControl1"}, {"audioClip", clips}}, {{"type", "AudioSource"}}}));

  // The retry and again panels start hidden while pause is shown; anim lists them in the order
  // retry, again, pause.
  Json timer = node("Timer", {{{"type", "TimerClass"},
                               {"timerText", "/Timer/text"},
                               {"reTryPanel", "/Timer/retry"},
                               {"playAgainPanel", "/Timer/again"},
                               {"c1", {1, 1, 1, 1}},
                               {"c2", {0.5, 0.5, 0.5, 1}},
                               {"anim", {"/Timer/retry", "/Timer/again", "/Timer/pause"}}},
                              {{"type", "WarningSound"}}});
  timer["children"] = Json::array({node("text", {{{"type", "Text"}}}), node("retry", {{{"type", "Animator"}}}, false),
                                   node("again", {{{"type", "Animator"}}}, false), animator("pause")});
  objects.push_back(timer);

  // Total carries both the health component and the slider it fills, so totalBar points back at
  // the same object; barMaximum reads that slider.
  objects.push_back(node("Total", {{{"type", "TotalHealth"}, {"totalBar", "/Total"}},
                                   {{"type", "Slider"}, {"maximum", 1}}}));

  Json guide = node("Guide", {{{"type", "travel2"},
                               {"spawnPoints", {{100, 500}}},
                               {"spawnPointsRight", {{900, 500}}},
                               {"walking", opt.guideWalks}}});
  guide["children"] = Json::array();
  // Stages count from 1, unlike the groups below, whose children count from 0.
  for (int k = 1; k <= 9; ++k) guide["children"].push_back(hidden("stage" + std::to_string(k)));
  objects.push_back(guide);

  Json level = node("Level", {{{"type", "AudioSource"}}});
  // kids refers into level, so what is pushed below lands in the level itself. level is copied
  // into objects at the end, after the controller has been added.
  Json& kids = level["children"] = Json::array();
  kids.push_back(group("Anim", "a", 35, animator));
  kids.push_back(group("Liquid", "q", 14, animator));
  kids.push_back(group("Stars", "s", 32, animator));
  kids.push_back(group("Waste", "waste", opt.wasteCount, animator));
  kids.push_back(group("Items", "i", 35, [](const std::string& n) {
    return with(with(node(n, {{{"type", "Image"}}}, false), "pos", {5000, 5000}), "size", {60, 60});
  }));
  // Markers are liquid targets, as those a pouring step shows must be.
  kids.push_back(group("Btn", "b", 39, [](const std::string& n) {
    // A marker is both the g and the img of its own DownLiquid, so the path must match the group
    // and name it is made under.
    const std::string path = "/Level/Btn/" + n;
    return node(n, {{{"type", "Image"}, {"sprite", "art/level/pour_target.svg"}},
                    {{"type", "DownLiquid"}, {"g", path}, {"img", path}}},
                false);
  }));
  kids.push_back(group("Sol", "d", 8, [](const std::string& n) { return withHighlight(n); }));
  {
    Json g = node("Surfaces");
    g["children"] = Json::array();
    // Built by hand rather than by group, because surface needs the number as well as the name to
    // work out its place.
    for (int k = 0; k < opt.surfaces; ++k) g["children"].push_back(surface("w" + std::to_string(k), k));
    kids.push_back(g);
  }
  kids.push_back(group("Marks", "liq", 4, [](const std::string& n) {
    return node(n, {{{"type", "Image"}, {"color", {0.2, 0.8, 0.2, 1}}}}, false);
  }));
  // The marks and the liquidAdd field that lists them hang on the same option; one without the
  // other would leave paths to no object or objects no field names.
  if (opt.liquidMarks)
    kids.push_back(group("Added", "add", 15, [](const std::string& n) { return node(n, {{{"type", "Image"}}}); }));
  kids.push_back(group("Views", "v", 4, plain));
  kids.push_back(group("Choices", "c", 4, [](const std::string& n) {
    Json o = withHighlight(n);
    // The number is read from the name after its one-letter prefix: c2 gives 2. A longer prefix
    // would make stoi throw.
    o["components"] = {{{"type", "SelectAnyOne"}, {"indexForSelectedOne", std::stoi(n.substr(1))}}};
    return o;
  }));
  // cleanItems[1]: the basin's water button.
  kids.push_back(group("Clean", "k", 2, [](const std::string& n) {
    return node(n, {{{"type", "Button"}, {"onPress", {{{"target", "/Level/Choices/c1"}, {"call", "ButtonClick"}}}}}});
  }));
  kids.push_back(group("Dirty", "x", 4, plain));
  kids.push_back(group("Deco", "e", 12, hidden));
  kids.push_back(group("DecoSel", "f", 12, [](const std::string& n) {
    Json o = withHighlight(n, false);
    o["components"] = {{{"type", "Image"}}};
    return o;
  }));
  // A target for each decoration, out of reach: hidden, it takes no press,
  // and the scene check finds every decoration step's target.
  kids.push_back(group("PlaceTargets", "t", 12, [](const std::string& n) {
    // A target shares its number with the decoration it shows: t3 has /Level/DecoSel/f3 as its
    // img.
    return node(n, {{{"type", "DownLiquid"}, {"g", "/Level/PlaceTargets/" + n}, {"img", "/Level/DecoSel/f" + n.substr(1)}}},
                false);
  }));
  // A hidden decoration of each number, so every placing step has one a
  // child could pick; hidden, it takes no press.
  kids.push_back(group("Picks", "p", 12, [](const std::string& n) {
    Json o = node(n, {{{"type", "Decorations"}, {"selectDecorationIndex", std::stoi(n.substr(1))}}}, false);
    o["children"] = Json::array({node("picture", {{{"type", "Image"}, {"sprite", "art/level/plant.svg"}}})});
    return o;
  }));
  kids.push_back(group("DecoHide", "h", 12, hidden));
  kids.push_back(group("Bin", "n", 21, hidden));
  kids.push_back(group("Curt", "u", 2, plain));
  kids.push_back(group("Gas", "gas", 8, plain));
  kids.push_back(tool("Drag", 1, 0));
  // Drag has slot 0, so the other handles take 1 to 6 and none shares a place. They start with
  // step 0, Drag with step 1.
  int slot = 1;
  for (const char* name : {"BrushTool", "StarTool", "GasClean", "GasTool", "MicroLiquid", "MicroHenky"})
    kids.push_back(tool(name, 0, slot++));
  kids.push_back(node("Light", {{{"type", "Image"}}}, false));
  kids.push_back(animator("Help"));
  kids.push_back(animator("Charater"));
  kids.push_back(node("BrushImage", {{{"type", "Image"}}}));
  {
    Json help = plain("HelpImage");
    help["children"] = Json::array({hidden("hint0"), hidden("hint1"), hidden("hint2")});
    kids.push_back(help);
  }
  kids.push_back(node("BtnMusic", {{{"type", "Button"}, {"onPress", {{{"target", "/Level"}, {"call", "Musicc"}, {"image", "/Level/BtnMusic"}}}}},
                                   {{"type", "Image"}}}));
  kids.push_back(node("BtnSound", {{{"type", "Button"}, {"onPress", {{{"target", "/Level"}, {"call", "Soundd"}, {"image", "/Level/BtnSound"}}}}},
                                   {{"type", "Image"}}}));
  kids.push_back(node("GunParticle", {{{"type", "ParticleEffect"}}}, false));
  // Each name is both an object under /Level and the controller field that points at it.
  // helpPanelInfirst must stay last, because the Close button is added after the loop to whichever
  // object was made last.
  const char* objectFields[] = {"InCanvas", "clockPanel", "arrow4Basin", "basinTapClick", "basinZoomBg",
                                "basinBeforeLiquid", "applyLiquid", "basinTapActive", "particle",
                                "basinDirtyImage", "decorationItemsForBasin", "applyBathLiquid", "bathTubClick",
                                "bathWater", "bathParticleTap", "applyLiquidImage", "arrowImage", "light",
                                "bathRoomComplete", "canvas", "sinkBtn", "forStarImageEmpty", "microWaveBtn",
                                "microWaveClosed", "microWaveOpen", "microBtn", "freezBtn", "freezOpenImage",
                                "freezClosedBtn", "prticleParent", "instanceParticle", "helpPanelInfirst"};
  // The fixture buttons each hold the button that makes their call.
  const std::pair<const char*, const char*> fixtureButtons[] = {
      {"basinTapClick", "BasinTapClick"}, {"basinTapActive", "BasinTapOn"},    {"bathTubClick", "BathTubClick"},
      {"microWaveBtn", "MicroWaveClick"}, {"microBtn", "MicroClickLast"},      {"freezBtn", "FreezClick"},
      {"freezClosedBtn", "FridgeClosedDoor"}, {"arrowImage", "ArrowImageClick"}, {"bathRoomComplete", "ModePage"}};
  for (const char* f : objectFields) {
    kids.push_back(hidden(f));
    // Assigning the components replaces the list, so the TouchBlocker for bathRoomComplete has to
    // be appended after this loop or it would be lost.
    for (auto [field, call] : fixtureButtons)
      if (std::string_view(f) == field)
        kids.back()["components"] = {{{"type", "Button"}, {"onPress", {{{"target", "/Level"}, {"call", call}}}}}};
    // The room-complete panel holds its buttons above a backdrop.
    if (std::string_view(f) == "bathRoomComplete") kids.back()["components"].push_back({{"type", "TouchBlocker"}});
  }
  // kids.back() is still helpPanelInfirst here; anything pushed between the loop and this line
  // would get the Close button instead.
  kids.back()["children"] = Json::array({node("Close", {{{"type", "Button"},
                                                          {"onPress", {{{"target", "/Level"}, {"call", "CancelHelpPanel"}}}}}})});

  // A handle given for every tool step of every room, out of reach: hidden,
  // it answers no press, and the scene check finds each step's tool.
  {
    // One hidden object holds all the handles, one DragHandler for each step from 1 to 34.
    Json handles = with(node("StepTools", Json::array(), false), "size", {10, 10});
    for (int step = 1; step <= 34; ++step)
      handles["components"].push_back({{"type", "DragHandler"}, {"showSolutionIndex", step}});
    kids.push_back(handles);
  }

  // Each list made by paths repeats the prefix and count of its group above, so change both
  // together. The nulls in sprite hold places open: its pictures have to sit at indexes 3, 5 and
  // 7.
  Json c = {{"type", "UseCleaningItems"},
            {"anim", paths("/Level/Anim", "a", 35)},
            {"liquidAnim", paths("/Level/Liquid", "q", 14)},
            {"stars", paths("/Level/Stars", "s", 32)},
            {"waste", paths("/Level/Waste", "waste", opt.wasteCount)},
            {"help", "/Level/Help"},
            {"charater", "/Level/Charater"},
            {"dragImage", "/Level/Drag"},
            {"starIndexChange", "/Level/StarTool"},
            {"displaySolutions", paths("/Level/Sol", "d", 8)},
            {"i", paths("/Level/Items", "i", 35)},
            {"btn", paths("/Level/Btn", "b", 39)},
            {"liq", paths("/Level/Marks", "liq", 4)},
            {"brushCleanerItems", paths("/Level/Surfaces", "w", opt.surfaces)},
            {"InCanvas", "/Level/InCanvas"},
            {"clockPanel", "/Level/clockPanel"},
            {"brushIndexChange", "/Level/BrushTool"},
            {"lightImage", "/Level/Light"},
            {"brushImage", "/Level/BrushImage"},
            {"sprite", Json::array({nullptr, nullptr, nullptr, "art/level/brush.svg", nullptr,
                                    "art/level/brush_pink.svg", nullptr, "art/level/brush.svg"})},
            {"selectedItemsView", paths("/Level/Views", "v", 4)},
            {"selectingItems", paths("/Level/Choices", "c", 4)},
            {"cleanItems", paths("/Level/Clean", "k", 2)},
            {"dirtyItems", paths("/Level/Dirty", "x", 4)},
            {"decorationItems", paths("/Level/Deco", "e", 12)},
            {"decorationSelectedItems", paths("/Level/DecoSel", "f", 12)},
            {"hideDecorationItems", paths("/Level/DecoHide", "h", 12)},
            {"InDustBin", paths("/Level/Bin", "n", 21)},
            {"gasItems", paths("/Level/Gas", "gas", 8)},
            {"_curtains", paths("/Level/Curt", "u", 2)},
            {"cleaningGunParticle", "/Level/GunParticle"},
            {"gasClean", "/Level/GasClean"},
            {"gas", "/Level/GasTool"},
            {"microLIquidImage", "/Level/MicroLiquid"},
            {"microWaveHenky", "/Level/MicroHenky"},
            {"helpImage", "/Level/HelpImage"},
            {"btnMusic", "/Level/BtnMusic"},
            {"btnSound", "/Level/BtnSound"},
            {"imgOn", "art/btn_music_on.svg"},
            {"imgOff", "art/btn_music_off.svg"},
            {"imgOnSoundBtn", "art/btn_sound_on.svg"},
            {"imgOffSoundBtn", "art/btn_sound_off.svg"}};
  if (opt.liquidMarks) c["liquidAdd"] = paths("/Level/Added", "add", 15);
  // Fills in the single-object fields by name and leaves alone those already written above, such
  // as InCanvas and clockPanel.
  for (const char* f : objectFields)
    if (!c.contains(f)) c[f] = std::string("/Level/") + f;
  // Blanks one entry of a list field for tests of a gap in it. It must come after the fields are
  // filled and before c is copied into the level; at throws if the field or the entry does not
  // exist.
  if (!opt.nullField.empty()) c.at(opt.nullField).at(static_cast<size_t>(opt.nullEntry)) = nullptr;
  level["components"].push_back(c);
  objects.push_back(level);

  scene_ = {{"objects", objects}};
}

// Walks a path such as /Level/Btn/b3 one name at a time, first among the scene's objects and then
// among the children of what it found. The path must begin with a slash, since the search starts
// at its second character. A name not found throws, so a mistyped path fails the test at once.
LevelFixture::Json& LevelFixture::object(std::string_view path) {
  Json* list = &scene_["objects"];
  Json* at = nullptr;
  size_t start = 1;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    at = findIn(*list, part);
    if (!at) throw std::runtime_error("level fixture has no object " + std::string(path));
    if (slash == std::string_view::npos) break;
    // Gives an object without children an empty list to search; the next name is then not found
    // and the error above is thrown.
    if (!at->contains("children")) (*at)["children"] = Json::array();
    list = &(*at)["children"];
    start = slash + 1;
  }
  return *at;
}

// Finds the first component of the type, or adds an empty one, so a setup can set fields without
// knowing whether it is there. The reference holds until that object's component list grows.
LevelFixture::Json& LevelFixture::component(std::string_view path, std::string_view type) {
  Json& o = object(path);
  for (Json& c : o["components"])
    if (c["type"] == type) return c;
  o["components"].push_back({{"type", type}});
  return o["components"].back();
}

// An empty parent path adds at the top of the scene. The reference returned points into the list,
// so do not hold it across another add to the same parent.
LevelFixture::Json& LevelFixture::add(Json o, std::string_view parentPath) {
  Json& list = parentPath.empty() ? scene_["objects"] : object(parentPath)["children"];
  // Indexing a parent that has no children key creates a null entry, which becomes an empty list
  // here.
  if (list.is_null()) list = Json::array();
  list.push_back(std::move(o));
  return list.back();
}

// Lays out count targets that share /Pour as their g. With numbers empty, target k gets l = k;
// otherwise it takes the matching entry, and at throws if there are fewer numbers than targets.
void LevelFixture::liquidTargets(int count, int step, const std::vector<int>& numbers) {
  add({{"name", "Pour"}});
  for (int k = 1; k <= count; ++k) {
    // Five to a row, 120 apart for a size of 80, so a tap meets one target: k = 7 has column 1 and
    // row 1 and stands at 270, 240.
    add({{"name", "T" + std::to_string(k)},
         {"pos", {150 + 120 * ((k - 1) % 5), 120 + 120 * ((k - 1) / 5)}},
         {"size", {80, 80}},
         {"components",
          {{{"type", "Image"}, {"color", {0.5, 0.5, 0.5, 1}}},
           {{"type", "DownLiquid"},
            {"g", "/Pour"},
            {"img", target(k)},
            {"c", {0, 0, 1, 1}},
            {"l", numbers.empty() ? k : numbers.at(static_cast<size_t>(k - 1))}}}}});
  }
  // Written into the scene, not the running game, so it has to happen before the level is loaded.
  controller()["solutionsIndex"] = step;
}

// Reads the path from the controller's list as the scene now stands, setup edits included: stars
// and 4 give /Level/Stars/s4 unless changed. A field that is not a list, an index outside it and a
// null entry all throw.
std::string LevelFixture::entryPath(const std::string& field, int k) const {
  const Json* level = findIn(scene_["objects"], "Level");
  if (level)
    for (const Json& c : (*level)["components"])
      if (c["type"] == "UseCleaningItems" && c.contains(field) && c[field].is_array() &&
          k >= 0 && static_cast<size_t>(k) < c[field].size() && c[field][static_cast<size_t>(k)].is_string())
        return c[field][static_cast<size_t>(k)].get<std::string>();
  throw std::runtime_error("level fixture has no entry " + field + "[" + std::to_string(k) + "]");
}

std::string LevelFixture::text() const {
  // The gaps are filled in a copy, so scene_ keeps just what the fixture and the setup wrote.
  Json scene = scene_;
  givePicturesWhatTheyNeed(scene["objects"]);
  return scene.dump();
}

LevelGame::LevelGame(int mode, const LevelOptions& options, const Setup& setup)
    : t(options.fps), fps_(options.fps), scene_(options) {
  // The settings are saved before the load, so whatever reads them as the scene starts finds these
  // values.
  game().prefs().setInt("index", mode);
  game().prefs().setInt("sound1", 4);
  game().prefs().setInt("sound", 4);
  if (options.helpSeen) game().prefs().setInt("help", 2);
  // The last chance to edit the scene as JSON: the next line turns it into text, and later changes
  // to scene_ no longer reach the game's objects.
  if (setup) setup(scene_);
  t.load(scene_.text(), "WashRoom");
  // These objects are loaded in the state the scene gives them and switched on afterwards, before
  // the first step.
  for (const std::string& path : scene_.shownOnLoad) t.at(path).setActive(true);
  // Looked up after the load, since the components exist only once the scene has been built.
  clean_ = game().instance<UseCleaningItems>();
  guide_ = game().instance<travel2>();
  timer_ = game().instance<TimerClass>();
  total_ = game().instance<TotalHealth>();
  if (options.firstFrame) t.step();
}

// Taps, runs one frame so the game takes the tap in, and returns the time after that frame for a
// test to measure from.
double LevelGame::press(std::string_view path) {
  t.tap(path);
  t.step();
  return game().time();
}

// Steps until the controller is active again, with a limit so that a level that stays inactive
// fails instead of looping for ever. The ASSERT leaves only this function; the calling test goes
// on.
void LevelGame::untilReArmed() {
  for (int i = 0; i < frames(10) && !clean().isActive; ++i) t.step();
  ASSERT_TRUE(clean().isActive);
}

void LevelGame::stopGuide() { guide().walking = false; }

int LevelGame::param(const std::string& field, int k, const std::string& name) {
  // Goes through the scene's own list, so the test names a field and index: anim and 3 read the
  // Animator at /Level/Anim/a3.
  return param(scene_.entryPath(field, k), name);
}

int LevelGame::param(std::string_view path, const std::string& name) { return t.get<Animator>(path).getInteger(name); }

int LevelGame::armedAt(std::string_view path) { return t.get<DragHandler>(path).showSolutionIndex; }

float LevelGame::countdown() { return timer().gameTimer; }

float LevelGame::barMaximum() { return at("/Total").get<Slider>()->maximum; }

// Counts over the whole recording and leaves clipsSeen_ alone, so it can be mixed freely with
// clips.
int LevelGame::clipCount(int clip) {
  const std::string path = clipPath(clip);
  int n = 0;
  for (const auto& p : headless().recorder().played)
    if (p.clip == path) ++n;
  return n;
}

// Returns only what was played since the last call: after a call that saw three clips, two more
// give just those two. Call it once and drop the result to start afresh.
std::vector<std::string> LevelGame::clips() {
  const auto& played = headless().recorder().played;
  std::vector<std::string> out;
  for (size_t k = clipsSeen_; k < played.size(); ++k) out.push_back(played[k].clip);
  clipsSeen_ = played.size();
  return out;
}

}  // namespace tidy::test
