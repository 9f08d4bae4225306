#pragma once
// The integer animator parameters the game sets, and the states their
// values stand for. The scenes' animator controllers answer these names and
// values; the game, the level tables and the tests take them from here.

namespace tidy {

// An integer animator parameter at one of its values.
struct AnimValue {
  const char* parameter;
  int value;
};

// A panel's animator: it opens and closes.
namespace panel {
inline constexpr const char* kName = "ExitPanel";
inline constexpr AnimValue Open{kName, 1}, Close{kName, 2};
}  // namespace panel

// A step's hint: on when the step begins, off when its tool is taken.
namespace hint {
inline constexpr const char* kName = "SpiderWeb";
inline constexpr AnimValue On{kName, 1}, Off{kName, 2};
}  // namespace hint

// A step's star: shown when the step begins; hidden, or flown off when its
// tool is taken.
namespace star {
inline constexpr const char* kName = "Star";
inline constexpr AnimValue Show{kName, 1}, Hide{kName, 2}, Taken{kName, 3};
}  // namespace star

// The total progress panel.
namespace healthPanel {
inline constexpr const char* kName = "Health";
inline constexpr AnimValue Show{kName, 1}, Hide{kName, 2};
}  // namespace healthPanel

// The hint of the kitchen's and the room's first lot of litter.
namespace tub {
inline constexpr const char* kName = "Tub";
inline constexpr AnimValue On{kName, 1}, Off{kName, 2};
}  // namespace tub

// A piece of litter: it may be picked up.
namespace litter {
inline constexpr const char* kName = "Waste";
inline constexpr AnimValue Pickable{kName, 1};
}  // namespace litter

// The room's curtain baskets: open for the second lot, closed after it.
namespace basket {
inline constexpr const char* kName = "Basket";
inline constexpr AnimValue Open{kName, 1}, Close{kName, 2};
}  // namespace basket

// The guide's walk and its body.
namespace guideWalk {
inline constexpr const char* kName = "LeftRightMove";
inline constexpr AnimValue In{kName, 1}, Wave{kName, 2}, Out{kName, 3};
}  // namespace guideWalk
namespace guideBody {
inline constexpr const char* kName = "Character";
inline constexpr AnimValue Walk{kName, 1}, Point{kName, 2}, Happy{kName, 3}, Ready{kName, 4};
}  // namespace guideBody

// A bottle or spray in the hand, and the fixtures' own liquids: tipped on
// the press, upright when the liquid lands.
namespace liquid {
inline constexpr const char* GreenBottle = "LiquidBottle";
inline constexpr const char* PinkBottle = "LiquidBottlePink";
inline constexpr const char* Spray = "LiquidWater";
inline constexpr const char* BasinGreen = "BasinLiquidGreen";
inline constexpr const char* Basin = "BasinLiquid";
inline constexpr const char* Bath = "BathLiquid";
inline constexpr const char* Picture = "LiquidImage";
inline constexpr const char* PictureApply = "ApplyLiquidImage";
inline constexpr int Poured = 1, Landed = 2;
}  // namespace liquid

// A liquid target: pulsing while a press on it pours, dim while it waits
// for the liquid before it or for its tool.
namespace liquidTarget {
inline constexpr const char* kName = "Ready";
inline constexpr AnimValue Ready{kName, 1}, Waiting{kName, 2};
}  // namespace liquidTarget

// The fixtures.
namespace basinTap {
inline constexpr AnimValue On{"tapOnOff", 1}, Off{"tapOnOff", 2};
}
namespace basinWater {
inline constexpr AnimValue Fill{"BasinWaterFillEmpty", 1}, Empty{"BasinWaterFillEmpty", 2};
inline constexpr AnimValue Bubbles{"BasinBubble", 1};
inline constexpr const char* kDrain = "isWaterFlow";  // a trigger: the dirty water drains
}  // namespace basinWater
namespace tubWater {
inline constexpr AnimValue Fill{"WaterTub", 1}, Drain{"WaterTub", 2};
inline constexpr AnimValue Bubbles{"Bubble", 1};
}  // namespace tubWater
namespace pictureBubbles {
inline constexpr AnimValue Show{"BubbleImage", 1};
}
// The clock interlude.
namespace clockFace {
inline constexpr AnimValue Turn{"ClockTime", 1}, Out{"ClockOut", 1};
}

}  // namespace tidy
