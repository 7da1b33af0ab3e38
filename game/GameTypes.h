// Registration of every game component and record with the engine's type registry.
#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{
/// Registers the engine's types and the game's (idempotent). Call once before loading content.
void RegisterGameTypes();
/// The engine's types and the game's into `r`: a registry holding exactly what ships, for tools and tests.
void RegisterGameTypes(engine::TypeRegistry& r);
} // namespace game
