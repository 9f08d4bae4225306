#pragma once
#include <string>
#include <vector>

namespace tidy {

class Registry;

// Registers the engine's classes and every game behaviour a scene may name.
void registerAllClasses(Registry& registry);

// Every scene the game can load, in the order a child meets them: what a
// launch checks before the first frame.
const std::vector<std::string>& gameScenes();

}  // namespace tidy
