// Registration of every game component and record with the engine's type registry.
#pragma once

namespace game
{
/// Registers the engine's types and the game's (idempotent). Call once before loading content.
void RegisterGameTypes();
} // namespace game
