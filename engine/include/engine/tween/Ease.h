// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress it shows.
#pragma once

namespace engine
{
class TypeRegistry;

/// The standard easing set. Registered by name as the enum "Ease".
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// Overshoot of the Back eases (about 10 % past the end) and the default of every tween.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// Eased progress of `t` (clamped to [0, 1]). Every ease but the flash family maps 0 to 0 and 1 to 1.
/// `overshoot`: Back = how far past the end it swings; Elastic = amplitude (values below 1 read as 1);
/// Flash = number of flashes (rounded, at least 1). `period`: Elastic = oscillation period in units
/// of t (0 picks 0.3, or 0.45 for InOutElastic); Flash = envelope in [-1, 1] (see EaseValue in Ease.cpp).
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);

/// Registers the enum under its name, so content fields can name an ease.
void RegisterEase(TypeRegistry& r);
} // namespace engine
