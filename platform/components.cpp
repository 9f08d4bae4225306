/*
 * Turns scene data into behaviour at run time: button presses, sounds, particles and overlap
 * tests. A binding's names are resolved to pointers once, at load, so a click only has to invoke
 * them. Sources hand their sounds to the game's audio device under a number of their own, while
 * particles are simulated here frame by frame. Overlap shapes are worked out afresh for each test
 * from the object's current position and scale.
 */
#include "platform/components.h"

#include <cmath>

#include "platform/game.h"

namespace tidy {

// ---- Binding ---------------------------------------------------------------

bool FieldCodec<Binding>::load(Binding& b, const Json& j, const LoadContext& ctx) {
  // False means the JSON does not have the form of a binding. Once the form is right the result is
  // true, and a wrong name or argument is reported through ctx instead, leaving the binding with
  // whatever was resolved so far.
  if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string()) return false;
  for (auto& [key, _] : j.items())
    if (key != "target" && key != "call" && key != "int" && key != "image")
      ctx.problem("unknown key \"" + key + "\" in a binding");
  b = {};
  SceneObject* target = ctx.object(j["target"], "object");
  if (!target) return true;
  const std::string call = j["call"].get<std::string>();
  // The first behaviour on the object that has the operation wins, so their order matters when two
  // share an operation name.
  for (auto& behaviour : target->behaviours()) {
    const ClassInfo& info = ctx.registry.of(*behaviour);
    if (const OperationInfo* op = info.operation(call)) {
      b.target = behaviour.get();
      b.operation = op;
      break;
    }
  }
  if (!b.operation) {
    ctx.problem(target->path() + " has no behaviour with an operation \"" + call + "\"");
    return true;
  }
  switch (b.operation->arg) {
    case ArgKind::None:
      if (j.contains("int") || j.contains("image")) ctx.problem(call + " takes no argument");
      break;
    case ArgKind::Int:
      if (!j.contains("int") || !j["int"].is_number_integer()) ctx.problem(call + " needs \"int\": a whole number");
      else b.arg = j["int"].get<int>();
      break;
    case ArgKind::Image: {
      Image* img = nullptr;
      if (!j.contains("image")) {
        ctx.problem(call + " needs \"image\": the path of an object with an Image");
      } else if (SceneObject* o = ctx.object(j["image"], "object")) {
        img = o->get<Image>();
        if (!img) ctx.problem(o->path() + " has no Image");
      }
      // Stored even when null, so the argument still has the Image kind; dump therefore tests the
      // pointer before asking for its path.
      b.arg = img;
      break;
    }
  }
  return true;
}

Json FieldCodec<Binding>::dump(const Binding& b) {
  Json j = Json::object();
  if (b.target) j["target"] = b.target->object().path();
  if (b.operation) j["call"] = b.operation->name;
  if (auto* i = std::get_if<int>(&b.arg)) j["int"] = *i;
  if (auto* img = std::get_if<Image*>(&b.arg); img && *img) j["image"] = (*img)->object().path();
  return j;
}

// Only pointers to behaviours are mapped. The operation stays as it is, because it belongs to the
// class and not to one object.
void FieldCodec<Binding>::remap(Binding& b, const RemapTable& m) {
  b.target = m(b.target);
  if (auto* img = std::get_if<Image*>(&b.arg)) *img = m(*img);
}

// ---- Button ----------------------------------------------------------------

void Image::validate(SceneCheck& check) const {
  Vec2 size = object().size();
  check.require(size.x > 0 && size.y > 0, "a picture is drawn at its object's size, and this object has no \"size\"");
}

void Button::onCreated() {
  if (!image) image = object().get<Image>();
}

void Button::onPointerDown(const PointerEvent&) { pressed_ = true; }

// A click needs both the press and the release on this object: sliding off before letting go
// cancels it. The flag is cleared either way, so one press gives at most one click.
void Button::onPointerUp(const PointerEvent& e) {
  bool wasPressed = pressed_;
  pressed_ = false;
  if (wasPressed && object().contains(e.position)) click();
}

void Button::click() {
  if (!interactable) return;
  // A binding may load a scene or deactivate this button; the rest still run,
  // as they would on a phone.
  auto bindings = onPress;
  for (const auto& b : bindings) b.invoke();
}

// ---- AudioSource -----------------------------------------------------------

std::uint64_t AudioSource::id() const {
  // Numbered on first use and kept from then on, so play, stop and setVolume all name the same
  // source to the device.
  if (!id_) id_ = object().game().nextSerial();
  return id_;
}

