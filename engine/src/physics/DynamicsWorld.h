// Bullet's dynamics world with its per-step walks limited to the objects that can move: a level's
// static colliders cost nothing per step however many there are.
#pragma once
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <vector>

namespace engine::physics
{
/// Bullet walks every collision object several times a step (bounds, kinematic state, islands) even
/// where it does nothing to static ones; this world keeps a list of the others and walks only it, in
/// Bullet's own array order so every step gives the same result to the bit as the stock world.
/// Objects added static (CF_STATIC_OBJECT without CF_KINEMATIC_OBJECT) must stay static and asleep,
/// and objects in the broadphase's static group must be static (ours are made so).
class DynamicsWorld final : public btDiscreteDynamicsWorld
{
  public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);

    void addCollisionObject(btCollisionObject* o, int group = btBroadphaseProxy::StaticFilter,
                            int mask = btBroadphaseProxy::AllFilter ^
                                       btBroadphaseProxy::StaticFilter) override;
    void removeCollisionObject(btCollisionObject* o) override;
    void removeRigidBody(btRigidBody* body) override;
    /// Kinematic objects are moved by the game between steps, never by Bullet: their bounds are
    /// ours to keep (UpdateLooseAabb), so the step leaves them alone.
    void updateAabbs() override;

    /// Refreshes a moved kinematic object's broadphase box only once its shape leaves it, then gives
    /// it `pad` of room on every side: a walking character's limbs then re-enter the broadphase
    /// every few steps instead of every step. Queries and contacts test the exact shapes.
    void UpdateLooseAabb(btCollisionObject* o, btScalar pad);

    /// The objects that are not purely static, in the order of the world's object array.
    const std::vector<btCollisionObject*>& Mobile();

    /// Bullet's collision pass, with its broadphase half (bounds of the moving objects, the tree's
    /// updates and the pair search, our pair filter inside it) on the broadphase clock when it runs.
    void performDiscreteCollisionDetection() override;
    /// Refreshes a body's broadphase box at once (the game moved it), on the broadphase clock.
    void UpdateAabbNow(btCollisionObject* o);
    /// Turns the broadphase clock on or off and sets it to zero. Off, nothing reads the clock; on, it
    /// only adds up time: it never changes what a step does.
    void TimeBroadphase(bool on);
    /// Seconds on the broadphase clock since it was last set to zero.
    double broadphaseSeconds() const { return _broadphaseSeconds; }

  protected:
    void saveKinematicState(btScalar timeStep) override;
    /// Bullet predicts every body's motion, asleep or not; a sleeping body has no motion to predict.
    void predictUnconstraintMotion(btScalar timeStep) override;

  private:
    void Forget(btCollisionObject* o);
    /// Adds the time between its making and its end to the world's broadphase clock, when it runs.
    class BroadphaseClock
    {
        using Clock = std::chrono::steady_clock;

      public:
        explicit BroadphaseClock(DynamicsWorld& w)
            : _w(w._timing ? &w : nullptr), _t0(_w ? Clock::now() : Clock::time_point{})
        {
        }
        ~BroadphaseClock()
        {
            if (_w) _w->_broadphaseSeconds += std::chrono::duration<double>(Clock::now() - _t0).count();
        }
        BroadphaseClock(const BroadphaseClock&) = delete;
        BroadphaseClock& operator=(const BroadphaseClock&) = delete;

      private:
        DynamicsWorld* _w;
        Clock::time_point _t0;
    };
    bool _timing = false;
    double _broadphaseSeconds = 0;
    std::vector<btCollisionObject*> _mobile;
    bool _sorted = true;
};
} // namespace engine::physics
