// What every steering component does at a level's first input, and the hint a drag-steered level shows.
#pragma once

namespace game
{
class GameManager;

/// The player's first input: the run has begun, the stage music starts, and the two steering hints and
/// the progress dots leave the screen. `log` is the steering's own trace line.
void BeginPlayerInput(GameManager& gm, const char* log);

/// A character steered by dragging shows the drag hint where the HUD shows the swipe hint: the
/// configuration picks whether a level shows a steering hint, the character which one it needs.
void ShowDragHint(GameManager& gm);
} // namespace game
