/*
 * Builds a level as JSON and loads it into a test game, so that a controller test needs no scene
 * asset. levelScene makes the objects and, in the same pass, writes their paths into the
 * controller's fields, which keeps names and references in step. Level sets the preferences, loads
 * that text, and then looks up the components that tests work with. Its pointers borrow from the
 * game it owns, and clips() keeps a reading position between calls.
 */
#pragma once
// A minimal level scene built in code: the controller with every entry it
// and its neighbours index, the guide with its nine stage children, the
// countdown with its panels, the total bar, the effect player and 26
// surfaces. Objects are named for the field and index they fill:
// "/Level/anim/3", "/Level/btn/12", "/Level/surfaces/17".
#include <nlohmann/json.hpp>
#include <string>

#include "audio/clips.h"
#include "level/use_cleaning_items.h"
#include "pacing/timer_class.h"
#include "pacing/travel2.h"
#include "platform/animator.h"
#include "platform/game.h"
#include "tests/support/test_game.h"
#include "tools/scrubbing.h"

namespace tidy::test {

struct LevelSceneOptions {
  int wasteCount = 6;  // entries of the controller's `waste`
  int surfaces = 26;   // entries of `brushCleanerItems`
  // Removes one indexed entry from an array (its path becomes null), to
  // show the scene check refusing it: {"btn", 38}.
  std::string nullField;
  // An entry is removed only if both the field and the index match, so -1 removes nothing. It
  // works for the arrays made by group; with btn, 38 is the last of 39 entries.
  int nullEntry = -1;
};

inline nlohmann::json levelScene(const LevelSceneOptions& opt = {}) {
  using nlohmann::json;
  // The children start as an empty array, not null, so that callers can append to them and the
  // scene text has the same shape throughout.
  auto object = [](const std::string& name, json components = json::array(), bool active = true) {
    return json{{"name", name}, {"active", active}, {"components", std::move(components)}, {"children", json::array()}};
  };
  json level = object("Level", json::array({json{{"type", "AudioSource"}}}));
  json controller{{"type", "UseCleaningItems"}};

  // A group of n children under the level, each from `make`, and the
  // controller field listing their paths.
  auto group = [&](const std::string& field, int n, auto make) {
    // The objects and their paths are built in one loop, so entry k names child k. A removed entry
    // loses only its path: the object stays in the scene and the later entries keep their index.
    json holder = object(field);
    json paths = json::array();
    for (int k = 0; k < n; ++k) {
      holder["children"].push_back(make(std::to_string(k)));
      bool removed = field == opt.nullField && k == opt.nullEntry;
      paths.push_back(removed ? json() : json("/Level/" + field + "/" + std::to_string(k)));
    }
    // This stores a copy, so the holder must have all its children by now.
    level["children"].push_back(holder);
    controller[field] = paths;
  };
  auto animator = [&](const std::string& name) { return object(name, json::array({json{{"type", "Animator"}}})); };
  // Starts hidden, so a test can tell that the controller has shown it.
  auto plain = [&](const std::string& name) { return object(name, json::array(), false); };
  // The highlight is hidden on its own account too, so showing the parent does not light it.
  auto withHighlight = [&](const std::string& name) {
    json o = plain(name);
    o["children"].push_back(plain("highlight"));
    return o;
  };
  auto picture = [&](const std::string& name) { return object(name, json::array({json{{"type", "Image"}}})); };

  group("anim", 35, animator);
  group("liquidAnim", 14, animator);
  // These pieces have an Animator but no Waste component, so they fill the controller's array
  // without being pickable.
  group("waste", opt.wasteCount, animator);
  group("stars", 32, animator);
  group("displaySolutions", 8, withHighlight);
  group("i", 35, plain);
  group("btn", 39, plain);
  group("liquidAdd", 15, picture);
  group("selectedItemsView", 4, plain);
  // group passes the index as the name, so stoi turns "3" back into 3 and each item reports its
  // own place in the array.
  group("selectingItems", 4, [&](const std::string& name) {
    json o = withHighlight(name);
    o["components"].push_back(json{{"type", "SelectAnyOne"}, {"indexForSelectedOne", std::stoi(name)}});
    return o;
  });
  group("cleanItems", 2, plain);
  group("dirtyItems", 4, plain);
  group("decorationItems", 12, plain);
  group("decorationSelectedItems", 12, plain);
  group("hideDecorationItems", 12, plain);
  group("InDustBin", 21, plain);
  group("gasItems", 8, plain);
  group("_curtains", 2, plain);
  // The surface refers to itself by full path: its bar is the Slider on the same object, and its
  // dirt picture is the child added below. Renaming the group or that child would break these
  // references.
  group("brushCleanerItems", opt.surfaces, [&](const std::string& name) {
    std::string path = "/Level/brushCleanerItems/" + name;
    json s = object(name, json::array({json{{"type", "Check"}, {"inCheckIndex", 0}},
                                       json{{"type", "Health4Glass"}, {"bar", path}, {"spiderWebImage", path + "/dirt"}},
                                       json{{"type", "Slider"}, {"maximum", 1}},
                                       json{{"type", "OverlapArea"}}}));
    s["children"].push_back(picture("dirt"));
    return s;
  });
  // Eight empty entries give the array its length without naming any picture.
  controller["sprite"] = json::array();
  for (int k = 0; k < 8; ++k) controller["sprite"].push_back(nullptr);

  // Single objects.
  auto single = [&](const std::string& field, json o) {
    o["name"] = field;
    level["children"].push_back(o);
    controller[field] = "/Level/" + field;
  };
  single("help", animator(""));
  single("charater", animator(""));
  single("dragImage", object("", json::array({json{{"type", "DragHandler"}}})));
  single("brushIndexChange", object("", json::array({json{{"type", "DragHandler"}}})));
  json helpImage = plain("");
  // The three children have to be in place before helpImage is handed to single, which stores a
  // copy.
  for (int k = 0; k < 3; ++k) helpImage["children"].push_back(plain(std::to_string(k)));
  single("helpImage", helpImage);
  single("helpPanelInfirst", plain(""));
  single("bathRoomComplete", plain(""));
  single("freezBtn", plain(""));
  single("decorationItemsForBasin", plain(""));
  single("light", plain(""));
  // These fields get a bare hidden object each: enough for the path to resolve and for the object
  // to be switched on or off.
  for (const char* field : {"basinTapClick", "basinZoomBg", "basinTapActive", "particle", "basinDirtyImage",
                            "bathTubClick", "bathWater", "bathParticleTap", "arrowImage", "arrow4Basin",
                            "microWaveBtn", "microWaveOpen", "microWaveClosed", "microBtn", "freezOpenImage",
                            "freezClosedBtn", "lightImage", "forStarImageEmpty", "canvas"})
    single(field, plain(""));
  single("btnMusic", object("", json::array({json{{"type", "Image"}}, json{{"type", "Button"}}})));
  single("btnSound", object("", json::array({json{{"type", "Image"}}, json{{"type", "Button"}}})));
  controller["imgOn"] = "art/btn_music_on.svg";
  controller["imgOff"] = "art/btn_music_off.svg";
  controller["imgOnSoundBtn"] = "art/btn_sound_on.svg";
  controller["imgOffSoundBtn"] = "art/btn_sound_off.svg";
  // Appending copies the controller, so this has to come after the last field is set; a field
  // added below this line would be missing from the scene.
  level["components"].push_back(controller);

  // The guide stands at the root, beside the level, and has one spawn point for each side, at x
  // 100 and x 900. With a single entry in each list, where it appears does not vary between runs.
  json guide = object("Guide", json::array({json{{"type", "travel2"}, {"spawnPoints", json::array({json::array({100, 500})})},
                                                 {"spawnPointsRight", json::array({json::array({900, 500})})}}}));
  for (int k = 1; k <= 9; ++k) guide["children"].push_back(plain("stage" + std::to_string(k)));

  // The paths name children that are appended further down, so the names there must match. The
  // retry and play-again panels start hidden while pause is showing.
  json timer = object("Timer", json::array({json{{"type", "TimerClass"},
                                                 {"gameTimer", 60},
                                                 {"timerText", "/Timer/text"},
                                                 {"reTryPanel", "/Timer/retry"},
                                                 {"playAgainPanel", "/Timer/again"},
                                                 {"c1", json::array({1, 1, 1, 1})},
                                                 {"c2", json::array({0.5, 0.5, 0.5, 1})},
                                                 {"anim", json::array({"/Timer/retry", "/Timer/again", "/Timer/pause"})}},
                                            json{{"type", "WarningSound"}}}));
  timer["children"].push_back(object("text", json::array({json{{"type", "Text"}}})));
  timer["children"].push_back(object("retry", json::array({json{{"type", "Animator"}}}), false));
  timer["children"].push_back(object("again", json::array({json{{"type", "Animator"}}}), false));
  timer["children"].push_back(object("pause", json::array({json{{"type", "Animator"}}})));

  // The bar is the Slider on this same object, so the path points back to Total itself.
  json total = object("Total", json::array({json{{"type", "TotalHealth"}, {"totalBar", "/Total"}},
                                            json{{"type", "Slider"}, {"maximum", 10}}}));

  // Listed in the order of kEffectClips, so a clip number indexes the scene's list and clipPath
  // alike.
  json clips = json::array();
  for (const auto& c : kEffectClips) clips.push_back("sounds/" + std::string(c.file));
  json sound = object("Sound", json::array({json{{"type", "SoundControl1"}, {"audioClip", clips}},
                                            json{{"type", "AudioSource"}}}));

  return json{{"objects", json::array({sound, level, guide, timer, total})}};
}

// The path of the clip file of an effect number, as the recorder keeps it.
inline std::string clipPath(int clip) { return "sounds/" + std::string(kEffectClips[clip].file); }

// A test game with the level scene loaded in a mode, its help panel already
// seen, and the first frame run.
struct Level {
  // Preferences go in before the load, because the scene may read them as it starts; the
  // components exist only afterwards. Passing helpSeen as false leaves the help preference unset,
  // for tests of the first visit.
  explicit Level(int mode, const LevelSceneOptions& opt = {}, int fps = 60, bool helpSeen = true) : t(fps) {
    t.game().prefs().setInt("index", mode);
    t.game().prefs().setInt("sound1", 4);
    t.game().prefs().setInt("sound", 4);
    if (helpSeen) t.game().prefs().setInt("help", 2);
    t.load(levelScene(opt).dump(), "WashRoom");
    clean = &t.get<UseCleaningItems>("/Level");
    guide = &t.get<travel2>("/Guide");
    timer = &t.get<TimerClass>("/Timer");
    total = &t.get<TotalHealth>("/Total");
  }

