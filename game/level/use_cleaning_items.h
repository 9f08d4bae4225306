#pragma once
#include <array>
#include <vector>

#include "game/level/idle_hint.h"
#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/clock.h"
#include "platform/components.h"
#include "platform/registry.h"

namespace tidy {

enum class Room;
class TotalHealth;
class travel2;
class SelectAnyOne;
class DownLiquid;
class DragHandler;
class SoundControl1;

// The level's shared state: the step, the phase flags and counters, and every
// object the level's tasks show, hide or animate. One per "WashRoom"; the
// other level classes find it as the scene's single instance and read and
// write its fields directly. The level moves on by each of them writing
// `solutionsIndex` when its part of a task is done.
//
// The class spans several files by concern: start-up, the help panel, the
// switches and the completion watchers (controller_startup.cpp), the hints
// and the progress panel (controller_progress.cpp), the blocks many
// sequences share (controller_blocks.cpp), the fixture buttons
// (controller_fixtures.cpp), and the end of the fixtures and of the room
// (controller_completion.cpp).
class UseCleaningItems : public Behaviour {
 public:
  // Animators. anim[k]: "SpiderWeb" of step k (7 to 34); [0] the first
  // bathroom steps' hint and "Tub"; [1] "Health"; [2] "Character"; [3], [4]
  // the clock interlude; [5] the second "Tub" and "isWaterFlow".
  std::vector<Animator*> anim;
  std::vector<Animator*> liquidAnim;  // 14 entries, by bottle, spray and fixture
  std::vector<Animator*> waste;       // the waste items'
  Animator* help = nullptr;           // the first-visit help panel's "ExitPanel"
  std::vector<Animator*> stars;       // "Star" by step; [0] the first bathroom steps'
  Animator* charater = nullptr;       // the guide's "LeftRightMove"
  SceneObject* dragImage = nullptr;   // the main tool (a DragHandler)
  SceneObject* starIndexChange = nullptr;  // second tool: kitchen 9, room 10
  int count = 0;                      // surfaces finished in this scrub step
  std::vector<SceneObject*> displaySolutions;  // solution pictures by step; child 0 highlights
  int solutionsIndex = 1;             // the step
  int countForLiquid = 0;             // presses in this liquid step
  std::vector<SceneObject*> i;        // the item picture of each step
  std::vector<SceneObject*> btn;      // target markers
  std::vector<SceneObject*> liq;      // liquid mark templates
  std::vector<SceneObject*> brushCleanerItems;  // every surface (Check + Health4Glass)
  // The step the surfaces were last armed for (Check::onUpdate), once armed.
  bool armedOnce = false;
  int armedStep = 0;
  std::int64_t brushedOutFrame = -1;  // the frame pressed tools last turned the hints off
  bool isAnim = true;                 // false: the brush-out operations do nothing
  bool isActive = true;               // liquid targets accept a press
  bool isDecoration = true;           // a decoration may be picked
  SceneObject* InCanvas = nullptr;    // parent of liquid marks
  SceneObject* clockPanel = nullptr;
  SceneObject* brushIndexChange = nullptr;  // the brush tool of bathroom steps 3 and 7
  SceneObject* lightImage = nullptr;  // sparkle template
  SceneObject* arrow4Basin = nullptr;
  std::vector<SceneObject*> liquidAdd = std::vector<SceneObject*>(15);  // this step's liquid marks
  Image* brushImage = nullptr;
  std::vector<Sprite> sprite;         // brush pictures [3], [5], [7]; dustbin pictures by item
  std::vector<SceneObject*> selectedItemsView;
  std::vector<SceneObject*> selectingItems;  // the fixture choices (SelectAnyOne)
  std::vector<SceneObject*> cleanItems;
  std::vector<SceneObject*> dirtyItems;
  std::vector<SceneObject*> decorationItems;
  std::vector<SceneObject*> decorationSelectedItems;
  std::vector<SceneObject*> hideDecorationItems;
  std::vector<SceneObject*> InDustBin;
  std::vector<SceneObject*> gasItems;
  std::vector<SceneObject*> Curtains;   // the phase-2 waste items (Waste)
  std::vector<SceneObject*> _curtains;  // [0] before the curtains, [1] the curtains' dustbin
  SceneObject* basinTapClick = nullptr;
  SceneObject* basinZoomBg = nullptr;
  SceneObject* basinBeforeLiquid = nullptr;
  SceneObject* applyLiquid = nullptr;
  SceneObject* basinTapActive = nullptr;
  SceneObject* particle = nullptr;
  SceneObject* basinDirtyImage = nullptr;
  SceneObject* decorationItemsForBasin = nullptr;
  SceneObject* applyBathLiquid = nullptr;
  SceneObject* bathTubClick = nullptr;
  SceneObject* bathWater = nullptr;
  SceneObject* bathParticleTap = nullptr;
  SceneObject* applyLiquidImage = nullptr;
  SceneObject* arrowImage = nullptr;
  SceneObject* light = nullptr;
  SceneObject* bathRoomComplete = nullptr;  // the room-complete panel
  SceneObject* canvas = nullptr;
  SceneObject* cleaningGunParticle = nullptr;
  SceneObject* sinkBtn = nullptr;
  SceneObject* forStarImageEmpty = nullptr;
  SceneObject* gasClean = nullptr;
  SceneObject* gas = nullptr;
  SceneObject* microWaveBtn = nullptr;
  SceneObject* microWaveClosed = nullptr;
  SceneObject* microWaveOpen = nullptr;
  SceneObject* microLIquidImage = nullptr;
  SceneObject* microWaveHenky = nullptr;
  SceneObject* microBtn = nullptr;
  SceneObject* freezBtn = nullptr;
  SceneObject* freezOpenImage = nullptr;
  SceneObject* freezClosedBtn = nullptr;
  SceneObject* prticleParent = nullptr;
  SceneObject* instanceParticle = nullptr;
  SceneObject* helpImage = nullptr;   // children 0 to 2: hint pictures
  bool isStopWater = true;
  bool isWaste = false;
  bool isStarsIns = false;
  bool isFit = false;       // a decoration group is complete
  bool isFitOne = false;    // bathroom basin decoration group 1 is complete
  bool isSelect = true;     // a fixture choice may be taken
  bool isSt = true;         // the basin is not yet counted
  // The picture's last press was taken. The step stays at 31 after it, and
  // a target kept active by an earlier fixture would finish the picture
  // again and count it twice: the room complete with a fixture still dirty.
  bool pictureFinished = false;
  Button* btnMusic = nullptr;
  Button* btnSound = nullptr;
  Sprite imgOn, imgOff;                   // music button pictures
  Sprite imgOnSoundBtn, imgOffSoundBtn;   // effects button pictures
  int basinTapOnIndex = 1;  // 1: the next tap press opens the water, 2: closes it
  int countForDecoration = 0;
  int selectAnyOneCounter = 0;  // fixtures finished in the choice

