// Operation arguments the UI controls pass to their events.
#pragma once
#include "engine/Registry.h"
#include <cmath>

namespace engine::ui
{
// Arguments carry every view of the value so an operation of any argument kind reads something sane.
inline OpArg FloatArg(float v)
{
    OpArg a;
    a.kind = ArgKind::Float;
    a.f = v;
    a.i = static_cast<int>(std::lround(v));
    a.b = v != 0.0f;
    return a;
}

inline OpArg IntArg(int v)
{
    OpArg a;
    a.kind = ArgKind::Int;
    a.i = v;
    a.f = static_cast<float>(v);
    a.b = v != 0;
    return a;
}

inline OpArg BoolArg(bool v)
{
    OpArg a;
    a.kind = ArgKind::Bool;
    a.b = v;
    a.i = v ? 1 : 0;
    a.f = v ? 1.0f : 0.0f;
    return a;
}
} // namespace engine::ui
