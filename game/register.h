#pragma once

namespace tidy {

class Registry;

// Registers the engine's classes and every game behaviour a scene may name.
void registerAllClasses(Registry& registry);

}  // namespace tidy
