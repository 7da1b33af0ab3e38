// Stage trigger components.
#include "game/level/StageTriggers.h"
#include "engine/Content.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "game/level/EventingScript.h"
#include "game/level/GameManager.h"
#include "game/player/ContactRoles.h"
#include "game/player/ZefaPlayerController.h"

namespace game
{
void TriggerManager::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    // Material 0 is the resting look; the Warn action switches to material 1.
    SetMaterial(0);
}

void TriggerManager::SetMaterial(std::size_t index)
{
    // A missing text or an index past the list leaves the current material alone, so a trigger
    // with a single material still shows its warning text, only without the colour change.
    if (modular3DText && index < modular3DTextMaterials.size()) modular3DText->material = modular3DTextMaterials[index];
}

// The item's tag picks a row of the table and this trigger's type picks the column. For example,
// an item tagged "Obstacle" brings up the warning at an Input trigger, clears the text at an
// Output one, and at a Last one clears the text and is switched off.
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
        } input, output, last;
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
        // A matching tag on the wrong layer ends the handling at once; later rows are not tried.
        if (other->layer != layers.LayerOf(row.layer)) return;
        // Any type other than Input or Output falls through to the last column.
        const Row::Action action = triggerType == TriggerType::Input    ? row.input
                                   : triggerType == TriggerType::Output ? row.output
                                                                        : row.last;
        // Ends the level only for an item whose IsFinal component is present and set; other items
        // just disappear. Both callers run it before they deactivate the item.
        auto finalCheck = [&] {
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
            SetMaterial(1);
            if (modular3DText) modular3DText->text = "ESCAPE!";
            break;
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

// Needs a GameManager and does nothing without one. The stage end is requested last, after the
// final camera is open and the optional make-up character has been told to finish.
void TriggerManager::EndOperation()
{
    // Looks again in case Start found no manager.
    if (!_gameManager) _gameManager = world().FindObjectOfType<GameManager>();
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    gm->ChangeCameraFOV(60, 60, 1.2f);
    gm->OpenFinalCamera();
    if (gm->womanBig) gm->womanBig->EndTrigger();
    gm->StageEndNewAfterTime();
}

void CutSceneScript::SetupCS(GameManager* gpm) { _gameManager = gpm; }

// Serves both ends of a cut scene: with exitCutScene set it only releases the player and returns,
// leaving camera and director untouched. Otherwise the player enters cut-scene mode and the camera
// values are applied before the director plays. Each missing partner is skipped on its own.
void CutSceneScript::CutSceneProc()
{
    GameManager* gm = _gameManager.Get();
    ZefaPlayerController* player = gm ? gm->_zefaPlayerController.Get() : nullptr;
    if (exitCutScene)
    {
        if (player) player->CutSceneExit();
        return;
    }
    if (player) player->CutSceneEnter();
    if (gm && gm->_cameraFollow) gm->_cameraFollow->SetCamControlValues(camSetup);
    if (cutScene) cutScene->Play();
}

void TimeLineEvents::Awake()
{
    // Clearing first keeps a repeated Awake from doubling the slots. Children without a script are
    // still added, as empty references, so that slot numbers match child order.
    _eventingScripts.clear();
    for (engine::Transform* child : transform()->children())
        _eventingScripts.emplace_back(child->gameObject()->GetComponent<EventingScript>());
}

void TimeLineEvents::ExecuteNextEvent()
{
    // Every child is one slot: an empty slot uses up its signal, so the k-th signal always plays the
    // k-th child and a missing script never shifts the later ones.
    if (_currentEventInd >= static_cast<int32_t>(_eventingScripts.size())) return;
    engine::Ref<EventingScript> script = _eventingScripts[static_cast<std::size_t>(_currentEventInd)];
    // Advanced before the script runs, so a script that signals again from within ExecuteEvents
    // reaches the next slot instead of replaying this one.
    _currentEventInd += 1;
    if (script) script->ExecuteEvents();
}

// Hides the listed objects up front so that ActivateObjects can reveal them later; empty entries
// are skipped in both.
void ActivateObject::Awake()
{
    for (auto& o : objects)
        if (o) o->SetActive(false);
}

void ActivateObject::ActivateObjects()
{
    for (auto& o : objects)
        if (o) o->SetActive(true);
    if (animator) animator->SetTrigger("anim");
}

void DeactivateMe::DeactivateMeProc(float delay) { StartCoroutine(DeactivateIE(delay)); }

// Runs as a coroutine, so the caller continues at once while the wait goes on. The delay is taken
// by value because the routine outlives the call that started it.
engine::Routine DeactivateMe::DeactivateIE(float delay)
{
    co_await engine::WaitForSeconds(delay);
    gameObject()->SetActive(false);
}

void ObjectActivatorWithTimer::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    _ANIMATOR = GetComponent<engine::Animator>();
    if (_ANIMATOR) _ANIMATOR->speed = 0.0f;
}

void ObjectActivatorWithTimer::Update()
{
    GameManager* gm = _gameManager.Get();
    if (!gm || gm->levelFinished || !gm->_playerInput || _activated) return;
    _timer += world().time.deltaTime;
    // With activationSecond 2 and frames of 0.5 s, the fourth frame reaches exactly 2.0 and does
    // not pass; the fifth, at 2.5, releases the animator.
    if (_timer > static_cast<float>(activationSecond))
    {
        _timer = 0.0f;
        _activated = true;
        if (_ANIMATOR) _ANIMATOR->speed = 1.0f;
    }
}

// The tag is tested on the object that owns the collider, while the controller is searched for up
// its parents, so a child collider must carry the "Player" tag itself to count.
void KillPlayer::OnTriggerEnter(engine::Collider& other)
{
    if (!other.gameObject()->CompareTag("Player")) return;
    if (auto* player = other.gameObject()->GetComponentInParent<ZefaPlayerController>()) player->PlayerSmash();
}

void FinishCollider::OnTriggerEnter(engine::Collider& other)
{
    // Looks only on the collider's own object, not its parents, for something that implements
    // IFinish.
    if (auto* finish = other.gameObject()->GetComponent<IFinish>()) finish->GameWinFunction();
}
} // namespace game
