#pragma once
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace tidy {

class Image;
class Registry;
using Json = nlohmann::json;

// What loading a field needs: the scene's objects by path, the registry, the
// assets folder, and where to report a problem.
class LoadContext {
 public:
  LoadContext(const Registry& registry, std::filesystem::path assetsDir, std::string file,
              std::function<SceneObject*(const std::string&)> findPath, std::vector<std::string>& problems)
      : registry(registry), assetsDir(std::move(assetsDir)), file(std::move(file)),
        findPath(std::move(findPath)), problems_(problems) {}

  void problem(const std::string& message) const { problems_.push_back(file + ": " + where + ": " + message); }
  SceneObject* object(const Json& value, const char* expected) const;
  bool assetExists(const std::string& path) const;

  const Registry& registry;
  std::filesystem::path assetsDir;
  std::string file;
  std::function<SceneObject*(const std::string&)> findPath;
  std::function<bool(std::type_index)> sceneHasClass;  // anywhere in the scene being loaded
  // Every behaviour of a class in the scene being loaded, fields filled.
  std::function<void(std::type_index, const std::function<void(const Behaviour&)>&)> forEachInScene;
  std::function<int(const std::string&)> preference;   // the stored integers the scene is built for
  SceneObject* self = nullptr;
  std::string where;  // "/Canvas/Controller ModeSelection.btn[2]"

 private:
  std::vector<std::string>& problems_;
};

// Copying a template: references into the template point at the copy.
struct RemapTable {
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Behaviour*, Behaviour*> behaviours;
  SceneObject* operator()(SceneObject* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  template <class T>
  T* operator()(T* b) const {
    auto it = behaviours.find(b);
    return it == behaviours.end() ? b : static_cast<T*>(it->second);
  }
};

const std::string& classNameOf(const Registry&, std::type_index);
unsigned nextClassSerial();

// The objects a field names, each with where it sits in the field ("[2]").
using ObjectRefs = std::vector<std::pair<std::string, const SceneObject*>>;

// How one field type reads from a scene file, prints, and follows a copy.
template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<int> {
  static std::string describe(const Registry&) { return "an integer"; }
  static bool load(int& v, const Json& j, const LoadContext&) {
    if (!j.is_number_integer()) return false;
    v = j.get<int>();
    return true;
  }
  static Json dump(int v) { return v; }
  static void remap(int&, const RemapTable&) {}
};
template <>
struct FieldCodec<float> {
  static std::string describe(const Registry&) { return "a number"; }
  static bool load(float& v, const Json& j, const LoadContext&) {
    if (!j.is_number()) return false;
    v = j.get<float>();
    return true;
  }
  static Json dump(float v) { return v; }
  static void remap(float&, const RemapTable&) {}
};
template <>
struct FieldCodec<bool> {
  static std::string describe(const Registry&) { return "true or false"; }
  static bool load(bool& v, const Json& j, const LoadContext&) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
  }
  static Json dump(bool v) { return v; }
  static void remap(bool&, const RemapTable&) {}
};
template <>
struct FieldCodec<std::string> {
  static std::string describe(const Registry&) { return "a string"; }
  static bool load(std::string& v, const Json& j, const LoadContext&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
  static Json dump(const std::string& v) { return v; }
  static void remap(std::string&, const RemapTable&) {}
};
template <>
struct FieldCodec<Vec2> {
  static std::string describe(const Registry&) { return "[x, y]"; }
  static bool load(Vec2& v, const Json& j, const LoadContext&) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    v = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
  static Json dump(Vec2 v) { return Json::array({v.x, v.y}); }
  static void remap(Vec2&, const RemapTable&) {}
};
template <>
struct FieldCodec<Color> {
  static std::string describe(const Registry&) { return "[r, g, b, a] with values from 0 to 1"; }
  static bool load(Color& c, const Json& j, const LoadContext&) {
    if (!j.is_array() || j.size() != 4) return false;
    float v[4];
    for (int i = 0; i < 4; ++i) {
      if (!j[i].is_number()) return false;
      v[i] = j[i].get<float>();
      if (v[i] < 0 || v[i] > 1) return false;
    }
    c = {v[0], v[1], v[2], v[3]};
    return true;
  }
  static Json dump(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static void remap(Color&, const RemapTable&) {}
};
template <>
struct FieldCodec<Sprite> {
  static std::string describe(const Registry&) { return "a picture path under assets/ (\"art/name.svg\")"; }
  static bool load(Sprite& s, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) return s = {}, true;
    if (!j.is_string()) return false;
    s.path = j.get<std::string>();
    if (!ctx.assetExists(s.path)) ctx.problem("picture \"" + s.path + "\" is missing from the assets folder");
    return true;
  }
  static Json dump(const Sprite& s) { return s.empty() ? Json() : Json(s.path); }
  static void remap(Sprite&, const RemapTable&) {}
};
template <>
struct FieldCodec<AudioClip> {
  static std::string describe(const Registry&) { return "a sound path under assets/ (\"sounds/name.wav\")"; }
  static bool load(AudioClip& s, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) return s = {}, true;
    if (!j.is_string()) return false;
    s.path = j.get<std::string>();
    if (!ctx.assetExists(s.path)) ctx.problem("sound \"" + s.path + "\" is missing from the assets folder");
    else if (std::string why = wavProblem(ctx.assetsDir / s.path); !why.empty())
      ctx.problem("sound \"" + s.path + "\" " + why);
    return true;
  }
  static Json dump(const AudioClip& s) { return s.empty() ? Json() : Json(s.path); }
  static void remap(AudioClip&, const RemapTable&) {}
};
template <>
struct FieldCodec<SceneObject*> {
  static std::string describe(const Registry&) { return "an object path (\"/Canvas/Panel\") or null"; }
  static bool load(SceneObject*& v, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) return v = nullptr, true;
    if (!j.is_string()) return false;
    v = ctx.object(j, "object");
    return true;
  }
  static Json dump(const SceneObject* v) { return v ? Json(v->path()) : Json(); }
  static void remap(SceneObject*& v, const RemapTable& m) { v = m(v); }
  static void objects(const SceneObject* v, ObjectRefs& out, const std::string& at) { out.push_back({at, v}); }
};
// A reference to a behaviour or widget: the path of the object that carries it.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
  static std::string describe(const Registry& r) { return "the path of an object that has a " + className(r); }
  static std::string className(const Registry& r) { return classNameOf(r, typeid(T)); }
  static bool load(T*& v, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) return v = nullptr, true;
    if (!j.is_string()) return false;
    v = nullptr;
    if (SceneObject* o = ctx.object(j, "object")) {
      v = o->get<T>();
      if (!v) ctx.problem(o->path() + " has no " + className(ctx.registry));
    }
    return true;
  }
  static Json dump(const T* v) { return v ? Json(v->object().path()) : Json(); }
  static void remap(T*& v, const RemapTable& m) { v = m(v); }
  static void objects(const T* v, ObjectRefs& out, const std::string& at) {
    out.push_back({at, v ? &v->object() : nullptr});
  }
};
template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string describe(const Registry& r) { return "an array, each entry " + FieldCodec<T>::describe(r); }
  static bool load(std::vector<T>& v, const Json& j, const LoadContext& ctx) {
    if (!j.is_array()) return false;
    v.assign(j.size(), T{});
    std::string base = ctx.where;
    auto& mctx = const_cast<LoadContext&>(ctx);
    for (size_t i = 0; i < j.size(); ++i) {
      mctx.where = base + "[" + std::to_string(i) + "]";
      if (!FieldCodec<T>::load(v[i], j[i], ctx)) ctx.problem("should be " + FieldCodec<T>::describe(ctx.registry));
    }
    mctx.where = base;
    return true;
  }
  static Json dump(const std::vector<T>& v) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::dump(e));
    return out;
  }
  static void remap(std::vector<T>& v, const RemapTable& m) {
    for (auto& e : v) FieldCodec<T>::remap(e, m);
  }
  static void objects(const std::vector<T>& v, ObjectRefs& out, const std::string& at)
    requires requires(const T& e) { FieldCodec<T>::objects(e, out, at); }
  {
    for (size_t i = 0; i < v.size(); ++i) FieldCodec<T>::objects(v[i], out, at + "[" + std::to_string(i) + "]");
  }
};

