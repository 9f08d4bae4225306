#pragma once
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tidy {

// The game's own diagnostic texts, exactly as the game writes them. Parts are
// only formatted when a sink is attached, so an unobserved log costs a branch.
class Log {
 public:
  using Sink = std::function<void(double gameSeconds, std::string_view text)>;
  using Now = std::function<double()>;

  explicit Log(Now now = {}) : now_(std::move(now)) {}

  void attach(Sink sink) { sinks_.push_back(std::move(sink)); }
  bool attached() const { return !sinks_.empty(); }

  template <class... Parts>
  void operator()(const Parts&... parts) const {
    if (sinks_.empty()) return;
    std::string text;
    (append(text, parts), ...);
    double t = now_ ? now_() : 0.0;
    for (const auto& sink : sinks_) sink(t, text);
  }

  // Numbers read as the game has always printed them: floats in their
  // shortest round-trip form ("0.15", "3"), booleans as True/False.
  static void append(std::string& out, std::string_view s) { out += s; }
  static void append(std::string& out, const char* s) { out += s; }
  static void append(std::string& out, const std::string& s) { out += s; }
  static void append(std::string& out, bool b) { out += b ? "True" : "False"; }
  template <class N>
    requires std::is_arithmetic_v<N>
  static void append(std::string& out, N n) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // The browser build's libc++ has no floating-point to_chars.
    if constexpr (std::is_floating_point_v<N>) {
      appendShortest(out, n, std::is_same_v<N, float> ? 9 : 17, std::is_same_v<N, float>);
    } else
#endif
    {
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, n);
      out.append(buf, r.ptr);
    }
  }
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  // What to_chars writes: the fewest digits that read back the same, fixed or
  // scientific, whichever is shorter (fixed on a tie).
  static void appendShortest(std::string& out, double v, int maxDigits, bool single) {
    char sci[64], fixed[400];
    int digits = 1;
    for (; digits < maxDigits; ++digits) {
      std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
      double back = std::strtod(sci, nullptr);
      if (single ? static_cast<float>(back) == static_cast<float>(v) : back == v) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
    int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), v);
    out += std::strlen(fixed) <= std::strlen(sci) ? fixed : sci;
  }
#endif

 private:
  Now now_;
  std::vector<Sink> sinks_;
};

// Engine warnings for people (a damaged file, a missing asset): stderr, and a
// copy kept so tests can read what was said.
class Diagnostics {
 public:
  void warn(std::string message);
  const std::vector<std::string>& warnings() const { return warnings_; }
  void setQuiet(bool quiet) { quiet_ = quiet; }

 private:
  std::vector<std::string> warnings_;
  bool quiet_ = false;
};

}  // namespace tidy
