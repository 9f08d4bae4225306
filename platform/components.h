#pragma once
// The engine's widgets and components. Each is an ordinary behaviour with a
// field table, so scene files fill them like any game class.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace tidy {

// A picture with a tint.
class Image : public Behaviour {
 public:
  Sprite sprite;
  Color color;
  // A picture, or a plain panel of its colour; drawn at its object's size.
  static void describe(ClassBuilder<Image>& c) {
    c.field("sprite", &Image::sprite).required("color").field("color", &Image::color);
  }
  void validate(SceneCheck& check) const override;
};

// A call a button makes when pressed: an operation of a behaviour, by name.
struct Binding {
  Behaviour* target = nullptr;
  const OperationInfo* operation = nullptr;
  OpArg arg;
  void invoke() const {
    if (target && operation && target->object().alive()) operation->call(*target, arg);
  }
};
template <>
struct FieldCodec<Binding> {
  static std::string describe(const Registry&) {
    return "{\"target\": object path, \"call\": operation name, optional \"int\": n or \"image\": object path}";
  }
  static bool load(Binding& b, const Json& j, const LoadContext& ctx);
  static Json dump(const Binding& b);
  static void remap(Binding& b, const RemapTable& m);
};

// A pressable widget: a press and a release over it while interactable calls
// its bindings in order.
class Button : public Behaviour {
 public:
  bool interactable = true;
  Image* image = nullptr;  // the picture it shows; its own Image when not set
  std::vector<Binding> onPress;
  static void describe(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable)
        .field("image", &Button::image)
        .field("onPress", &Button::onPress)
        .required();
  }

  void onCreated() override;
  void onPointerDown(const PointerEvent&) override;
  void onPointerUp(const PointerEvent& e) override;
  bool pressed() const { return pressed_; }
  void click();

 private:
  bool pressed_ = false;
};

// A bar from 0 to `maximum`.
class Slider : public Behaviour {
 public:
  float value = 0;
  float maximum = 1;
  Sprite fill;
  Sprite background;
  Color fillColor;
  static void describe(ClassBuilder<Slider>& c) {
    c.field("value", &Slider::value).field("maximum", &Slider::maximum).field("fill", &Slider::fill)
        .field("background", &Slider::background).field("fillColor", &Slider::fillColor);
  }
  void setValue(float v) { value = v < 0 ? 0 : (v > maximum ? maximum : v); }
  void setMaximum(float m) { maximum = m; setValue(value); }
};

class Text : public Behaviour {
 public:
  std::string text;
  float fontSize = 32;
  Color color{0.17f, 0.23f, 0.4f, 1};
  bool bold = true;
  static void describe(ClassBuilder<Text>& c) {
    c.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color).field("bold", &Text::bold);
  }
};

// Fades a whole subtree; alpha is held between 0 and 1.
class FadingGroup : public Behaviour {
 public:
  float alpha = 1;
  static void describe(ClassBuilder<FadingGroup>& c) { c.field("alpha", &FadingGroup::alpha); }
  void setAlpha(float a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
};

// A full-screen overlay or a panel's backdrop: it swallows touches, so what
// lies under it gets neither presses nor drags.
class TouchBlocker : public Behaviour {
 public:
  static void describe(ClassBuilder<TouchBlocker>&) {}
  void onPointerDown(const PointerEvent&) override {}
  void onDragBegin(const PointerEvent&) override {}
};

// An orthographic camera over the world layer: half the visible height in
// world units. The world layer is drawn at referenceSize / orthographicSize.
class Camera : public Behaviour {
 public:
  float orthographicSize = 5;
  float referenceSize = 5;
  static void describe(ClassBuilder<Camera>& c) {
    c.field("orthographicSize", &Camera::orthographicSize).field("referenceSize", &Camera::referenceSize);
  }
};

class AudioSource : public Behaviour {
 public:
  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool playOnStart = false;
  static void describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip).field("volume", &AudioSource::volume).field("loop", &AudioSource::loop)
        .field("playOnStart", &AudioSource::playOnStart);
  }
  void onFirstRun() override;

  // Plays the clip from the start, replacing what this source was playing.
  void play();
  void stop();
  void setVolume(float v);
  std::uint64_t id() const;

 private:
  mutable std::uint64_t id_ = 0;
};

// A simple sprite emitter. Particles are not scene objects; front ends draw them.
class ParticleEffect : public Behaviour {
 public:
  Sprite sprite;
  float rate = 10;        // particles per second while playing
  float lifetime = 1.2f;  // seconds
  float speed = 120;      // canvas units per second
  float direction = -90;  // degrees; -90 is up
  float spread = 60;      // degrees either side
  float gravity = 0;
  float startSize = 32;
  float endSize = 8;
  Color color;
  bool playOnStart = false;
  Vec2 area;  // particles start anywhere in this rectangle around the object

  static void describe(ClassBuilder<ParticleEffect>& c) {
    c.field("sprite", &ParticleEffect::sprite).field("rate", &ParticleEffect::rate)
        .field("lifetime", &ParticleEffect::lifetime).field("speed", &ParticleEffect::speed)
        .field("direction", &ParticleEffect::direction).field("spread", &ParticleEffect::spread)
        .field("gravity", &ParticleEffect::gravity).field("startSize", &ParticleEffect::startSize)
        .field("endSize", &ParticleEffect::endSize).field("color", &ParticleEffect::color)
        .field("playOnStart", &ParticleEffect::playOnStart).field("area", &ParticleEffect::area);
  }

  struct Particle {
    Vec2 position, velocity;
    float age = 0;
  };

  void onFirstRun() override;
  void onUpdate() override;
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  void emit(int count);
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  bool playing_ = false;
  float owed_ = 0;
  std::vector<Particle> particles_;
};

// A 2D overlap area, a rectangle or a circle around its object.
class OverlapArea : public Behaviour {
 public:
  bool circle = false;
  Vec2 size;         // 0 × 0: the object's own size
  float radius = 0;  // 0: half the object's smaller side
  Vec2 offset;
  bool enabled = true;
  static void describe(ClassBuilder<OverlapArea>& c) {
    c.field("circle", &OverlapArea::circle).field("size", &OverlapArea::size).field("radius", &OverlapArea::radius)
        .field("offset", &OverlapArea::offset).field("enabled", &OverlapArea::enabled);
  }
  void onCreated() override;

  // Where the area lies in canvas units, from one walk up its parents.
  struct Shape {
    bool circle;
    Vec2 centre;
    Vec2 half;  // rectangle half extents
    float radius;
    bool overlaps(const Shape& other) const;
    // The bounding box, for the physics step's broadphase.
    float left() const { return centre.x - (circle ? radius : half.x); }
    float right() const { return centre.x + (circle ? radius : half.x); }
    float top() const { return centre.y - (circle ? radius : half.y); }
    float bottom() const { return centre.y + (circle ? radius : half.y); }
  };
  Shape shape() const;
  bool overlaps(const OverlapArea& other) const;
  // Whether it would overlap `other` if its object stood at `position`.
  bool overlapsAt(Vec2 position, const OverlapArea& other) const;
  std::uint64_t serial() const { return serial_; }

 private:
  friend class Game;
  std::uint64_t serial_ = 0;
  std::int64_t sweptInStep_ = -1;  // the physics step that last took it into its sweep
};

}  // namespace tidy
