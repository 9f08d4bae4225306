#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/registry.h"

namespace tidy {

// What an animator can move. Positions are offsets from where the object
// stood when the scene loaded; the rest are absolute.
enum class AnimProperty { X, Y, Scale, Rotation, Alpha, Color, Sprite, Active, Fade };

struct AnimKey {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
  std::string text;  // sprite path
};

struct AnimTrack {
  std::string target;  // child path relative to the animator ("" = itself)
  AnimProperty property = AnimProperty::X;
  std::vector<AnimKey> keys;
};

struct AnimState {
  std::string name;
  float duration = 0;
  bool loop = false;
  std::string next;  // played when a non-looping state ends
  int layer = 0;
  std::vector<AnimTrack> tracks;
};

// Which state a parameter value or a trigger plays. With `from`, only while
// one of those states plays on the target state's layer, so that a value set
// again and again by game code cannot restart a state that has moved on.
struct AnimRule {
  std::string parameter;
  int value = 0;
  bool trigger = false;
  std::string state;
  std::vector<std::string> from;
};

struct AnimatorController {
  std::string initial;
  std::vector<AnimState> states;
  std::vector<AnimRule> rules;
  const AnimState* state(const std::string& name) const {
    for (auto& s : states)
      if (s.name == name) return &s;
    return nullptr;
  }
};

// A controller is written inline in the scene or shared by name from
// assets/animators/<name>.json.
using SharedController = std::shared_ptr<const AnimatorController>;
template <>
struct FieldCodec<SharedController> {
  static std::string describe(const Registry&) {
    return "an animator controller: {\"initial\", \"states\", \"when\"} or the name of a file in assets/animators/";
  }
  static bool load(SharedController& c, const Json& j, const LoadContext& ctx);
  static Json dump(const SharedController& c);
  static void remap(SharedController&, const RemapTable&) {}
};

// Integer parameters, triggers and named states; what each value looks like
// is data. Setting a parameter to the value it already has restarts nothing.
class Animator : public Behaviour {
 public:
  SharedController controller;
  bool unscaled = false;  // keeps playing while the game is paused
  // Hidden, it forgets its parameters and goes back to its initial state, so
  // a panel shown again plays its states as the first time.
  bool resetWhenHidden = false;
  static void describe(ClassBuilder<Animator>& c) {
    c.field("controller", &Animator::controller)
        .field("unscaled", &Animator::unscaled)
        .field("resetWhenHidden", &Animator::resetWhenHidden);
  }
  // A controller that only ever shows its object needs the object hidden
  // until it is called, or what it reveals is there from the start.
  void validate(SceneCheck& check) const override;

  void onCreated() override;
  void onFirstRun() override;
  void onUpdate() override;
  void onDeactivated() override;

  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setTrigger(const std::string& name);
  void play(const std::string& state, int layer = 0, float normalizedTime = 0);
  // The state playing on a layer, or "".
  std::string currentState(int layer = 0) const;

 private:
  struct Layer {
    const AnimState* state = nullptr;
    float time = 0;
  };
  struct Rest {
    Vec2 local;
    bool captured = false;
  };
  void playState(const AnimState& s, float normalizedTime);
  bool applies(const AnimRule& r, const AnimState& s) const;
  void apply(const AnimState& s, float t);
  SceneObject* targetOf(const std::string& path);
  // A state's track targets and their rest positions, found once per state:
  // states play every frame, their targets stay.
  struct Target {
    SceneObject* object;
    Rest* rest;
  };
  // By the state's place in its controller: a look-up in a list, not a table.
  const std::vector<Target>& targetsOf(const AnimState& s) {
    const std::vector<AnimState>& states = controller->states;
    if (stateTargets_.of == controller.get() && &s >= states.data() && &s < states.data() + states.size()) {
      const std::vector<Target>& found = stateTargets_.byState[&s - states.data()];
      if (found.size() == s.tracks.size()) return found;
    }
    return findTargets(s);
  }
  const std::vector<Target>& findTargets(const AnimState& s);

  // Few parameters, set every frame: a list beats a tree here.
  std::vector<std::pair<std::string, int>> parameters_;
  std::map<int, Layer> layers_;
  std::map<std::string, SceneObject*> targets_;
  std::map<SceneObject*, Rest> rest_;  // a map: Target keeps pointers into it
  // Not copied with a template: a copy finds its own targets.
  struct TargetCache {
    const AnimatorController* of = nullptr;  // the controller byState is for
    std::vector<std::vector<Target>> byState;  // by the state's index in it
    std::vector<Target> other;  // a state of no controller of ours, found each time
    TargetCache() = default;
    TargetCache(const TargetCache&) {}
    TargetCache& operator=(const TargetCache&) {
      of = nullptr;
      byState.clear();
      return *this;
    }
  } stateTargets_;
};

}  // namespace tidy
