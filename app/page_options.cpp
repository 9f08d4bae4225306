#include "app/page_options.h"

#include <algorithm>

namespace tidy {

Options pageOptions(std::string_view query, std::string& complaint) {
  Options o;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    std::string_view item = query.substr(0, query.find('&'));
    query.remove_prefix(std::min(query.size(), item.size() + 1));
    if (item.empty()) continue;
    auto eq = item.find('=');
    std::string_view key = item.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
    if (key == "autoplay" && (value == "all" || value == "bathroom" || value == "kitchen" || value == "room")) {
      o.autoplay = value;
      continue;
    }
    if (!complaint.empty()) complaint += "; ";
    complaint += key == "autoplay" ? "autoplay=" + std::string(value) + " is not a run (all, bathroom, kitchen, room)"
                                   : std::string(key) + " is not an option of the page";
  }
  return o;
}

}  // namespace tidy
