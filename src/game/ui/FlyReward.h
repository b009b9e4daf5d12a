// FlyReward: the flying bonus object that crosses the screen.
//
// Lives on the flying-bonus overlay (UIFlyGoldGif), which starts a flight
// with StartFly when an offer begins to fly. A flight enters from the right
// edge to a hover point in 2 s, then every 7 s swings on a 4 s wavy path to
// another hover point on the mirrored half of the screen, and once 30 s of
// game time have passed since it started it flies off the way it came in
// 2 s, runs animationFinish and hides. A tap (the overlay's button) or the
// overlay's close ends it early through StopAnim.
//
// Positions are local to the object's parent (the overlay's rectangle).
// Tweens and the pause routine run on game time and belong to this object;
// StopAnim ends them. Owned by its GameObject. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "host/anim/Tweens.h"
#include "host/core/Component.h"
#include "host/core/Routine.h"

namespace host {
class FieldTable;
namespace ui {
class RectTransform;
}
}  // namespace host

class FlyReward final : public host::Behaviour {
public:
    static constexpr float ANIM_TIME = 4.0f;
    static constexpr float WAIT_TIME = 3.0f;
    static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
    static constexpr float PosZ = -200.0f;
    // Seconds of the entry and of the fly-off; seconds between two hover moves.
    static constexpr float EnterTime = 2.0f;
    static constexpr float LeaveTime = 2.0f;
    static constexpr float HoverInterval = ANIM_TIME + WAIT_TIME;

    glm::vec3 spawnPos{475.0f, 0.0f, -200.0f};
    glm::vec3 repePos{200.0f, 30.0f, -200.0f};
    glm::vec3 offsetPos{0.0f, -10.0f, -200.0f};
    // Not flying: nothing to end on time (also before the first flight).
    bool isRecycle = true;
    host::Tween moveTW;
    host::Tween repeTW;
    host::RoutineId coDelay = 0;
    int dir = 1;
    double startTime = 0.0;
    std::vector<glm::vec3> posList;
    host::ui::RectTransform* rectTransform = nullptr;
    std::function<void()> animationFinish;

    static const host::FieldTable& Fields();

    void StartFly(std::function<void()> onFinish);
    void StopAnim();
    // A path of n points from start to end, wavy around 1.2 x start's height.
    static std::vector<glm::vec3> CreatePath(int n, const glm::vec3& start, const glm::vec3& end);

protected:
    void Awake() override;
    void Update() override;

private:
    void StartFlight();
    void PickRepePos();
    void HoverMove();
    host::Routine Delay();
    void FlyOff();
    bool m_Initialised = false;
};
