#include "game/mechanics/NailSalon.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManagerSimple.h"
#include <cmath>

namespace game
{
void NailSalon::Register(engine::TypeRegistry& r)
{
    r.Component<NailSalon>("NailSalon")
        .Field("woman", &NailSalon::woman)
        .Field("costume", &NailSalon::costume)
        .Field("brush", &NailSalon::brush)
        .Field("fingerMarker", &NailSalon::fingerMarker)
        .Field("sweepHalfWidth", &NailSalon::sweepHalfWidth)
        .Field("sweepTime", &NailSalon::sweepTime)
        .Range(0.1, 60)
        .Field("tolerance", &NailSalon::tolerance)
        .Field("maxMisses", &NailSalon::maxMisses)
        .Range(1, 100)
        .Field("upsetTime", &NailSalon::upsetTime)
        .Field("markerHeight", &NailSalon::markerHeight)
        .Op("Paint", &NailSalon::Paint);
}

void NailSalon::Start()
{
    _gameManager = world().FindObjectOfType<GameManager>();
    if (woman)
    {
        woman->Setup();
        // She lays her forearms on the counter for the whole scene; her reactions play above them.
        if (woman->_ANIMATOR) woman->_ANIMATOR->SetBool("HandsOnTable", true);
    }
    if (!_gameManager) return;
    _gameManager->FakeInput();
    // Nobody steers here: the steering hints and the path's progress dots would only cover the hands.
    if (IHud* hud = _gameManager->_gameUIManager.Get())
        for (engine::GameObject* o :
             {hud->HandPointerMovementSwipe(), hud->HandPointerMovementDrag(), hud->LevelProgressHolder()})
            if (o) o->SetActive(false);
    PlaceBrushAndMarker();
}

JewelleryHolder* NailSalon::CurrentHand() const
{
    if (!_gameManager || !_gameManager->_levelManager) return nullptr;
    const auto& hands = _gameManager->_levelManager->hands;
    // A negative id turns into a huge unsigned number, so the single size check below rejects it
    // too.
    const auto h = static_cast<std::size_t>(_gameManager->handId);
    return h < hands.size() && hands[h] ? hands[h]->GetComponent<JewelleryHolder>() : nullptr;
}

engine::GameObject* NailSalon::CurrentNail() const
{
    JewelleryHolder* hand = CurrentHand();
    const auto f = static_cast<std::size_t>(_gameManager ? _gameManager->fingerId : 0);
    if (!hand || f >= hand->hand.fingers.size()) return nullptr;
    // nailPurple is both the painted look and the point to aim at, so a finger without one gets no
    // marker and cannot be painted.
    return hand->hand.fingers[f].nailPurple.Get();
}

void NailSalon::Update()
{
    if (!_gameManager || _gameManager->levelFinished || _misses >= maxMisses) return;
    if (_gameManager->_playerInput) _sweepClock += world().time.deltaTime;
    // The brush goes to this frame's place over the hand as it is now, and a tap is judged there: her
    // hands move with her reactions, so a brush placed a frame earlier would lag behind the nail.
    PlaceBrushAndMarker();
    if (_gameManager->_playerInput && world().input.GetMouseButtonDown(0)) Paint();
}

void NailSalon::PlaceBrushAndMarker()
{
    JewelleryHolder* hand = CurrentHand();
    if (!hand) return;
    // The brush sweeps over the hand's nails (the wrist lies off to one side of them).
    glm::vec3 centre = hand->transform()->position();
    glm::vec3 sum{0.0f};
    int nails = 0;
    for (const Finger& f : hand->hand.fingers)
        if (f.nailPurple)
        {
            sum += f.nailPurple->transform()->position();
            ++nails;
        }
    if (nails > 0) centre = sum / static_cast<float>(nails);
    if (brush)
    {
        // A triangle wave: from one side to the other in sweepTime, and back.
        const double p = std::fmod(_sweepClock / sweepTime, 2.0);
        const float k = static_cast<float>(p < 1.0 ? p : 2.0 - p);
        glm::vec3 at = brush->transform()->position();
        at.x = centre.x - sweepHalfWidth + 2.0f * sweepHalfWidth * k;
        brush->transform()->SetPosition(at);
    }
    if (engine::GameObject* nail = CurrentNail(); nail && fingerMarker)
        fingerMarker->transform()->SetPosition(nail->transform()->position() +
                                               glm::vec3(0.0f, markerHeight, 0.0f));
}

bool NailSalon::Paint()
{
    engine::GameObject* nail = CurrentNail();
    JewelleryHolder* hand = CurrentHand();
    // Paint is also a registered operation, so it repeats the checks made in Update. A hand is
    // only found through _gameManager, so that pointer is valid from here on.
    if (!nail || !hand || !brush || _misses >= maxMisses || _gameManager->levelFinished) return false;
    Finger& finger = hand->hand.fingers[static_cast<std::size_t>(_gameManager->fingerId)];
    auto show = [](const engine::Ref<engine::GameObject>& o, bool shown)
    {
        if (o) o->SetActive(shown);
    };
    // Only x counts, and the edge is a hit: with the default 0.12, a brush 0.10 away paints and
    // one 0.15 away misses.
    const bool hit =
        std::abs(brush->transform()->position().x - nail->transform()->position().x) <= tolerance;
    world().log.Log("NailSalon: hand " + std::to_string(_gameManager->handId) + " finger " +
                    std::to_string(_gameManager->fingerId) + (hit ? " painted" : " missed"));
    if (!hit)
    {
        show(finger.morluk, true);
        if (woman) woman->Upset();
        if (costume) costume->Close();
        // Further calls are refused once the limit is reached, so the loss is started only once.
        if (++_misses >= maxMisses) StartCoroutine(LoseIE());
        return false;
    }
    // A finger missed earlier loses its bruise when it is painted at last.
    show(finger.morluk, false);
    show(finger.nailPurple, true);
    if (!finger.nailTypes.empty()) show(finger.nailTypes[0].nailLong, true);
    if (!finger.bogums.empty() && !finger.bogums[0].ringsGood.empty())
        show(finger.bogums[0].ringsGood[0], true);
    show(finger.nailParticleFX, true);
    if (woman) woman->Happy();
    // The stylist's costume follows the work: golden pieces and jewels in turn.
    if (costume)
    {
        // The first, third and fifth hits open a golden piece, the second and fourth a blue jewel.
        if (_painted % 2 == 0)
            costume->Open();
        else
            costume->OpenJewel(JewelleryColor::Blue);
    }
    ++_painted;
    // Comes after all uses of the finger, since it moves the sequence on and the ids may then
    // point elsewhere.
    _gameManager->NextFinger();
    return true;
}

engine::Routine NailSalon::LoseIE()
{
    co_await engine::WaitForSeconds(upsetTime);
    if (_gameManager) _gameManager->RequestGameOver(1);
}
} // namespace game
