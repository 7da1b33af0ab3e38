// Object identity and the liveness token every Ref shares.
#include "engine/Object.h"

namespace engine
{
namespace
{
uint64_t g_nextInstanceId = 1;
}

Object::Object() : _handle(new ObjectHandle{this, 1}), _instanceId(g_nextInstanceId++) {}

Object::~Object()
{
    _handle->object = nullptr;
    ObjectHandle::Release(_handle);
}
} // namespace engine
