// What each kind of conveyor item does to each kind of trigger.
#include "game/level/TriggerManager.h"
#include "engine/Content.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "game/level/GameManager.h"
#include "game/level/IsFinal.h"

namespace game
{
// Caches the manager that EndOperation needs and gives the text its first material.
void TriggerManager::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    SetMaterial(0);
}

// A missing text or an index past the end of the list leaves the current material in place.
void TriggerManager::SetMaterial(std::size_t index)
{
    if (modular3DText && index < modular3DTextMaterials.size())
        modular3DText->material = modular3DTextMaterials[index];
}

// The item's tag picks a row of the table and this trigger's type picks the column. An item tagged
// "Obstacle" on the obstacle layer warns at an Input trigger, clears the text at Output and is
// switched off at Last. A tag without a row has no effect.
void TriggerManager::OnTriggerEnter(engine::Collider& c)
{
    engine::GameObject* other = c.gameObject();
    const auto& layers = world().content().project();
    struct Row
    {
        const char* tag;
        const char* layer;
        enum Action
        {
            Nothing,
            Clear,
            Warn,
            Done,
            ObstacleDone
        } input,
            output, last;
    };
    // What each kind of item does to each kind of trigger; the first row whose tag matches decides.
    static constexpr Row kTable[] = {
        {"Oje", "Collectible", Row::Nothing, Row::Clear, Row::Done},
        {"Bracelet", "Collectible", Row::Nothing, Row::Clear, Row::Done},
        {"Obstacle", "Obstacle", Row::Warn, Row::Clear, Row::ObstacleDone},
        {"Suprise", "Collectible", Row::Nothing, Row::Nothing, Row::Done},
        {"Tattoo", "Collectible", Row::Nothing, Row::Clear, Row::Done},
    };
    for (const Row& row : kTable)
    {
        if (!other->CompareTag(row.tag)) continue;
        // A matching tag on the wrong layer ends the search; later rows are not tried.
        if (other->layer != layers.LayerOf(row.layer)) return;
        // Any type other than Input and Output takes the last column.
        const Row::Action action = triggerType == TriggerType::Input    ? row.input
                                   : triggerType == TriggerType::Output ? row.output
                                                                        : row.last;
        // Ends the level only for an item whose IsFinal component has its flag set; an item
        // without that component just passes.
        auto finalCheck = [&]
        {
            if (auto* f = other->GetComponent<IsFinal>(); f && f->isFinal) EndOperation();
        };
        switch (action)
        {
        case Row::Nothing:
            break;
        case Row::Clear:
            if (modular3DText) modular3DText->text = "";
            break;
        case Row::Warn:
            // This needs a second material in the list; with fewer, the warning text still appears
            // but in the material it had.
            SetMaterial(1);
            if (modular3DText) modular3DText->text = "ESCAPE!";
            break;
        // Done and ObstacleDone stand only in the last column, so items are switched off at Last
        // triggers alone.
        case Row::Done:
            finalCheck();
            other->SetActive(false);
            break;
        case Row::ObstacleDone:
            finalCheck();
            if (modular3DText) modular3DText->text = "";
            other->SetActive(false);
            break;
        }
        return;
    }
}

// Also reachable as a registered operation, so it does not rely on Start having found the manager
// and looks it up again when the reference is empty. With no manager in the world it does nothing.
void TriggerManager::EndOperation()
{
    if (!_gameManager) _gameManager = world().FindObjectOfType<GameManager>();
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    gm->ChangeCameraFOV(60, 60, 1.2f);
    gm->OpenFinalCamera();
    if (gm->womanBig) gm->womanBig->EndTrigger();
    gm->StageEndNewAfterTime();
}

void TriggerManager::Register(engine::TypeRegistry& r)
{
    // These numbers must stay equal to the TriggerType values in the header.
    r.Enum<TriggerType>("TriggerType", {{"Input", 0}, {"Output", 1}, {"Last", 2}});
    r.Component<TriggerManager>("TriggerManager")
        .Field("triggerType", &TriggerManager::triggerType)
        .Field("modular3DText", &TriggerManager::modular3DText)
        .Field("modular3DTextMaterials", &TriggerManager::modular3DTextMaterials)
        .Op("EndOperation", &TriggerManager::EndOperation);
}
} // namespace game
