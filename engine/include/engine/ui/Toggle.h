// An on/off switch flipped by a click; shows its graphic while on.
#pragma once
#include "engine/Component.h"
#include "engine/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

namespace engine
{
/// onValueChanged passes the new state (a bool).
class Toggle : public Component, public PointerHandler
{
public:
  static void Register(TypeRegistry& r);

  bool isOn = false;
  bool interactable = true;
  Event onValueChanged;
  /// Optional check mark, enabled while on.
  Ref<Image> graphic;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  bool AcceptsPointer() const override { return interactable; }
  void OnPointerUp(const PointerEvent& e, bool overSelf) override;
  void Awake() override;
};
} // namespace engine
