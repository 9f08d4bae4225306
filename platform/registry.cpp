/*
 * Holds the parts of the class registry that need no templates: lookups used while scene fields
 * load, the registration of the engine's widgets, and a JSON description of every registered
 * class. The description combines each class's field table with what its validate() asks for,
 * learned by running that check on a throwaway instance through a recording SceneCheck.
 */
#include "platform/registry.h"

#include <atomic>

#include "platform/animator.h"
#include "platform/components.h"
#include "platform/game.h"

namespace tidy {

const std::string& classNameOf(const Registry& r, std::type_index type) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string unknown = "behaviour";
  const ClassInfo* info = r.find(type);
  return info ? info->name : unknown;
}

unsigned nextClassSerial() {
  // Incremented before it is returned, so the first serial is 1 and 0 remains the value of a
  // ClassInfo that was never registered.
  static std::atomic<unsigned> last{0};
  return ++last;
}

// Null means a problem has already been reported here. The field codecs still return true after a
// bad path, so it is not reported a second time as a wrong type.
SceneObject* LoadContext::object(const Json& value, const char* /*expected*/) const {
  if (!value.is_string()) {
    problem("should be an object path such as \"/Canvas/Panel\"");
    return nullptr;
  }
  std::string p = value.get<std::string>();
  SceneObject* o = findPath(p);
  if (!o) problem("\"" + p + "\" names no object in this scene");
  return o;
}

bool LoadContext::assetExists(const std::string& path) const {
  std::error_code ec;
  // Any path containing ".." is refused, even inside a file name. The error code overload makes a
  // file system error count as a missing asset instead of throwing.
  return !path.empty() && path.find("..") == std::string::npos && std::filesystem::is_regular_file(assetsDir / path, ec);
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  // byName_ is an ordered map, so the names come out sorted and the description keeps a stable
  // order.
  for (auto& [name, _] : byName_) out.push_back(name);
  return out;
}

namespace {

const char* argumentName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Image: return "image";
  }
  return "none";
}

// What the class's scene check asks of its fields, from a check of a fresh
// instance in a scene that holds every class.
NeedsByField needsOf(Game& game, const ClassInfo& info, const std::map<std::string, int>& preferences) {
  // The probe's fields are unset, so its check is bound to complain; these messages are dropped
  // and only the recorded needs are returned.
  std::vector<std::string> problems;
  LoadContext ctx(game.registry(), game.assetsDir(), "describe", [](const std::string&) { return nullptr; }, problems);
  // Answers yes for every class, so checks that apply only when another class is present run as
  // well.
  ctx.sceneHasClass = [](std::type_index) { return true; };
  ctx.preference = [&preferences](const std::string& key) {
    auto it = preferences.find(key);
    return it == preferences.end() ? 0 : it->second;
  };
  SceneObject probe(game, "Probe");
  Behaviour& b = probe.addBehaviour(info.create(), info);
  NeedsByField needs;
  SceneCheck check(ctx, &needs);
  b.validate(check);
  return needs;
}

}  // namespace

Json describeClasses(Game& game, const std::vector<std::map<std::string, int>>& variants) {
  Json classes = Json::array();
  const Registry& registry = game.registry();
  // Leaves out needs that are zero or empty, so a field without any gives {}. Entries 0 to 2 that
  // must be set appear as [[0,2]].
  auto needsJson = [](const NeedsByField& needs, const std::string& field) {
    Json j = Json::object();
    if (auto it = needs.find(field); it != needs.end()) {
      if (it->second.entries) j["entries"] = it->second.entries;
      if (!it->second.setEntries.empty()) j["setEntries"] = it->second.setEntries;
      if (it->second.set) j["set"] = true;
    }
    return j;
  };
  for (const std::string& name : registry.names()) {
    const ClassInfo& info = *registry.find(name);
    // The base needs are taken with no stored integers, so every preference reads as 0.
    const NeedsByField needs = needsOf(game, info, {});
    std::vector<NeedsByField> byVariant;
    for (const auto& v : variants) byVariant.push_back(needsOf(game, info, v));
    Json fields = Json::array();
    for (const FieldInfo& f : info.fields) {
      Json field = {{"name", f.name}, {"expects", f.expects(registry)}};
      const Json base = needsJson(needs, f.name);
      field.update(base);
      Json when = Json::array();
      for (size_t k = 0; k < variants.size(); ++k)
        if (Json v = needsJson(byVariant[k], f.name); v != base) when.push_back({{"preferences", variants[k]}, {"needs", v}});
      if (!when.empty()) field["when"] = when;
      fields.push_back(field);
    }
    Json operations = Json::array();
    for (const OperationInfo& o : info.operations) operations.push_back({{"name", o.name}, {"argument", argumentName(o.arg)}});
    Json ignored = Json::array();
    for (const IgnoredKey& k : info.ignored) ignored.push_back({{"name", k.name}, {"why", k.why}});
    classes.push_back({{"name", info.name}, {"fields", fields}, {"operations", operations}, {"ignored", ignored}});
  }
  return {{"classes", classes}};
}

void registerEngineClasses(Registry& r) {
  // Each add() runs the class's describe() at once. The string is the name scene files use, and a
  // class must be added before Registry::of is called on one of its behaviours.
  r.add<Image>("Image");
  r.add<Button>("Button");
  r.add<Slider>("Slider");
  r.add<Text>("Text");
  r.add<FadingGroup>("FadingGroup");
  r.add<TouchBlocker>("TouchBlocker");
  r.add<Camera>("Camera");
  r.add<AudioSource>("AudioSource");
  r.add<ParticleEffect>("ParticleEffect");
  r.add<OverlapArea>("OverlapArea");
  r.add<Animator>("Animator");
}

}  // namespace tidy