struct FieldInfo {
  std::string name;
  std::function<std::string(const Registry&)> expects;
  std::function<bool(Behaviour&, const Json&, const LoadContext&)> load;
  std::function<Json(const Behaviour&)> dump;
  std::function<void(Behaviour&, const RemapTable&)> remap;
  // Object fields: what they name, for the needs below.
  std::function<void(const Behaviour&, ObjectRefs&)> objects = {};
  // The file must give it (present, not null, not an empty array), unless it
  // gives `requiredOr` instead: there is no default that works.
  bool required = false;
  std::string requiredOr = {};
  // The classes every object this field names must carry, for its role.
  std::vector<std::type_index> needs = {};
  // Every object it names shows a picture (its Image has a sprite, or a
  // child it holds shows one): a plain panel of colour does not tell a child
  // what it is.
  bool picture = false;
  // Every object it names starts hidden: its owner shows it when its step
  // comes, and shown from the start it sends a child to the wrong place.
  bool hidden = false;
  // Every object it names, in a part a scene includes, gives its own "pos":
  // it points a child at a place, and its parent's middle is none.
  bool placed = false;
};

// An operation a button can call by name: no argument, an int, or an image.
enum class ArgKind { None, Int, Image };
using OpArg = std::variant<std::monostate, int, Image*>;
struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Behaviour&, const OpArg&)> call;
  // A button of the scene must call it (inside the object named by the
  // field `within`, when given): without one a child is stuck.
  bool onButton = false;
  std::string within = {};
};

