// CPU particle simulation: age, gravity and motion, then emission from the rate and the cycle bursts.
#include "engine/render/ParticleEffect.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine
{
namespace
{
// Steps one effect's particles on the CPU. Simulate first ages, culls and moves the live
// particles, then emits new ones, so a particle born in a step is not moved until the next. Play,
// Stop and Simulate share the cycle clock, the fractional emission carry and the playing and
// emitting flags, while Emit is where particles are created and the cap is applied. The effect is
// in the render system's particle list only between OnEnable and OnDisable, and disabling also
// drops its particles.
constexpr float kGravity = 9.81f;
// Shortest cycle, and most cycles one frame may run, so a tiny duration or a long hitch stays bounded.
constexpr float kMinDuration = 0.01f;
constexpr int kMaxCyclesPerStep = 64;
} // namespace

void ParticleEffect::OnEnable()
{
    world().GetSystem<RenderSystem>().particles().Add(this);
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable()
{
    // The system may be absent here, so it is looked up with a null check; the effect still stops
    // and clears without it.
    if (auto* system = world().FindSystem<RenderSystem>()) system->particles().Remove(this);
    Stop();
    Clear();
}

void ParticleEffect::Play()
{
    _playing = true;
    _emitting = true;
    // Restarts the cycle and drops any fraction of a particle left over, but keeps live particles,
    // so the opening burst adds to them.
    _cycleTime = 0.0f;
    _emitCarry = 0.0f;
    Emit(burstCount);
}

void ParticleEffect::Stop()
{
    // Live particles stay and still age out, because Simulate updates them whatever these flags
    // say.
    _playing = false;
    _emitting = false;
}

void ParticleEffect::Clear()
{
    _particles.clear();
}

void ParticleEffect::Emit(int count)
{
    const int cap = std::clamp(maxParticles, 0, kParticleLimit);
    // With a cap of 100 and 90 alive, a request for 20 becomes 10. If the cap was lowered below
    // the live count the result is negative and nothing spawns.
    count = std::min(count, cap - particleCount());
    if (count <= 0) return;
    Random& random = world().random;
    const Transform* t = transform();
    const glm::vec3 origin = t->position();
    const glm::quat rotation = t->rotation();
    // coneAngle is the full opening: 60 gives a half angle of 30 degrees and a minCos of about
    // 0.866, while 360 gives -1, the whole sphere.
    const float halfAngle = glm::radians(std::clamp(coneAngle, 0.0f, 360.0f) * 0.5f);
    const float minCos = std::cos(halfAngle);
    for (int i = 0; i < count; ++i)
    {
        // Uniform over the spherical cap around +y.
        const float cosTheta = random.Range(minCos, 1.0f);
        // Rounding could push the difference just below zero, and the square root would then be
        // NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random.Range(0.0f, glm::two_pi<float>());
        const glm::vec3 dir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        Particle p;
        p.position = origin;
        // Position and velocity are both taken in world space at birth, so moving or turning the
        // object later does not drag its particles along.
        p.velocity = rotation * dir * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
        _particles.push_back(p);
    }
}

void ParticleEffect::Simulate(float seconds)
{
    const float dt = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    const glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    std::erase_if(_particles,
                  [&](Particle& p)
                  {
                      p.age += dt;
                      // Written as a negation so that a NaN lifetime also removes the particle; a
                      // lifetime of zero or less goes at the first step.
                      if (!(p.age < p.lifetime)) return true;
                      // Velocity is updated before position, so the move already uses this step's
                      // gravity.
                      p.velocity += gravity * dt;
                      p.position += p.velocity * dt;
                      return false;
                  });

    const float cycle = std::max(duration, kMinDuration);
    float remaining = dt;
    for (int cycles = 0; _emitting && remaining > 0.0f && cycles < kMaxCyclesPerStep;)
    {
        // A step stops at the cycle's end. With a duration of 1, a clock at 0.75 and 0.5 seconds
        // to spend, 0.25 finishes this cycle and 0.25 goes into the next.
        const float step = std::min(remaining, cycle - _cycleTime);
        // The carry keeps low rates exact over many frames: a rate of 10 over 0.125 seconds adds
        // 1.25, so one particle is emitted and 0.25 waits.
        _emitCarry += std::max(emissionRate, 0.0f) * step;
        const float whole = std::floor(_emitCarry);
        _emitCarry -= whole;
        // Limited while still a float, since converting a value too large for int is undefined.
        Emit(static_cast<int>(std::min(whole, static_cast<float>(kParticleLimit))));
        _cycleTime += step;
        remaining -= step;
        if (_cycleTime < cycle) break;
        ++cycles;
        _cycleTime = 0.0f;
        if (loop)
            Emit(burstCount);
        else
            _emitting = false;
    }
    // A one-shot effect counts as playing until its last particle has died.
    if (!_emitting && _particles.empty()) _playing = false;
}

void ParticleEffect::Register(TypeRegistry& r)
{
    r.Component<ParticleEffect>("ParticleEffect")
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("duration", &ParticleEffect::duration)
        .Field("loop", &ParticleEffect::loop)
        .Field("emissionRate", &ParticleEffect::emissionRate)
        .Field("burstCount", &ParticleEffect::burstCount)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("startSpeed", &ParticleEffect::startSpeed)
        .Field("startLifetime", &ParticleEffect::startLifetime)
        .Field("coneAngle", &ParticleEffect::coneAngle)
        .Field("gravityModifier", &ParticleEffect::gravityModifier)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("useUnscaledTime", &ParticleEffect::useUnscaledTime)
        .Op("Play", &ParticleEffect::Play)
        .Op("Stop", &ParticleEffect::Stop)
        .Op("Clear", &ParticleEffect::Clear);
}
} // namespace engine
