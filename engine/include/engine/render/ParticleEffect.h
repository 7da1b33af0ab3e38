// A simple CPU particle effect (sparkles, dust, confetti) simulated by the render system each frame.
#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine
{
class TypeRegistry;

/// One live particle in world space.
struct Particle
{
    glm::vec3 position{0.0f};
    /// World units per second.
    glm::vec3 velocity{0.0f};
    /// Seconds since it was emitted, and the seconds it lives.
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color = Color::White();
};

/// Emits from its transform's position into a cone around the transform's up axis. Plays each time it
/// is enabled when `playOnAwake` is set, or on Play(). Directions come from the world's random source,
/// so a run is the same for the same seed and frame times.
class ParticleEffect : public Component
{
  public:
    static void Register(TypeRegistry& r);

    /// Hard limit on `maxParticles`, whatever content asks for.
    static constexpr int32_t kParticleLimit = 10000;

    bool playOnAwake = true;
    /// Seconds of one emission cycle; a looping effect starts a new cycle after each.
    float duration = 1.0f;
    bool loop = false;
    /// Particles per second while emitting.
    float emissionRate = 10.0f;
    /// Particles emitted at once at the start of every cycle.
    int32_t burstCount = 0;
    Color startColor = Color::White();
    /// World size of a particle's quad.
    float startSize = 0.1f;
    /// World units per second along the emission direction.
    float startSpeed = 1.0f;
    /// Seconds a particle lives.
    float startLifetime = 1.0f;
    /// Full cone angle in degrees around the up axis; 0 emits straight up, 360 in every direction.
    float coneAngle = 30.0f;
    /// Multiple of the standard gravity (9.81 units/s^2 down) applied to particles.
    float gravityModifier = 0.0f;
    /// Most live particles; emission waits while the effect is full (clamped to kParticleLimit).
    int32_t maxParticles = 1000;
    /// Simulate in real time instead of scaled time.
    bool useUnscaledTime = false;

    /// Starts a fresh cycle (live particles stay).
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// True from Play until Stop, or until a non-looping effect's cycle ended and its last particle died.
    bool isPlaying() const { return _playing; }
    /// True while emitting.
    bool isEmitting() const { return _emitting; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    /// Advances the simulation by `seconds` (the render system calls it once per frame).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Emit(int count);
    std::vector<Particle> _particles;
    float _cycleTime = 0.0f;
    float _emitCarry = 0.0f; // fractional particles owed by the emission rate
    bool _playing = false;
    bool _emitting = false;
};
} // namespace engine
