// Reading a scene file: build every object and behaviour, fill the fields,
// let each class check the entries it will index. Nothing runs until the
// whole file is known to be sound.
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/components.h"
#include "platform/game.h"
#include "platform/scene_file.h"

namespace tidy {

namespace {

struct Pending {
  Behaviour* behaviour;
  const ClassInfo* info;
  SceneObject* object;
  const Json* json;
  std::string file;
};

class Builder {
 public:
  Builder(Game& game, std::string file, std::vector<std::string>& problems, const ScenePreferences& preferences,
          std::map<std::string, std::set<int>>& choices)
      : game_(game), file_(std::move(file)), problems_(problems), preferences_(preferences), choices_(choices) {}

  // The integer the scene is built for under `key`.
  int preference(const std::string& key) const {
    auto it = preferences_.find(key);
    return it != preferences_.end() ? it->second : game_.prefs().getInt(key);
  }

  std::unique_ptr<SceneObject> object(const Json& j, SceneObject* parent, const std::string& parentPath) {
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : std::string();
    std::string path = parentPath + "/" + (name.empty() ? "?" : name);
    auto bad = [&](const std::string& m) { problems_.push_back(file_ + ": " + path + ": " + m); };
    if (name.empty()) bad("an object needs a \"name\"");
    if (name.find('/') != std::string::npos) bad("object names cannot hold '/'");

    auto o = std::make_unique<SceneObject>(game_, name);
    SceneObject* raw = o.get();
    if (parent) {
      // Children join their parent now so that active-in-hierarchy is right.
      parent->addChild(std::move(o));
    }
    static const std::set<std::string> keys = {"name", "active", "pos", "size", "scale", "rotation",
                                               "alpha", "layer", "components", "children", "comment"};
    for (auto& [key, _] : j.items())
      if (!keys.count(key)) bad("unknown key \"" + key + "\"");

    auto vec = [&](const char* key, Vec2 def) {
      if (!j.contains(key)) return def;
      const Json& v = j[key];
      if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return Vec2{v[0].get<float>(), v[1].get<float>()};
      bad(std::string("\"") + key + "\" should be [x, y]");
      return def;
    };
    auto num = [&](const char* key, float def) {
      if (!j.contains(key)) return def;
      if (j[key].is_number()) return j[key].get<float>();
      bad(std::string("\"") + key + "\" should be a number");
      return def;
    };
    raw->setLocalPosition(vec("pos", {}));
    raw->setSize(vec("size", {}));
    raw->setScale(num("scale", 1));
    raw->setRotation(num("rotation", 0));
    raw->setAlpha(num("alpha", 1));
    if (j.contains("layer")) {
      std::string layer = j["layer"].is_string() ? j["layer"].get<std::string>() : "";
      if (layer == "world") raw->setLayer(Layer::World);
      else if (layer != "canvas") bad("\"layer\" should be \"canvas\" or \"world\"");
    }
    if (j.contains("active")) {
      if (j["active"].is_boolean()) raw->setActive(j["active"].get<bool>());
      else bad("\"active\" should be true or false");
    }
    paths_[path].push_back(raw);
    if (depth_ == 0 || j.contains("pos")) placed_.insert(raw);

    if (j.contains("components")) {
      if (!j["components"].is_array()) bad("\"components\" should be an array");
      else
        for (const Json& cj : j["components"]) {
          std::string type = cj.is_object() && cj.contains("type") && cj["type"].is_string()
                                 ? cj["type"].get<std::string>()
                                 : std::string();
          const ClassInfo* info = game_.registry().find(type);
          if (!info) {
            bad(type.empty() ? "a component needs a \"type\"" : "unknown class \"" + type + "\"");
            continue;
          }
          Behaviour& b = raw->addBehaviour(info->create(), *info);
          pending_.push_back({&b, info, raw, &cj, file_});
        }
    }
    if (depth_ > 0) placeNeeds(j, *raw, bad);
    if (j.contains("children")) {
      bool placeReported = false;
      if (!j["children"].is_array()) bad("\"children\" should be an array");
      else
        for (const Json& cj : j["children"]) {
          if (!cj.is_object()) {
            bad("each child should be an object");
            continue;
          }
          if (!cj.contains("include")) {
            object(cj, raw, path);
            continue;
          }
          const size_t before = raw->childCount();
          includeChildren(cj, raw, path);
          // A part's objects are laid out from the middle of the object that
          // includes it: without a "pos" that middle is the canvas's corner.
          bool drawn = false;
          for (size_t k = before; k < raw->childCount(); ++k) drawn = drawn || drawsOrIsTouched(*raw->child(k));
          if (drawn && !j.contains("pos") && !placeReported) {
            bad("the parts it includes are laid out from its middle and drawn, so it needs a \"pos\"");
            placeReported = true;
          }
        }
    }
    return parent ? nullptr : std::move(o);
  }

