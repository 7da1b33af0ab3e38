// The exit confirmation: the device's back key (Escape) opens and closes the panel; its confirm quits.
#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine
{
class TypeRegistry;
}

namespace game
{
class ExitScript : public engine::Component
{
  public:
    /// The confirmation panel; hidden on creation.
    engine::Ref<engine::GameObject> exitPanel;

    void Awake() override;
    void Update() override;

    /// Shows the panel when hidden and hides it when shown (also the panel's cancel control).
    void OpenClosePanel();
    /// The panel's confirm control: quits the application (the record is saved on the way out).
    void ExitTheGame();

    static void Register(engine::TypeRegistry& r);
};
} // namespace game
