/*
 * Passes the address to SDL_OpenURL, whose zero for success becomes true.
 */
#include "sdl/system_browser.h"

#include <SDL.h>

namespace tidy {

bool SystemBrowser::open(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace tidy
