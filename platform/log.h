#pragma once
#include <charconv>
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
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
  }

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
