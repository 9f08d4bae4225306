/*
 * Turns the ads settings from JSON into an AdsConfig, or into a disabled one when something in
 * them is wrong. loadAdsConfig reads the shipped object with readObject and checks it with fill;
 * when the data folder has its own ads.json, those keys are laid over the shipped ones and the
 * merged object goes through fill again. The two tables drive the checks, so a row supplies a
 * setting's key, its target field and, for a number, its range. Problems are gathered into one
 * warning, and enabled becomes true only after fill has reported none.
 */
#include "platform/ads.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tidy {

namespace {

using Json = nlohmann::json;

struct Number {
  const char* key;
  double AdsConfig::*member;
  double lowest, highest;
  bool lowestIncluded;
};
// A number left out of the JSON keeps its default from AdsConfig. videoSeconds alone shuts out its
// lowest value, so 0 is refused there and 0.5 accepted.
constexpr Number kNumbers[] = {
    {"loadDelay", &AdsConfig::loadDelay, 0, 60, true},
    {"closeDelay", &AdsConfig::closeDelay, 0, kLongestUnclosableAd, true},
    {"videoSeconds", &AdsConfig::videoSeconds, 0, 60, false},
    {"navigationAdInterval", &AdsConfig::navigationAdInterval, 0, 3600, true},
};

struct Id {
  const char* key;
  std::string AdsConfig::*member;
};
// fill demands each of these as a non-empty string, unlike the numbers, which may be left out.
constexpr Id kIds[] = {
    {"interstitialUnitId", &AdsConfig::interstitialUnitId},
    {"rewardedVideoUnitId", &AdsConfig::rewardedVideoUnitId},
    {"bannerUnitId", &AdsConfig::bannerUnitId},
    {"gameId", &AdsConfig::gameId},
    {"rewardedPlacement", &AdsConfig::rewardedPlacement},
};

bool isDeviceId(const std::string& s) {
  return s.size() == 32 &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); });
}

bool isGameId(const std::string& s) {
  return s.size() == 7 && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool isKnownKey(const std::string& key) {
  if (key == "comment" || key == "testDevices" || key == "failLoads" || key == "moreGamesUrl") return true;
  for (const Id& id : kIds)
    if (key == id.key) return true;
  for (const Number& n : kNumbers)
    if (key == n.key) return true;
  return false;
}

// The object in a file, or the reason there is none.
Json readObject(const std::filesystem::path& file, std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = "cannot be read";
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
  Json j = Json::parse(text.str(), nullptr, false);
  if (j.is_discarded()) problem = "is not valid JSON";
  else if (!j.is_object()) problem = "should hold one JSON object";
  // Use the result only while problem is empty; otherwise it may be discarded or no object.
  return j;
}

// Goes on after a problem, so that one run names them all. By then c may be half filled, and the
// caller must drop it.
std::vector<std::string> fill(AdsConfig& c, const Json& j) {
  std::vector<std::string> problems;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!isKnownKey(it.key())) problems.push_back("unknown key \"" + it.key() + "\"");
  for (const Id& id : kIds) {
    auto it = j.find(id.key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
      problems.push_back(std::string(id.key) + " should be a non-empty string");
    else
      c.*id.member = it->get<std::string>();
  }
  // An empty gameId has already been reported by the loop above.
  if (!c.gameId.empty() && !isGameId(c.gameId)) problems.push_back("gameId should be seven digits");
  auto devices = j.find("testDevices");
  if (devices == j.end() || !devices->is_array()) {
    problems.push_back("testDevices should be an array of device ids");
  } else {
    for (const Json& d : *devices) {
      if (d.is_string() && isDeviceId(d.get<std::string>())) c.testDevices.push_back(d.get<std::string>());
      else problems.push_back("test device " + d.dump() + " should be 32 upper-case hexadecimal characters");
    }
  }
  for (const Number& n : kNumbers) {
    auto it = j.find(n.key);
    if (it == j.end()) continue;
    // The -1 only avoids asking a non-number for a double; the is_number test below is what
    // refuses it.
    double v = it->is_number() ? it->get<double>() : -1;
    bool aboveLowest = n.lowestIncluded ? v >= n.lowest : v > n.lowest;
    if (!it->is_number() || !aboveLowest || v > n.highest)
      problems.push_back(std::string(n.key) + " should be a number of seconds from " + std::to_string(int(n.lowest)) +
                         " to " + std::to_string(int(n.highest)));
    else
      c.*n.member = v;
  }
  if (auto it = j.find("moreGamesUrl"); it != j.end()) {
    // Opened by the system's browser: only a web address, never a file or a program.
    std::string url = it->is_string() ? it->get<std::string>() : "";
    if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) c.moreGamesUrl = url;
    else problems.push_back("moreGamesUrl should be an http:// or https:// address");
  }
  if (auto it = j.find("failLoads"); it != j.end()) {
    if (it->is_boolean()) c.failLoads = it->get<bool>();
    else problems.push_back("failLoads should be true or false");
  }
  return problems;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

}  // namespace

AdsConfig loadAdsConfig(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                        Diagnostics& diagnostics) {
  // Hands back a fresh AdsConfig, whose enabled is false, so a half-filled one never leaves
  // loadAdsConfig.
  auto off = [&](const std::filesystem::path& file, const std::string& why) {
    diagnostics.warn(file.string() + ": " + why + "; ads are off");
    return AdsConfig{};
  };
  std::filesystem::path shipped = assetsDir / "config" / "ads.json";
  std::string problem;
  Json merged = readObject(shipped, problem);
  if (!problem.empty()) return off(shipped, problem);
  AdsConfig config;
  if (auto problems = fill(config, merged); !problems.empty()) return off(shipped, joined(problems));

  // This form of exists reports through ec instead of throwing; a failed look counts as no local
  // file.
  std::error_code ec;
  std::filesystem::path local = dataDir / "ads.json";
  if (dataDir.empty() || !std::filesystem::exists(local, ec)) {
    config.enabled = true;
    return config;
  }
  Json over = readObject(local, problem);
  if (!problem.empty()) return off(local, problem);
  // Whole top-level values are replaced: a local testDevices list takes the place of the shipped
  // one rather than adding to it.
  for (auto it = over.begin(); it != over.end(); ++it) merged[it.key()] = it.value();
  // fill appends to testDevices, so without this reset the shipped ids would stay in the list
  // beside the merged ones.
  config = {};
  // The shipped file was sound, so what is wrong now came from the local one.
  if (auto problems = fill(config, merged); !problems.empty()) return off(local, joined(problems));
  config.enabled = true;
  return config;
}

}  // namespace tidy
