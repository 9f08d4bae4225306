/*
 * Loads animator controllers from JSON and plays their states on an object and its children.
 * FieldCodec's load takes a controller written inline or named by file, parses it and checks its
 * track targets against the animator's object. At run time an Animator keeps one current state and
 * time for each layer: play, setInteger and setTrigger choose the state, onUpdate moves the time
 * on, and apply writes the tracks' values to their targets. X and Y tracks are offsets from rest
 * positions, so onCreated has to record those before a state first moves anything.
 */
#include "platform/animator.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/assets.h"
#include "platform/components.h"
#include "platform/game.h"

namespace tidy {

namespace {

// A name added here also belongs in the list parseController prints for an unknown property.
const std::map<std::string, AnimProperty>& propertyNames() {
  static const std::map<std::string, AnimProperty> names = {
      {"x", AnimProperty::X},         {"y", AnimProperty::Y},           {"scale", AnimProperty::Scale},
      {"rotation", AnimProperty::Rotation}, {"alpha", AnimProperty::Alpha}, {"color", AnimProperty::Color},
      {"sprite", AnimProperty::Sprite}, {"active", AnimProperty::Active}, {"fade", AnimProperty::Fade}};
  return names;
}

// Parses a controller, its track targets aside (they depend on the animator's
// object); every problem goes to ctx, prefixed with `where`.
std::shared_ptr<AnimatorController> parseController(const Json& j, const LoadContext& ctx, const std::string& where) {
  auto c = std::make_shared<AnimatorController>();
  auto bad = [&](const std::string& m) { ctx.problem(where + m); };
  if (!j.is_object()) {
    bad("should be an object with \"states\"");
    return c;
  }
  for (auto& [key, _] : j.items())
    if (key != "initial" && key != "states" && key != "when") bad("unknown key \"" + key + "\"");
  if (j.contains("states") && j["states"].is_object()) {
    for (auto& [name, sj] : j["states"].items()) {
      AnimState s;
      s.name = name;
      std::string at = "state \"" + name + "\": ";
      if (!sj.is_object()) {
        bad(at + "should be an object");
        continue;
      }
      s.loop = sj.value("loop", false);
      s.next = sj.value("next", std::string());
      s.layer = sj.value("layer", 0);
      // The latest key time over all the state's tracks, used as the duration when the file gives
      // none: tracks ending at 0.5 and 1.2 make a state of 1.2 seconds.
      float lastKey = 0;
      for (auto& tj : sj.value("tracks", Json::array())) {
        AnimTrack t;
        t.target = tj.value("target", std::string());
        std::string prop = tj.value("property", std::string());
        auto p = propertyNames().find(prop);
        if (p == propertyNames().end()) {
          bad(at + "unknown property \"" + prop + "\" (x, y, scale, rotation, alpha, color, sprite, active, fade)");
          continue;
        }
        t.property = p->second;
        for (auto& kj : tj.value("keys", Json::array())) {
          if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number()) {
            bad(at + "a key should be [time, value]");
            continue;
          }
          AnimKey k;
          k.time = kj[0].get<float>();
          const Json& v = kj[1];
          bool ok = true;
          switch (t.property) {
            case AnimProperty::Color:
              ok = v.is_array() && v.size() == 4;
              // The loop ends at the first component that is not a number, which leaves ok false
              // for the report below.
              for (int i = 0; ok && i < 4; ++i) ok = v[i].is_number(), k.value[i] = ok ? v[i].get<float>() : 0;
              break;
            case AnimProperty::Sprite:
              ok = v.is_string();
              if (ok) {
                k.text = v.get<std::string>();
                // A missing picture is reported here but leaves ok true, since the value is of the
                // right kind.
                if (!ctx.assetExists(k.text)) bad(at + "picture \"" + k.text + "\" is missing from the assets folder");
              }
              break;
            case AnimProperty::Active:
              ok = v.is_boolean();
              k.value[0] = ok && v.get<bool>() ? 1.0f : 0.0f;
              break;
            default:
              ok = v.is_number();
              k.value[0] = ok ? v.get<float>() : 0;
          }
          if (!ok) bad(at + "a key of \"" + prop + "\" has the wrong kind of value");
          lastKey = std::max(lastKey, k.time);
          // Keys stay in the order of the file, and apply's scan relies on their times rising.
          t.keys.push_back(std::move(k));
        }
        s.tracks.push_back(std::move(t));
      }
      s.duration = sj.value("duration", lastKey);
      c->states.push_back(std::move(s));
    }
  } else {
    bad("needs \"states\": an object of named states");
  }
  c->initial = j.value("initial", std::string());
  // Looked up only now, when all the states are in the controller.
  if (!c->initial.empty() && !c->state(c->initial)) bad("initial state \"" + c->initial + "\" is not defined");
  for (auto& rj : j.value("when", Json::array())) {
    AnimRule r;
    r.state = rj.value("state", std::string());
    // When a rule has both, "trigger" wins and "parameter" with its "value" is ignored.
    if (rj.contains("trigger")) {
      r.trigger = true;
      r.parameter = rj["trigger"].get<std::string>();
    } else if (rj.contains("parameter") && rj.contains("value") && rj["value"].is_number_integer()) {
      r.parameter = rj["parameter"].get<std::string>();
      r.value = rj["value"].get<int>();
    } else {
      bad("a \"when\" rule needs \"trigger\", or \"parameter\" and an integer \"value\"");
      continue;
    }
    // The rule is still stored; setInteger and setTrigger pass over a rule whose state cannot be
    // found.
    if (!c->state(r.state)) bad("rule for \"" + r.parameter + "\" plays undefined state \"" + r.state + "\"");
    if (rj.contains("from")) {
      // Either one name or an array of names is taken.
      const Json& fj = rj["from"];
      if (fj.is_string()) r.from.push_back(fj.get<std::string>());
      for (auto& f : fj.is_array() ? fj : Json::array())
        if (f.is_string()) r.from.push_back(f.get<std::string>());
      if (r.from.empty()) bad("rule for \"" + r.parameter + "\": \"from\" should name states");
      for (auto& f : r.from)
        if (!c->state(f)) bad("rule for \"" + r.parameter + "\" leaves from undefined state \"" + f + "\"");
    }
    c->rules.push_back(std::move(r));
  }
  // Needs its own pass, because a state may go on to one that is defined after it.
  for (auto& s : c->states)
    if (!s.next.empty() && !c->state(s.next)) bad("state \"" + s.name + "\" goes on to undefined \"" + s.next + "\"");
  return c;
}

// Every track target must be a child of the animator's object.
void checkTargets(const AnimatorController& c, const LoadContext& ctx, const std::string& where) {
  // Without an object there is nothing to check against, as in the shared parse of controllerFile.
  if (!ctx.self) return;
  for (const AnimState& s : c.states)
    for (const AnimTrack& t : s.tracks) {
      // An empty target means the animator's own object.
      if (t.target.empty()) continue;
      SceneObject* o = ctx.self;
      size_t start = 0;
      // Walks the path one name at a time: "panel/icon" finds the slash at 5, looks up "panel",
      // then starts again at 6 for "icon".
      while (o && start <= t.target.size()) {
        size_t slash = t.target.find('/', start);
        o = o->findChild(t.target.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
      }
      if (!o)
        ctx.problem(where + "state \"" + s.name + "\": track target \"" + t.target + "\" is not a child of " +
                    ctx.self->path());
    }
}

// A controller file, read and parsed once per process while it stays the
// same: many animators of a scene share one.
struct ControllerFile {
  // Kept beside the parsed form so that load can tell bad JSON from bad content and parse the
  // latter again.
  Json doc;
  SharedController parsed;  // when it parsed without a problem
};

std::shared_ptr<const ControllerFile> controllerFile(const std::filesystem::path& file, const LoadContext& ctx,
                                                     const std::string& where) {
  return readOnce<ControllerFile>(file, [&](std::istream& in) {
    ControllerFile read{Json::parse(in, nullptr, false), nullptr};
    if (!read.doc.is_discarded()) {
      std::vector<std::string> problems;
      // Has no object and its own problem list, so the shared result does not depend on the
      // animator that happened to ask first, and that animator's report is not doubled.
      LoadContext quiet(ctx.registry, ctx.assetsDir, ctx.file, nullptr, problems);
      SharedController c = parseController(read.doc, quiet, where);
      if (problems.empty()) read.parsed = std::move(c);
    }
    return read;
  });
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// False means only that the value is of the wrong JSON kind. A named controller that is missing or
// damaged is reported through ctx and still returns true; when it is missing or not JSON, c keeps
// what it held.
bool FieldCodec<SharedController>::load(SharedController& c, const Json& j, const LoadContext& ctx) {
  if (j.is_null()) return c = nullptr, true;
  if (j.is_string()) {
    std::string name = j.get<std::string>();
    std::string rel = "animators/" + name + ".json";
    const std::string where = "controller \"" + name + "\": ";
    const std::shared_ptr<const ControllerFile> found = controllerFile(ctx.assetsDir / rel, ctx, where);
    if (!found) {
      ctx.problem("animator controller \"" + name + "\" not found (looked for assets/" + rel + ")");
      return true;
    }
    if (found->doc.is_discarded()) {
      ctx.problem("assets/" + rel + " is not valid JSON");
      return true;
    }
    // A damaged file is parsed again for each animator, to name its problems there.
    c = found->parsed ? found->parsed : SharedController(parseController(found->doc, ctx, where));
    // Done for each animator even when the controller is shared, since the same paths may exist
    // under one object and not under another.
    checkTargets(*c, ctx, where);
    return true;
  }
  if (!j.is_object()) return false;
  c = parseController(j, ctx, "");
  checkTargets(*c, ctx, "");
  return true;
}

// A summary, not something to load again: tracks appear only as a count, and the rules are left
// out.
Json FieldCodec<SharedController>::dump(const SharedController& c) {
  if (!c) return nullptr;
  Json states = Json::object();
  for (auto& s : c->states) states[s.name] = {{"duration", s.duration}, {"loop", s.loop}, {"tracks", s.tracks.size()}};
  return {{"initial", c->initial}, {"states", states}};
}

// Every state of the controller begins by showing the animator's own object,
// and none plays before it is called: the controller only reveals.
static bool onlyReveals(const AnimatorController& c) {
  // An initial state plays without being called, so such a controller does more than reveal.
  if (!c.initial.empty() || c.states.empty()) return false;
  for (const AnimState& s : c.states) {
    // Set by a track on the own object's active property whose first key is at time 0 or before
    // and true.
    bool shows = false;
    for (const AnimTrack& t : s.tracks)
      if (t.target.empty() && t.property == AnimProperty::Active && !t.keys.empty())
        shows = shows || (t.keys.front().time <= 0 && t.keys.front().value[0] != 0);
    if (!shows) return false;
  }
  return true;
}

void Animator::validate(SceneCheck& check) const {
  if (controller && onlyReveals(*controller))
    check.require(!object().activeSelf(),
                  "its controller only shows this object, so it must start hidden (\"active\": false), or what it "
                  "reveals is there from the start");
}

// Goes over every state, not just the initial one, and takes each target once. If a position were
// first read while another state was already moving the object, the offsets would start from the
// wrong place.
void Animator::onCreated() {
  // Rest positions are where the scene put things, before any state moves them.
  if (!controller) return;
  for (auto& s : controller->states)
    for (auto& t : s.tracks)
      if (SceneObject* o = targetOf(t.target); o && !rest_[o].captured) rest_[o] = {o->localPosition(), true};
}

// Anything already played before the first run keeps its place; the initial state does not
// override it.
void Animator::onFirstRun() {
  if (controller && !controller->initial.empty() && layers_.empty()) play(controller->initial);
}

void Animator::onUpdate() {
  if (!controller) return;
  float dt = unscaled ? game().clock().unscaledDeltaTime() : game().deltaTime();
  for (auto& [index, layer] : layers_) {
    const AnimState* s = layer.state;
    if (!s) continue;
    layer.time += dt;
    if (layer.time >= s->duration) {
      // The remainder carries over, so a loop keeps its pace: with a duration of 2, a time of 2.3
      // becomes 0.3. The test for a duration above 0 keeps fmod from dividing by zero and yielding
      // NaN.
      if (s->loop && s->duration > 0) {
        layer.time = std::fmod(layer.time, s->duration);
      } else if (!s->next.empty()) {
        // The old state's end pose is applied first, so its last keys take effect even if the
        // frame jumped past them. The time left over goes to the next state: 1.05 in a state of 1
        // second starts the next at 0.05. It is capped at that state's duration, so a layer
        // changes state at most once per frame here.
        float over = layer.time - s->duration;
        apply(*s, s->duration);
        const AnimState* n = controller->state(s->next);
        layer.state = n;
        layer.time = n ? std::min(over, n->duration) : 0;
        if (n) apply(*n, layer.time);
        continue;
      } else {
        // The finished state stays on its layer and is applied again every frame, so its end pose
        // overwrites changes made elsewhere to the same properties.
        layer.time = s->duration;
      }
    }
    apply(*s, layer.time);
  }
}

void Animator::onDeactivated() {
  if (!resetWhenHidden || !hasRun() || !object().alive()) return;
  // Forgetting the parameters matters as much as the layers: setInteger ignores an unchanged
  // value, so the same number set after the object is shown again would otherwise start nothing.
  parameters_.clear();
  layers_.clear();
  if (controller && !controller->initial.empty()) play(controller->initial);
}

// The first time a name is set counts as a change whatever the value, so setting 0 can fire a rule
// although getInteger already answered 0.
void Animator::setInteger(std::string_view name, int value) {
  auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.first == name; });
  if (it == parameters_.end()) {
    parameters_.emplace_back(name, value);
  } else {
    // Setting the same value again must not restart the state it started.
    if (it->second == value) return;
    it->second = value;
  }
  if (!controller) return;
  // Rules run in order and each match takes effect at once, so a later rule's "from" sees what an
  // earlier one started. With A to B and then B to C on the same value and layer, one call ends in
  // C.
  for (auto& r : controller->rules)
    if (!r.trigger && r.parameter == name && r.value == value)
      if (const AnimState* s = controller->state(r.state); s && applies(r, *s)) playState(*s, 0);
}

// "from" is compared with the state on the layer that s would play on, whatever other layers are
// doing. With nothing playing there, the name compared is empty.
bool Animator::applies(const AnimRule& r, const AnimState& s) const {
  if (r.from.empty()) return true;
  const std::string now = currentState(s.layer);
  return std::find(r.from.begin(), r.from.end(), now) != r.from.end();
}

int Animator::getInteger(std::string_view name) const {
  auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.first == name; });
  return it == parameters_.end() ? 0 : it->second;
}