 private:
  // The scene's single instances, looked up when the controller is created.
  TotalHealth* totalHealth = nullptr;
  travel2* travel = nullptr;
  SelectAnyOne* anyOne = nullptr;
  DownLiquid* down = nullptr;
  DragHandler* drag = nullptr;
  SoundControl1* sound = nullptr;
  AudioSource* a = nullptr;  // the taps' running water, on the controller's own object

 public:
  SceneObject* helpPanelInfirst = nullptr;

  static void describe(ClassBuilder<UseCleaningItems>& c);
  void validate(SceneCheck& check) const override;

  void onCreated() override;
  void onFirstRun() override;
  void onUpdate() override;

  // The first-visit help panel and the level's music and effects buttons.
  void CancelHelpPanel();
  void ForTesting();
  void MusicSprite();
  void SoundSprite();
  void Soundd(Image* image);
  void Musicc(Image* image);

  // Hints, stars, the total progress panel and the countdown around a step.
  void BrushIn();
  void BrushOut();
  void BasinBrushIn();
  void BasinBrushOut();
  void DragImage();
  void HealthBar4Kitchen();
  void HealthBar4Room();
  void FinshTotalHealth();

  // Moves the level to a step: the step and the main tool's
  // `showSolutionIndex`, as every writer of a step does.
  void setStep(int step);

  // Fixture buttons: the basin's zoom and tap, the bathtub's tap, the
  // microwave's and the fridge's doors (controller_fixtures.cpp).
  void BasinTapClick();
  void BasinTapOn();
  void BathTubClick();
  void MicroWaveClick();
  void MicroClickLast();
  void FreezClick();
  void FridgeClosedDoor();

  // The picture's arrow, the next-room action and the effect copies that
  // nothing in the level starts (controller_completion.cpp).
  void ArrowImageClick();
  void ModePage();
  void LightSpark(float x, float y);
  // The completion sparkles of fixture k: the first on its chosen view, and
  // 0.8 s later the view hidden and the second flying to the star area.
  void completionSparkleOnView(int k);
  void completionSparkleToStars(int k);

  // Ends the fixture choice or the room; the guide starts it on arrival.
  Routine CleanBathroom();

  // Blocks shared by the sequences that hand the level back to the guide.
  // The guide reset sends the guide on a new walk-in; with `enterAgain` it
  // starts over in its entering phase, and an `index` of 0 or more is its
  // new stage. Callers that do only part of it use the pieces.
  void guideReset(int index, bool enterAgain);
  void guideRepeat();     // the guide's AnimForRepeat
  void guidePlace();      // back at its spawn point, its positions cleared
  void guideWalkIn();     // "LeftRightMove" 1 and fresh latches
  void guideShortCall();  // repeat, place and "LeftRightMove" 1; latches untouched
  void hideChoices();
  void showRemainingChoices();

  // Timed sequences, in the order they run.
  Routine CancelHelpPanelwait();
  Routine DecorationDelayBasin();
  Routine DecorationDelayBasinTwo();
  Routine waitCurtainsCompl();
  Routine wait();
  Routine Health();
  Routine BasinZoom();
  Routine BasinTapOff();
  Routine afterTapOn();
  Routine BathTub();
  Routine TapOff();
  Routine Micro();
  Routine FridgeClosedDoorWait();
  Routine ArrowDelay();
  Routine InsStars();

 private:
  Room room() const;
  // The running water of the taps, started by each opening at the volume
  // the scene gave it and stopped by each closing.
  void waterOn();
  void waterOff();
  // The surface check's delayed hiding of every armed surface.
  void hideCleanedSurfaces();
  void showHealthForScrub(Room scrubRoom);
  void setSwitchPicture(Button* button, const char* key, const Sprite& on, const Sprite& off);

  // The game time of the last frame that started the completion watchers.
  // While time is frozen a second start would only wake beside the first
  // and repeat it, so each frozen moment starts them once.
  Ticks watchersStartedAt_ = -1;
  std::array<int, 4> progressSaid_{-1, -1, -1, -1};  // step, room, count, presses last put in the progress line
  IdleHint idleHint_;
};

}  // namespace tidy
