// The attack-decay-sustain-release shape shared by synthesized clips and instruments.
#pragma once

namespace engine
{
/// Attack/decay/release in seconds; sustain is the level (0..1) held until the release begins.
struct AudioEnvelope
{
    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.0f;
};
} // namespace engine
