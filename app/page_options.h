#pragma once
#include <string>
#include <string_view>

#include "app/options.h"

namespace tidy {

// The page's options from its address's query string ("?autoplay=all"). Only
// a bot run is read, and only by its known names (all, bathroom, kitchen,
// room): the address is anyone's to write, so nothing in it names a file, a
// scene or a preference. Anything else it asks for is said in `complaint`.
Options pageOptions(std::string_view query, std::string& complaint);

}  // namespace tidy