enum HookMask : unsigned {
  kHookUpdate = 1u << 0,
  kHookPointer = 1u << 1,
  kHookDrag = 1u << 2,
  kHookOverlap = 1u << 3,
};

// A key that scene files may still carry for a class but that nothing
// reads: the loader accepts it and drops it.
struct IgnoredKey {
  std::string name;
  std::string why;
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  unsigned serial = 0;  // unique in the process, from 1; see behaviourAs
  unsigned hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<IgnoredKey> ignored;
  std::function<std::unique_ptr<Behaviour>()> create;
  std::function<std::unique_ptr<Behaviour>(const Behaviour&)> clone;

  const FieldInfo* field(const std::string& n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  bool ignores(const std::string& n) const {
    for (auto& k : ignored)
      if (k.name == n) return true;
    return false;
  }
  const OperationInfo* operation(const std::string& n) const {
    for (auto& o : operations)
      if (o.name == n) return &o;
    return nullptr;
  }
};

// What a class tells the registry about itself, in its static describe():
// its scene fields (in declaration order), the operations buttons may call,
// and the keys scenes may carry that it no longer reads.
template <class C>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class T>
  ClassBuilder& field(std::string name, T C::*member) {
    FieldInfo& f = info_.fields.emplace_back();
    f.name = std::move(name);
    f.expects = [](const Registry& r) { return FieldCodec<T>::describe(r); };
    f.load = [member](Behaviour& b, const Json& j, const LoadContext& ctx) {
      return FieldCodec<T>::load(static_cast<C&>(b).*member, j, ctx);
    };
    f.dump = [member](const Behaviour& b) { return Json(FieldCodec<T>::dump(static_cast<const C&>(b).*member)); };
    f.remap = [member](Behaviour& b, const RemapTable& m) { FieldCodec<T>::remap(static_cast<C&>(b).*member, m); };
    if constexpr (requires(const T& v, ObjectRefs& out) { FieldCodec<T>::objects(v, out, std::string()); })
      info_.fields.back().objects = [member](const Behaviour& b, ObjectRefs& out) {
        FieldCodec<T>::objects(static_cast<const C&>(b).*member, out, std::string());
      };
    return *this;
  }
  // The field just declared must be given by the file (or `orField` instead).
  ClassBuilder& required(std::string orField = {}) {
    info_.fields.back().required = true;
    info_.fields.back().requiredOr = std::move(orField);
    return *this;
  }
  // Every object the field just declared names must carry these classes.
  template <class... Ts>
  ClassBuilder& needs() {
    (info_.fields.back().needs.push_back(typeid(Ts)), ...);
    return *this;
  }
  // Every object the field just declared names is drawn with a picture.
  ClassBuilder& needsPicture() {
    info_.fields.back().picture = true;
    return *this;
  }
  // Every object the field just declared names starts hidden.
  ClassBuilder& startsHidden() {
    info_.fields.back().hidden = true;
    return *this;
  }
  // Every object the field just declared names gives its own "pos".
  ClassBuilder& needsPlace() {
    info_.fields.back().placed = true;
    return *this;
  }
  // The operation just declared must be called by a button of the scene,
  // inside the object of the field `within` when given.
  ClassBuilder& onButton(std::string within = {}) {
    info_.operations.back().onButton = true;
    info_.operations.back().within = std::move(within);
    return *this;
  }
  ClassBuilder& ignored(std::string key, std::string why) {
    info_.ignored.push_back({std::move(key), std::move(why)});
    return *this;
  }
  ClassBuilder& op(std::string name, void (C::*fn)()) {
    info_.operations.push_back({std::move(name), ArgKind::None,
                                [fn](Behaviour& b, const OpArg&) { (static_cast<C&>(b).*fn)(); }, false, {}});
    return *this;
  }
  ClassBuilder& op(std::string name, void (C::*fn)(int)) {
    info_.operations.push_back({std::move(name), ArgKind::Int, [fn](Behaviour& b, const OpArg& a) {
                                  (static_cast<C&>(b).*fn)(std::get<int>(a));
                                }, false, {}});
    return *this;
  }
  ClassBuilder& op(std::string name, void (C::*fn)(Image*)) {
    info_.operations.push_back({std::move(name), ArgKind::Image, [fn](Behaviour& b, const OpArg& a) {
                                  (static_cast<C&>(b).*fn)(std::get<Image*>(a));
                                }, false, {}});
    return *this;
  }

