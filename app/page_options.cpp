/*
 * Reads a query string item by item into PageOptions. A refused item leaves its default or earlier
 * value in place and adds its reason to the complaint, joined by "; ", and reading goes on, so one
 * bad item does not cost the others.
 */
#include "app/page_options.h"

#include <algorithm>
#include <charconv>

namespace tidy {

PageOptions pageOptions(std::string_view query, std::string& complaint) {
  PageOptions o;
  auto complain = [&complaint](const std::string& what) {
    if (!complaint.empty()) complaint += "; ";
    complaint += what;
  };
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    std::string_view item = query.substr(0, query.find('&'));
    // Drops the item and its '&'; the last item has none, so the length is capped at what is left.
    query.remove_prefix(std::min(query.size(), item.size() + 1));
    if (item.empty()) continue;
    auto eq = item.find('=');
    std::string_view key = item.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
    if (key == "autoplay") {
      if (value == "all" || value == "bathroom" || value == "kitchen" || value == "room") o.game.autoplay = value;
      else complain("autoplay=" + std::string(value) + " is not a run (all, bathroom, kitchen, room)");
    } else if (key == "speed") {
      int n = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      // The end test refuses trailing text such as "8x", and ec refuses a number too big for an
      // int.
      if (ec == std::errc() && end == value.data() + value.size() && n >= 1 && n <= kFastestPageSpeed) o.speed = n;
      else complain("speed=" + std::string(value) + " is not a speed (1 to " + std::to_string(kFastestPageSpeed) + ")");
    } else {
      complain(std::string(key) + " is not an option of the page");
    }
  }
  return o;
}

}  // namespace tidy
