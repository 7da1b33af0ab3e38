// The window front end: an SDL window, live input (or a replay), sound, vibration and the frame loop.
#pragma once
#include "Options.h"

namespace app
{
/// Runs until the window closes (or the replay or --frames ends); returns the exit code.
int RunWindow(const Options& options);
} // namespace app
