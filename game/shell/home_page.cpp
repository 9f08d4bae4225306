/*
 * Drives the home screen's exit, shop and help panels through one shared pair of helpers.
 * openPanel activates a panel, sets its animator to open and hides particles; closePanel sets the
 * closing state and starts a routine that later deactivates the panel and shows particles again.
 * The routine's id is kept in closing_ so that opening the panel again can cancel it.
 */
#include "game/shell/home_page.h"

#include "game/ads/navigation_ad.h"
#include "game/common/anim_params.h"
#include "game/pacing/travel2.h"
#include "platform/game.h"

namespace tidy {

namespace {
constexpr float kPanelCloseTime = 0.4f;

// "in": absent (0) on a fresh install, 2 once the home screen's own help has
// been shown. Nothing stores 1; it is treated as not yet shown.
constexpr int kHomeVisited = 2;

// These numbers index both anim and closing_, so their order must match the scene's anim list.
enum Panel { kExit = 0, kShop = 1, kHelp = 2 };
}  // namespace

// The buttons and routines use these pointers and entries without null or range tests, so each
// must be set in the scene.
void HomePage::validate(SceneCheck& check) const {
  check.set(exitPanel, "exitPanel");
  check.set(shopPanel, "shopPanel");
  check.set(helpPanel, "helpPanel");
  check.entries(anim, "anim", 3, "the help panel");
  check.filled(anim, "anim", 3);
  check.entries(particles, "particles", 3, "the help panel");
  check.filled(particles, "particles", 3);
}

void HomePage::onFirstRun() {
  // Any stored value other than 2 counts as a first visit, and the value is written below so the
  // next run returns here.
  if (game().prefs().getInt("in") == kHomeVisited) return;
  if (auto* guide = game().instance<travel2>()) guide->moveSpeed = 0;
  openPanel(helpPanel, kHelp, {0, 1, 2});
  indexSet = 2;
  game().prefs().setInt("in", kHomeVisited);
}

// ---- Buttons ---------------------------------------------------------------

void HomePage::Play() { game().loadScene("Mode"); }

void HomePage::Exit() { game().quit(); }

void HomePage::ExitPanel() { openPanel(exitPanel, kExit, {0}); }

void HomePage::No() {
  closePanel(kExit, waitForNo());
  showNavigationAd(game());
}

void HomePage::ShopPanel() { openPanel(shopPanel, kShop, {0}); }

void HomePage::ShopPanelExit() { closePanel(kShop, ShopPanelExitWait()); }

void HomePage::HelpPanel() { openPanel(helpPanel, kHelp, {0, 1, 2}); }

void HomePage::HelpPageClose() {
  closePanel(kHelp, waitForHelp());
  showNavigationAd(game());
}

void HomePage::MoreGames() { game().log("Moregames................."); }

// ---- Timed sequences -------------------------------------------------------

Routine HomePage::waitForNo() {
  co_await wait(kPanelCloseTime);
  exitPanel->setActive(false);
  setParticles({0, 2}, true);
}

Routine HomePage::ShopPanelExitWait() {
  co_await wait(kPanelCloseTime);
  shopPanel->setActive(false);
  setParticles({0}, true);
}

// Shows the same three particles that opening the help panel hid.
Routine HomePage::waitForHelp() {
  co_await wait(kPanelCloseTime);
  helpPanel->setActive(false);
  setParticles({0, 1, 2}, true);
}

// ---- Helpers ---------------------------------------------------------------

void HomePage::openPanel(SceneObject* panel, int animIndex, std::initializer_list<int> hide) {
  // Opened again while closing: the close must not take it away now.
  stop(closing_[animIndex]);
  panel->setActive(true);
  anim[animIndex]->setInteger(panel::Open.parameter, panel::Open.value);
  setParticles(hide, false);
}

void HomePage::closePanel(int animIndex, Routine after) {
  anim[animIndex]->setInteger(panel::Close.parameter, panel::Close.value);
  // If the panel is opened again 0.2 s into the close, openPanel stops this routine and the panel
  // stays up.
  closing_[animIndex] = start(std::move(after));
}

void HomePage::setParticles(std::initializer_list<int> which, bool active) {
  for (int i : which) particles[i]->setActive(active);
}

}  // namespace tidy
