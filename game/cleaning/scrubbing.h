#pragma once
#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/components.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace tidy {

class SoundControl1;

// A surface's progress bar and pictures, beside its Check. Brushing fills
// `bar`, fades the dirt out and, at some steps, fades a second picture in.
class Health4Glass : public Behaviour {
 public:
  inline static Health4Glass* health = nullptr;  // never set or read
  Slider* bar = nullptr;
  Image* spiderWebImage = nullptr;   // the dirt
  Image* For_16IndexImage = nullptr; // fades in while brushed at a few steps
  int l = 0;                         // the surface's number within its step, from 1
  bool isHealth = false;             // finished

  static void describe(ClassBuilder<Health4Glass>& c) {
    c.field("bar", &Health4Glass::bar)
        .field("spiderWebImage", &Health4Glass::spiderWebImage).needsPicture()
        .field("For_16IndexImage", &Health4Glass::For_16IndexImage)
        .field("l", &Health4Glass::l)
        .field("isHealth", &Health4Glass::isHealth);
  }
  void validate(SceneCheck& check) const override;
};

// The level's total progress bar: every brushing step on an armed surface
// adds one increment. Its maximum is set per task by the steps' writers.
class TotalHealth : public Behaviour {
 public:
  static constexpr float kIncrement = 0.01f;
  // A bar counts as full within a tenth of an increment: a hundred float
  // additions of 0.01 end a hair below 1, and would need a 101st.
  static constexpr float kFullSlack = kIncrement / 10;

  Slider* totalBar = nullptr;

  static void describe(ClassBuilder<TotalHealth>& c) {
    c.field("totalBar", &TotalHealth::totalBar)
        .ignored("cur_health", "the bar's own value is the total")
        .ignored("totalwaitTime", "a wait the total bar never had")
        .op("ForTotalHealth", &TotalHealth::ForTotalHealth);
  }
  void validate(SceneCheck& check) const override;

  // One increment, held at the maximum.
  void ForTotalHealth();
};

// The brush: an item picture with an overlap area. Every physics step it
// rests on a surface brushes it once.
class Brush : public Behaviour {
 public:
  TotalHealth* totalHealth = nullptr;  // looked up when created
  SoundControl1* sound = nullptr;      // looked up when created

  static void describe(ClassBuilder<Brush>&) {}
  void validate(SceneCheck& check) const override;

  void onCreated() override;
  // The other object is a surface when it carries a Check and a
  // Health4Glass; the brush passes over anything else.
  void onOverlapEnter(SceneObject& other) override;
  void onOverlapStay(SceneObject& other) override;
  void onOverlapExit(SceneObject& other) override;
};

// A brush picture's hint, bound to controls or animation events in the scene.
class AinmationForBrushPick : public Behaviour {
 public:
  Animator* anim = nullptr;

  static void describe(ClassBuilder<AinmationForBrushPick>& c) {
    c.field("anim", &AinmationForBrushPick::anim)
        .op("BrushPickIn", &AinmationForBrushPick::BrushPickIn)
        .op("BrushPickOut", &AinmationForBrushPick::BrushPickOut);
  }
  void validate(SceneCheck& check) const override;

  void BrushPickIn();
  void BrushPickOut();
};

// Starts its object's "WasteThing" loop at a random point, so that copies of
// one animation run out of step.
class AnimationTiming : public Behaviour {
 public:
  Animator* an = nullptr;  // its own object's, taken at first run

  static void describe(ClassBuilder<AnimationTiming>&) {}
  void validate(SceneCheck& check) const override;

  void onFirstRun() override;
};

}  // namespace tidy
