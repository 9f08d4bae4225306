#pragma once

namespace tidy {

class Game;

// The navigation ad every screen asks for after requesting its scene load:
// an interstitial if one is loaded, otherwise a rewarded video if one is
// available. Shows nothing while the game has no ad manager that has run,
// nothing before the home screen has been shown, and nothing until the
// configured interval has passed since the last one.
void showNavigationAd(Game& game);

// The interstitial alone, with no video in its place: the level's
// play-again and next-room actions.
void showInterstitialIfLoaded(Game& game);

// How many times a navigation ad was asked for in this process, whether or
// not one was shown; tests compare it before and after an action.
int navigationAdRequests();

}  // namespace tidy