void AudioSource::onFirstRun() {
  if (playOnStart) play();
}

void AudioSource::play() {
  if (clip.empty()) return;
  game().audio().play(id(), clip.path, volume, loop);
}

void AudioSource::stop() { game().audio().stop(id()); }

void AudioSource::setVolume(float v) {
  // Kept in the field as well, because the next play passes it to the device again.
  volume = v;
  game().audio().setVolume(id(), v);
}

// ---- ParticleEffect --------------------------------------------------------

void ParticleEffect::onFirstRun() {
  if (playOnStart) play();
}

void ParticleEffect::emit(int count) {
  Random& rnd = game().random();
  Vec2 origin = object().position();
  for (int i = 0; i < count; ++i) {
    // Angles are in degrees, with spread applied to either side: direction 90 and spread 30 give
    // 60 to 120.
    float angle = (direction + rnd.range(-spread, spread)) * 3.14159265f / 180.0f;
    float v = speed * rnd.range(0.6f, 1.0f);
    // The area is a full width and height centred on the object, so an area.x of 40 starts
    // particles up to 20 to each side.
    Vec2 start{origin.x + rnd.range(-area.x, area.x) * 0.5f, origin.y + rnd.range(-area.y, area.y) * 0.5f};
    particles_.push_back({start, {std::cos(angle) * v, std::sin(angle) * v}, 0});
  }
}

// Live particles are moved and aged before new ones are emitted, so a new one keeps its start
// position and age 0 until the next update. Those already out finish their lifetime even when
// playing_ is off.
void ParticleEffect::onUpdate() {
  float dt = game().deltaTime();
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
  if (!playing_) return;
  // The fraction of a particle left over is carried to the next frame, which keeps the rate
  // independent of frame length. With rate 6 and frames of 0.25 s, 1.5 are owed: one is emitted,
  // 0.5 stays, and the next frame emits two.
  owed_ += rate * dt;
  int n = static_cast<int>(owed_);
  owed_ -= static_cast<float>(n);
  if (n > 0) emit(n);
}

// ---- OverlapArea -----------------------------------------------------------

void OverlapArea::onCreated() {
  serial_ = game().nextSerial();
  game().overlapAreaAdded(*this);
}

OverlapArea::Shape OverlapArea::shape() const {
  const SceneObject& o = object();
  float s = o.worldScale();
  Vec2 centre = o.position() + offset * s;
  // With no size set the object's own is used, and with no radius, half the shorter side. An 80 by
  // 60 object at scale 2 gives half extents of 80 and 60 and a radius of 60.
  Vec2 extent = (size.x > 0 || size.y > 0) ? size : o.size();
  float r = radius > 0 ? radius : std::min(extent.x, extent.y) * 0.5f;
  return {circle, centre, extent * (0.5f * s), r * s};
}

namespace {
// Measures from the circle's centre to the nearest point of the rectangle; an axis on which the
// centre lies within the rectangle counts as 0. With half extents of 10, a centre 13 and 14 away
// leaves 3 and 4, so a radius of 5 just touches.
bool rectCircle(const OverlapArea::Shape& r, const OverlapArea::Shape& c) {
  float dx = std::max(std::abs(c.centre.x - r.centre.x) - r.half.x, 0.0f);
  float dy = std::max(std::abs(c.centre.y - r.centre.y) - r.half.y, 0.0f);
  return dx * dx + dy * dy <= c.radius * c.radius;
}
}  // namespace

// Shapes that merely touch count as overlapping. Rectangles are compared along the axes, without
// rotation.
bool OverlapArea::Shape::overlaps(const Shape& b) const {
  const Shape& a = *this;
  if (a.circle && b.circle) {
    float rr = a.radius + b.radius;
    return (a.centre - b.centre).length() <= rr;
  }
  if (!a.circle && !b.circle)
    return std::abs(a.centre.x - b.centre.x) <= a.half.x + b.half.x &&
           std::abs(a.centre.y - b.centre.y) <= a.half.y + b.half.y;
  return a.circle ? rectCircle(b, a) : rectCircle(a, b);
}

bool OverlapArea::overlaps(const OverlapArea& other) const { return shape().overlaps(other.shape()); }

bool OverlapArea::overlapsAt(Vec2 position, const OverlapArea& other) const {
  Shape a = shape();
  // Shifting by the difference keeps the area's scaled offset from its object, and the object
  // itself does not move.
  a.centre = a.centre + (position - object().position());
  return a.overlaps(other.shape());
}

}  // namespace tidy
