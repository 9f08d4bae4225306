#pragma once
#include "platform/behaviour.h"
#include "platform/registry.h"

namespace tidy {

class TotalHealth;
class UseCleaningItems;

// One offered fixture of the bathroom's and the kitchen's fixture choice.
// A press on it opens that fixture's first step; each fixture is chosen once.
class SelectAnyOne : public Behaviour {
 public:
  bool isSelectAnyOne = true;   // not chosen yet
  int indexForSelectedOne = 0;  // the fixture number, 1 to 3

 private:
  UseCleaningItems* clean = nullptr;
  TotalHealth* totalHealth = nullptr;

 public:
  bool isOffTap = false;  // not used
  bool isBtn = true;      // the basin's arrow may still be shown
  SceneObject* waterFlow = nullptr;

  static void describe(ClassBuilder<SelectAnyOne>& c) {
    c.field("isSelectAnyOne", &SelectAnyOne::isSelectAnyOne)
        .field("indexForSelectedOne", &SelectAnyOne::indexForSelectedOne)
        .field("isOffTap", &SelectAnyOne::isOffTap)
        .field("isBtn", &SelectAnyOne::isBtn)
        .field("waterFlow", &SelectAnyOne::waterFlow);
  }
};

}  // namespace tidy