  // {"include": "parts/pause.json"} in a children list stands for the objects
  // of that file, so a big scene can be kept in pieces; an include chosen by
  // a preference stands for the part of the value the scene is built for.
  void includeChildren(const Json& j, SceneObject* parent, const std::string& parentPath) {
    auto bad = [&](const std::string& m) { problems_.push_back(file_ + ": " + parentPath + ": " + m); };
    std::string rel = includedPart(j["include"], bad);
    if (rel.empty()) return;
    if (rel.find("..") != std::string::npos || rel.front() == '/' || j.size() != 1) {
      bad("an include is {\"include\": \"parts/name.json\"} with a path under scenes/");
      return;
    }
    if (++depth_ > 8) {
      bad("includes nest too deeply (is \"" + rel + "\" including itself?)");
      --depth_;
      return;
    }
    // Read and parsed once: every room includes the same parts.
    std::shared_ptr<const Json> part = readOnce<Json>(game_.assetsDir() / "scenes" / rel, [](std::istream& in) {
      std::stringstream text;
      text << in.rdbuf();
      return Json::parse(text.str(), nullptr, false);
    });
    if (!part) {
      bad("included file scenes/" + rel + " not found");
    } else {
      const Json& doc = *included_.emplace_back(std::move(part));  // field values point into it until fill()
      if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        bad("included file scenes/" + rel + " is not a scene file ({\"objects\": [ ... ]})");
      } else {
        std::string saved = std::exchange(file_, "scenes/" + rel);
        for (const Json& oj : doc["objects"]) {
          if (!oj.is_object()) continue;
          if (oj.contains("include")) includeChildren(oj, parent, parentPath);
          else object(oj, parent, parentPath);
        }
        file_ = std::move(saved);
      }
    }
    --depth_;
  }

  // The file an include names, or "" with the problem said.
  template <class Bad>
  std::string includedPart(const Json& include, const Bad& bad) {
    if (include.is_string()) {
      if (include.get<std::string>().empty()) bad("an include needs a file (\"parts/name.json\")");
      return include.get<std::string>();
    }
    const bool shaped = include.is_object() && include.size() == 2 && include.contains("preference") &&
                        include["preference"].is_string() && include.contains("parts") &&
                        include["parts"].is_object();
    if (!shaped) {
      bad("an include is a file (\"parts/name.json\") or {\"preference\": KEY, \"parts\": {\"VALUE\": "
          "\"parts/name.json\", ...}}");
      return "";
    }
    const std::string key = include["preference"].get<std::string>();
    const int value = preference(key);
    const Json& parts = include["parts"];
    for (auto& [v, part] : parts.items()) {
      int n = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec == std::errc() && end == v.data() + v.size() && part.is_string() && !part.template get<std::string>().empty())
        choices_[key].insert(n);
    }
    auto it = parts.find(std::to_string(value));
    if (it == parts.end() || !it->is_string() || it->get<std::string>().empty()) {
      std::string known;
      for (auto& [v, _] : parts.items()) known += (known.empty() ? "" : ", ") + v;
      bad("no part to include for \"" + key + "\" " + std::to_string(value) + " (this scene has parts for " +
          (known.empty() ? "no value" : known) + ")");
      return "";
    }
    return it->get<std::string>();
  }

  void fill() {
    LoadContext ctx(game_.registry(), game_.assetsDir(), file_,
                    [this](const std::string& p) { return lookup(p); }, problems_);
    ctx.preference = [this](const std::string& key) { return preference(key); };
    // The scene's behaviours by class, in scene order: checks ask for a
    // class once per behaviour, and a walk of the whole scene each time
    // was a good part of a level's load.
    std::unordered_map<std::type_index, std::vector<const Behaviour*>> byClass;
    for (const Pending& p : pending_) byClass[p.info->type].push_back(p.behaviour);
    ctx.sceneHasClass = [&byClass](std::type_index t) { return byClass.count(t) > 0; };
    ctx.forEachInScene = [&byClass](std::type_index t, const std::function<void(const Behaviour&)>& fn) {
      if (auto it = byClass.find(t); it != byClass.end())
        for (const Behaviour* b : it->second) fn(*b);
    };
    for (auto& p : pending_) {
      ctx.self = p.object;
      ctx.file = p.file;
      std::string at = p.object->path() + " " + p.info->name;
      for (auto& [key, value] : p.json->items()) {
        if (key == "type" || p.info->ignores(key)) continue;
        const FieldInfo* f = p.info->field(key);
        ctx.where = at;
        if (!f) {
          ctx.problem("unknown field \"" + key + "\"" + fieldList(*p.info));
          continue;
        }
        ctx.where = at + "." + key;
        if (!f->load(*p.behaviour, value, ctx)) ctx.problem("should be " + f->expects(game_.registry()));
      }
      fieldNeeds(p, at, ctx);
    }
    for (auto& p : pending_) {
      ctx.self = p.object;
      ctx.file = p.file;
      ctx.where = p.object->path() + " " + p.info->name;
      buttonNeeds(p, ctx);
      pictureNeeds(p, ctx);
    }
    for (auto& p : pending_) {
      ctx.self = p.object;
      ctx.file = p.file;
      ctx.where = p.object->path() + " " + p.info->name;
      SceneCheck check(ctx);
      p.behaviour->validate(check);
    }
  }

