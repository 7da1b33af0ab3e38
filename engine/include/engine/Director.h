// The cut-scene player; its component and the timeline records are in PlayableDirector.h.
#pragma once
#include "engine/PlayableDirector.h"
