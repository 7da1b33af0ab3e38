// Camera settings shared by camera zones, cut scenes, stages and the camera follower's defaults.
#pragma once
#include "engine/GameObject.h"
#include <glm/glm.hpp>

namespace engine
{
class TypeRegistry;
}

namespace game
{
/// Camera settings carried by camera zones and by the camera follower's defaults.
struct CamSetup
{
    float camDamp = 0.0f;
    float camHeight = 0.0f;
    float camDistance = 0.0f;
    float camXOffset = 0.0f;
    float camOrbitRotation = 0.0f;
    bool dontMoveX = false;
    float camRotationX = 0.0f;
    float camRotationY = 0.0f;
    bool changeNormalCamFOV = false;
    float normalCamFOV = 0.0f;
    engine::Ref<engine::Transform> stillCam;
    float stillCamFOV = 0.0f;
    bool followX = false;
    bool followY = false;
    bool followZ = false;
    /// Leaving the zone restores the follower's default settings.
    bool setDefaultOnExit = false;
    /// Above 0: leaving such a zone first writes this into the defaults' camDamp.
    float overWriteDefaultCamDamp = 0.0f;
    bool LeftBound = false;
    bool RightBound = false;
    bool TopBound = false;
    bool BottomBound = false;
    glm::vec3 rainOffset{0.0f};
    float rainRotation = 0.0f;

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