 private:
  // What the field table asks beyond each value's type: the fields a file
  // must give, and the classes the objects it names must carry.
  void fieldNeeds(const Pending& p, const std::string& at, LoadContext& ctx) {
    const Registry& registry = game_.registry();
    for (const FieldInfo& f : p.info->fields) {
      ctx.where = at + "." + f.name;
      auto given = [&](const std::string& key) {
        auto it = p.json->find(key);
        return it != p.json->end() && !it->is_null() && !(it->is_array() && it->empty());
      };
      if (f.required && !given(f.name) && (f.requiredOr.empty() || !given(f.requiredOr)))
        ctx.problem("must be given" + (f.requiredOr.empty() ? std::string() : " (or \"" + f.requiredOr + "\")") +
                    ": " + f.expects(registry));
      if ((f.needs.empty() && !f.hidden && !f.placed) || !f.objects) continue;
      ObjectRefs refs;
      f.objects(*p.behaviour, refs);
      for (const auto& [index, o] : refs) {
        if (!o) continue;
        ctx.where = at + "." + f.name + index;
        if (f.hidden && o->activeSelf())
          ctx.problem(o->path() + " is shown from the start; this role shows it when its step comes, so it must "
                      "start hidden (\"active\": false)");
        if (f.placed && !placed_.count(o))
          ctx.problem(o->path() + " has no \"pos\"; this role points at a place of its own, so it must give one");
        for (std::type_index need : f.needs) {
          bool has = false;
          for (const auto& b : o->behaviours()) {
            const Behaviour& carried = *b;
            has = has || std::type_index(typeid(carried)) == need;
          }
          ctx.where = at + "." + f.name + index;
          if (!has) ctx.problem(o->path() + " has no " + classNameOf(registry, need) + ", which this role needs");
        }
      }
    }
  }

  // A picture may sit on the middle of its parent, and a backdrop covers
  // it whole; a bar, a button and whatever answers a touch or an overlap
  // belong somewhere of their own.
  static bool aimedAt(const Behaviour& carried) {
    return dynamic_cast<const Slider*>(&carried) || dynamic_cast<const Button*>(&carried) ||
           dynamic_cast<const OverlapArea*>(&carried) ||
           (!dynamic_cast<const TouchBlocker*>(&carried) &&
            (carried.classInfo().hooks & (kHookPointer | kHookDrag | kHookOverlap)) != 0);
  }
  static bool seen(const Behaviour& carried) {
    return aimedAt(carried) || dynamic_cast<const TouchBlocker*>(&carried) || dynamic_cast<const Image*>(&carried);
  }
  static bool drawsOrIsTouched(const SceneObject& o) {
    for (const auto& b : o.behaviours())
      if (seen(*b)) return true;
    for (size_t k = 0; k < o.childCount(); ++k)
      if (drawsOrIsTouched(*o.child(k))) return true;
    return false;
  }

  // In the parts a scene is built from (the rooms, the level's panels, the
  // pause overlay), what is drawn or answers a touch is drawn and touched at
  // its own rect:
  // without a "size" there is nothing to see or touch, and without a "pos"
  // it sits on the middle of its parent, over whatever the scene put there.
  // A touch-swallowing backdrop starts hidden: shown from the start it
  // leaves every button under it dead.
  template <class Bad>
  static void placeNeeds(const Json& j, const SceneObject& o, const Bad& bad) {
    std::string drawn, placed;
    bool blocks = false;
    for (const auto& b : o.behaviours()) {
      const Behaviour& carried = *b;
      blocks = blocks || dynamic_cast<const TouchBlocker*>(&carried);
      if (seen(carried) && drawn.empty()) drawn = b->classInfo().name;
      if (aimedAt(carried) && placed.empty()) placed = b->classInfo().name;
    }
    if (!drawn.empty() && !j.contains("size"))
      bad("its " + drawn + " is drawn or touched at the object's rect, so it needs a \"size\"");
    if (!placed.empty() && !j.contains("pos"))
      bad("its " + placed + " is aimed at by a touch or a drag where it stands, so it needs a \"pos\"");
    if (blocks && o.activeSelf())
      bad("its TouchBlocker swallows every touch under it, so it must start hidden (\"active\": false)");
  }

