// Registry of a world's enabled cameras and virtual cameras.
#pragma once
#include "engine/ComponentList.h"
#include "engine/Systems.h"
#include <cstdint>

namespace engine
{
class Camera;
class VirtualCamera;
class World;

/// Cameras and virtual cameras join in OnEnable and leave in OnDisable, in enabling order.
class CameraSystem final : public System
{
  public:
    /// No per-frame work: the CameraBrain blends in LateUpdate.
    static constexpr SystemRanks kRanks{};

    /// Built by the world on first use; keeps no reference to it.
    explicit CameraSystem(World&) {}
    ComponentList<Camera>& cameras() { return _cameras; }
    ComponentList<VirtualCamera>& virtualCameras() { return _virtualCameras; }
    /// The enabled virtual camera with the highest priority (latest enabled among equals), or null.
    VirtualCamera* LiveVirtualCamera();
    /// A fresh, increasing stamp for each activation.
    uint64_t NextActivationStamp() { return ++_stamp; }

  private:
    ComponentList<Camera> _cameras;
    ComponentList<VirtualCamera> _virtualCameras;
    uint64_t _stamp = 0;
};
} // namespace engine
