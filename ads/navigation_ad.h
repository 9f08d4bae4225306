#pragma once

namespace tidy {

class Game;

// The navigation ad every screen asks for after requesting its scene load:
// an interstitial if one is loaded, otherwise a rewarded video if one is
// available. Shows nothing while the game has no ad manager.
void showNavigationAd(Game& game);

}  // namespace tidy
