#include "ads/navigation_ad.h"

#include "platform/game.h"

namespace tidy {

// No ad network is wired in yet; the call sites are already where the
// screens need them.
void showNavigationAd(Game&) {}

}  // namespace tidy
