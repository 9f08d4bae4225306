#include "platform/registry.h"

#include <atomic>

#include "platform/animator.h"
#include "platform/components.h"

namespace tidy {

const std::string& classNameOf(const Registry& r, std::type_index type) {
  static const std::string unknown = "behaviour";
  const ClassInfo* info = r.find(type);
  return info ? info->name : unknown;
}

unsigned nextClassSerial() {
  static std::atomic<unsigned> last{0};
  return ++last;
}

SceneObject* LoadContext::object(const Json& value, const char* /*expected*/) const {
  if (!value.is_string()) {
    problem("should be an object path such as \"/Canvas/Panel\"");
    return nullptr;
  }
  std::string p = value.get<std::string>();
  SceneObject* o = findPath(p);
  if (!o) problem("\"" + p + "\" names no object in this scene");
  return o;
}

bool LoadContext::assetExists(const std::string& path) const {
  std::error_code ec;
  return !path.empty() && path.find("..") == std::string::npos && std::filesystem::is_regular_file(assetsDir / path, ec);
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (auto& [name, _] : byName_) out.push_back(name);
  return out;
}

void registerEngineClasses(Registry& r) {
  r.add<Image>("Image");
  r.add<Button>("Button");
  r.add<Slider>("Slider");
  r.add<Text>("Text");
  r.add<FadingGroup>("FadingGroup");
  r.add<TouchBlocker>("TouchBlocker");
  r.add<Camera>("Camera");
  r.add<AudioSource>("AudioSource");
  r.add<ParticleEffect>("ParticleEffect");
  r.add<OverlapArea>("OverlapArea");
  r.add<Animator>("Animator");
}

}  // namespace tidy
