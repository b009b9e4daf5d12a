// FlyReward: the entry, hover and fly-off of the flying bonus.
#include "game/ui/FlyReward.h"

#include <glm/glm.hpp>

#include "host/assets/ComponentFields.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"
#include "host/ui/RectTransform.h"

// Runs one bonus flight as a chain of tweens and a timed routine. StartFly leads to StartFlight,
// whose entry tween calls HoverMove on completion; HoverMove and Delay then keep restarting each
// other. Update watches the game clock beside that chain and breaks it with StopAnim once the
// flight time is over, before FlyOff takes the object out. The chain shares moveTW, repeTW and
// coDelay as its handles, dir as the current side and repePos as the last hover point.
MERGEDIG_REGISTER_COMPONENT(FlyReward, "FlyReward");

const host::FieldTable& FlyReward::Fields() {
    static const host::FieldTable table{};
    return table;
}

void FlyReward::Awake() {
    // The offsets below are added in place, so a second run would shift each point again. The
    // guard matters because StartFly calls this method as well as the engine.
    if (m_Initialised) return;
    m_Initialised = true;
    rectTransform = gameObject()->GetComponent<host::ui::RectTransform>();
    posList = {{200.0f, 300.0f, PosZ}, {0.0f, 0.0f, PosZ}, {200.0f, -300.0f, PosZ}};
    spawnPos += offsetPos;
    repePos += offsetPos;
    for (glm::vec3& p : posList) p += offsetPos;
}

void FlyReward::StartFly(std::function<void()> onFinish) {
    Awake();  // a flight may start before the object was ever active
    animationFinish = std::move(onFinish);
    StartFlight();
}

void FlyReward::StopAnim() {
    moveTW.Kill();
    repeTW.Kill();
    if (coDelay) StopRoutine(coDelay);
    coDelay = 0;
}

// A hover point other than the current one, drawn uniformly.
void FlyReward::PickRepePos() {
    std::vector<glm::vec3> others;
    for (const glm::vec3& p : posList) {
        const glm::vec3 d = p - repePos;
        // Compares squared distance, so points within about 0.00001 units count as the current
        // one. On the first flight repePos is (200, 20) after the offset and matches no entry,
        // leaving three candidates; after that it is itself an entry and two remain.
        if (glm::dot(d, d) >= 1e-10f) others.push_back(p);
    }
    if (others.empty()) return;
    repePos = others[static_cast<size_t>(host::Random::Range(0, static_cast<int32_t>(others.size())))];
}

void FlyReward::StartFlight() {
    // Ends what is left of an earlier flight first, so two tweens do not move the same transform.
    StopAnim();
    PickRepePos();
    isRecycle = false;
    transform()->SetLocalPosition(spawnPos);
    startTime = host::Time::GameTime();
    dir = 1;
    moveTW = host::Tweens::Get()
                 .DoLocalMove(*transform(), repePos, EnterTime)
                 .SetEase(host::Ease::InOutQuad)
                 .OnComplete([this] { HoverMove(); });
}

void FlyReward::HoverMove() {
    PickRepePos();
    // Only the end point is mirrored; repePos keeps its unmirrored value so that PickRepePos can
    // still match it against posList. The first hover after entry has dir -1, so a point at x =
    // 200 becomes -200, while one at x = 0 stays in the middle.
    dir = -dir;
    const glm::vec3 end(repePos.x * static_cast<float>(dir), repePos.y, PosZ);
    repeTW = host::Tweens::Get()
                 .DoLocalPath(*transform(), CreatePath(5, transform()->localPosition(), end), ANIM_TIME,
                              host::PathType::CatmullRom, 10)
                 .SetEase(host::Ease::InOutQuad);
    if (coDelay) StopRoutine(coDelay);
    coDelay = StartRoutine(Delay());
}

host::Routine FlyReward::Delay() {
    co_await host::WaitForSeconds{HoverInterval};
    // Cleared before HoverMove, which stops the routine in coDelay if there is one; otherwise this
    // routine would try to stop itself while still running.
    coDelay = 0;
    HoverMove();
}

std::vector<glm::vec3> FlyReward::CreatePath(int n, const glm::vec3& start, const glm::vec3& end) {
    std::vector<glm::vec3> points;
    if (n <= 0) return points;
    points.reserve(static_cast<size_t>(n));
    points.emplace_back(start.x, 1.2f * start.y, start.z);
    // The steps divide by n although only n - 1 follow the first point, so the last one is longer.
    // From x = 200 to -200 with n = 5 the step is -80, giving 200, 120, 40 and -40, and then the
    // end at -200.
    const float stepX = (end.x - start.x) / static_cast<float>(n);
    for (int i = 1; i < n; ++i) {
        // Odd points lie above the base height and even ones below it, which makes the path wave.
        const float wobble =
            (i % 2 == 1) ? host::Random::Range(0.5f, 1.5f) : host::Random::Range(-1.5f, -0.5f);
        points.emplace_back(points.back().x + stepX, 1.2f * start.y + wobble, PosZ);
    }
    // Replaces the last wavy point so the path ends exactly on the target; with n = 1 the single
    // point is the end itself.
    points.back() = glm::vec3(end.x, end.y, PosZ);
    return points;
}

void FlyReward::Update() {
    if (isRecycle) return;
    if (host::Time::GameTime() - startTime < REWARD_DISAPPEAR_TIME) return;
    // Set before leaving so that later frames return early and do not restart the fly-off.
    isRecycle = true;
    StopAnim();
    FlyOff();
}

// Back out the way it came, on the side it is on; moveTW holds the fly-off so StopAnim ends it too.
void FlyReward::FlyOff() {
    const glm::vec3 end(spawnPos.x * static_cast<float>(dir), spawnPos.y, PosZ);
    moveTW = host::Tweens::Get()
                 .DoLocalPath(*transform(), CreatePath(5, transform()->localPosition(), end), LeaveTime,
                              host::PathType::CatmullRom, 10)
                 .SetEase(host::Ease::InOutQuad)
                 .OnComplete([this] {
                     // The callback runs while the object is still active; hiding comes after it.
                     if (animationFinish) animationFinish();
                     gameObject()->SetActive(false);
                 });
}