// A trigger is not remembered: if no rule applies at this moment, it has no later effect.
void Animator::setTrigger(const std::string& name) {
  if (!controller) return;
  for (auto& r : controller->rules)
    if (r.trigger && r.parameter == name)
      if (const AnimState* s = controller->state(r.state); s && applies(r, *s)) playState(*s, 0);
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
  if (!controller) return;
  const AnimState* s = controller->state(state);
  if (!s) return;
  Layer& l = layers_[layer];
  l.state = s;
  l.time = normalizedTime * s->duration;
  // Applied at once, so the new pose is there before the next onUpdate.
  apply(*s, l.time);
}

std::string Animator::currentState(int layer) const {
  auto it = layers_.find(layer);
  return it != layers_.end() && it->second.state ? it->second.state->name : std::string();
}

void Animator::playState(const AnimState& s, float normalizedTime) {
  Layer& l = layers_[s.layer];
  l.state = &s;
  l.time = normalizedTime * s.duration;
  apply(s, l.time);
}

// The answer is remembered by path, null included, so a child that is added after the first lookup
// is not found by it.
SceneObject* Animator::targetOf(const std::string& path) {
  auto it = targets_.find(path);
  if (it != targets_.end()) return it->second;
  SceneObject* o = &object();
  size_t start = 0;
  while (o && !path.empty()) {
    size_t slash = path.find('/', start);
    o = o->findChild(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  targets_[path] = o;
  return o;
}

// Looks up a state's targets once and keeps them by the state's index in the controller, in the
// order of its tracks, which apply relies on. A different controller throws the lists away.
const std::vector<Animator::Target>& Animator::findTargets(const AnimState& s) {
  const std::vector<AnimState>& states = controller->states;
  TargetCache& cache = stateTargets_;
  if (cache.of != controller.get()) {
    cache.of = controller.get();
    cache.byState.assign(states.size(), {});
  }
  // The address tells whether s lies in the controller's own vector and so has an index; a state
  // from elsewhere uses the shared list, which is filled anew on each call.
  const bool ours = &s >= states.data() && &s < states.data() + states.size();
  std::vector<Target>& targets = ours ? cache.byState[&s - states.data()] : cache.other;
  // A new list is empty, so differing sizes mean it has not been filled yet; a state without
  // tracks matches at 0 and needs no filling.
  if (!ours || targets.size() != s.tracks.size()) {
    targets.clear();
    for (const auto& track : s.tracks) {
      SceneObject* o = targetOf(track.target);
      // The address of the rest_ entry is kept, so rest_ must be a container whose elements stay
      // put as it grows.
      targets.push_back({o, o ? &rest_[o] : nullptr});
    }
  }
  return targets;
}

void Animator::apply(const AnimState& s, float t) {
  const std::vector<Target>& targets = targetsOf(s);
  for (size_t k = 0; k < s.tracks.size(); ++k) {
    const AnimTrack& track = s.tracks[k];
    SceneObject* o = targets[k].object;
    if (track.keys.empty() || !o) continue;
    // Find the keys around t; hold the ends.
    size_t i = 0;
    while (i + 1 < track.keys.size() && track.keys[i + 1].time <= t) ++i;
    const AnimKey& a = track.keys[i];
    // Past the last key b is a itself, which makes u 0 and holds that value.
    const AnimKey& b = i + 1 < track.keys.size() ? track.keys[i + 1] : a;
    // Keys of 10 at time 0 and 30 at time 2 give u 0.25 and v 15 at time 0.5. Before the first key
    // the clamp holds u at 0. Two keys at one time make a jump, as the scan has already moved on
    // to the later one.
    float u = (b.time > a.time) ? std::clamp((t - a.time) / (b.time - a.time), 0.0f, 1.0f) : 0.0f;
    float v = lerp(a.value[0], b.value[0], u);
    Rest& rest = *targets[k].rest;
    // Catches targets that onCreated did not record, for instance when the controller was set
    // after it ran.
    if (!rest.captured) rest = {o->localPosition(), true};
    switch (track.property) {
      // Only x is written and the current y kept, so X and Y tracks on one object can run
      // together. With a rest x of 100, a value of 15 puts it at 115.
      case AnimProperty::X: o->setLocalPosition({rest.local.x + v, o->localPosition().y}); break;
      case AnimProperty::Y: o->setLocalPosition({o->localPosition().x, rest.local.y + v}); break;
      case AnimProperty::Scale: o->setScale(v); break;
      case AnimProperty::Rotation: o->setRotation(v); break;
      case AnimProperty::Alpha: o->setAlpha(v); break;
      case AnimProperty::Fade:
        if (auto* g = o->get<FadingGroup>()) g->setAlpha(v);
        break;
      case AnimProperty::Color:
        if (auto* img = o->get<Image>())
          img->color = {lerp(a.value[0], b.value[0], u), lerp(a.value[1], b.value[1], u),
                        lerp(a.value[2], b.value[2], u), lerp(a.value[3], b.value[3], u)};
        break;
      // A picture cannot be blended, so the key at or before t holds until the next one's time;
      // Active steps in the same way.
      case AnimProperty::Sprite:
        if (auto* img = o->get<Image>()) img->sprite.path = a.text;
        break;
      case AnimProperty::Active: o->setActive(a.value[0] != 0); break;
    }
  }
}

}  // namespace tidy
