#include "autoplay/screen.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <utility>

#include "platform/components.h"

namespace tidy {

namespace {

constexpr double kTravelWindow = 0.5;  // seconds over which going far is measured
constexpr float kFarAway = 50;         // canvas units within kTravelWindow: walking or flying, not bobbing
constexpr float kFarRound = 60;        // degrees within kTravelWindow: a hand going round, not a wobble

}  // namespace

Vec2 turned(Vec2 v, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

std::string pictureName(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const size_t dot = path.find_last_of('.');
  if (dot != std::string_view::npos) path.remove_suffix(path.size() - dot);
  return std::string(path);
}

bool Drawn::contains(Vec2 p) const {
  const Vec2 local = turned(p - centre, -rotation);
  return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

double Screen::now() const { return ticksToSeconds(game_.clock().now()); }

void Screen::look() {
  if (game_.sceneLoads() != sceneLoads_) {
    sceneLoads_ = game_.sceneLoads();
    poses_.clear();
  }
  drawn_.clear();
  answered_.clear();
  touchMapsMade_[0] = touchMapsMade_[1] = false;
  for (const auto& root : game_.roots())
    if (root->alive() && root->activeInHierarchy()) collect(*root, 1, root->localPosition(), root->scale());

  const double t = now();
  ++generation_;
  changed_ = false;
  for (size_t k = 0; k < drawn_.size(); ++k) {
    Drawn& d = drawn_[k];
    auto [it, fresh] = poses_.try_emplace(d.object);
    Pose& p = it->second;
    if (fresh) {
      changed_ = true;
      p.centre = p.anchor = d.centre;
      p.size = d.size;
      p.rotation = p.anchorRotation = d.rotation;
      p.opacity = d.opacity;
      p.since = p.anchorAt = t;
      p.fill = d.fill;
    } else {
      const bool moved = (d.centre - p.centre).length() > 0.01f || (d.size - p.size).length() > 0.01f ||
                         std::abs(d.rotation - p.rotation) > 0.01f || std::abs(d.opacity - p.opacity) > 0.002f;
      if (moved) p.movedAt = t;
      if ((d.centre - p.centre).length() > 0.01f) p.placedAt = t;
      if ((d.centre - p.anchor).length() > kFarAway || std::abs(d.rotation - p.anchorRotation) > kFarRound)
        p.travelledAt = t;
      if (t - p.anchorAt >= kTravelWindow) {
        p.anchor = d.centre;
        p.anchorRotation = d.rotation;
        p.anchorAt = t;
      }
      if (d.bar && std::abs(d.fill - p.fill) > 1e-4f) barMovedAt_ = t;
      p.centre = d.centre;
      p.size = d.size;
      p.rotation = d.rotation;
      p.opacity = d.opacity;
      p.fill = d.fill;
    }
    p.generation = generation_;
    p.index = k;
    // The picture's name is looked up again only when its picture changes.
    if (d.path) {
      if (p.path != *d.path) {
        p.path = *d.path;
        p.picture = pictureId(pictureName(p.path));
      }
      d.pictureId = p.picture;
      d.picture = names_[p.picture];
    }
    d.shownSince = p.since;
    d.movedAt = p.movedAt;
    d.placedAt = p.placedAt;
    d.travelledAt = p.travelledAt;
  }
  if (poses_.size() != drawn_.size()) {
    changed_ = true;
    std::erase_if(poses_, [&](const auto& kv) { return kv.second.generation != generation_; });
  }
  if (changed_) lastChange_ = t;
  lastHappening_ = std::max(lastChange_, barMovedAt_);
  for (const Drawn& d : drawn_) lastHappening_ = std::max(lastHappening_, d.travelledAt);
}

unsigned Screen::pictureId(std::string_view name) {
  auto it = nameIds_.find(name);
  if (it != nameIds_.end()) return it->second;
  const unsigned id = static_cast<unsigned>(names_.size());
  names_.emplace_back(name);
  nameIds_.emplace(names_.back(), id);
  return id;
}

unsigned char Screen::firstPartsOf(const Behaviour& b) {
  const unsigned k = b.classSerial();
  const unsigned char parts = kKnown | (behaviourAs<Image>(b) ? kImage : 0) | (behaviourAs<Slider>(b) ? kSlider : 0) |
                              (behaviourAs<Button>(b) ? kButton : 0) | (behaviourAs<TouchBlocker>(b) ? kBlocker : 0) |
                              (behaviourAs<FadingGroup>(b) ? kFading : 0);
  if (k == 0) return parts;  // not made through a registry: asked each time
  if (k >= parts_.size()) parts_.resize(k + 1, 0);
  return parts_[k] = parts;
}

// As the renderer draws: a hidden or fully faded object hides its subtree.
// Called for shown objects only, with their place and scale on the canvas
// worked out down the walk, as SceneObject works them out up the parents.
void Screen::collect(SceneObject& o, float opacity, Vec2 centre, float scale) {
  // The first of each part, as SceneObject::get finds them.
  const Image* image = nullptr;
  const Slider* slider = nullptr;
  const Button* button = nullptr;
  const FadingGroup* group = nullptr;
  bool blocker = false;
  for (const auto& b : o.behaviours()) {
    const unsigned char parts = partsOf(*b);
    if (parts == kKnown) continue;  // most behaviours draw nothing
    if ((parts & kImage) && !image) image = static_cast<const Image*>(b.get());
    if ((parts & kSlider) && !slider) slider = static_cast<const Slider*>(b.get());
    if ((parts & kButton) && !button) button = static_cast<const Button*>(b.get());
    if ((parts & kFading) && !group) group = static_cast<const FadingGroup*>(b.get());
    blocker = blocker || (parts & kBlocker);
  }
  opacity *= o.alpha();
  if (group) opacity *= group->alpha;
  opacity = std::min(opacity, 1.0f);
  if (!(opacity > 0)) return;

  const bool draws = (image && image->color.a > 0) || slider;
  if (draws) {
    const Vec2 size = o.size() * scale;
    if (size.x > 0 && size.y > 0) {
      Drawn& d = drawn_.emplace_back();
      d.object = &o;
      d.size = size;
      d.centre = centre;
      d.rotation = o.rotation();
      if (image && image->color.a > 0) {
        d.path = &image->sprite.path;
        d.opacity = opacity * image->color.a;
      } else {
        d.bar = true;
        d.fill = slider->maximum > 0 ? std::clamp(slider->value / slider->maximum, 0.0f, 1.0f) : 0.0f;
        d.opacity = opacity;
      }
      if (button) {
        d.button = true;
        d.greyed = !button->interactable;
      }
      d.blocker = blocker;
    }
  }
  for (const auto& c : o.children())
    if (c->alive() && c->activeInHierarchy())
      collect(*c, opacity, centre + c->localPosition() * scale, scale * c->scale());
}

const Drawn* Screen::find(const SceneObject* o) const {
  auto it = poses_.find(o);
  if (it == poses_.end() || it->second.generation != generation_) return nullptr;
  return &drawn_[it->second.index];
}

SceneObject* Screen::answers(Vec2 at, bool drag) const {
  // Asked again and again within a look (every marker, every star's
  // neighbours), and the screen has not changed in between.
  std::uint32_t x = 0, y = 0;  // the point's bits (no std::bit_cast in the page's library)
  std::memcpy(&x, &at.x, sizeof x);
  std::memcpy(&y, &at.y, sizeof y);
  const std::uint64_t key = (std::uint64_t{x} << 32 | y) ^ (drag ? 1 : 0);
  for (const Answer& a : answered_)
    if (a.key == key) return a.object;
  SceneObject* top = hit(at, drag);
  answered_.push_back({key, top});
  return top;
}

SceneObject* Screen::hit(Vec2 at, bool drag) const {
  // Where every touch would go, worked out once a look: the look asks of
  // many points while nothing moves.
  Game::TouchMap& map = touchMaps_[drag ? 1 : 0];
  if (!std::exchange(touchMapsMade_[drag ? 1 : 0], true)) game_.touchMap(drag ? kHookDrag : kHookPointer, map);
  SceneObject* top = map.topmost(at);
  // A backdrop that swallows touches takes them without answering.
  if (!top || top->get<TouchBlocker>()) return nullptr;
  const Vec2 covers = top->size() * top->worldScale();
  const bool wholeCanvas = covers.x >= kCanvasWidth && covers.y >= kCanvasHeight;
  if (wholeCanvas && !find(top)) return nullptr;
  return top;
}

}  // namespace tidy