  // Objects whose role is to be seen show a picture. Asked once every field
  // of the scene is filled: the pictures may come later in the file.
  void pictureNeeds(const Pending& p, LoadContext& ctx) {
    for (const FieldInfo& f : p.info->fields) {
      if (!f.picture || !f.objects) continue;
      ObjectRefs refs;
      f.objects(*p.behaviour, refs);
      for (const auto& [index, o] : refs) {
        ctx.where = p.object->path() + " " + p.info->name + "." + f.name + index;
        if (o && !showsPicture(o))
          ctx.problem(o->path() + " shows no picture (an Image with a \"sprite\", on it or in it), which this role "
                      "needs");
      }
    }
  }

  // Operations a button must call, or a child has no way on (the home
  // screen's Play, a panel's Close).
  void buttonNeeds(const Pending& p, LoadContext& ctx) {
    for (const OperationInfo& op : p.info->operations) {
      if (!op.onButton) continue;
      const SceneObject* within = nullptr;
      if (!op.within.empty()) {
        ObjectRefs refs;
        if (const FieldInfo* f = p.info->field(op.within); f && f->objects) f->objects(*p.behaviour, refs);
        if (refs.empty() || !refs.front().second) continue;  // the unset field is reported by its own need
        within = refs.front().second;
      }
      bool called = false;
      for (const auto& q : pending_) {
        const auto* button = dynamic_cast<const Button*>(q.behaviour);
        if (!button || (within && !isInside(q.object, within))) continue;
        for (const Binding& b : button->onPress) called = called || (b.target == p.behaviour && b.operation == &op);
      }
      if (!called)
        ctx.problem("no button calls " + op.name +
                    (within ? " inside " + within->path() : std::string(" in the scene")) +
                    "; a child would have no way on");
    }
  }
  // Its own Image has a sprite, or (holding none) one of its children shows
  // a picture: an arrow above a spot, a ring with its picture.
  static bool showsPicture(const SceneObject* o) {
    if (const Image* image = o->get<Image>()) return !image->sprite.empty();
    for (size_t k = 0; k < o->childCount(); ++k)
      if (showsPicture(o->child(k))) return true;
    return false;
  }
  static bool isInside(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
      if (o == ancestor) return true;
    return false;
  }

  SceneObject* lookup(const std::string& path) {
    auto it = paths_.find(path);
    if (it == paths_.end()) return nullptr;
    if (it->second.size() > 1 && !reportedAmbiguous_.count(path)) {
      reportedAmbiguous_.insert(path);
      problems_.push_back(file_ + ": " + path + ": names " + std::to_string(it->second.size()) +
                          " objects; give them different names to refer to one");
    }
    return it->second.front();
  }
  static std::string fieldList(const ClassInfo& info) {
    if (info.fields.empty()) return " (" + info.name + " has no fields)";
    std::string s = " (" + info.name + " has:";
    for (auto& f : info.fields) s += " " + f.name;
    return s + ")";
  }

  Game& game_;
  std::string file_;
  std::vector<std::string>& problems_;
  const ScenePreferences& preferences_;
  std::map<std::string, std::set<int>>& choices_;
  std::map<std::string, std::vector<SceneObject*>> paths_;
  std::set<const SceneObject*> placed_;  // gave a "pos", or stands outside the parts
  std::set<std::string> reportedAmbiguous_;
  std::vector<Pending> pending_;
  int depth_ = 0;
  std::vector<std::shared_ptr<const Json>> included_;
};

}  // namespace

BuiltScene buildScene(Game& game, const std::string& text, const std::string& file,
                      const ScenePreferences& preferences) {
  BuiltScene out;
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::exception& e) {
    out.problems.push_back(file + ": not valid JSON: " + e.what());
    return out;
  }
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    out.problems.push_back(file + ": a scene file holds {\"objects\": [ ... ]}");
    return out;
  }
  for (auto& [key, _] : doc.items())
    if (key != "objects" && key != "comment") out.problems.push_back(file + ": unknown key \"" + key + "\"");
  Builder builder(game, file, out.problems, preferences, out.choices);
  for (const Json& oj : doc["objects"]) {
    if (!oj.is_object()) {
      out.problems.push_back(file + ": each object should be a JSON object");
      continue;
    }
    out.roots.push_back(builder.object(oj, nullptr, ""));
  }
  builder.fill();
  if (!out.problems.empty()) out.roots.clear();
  return out;
}

}  // namespace tidy