  // Works only for groups whose entries carry an Animator. For example, anim("liquidAnim", 8)
  // looks up /Level/liquidAnim/8.
  Animator& anim(const std::string& field, int k) { return t.get<Animator>("/Level/" + field + "/" + std::to_string(k)); }
  int param(const std::string& field, int k, const std::string& name) { return anim(field, k).getInteger(name); }
  SceneObject& entry(const std::string& field, int k) { return t.at("/Level/" + field + "/" + std::to_string(k)); }
  // Effect clips played since the last call.
  std::vector<std::string> clips() {
    // Reads on from where the last call stopped. If three clips have played, the first call
    // returns three and moves seen to 3; after two more, the next call returns just those two.
    // Calling it once and dropping the result clears what setup played. It relies on the
    // recorder's list only growing.
    auto& played = t.game().recorder().played;
    std::vector<std::string> out;
    for (size_t k = seen; k < played.size(); ++k) out.push_back(played[k].clip);
    seen = played.size();
    return out;
  }
  // Holds the guide back, so a test of the controller alone is not
  // disturbed by the first walk-in.
  void stopGuide() { guide->walking = false; }

  // Owns the game and with it the scene, so the pointers below are good only as long as this
  // object and its loaded scene last.
  TestGame t;
  UseCleaningItems* clean = nullptr;
  travel2* guide = nullptr;
  TimerClass* timer = nullptr;
  TotalHealth* total = nullptr;
  size_t seen = 0;
};

}  // namespace tidy::test
