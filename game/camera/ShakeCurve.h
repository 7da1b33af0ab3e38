// A designer curve: keys of time and value with tangents, evaluated as cubic Hermite segments.
#pragma once
#include <vector>

namespace engine
{
class TypeRegistry;
}

namespace game
{
struct ShakeCurveKey
{
    float time = 0.0f;
    float value = 0.0f;
    /// Slopes (value per time) arriving at and leaving the key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    static void Register(engine::TypeRegistry& r);
};

/// Keys in any order; before the first key the curve holds its value, after the last key likewise.
/// A curve without keys reads 0.
struct ShakeCurve
{
    std::vector<ShakeCurveKey> keys;
    float Evaluate(float t) const;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