 private:
  ClassInfo& info_;
};

// Every behaviour and widget class the scene files may name.
class Registry {
 public:
  template <class C>
  void add(std::string name) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = typeid(C);
    info->serial = nextClassSerial();
    info->hooks = hooksOf<C>();
    info->create = [] { return std::make_unique<C>(); };
    info->clone = [](const Behaviour& b) { return std::make_unique<C>(static_cast<const C&>(b)); };
    ClassBuilder<C> builder(*info);
    C::describe(builder);
    byType_[typeid(C)] = info.get();
    byName_[name] = std::move(info);
  }

  const ClassInfo* find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
  }
  const ClassInfo* find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
  }
  const ClassInfo& of(const Behaviour& b) const { return *find(typeid(b)); }
  std::vector<std::string> names() const;

 private:
  // A hook counts as handled when the class (or a base below Behaviour)
  // declares it: per-frame and pointer dispatch skip everything else.
  template <class C>
  static unsigned hooksOf() {
    unsigned h = 0;
    if (!std::is_same_v<decltype(&C::onUpdate), void (Behaviour::*)()>) h |= kHookUpdate;
    using P = void (Behaviour::*)(const PointerEvent&);
    if (!std::is_same_v<decltype(&C::onPointerDown), P> || !std::is_same_v<decltype(&C::onPointerUp), P>)
      h |= kHookPointer;
    if (!std::is_same_v<decltype(&C::onDragBegin), P> || !std::is_same_v<decltype(&C::onDrag), P> ||
        !std::is_same_v<decltype(&C::onDragEnd), P>)
      h |= kHookDrag;
    using O = void (Behaviour::*)(SceneObject&);
    if (!std::is_same_v<decltype(&C::onOverlapEnter), O> || !std::is_same_v<decltype(&C::onOverlapStay), O> ||
        !std::is_same_v<decltype(&C::onOverlapExit), O>)
      h |= kHookOverlap;
    return h;
  }

  std::map<std::string, std::unique_ptr<ClassInfo>> byName_;
  std::unordered_map<std::type_index, const ClassInfo*> byType_;
};

// Registers the engine's own widgets and components.
void registerEngineClasses(Registry& registry);

