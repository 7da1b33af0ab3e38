// Scenes: named sets of root objects loaded from content; one active gameplay scene at a time.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;

class Scene
{
public:
    std::string name;
    bool isLoaded = false;
    const std::vector<GameObject*>& roots() const { return _roots; }

private:
    friend class World;
    friend class Transform;
    std::vector<GameObject*> _roots;
};

/// Progress of an asynchronous scene load. Progress stops at 0.9 until activation is allowed;
/// the load is done only once the scene is active.
struct AsyncOperation
{
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    /// Set when the scene could not be read; the load then ends without a scene change.
    std::string error;
};
} // namespace engine