class Game;
// Every class of the game's registry with its field table, as
// `--describe-classes` prints it: the fields in order with what each expects
// and what the class's scene check asks of it, the operations, and the keys
// accepted and ignored.
// `variants`: the stored integers a class's check may ask for (a room by
// "index"); a field whose needs differ under one is listed again under it.
Json describeClasses(Game& game, const std::vector<std::map<std::string, int>>& variants = {});

// What a class's scene check asks of one field: how many entries, which of
// them must be set, whether the field itself must be set. Gathered by running
// the check on a fresh instance, for the field table dump.
struct FieldNeeds {
  size_t entries = 0;
  std::vector<std::pair<size_t, size_t>> setEntries;  // from, to (inclusive)
  bool set = false;
};
using NeedsByField = std::map<std::string, FieldNeeds>;

// Scene validation for a behaviour's own indexing needs.
class SceneCheck {
  template <class V>
  static bool isSetEntry(const V& v) {
    if constexpr (std::is_pointer_v<V>) return v != nullptr;
    else return !v.empty();
  }

 public:
  SceneCheck(const LoadContext& ctx, NeedsByField* needs = nullptr) : ctx_(ctx), needs_(needs) {}
  // "btn has 3 entries; the mode screen uses btn[3]"
  template <class V>
  void entries(const V& array, const char* field, size_t needed, const char* usedBy) {
    if (needs_) (*needs_)[field].entries = std::max((*needs_)[field].entries, needed);
    if (array.size() >= needed) return;
    ctx_.problem(std::string(field) + " has " + std::to_string(array.size()) + " entries; " + usedBy +
                 " uses " + field + "[" + std::to_string(needed - 1) + "]");
  }
  // Every entry of an array must be set.
  template <class V>
  void filled(const V& array, const char* field, size_t count) {
    if (needs_ && count > 0) (*needs_)[field].setEntries.emplace_back(0, count - 1);
    for (size_t i = 0; i < count && i < array.size(); ++i)
      if (!array[i]) ctx_.problem(std::string(field) + "[" + std::to_string(i) + "] is not set");
  }
  // Entries from..to (inclusive) are present and set.
  template <class V>
  void entriesSet(const V& array, const char* field, size_t from, size_t to, const char* usedBy) {
    entries(array, field, to + 1, usedBy);
    if (needs_) (*needs_)[field].setEntries.emplace_back(from, to);
    for (size_t k = from; k <= to && k < array.size(); ++k)
      if (!isSetEntry(array[k]))
        ctx_.problem(std::string(field) + "[" + std::to_string(k) + "] is not set; " + usedBy + " uses it");
  }
  template <class P>
  void set(const P* p, const char* field) {
    if (needs_) (*needs_)[field].set = true;
    if (!p) ctx_.problem(std::string(field) + " is not set");
  }
  // The scene being loaded holds an object of class T somewhere (a single
  // instance this class will look up).
  template <class T>
  void instance(const char* usedFor) {
    if (!ctx_.sceneHasClass || !ctx_.sceneHasClass(typeid(T)))
      ctx_.problem("needs a " + classNameOf(ctx_.registry, typeid(T)) + " in the scene (" + usedFor + ")");
  }
  void require(bool ok, const std::string& message) {
    if (!ok) ctx_.problem(message);
  }
  // The stored integer the scene is being built for (a room chosen by a
  // preference is checked for what that room indexes).
  int preference(const std::string& key) const { return ctx_.preference ? ctx_.preference(key) : 0; }
  // Every T in the scene being loaded, for checks across instances.
  template <class T>
  void forEach(const std::function<void(const T&)>& fn) const {
    if (ctx_.forEachInScene)
      ctx_.forEachInScene(typeid(T), [&fn](const Behaviour& b) { fn(static_cast<const T&>(b)); });
  }
  // Whether the scene being loaded holds an object of class T, for checks
  // that apply only in some scenes.
  template <class T>
  bool sceneHas() const {
    return ctx_.sceneHasClass && ctx_.sceneHasClass(typeid(T));
  }

 private:
  const LoadContext& ctx_;
  NeedsByField* needs_;
};

}  // namespace tidy
