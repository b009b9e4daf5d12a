// CoinComponent: the two legs of a flying icon.
#include "game/ui/CoinComponent.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "framework/components/curves/BuiltInCurve.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"
#include "host/ui/RectTransform.h"

// Flies one pooled icon from start to end by way of a random bend point. OnShow takes over the
// CoinFlyInfo, places the icon and starts Move, which steps both legs and ends in Finish. Finish
// runs the callback and asks for the hide, and OnHide stops the routine and releases the info.
GAMEFRAME_REGISTER_TYPE(CoinFlyInfo, "CoinFlyInfo");
GAMEFRAME_REGISTER_TYPE(CoinComponent, "CoinComponent", GameFrame::EntityLogic);

CoinFlyInfo* CoinFlyInfo::Create(glm::vec3 startPos, glm::vec3 endPos, float flyTime,
                                 std::function<void(host::GameObject*)> callBack) {
    CoinFlyInfo* info = GameFrame::ReferencePool::Acquire<CoinFlyInfo>();
    info->StartPos = startPos;
    info->EndPos = endPos;
    info->FlyTime = flyTime;
    info->CallBack = std::move(callBack);
    return info;
}

void CoinFlyInfo::Clear() {
    EndPos = glm::vec3(0.0f);
    StartPos = glm::vec3(0.0f);
    // Drops whatever the callback captured, so an idle pooled record keeps nothing alive.
    CallBack = nullptr;
    FlyTime = 0.0f;
}

void CoinComponent::OnInit(void* userData) {
    m_RectTransform = gameObject()->GetComponent<host::ui::RectTransform>();
}

void CoinComponent::OnShow(void* userData) {
    m_CoinFlyInfo = static_cast<CoinFlyInfo*>(userData);
    // The entity is reused, so the guard left set by the last flight must be reset.
    m_Finishing = false;
    if (!m_CoinFlyInfo) {
        GameFrame::Log::Error("CoinComponent shown without a CoinFlyInfo");
        Finish();
        return;
    }
    host::Transform* t = CachedTransform();
    t->SetLocalScale(glm::vec3(1.0f));
    // Clears the old z as well, which SetPosition leaves alone; it must therefore run first.
    t->SetLocalPosition(glm::vec3(0.0f));
    SetPosition(m_CoinFlyInfo->StartPos);
    // A FlyTime of 2 gives legs of 1.4 and 0.6.
    t1 = OutShare * m_CoinFlyInfo->FlyTime;
    t2 = InShare * m_CoinFlyInfo->FlyTime;
    // Offsets the position just set, so it must follow SetPosition. From (100, 0), draws of -50
    // and 120 give a bend at (50, 120).
    m_BendPoint = Position() + glm::vec3(static_cast<float>(host::Random::Range(-200, 250)),
                                         static_cast<float>(host::Random::Range(50, 250)), 0.0f);
    StartRoutine(Move());
}

void CoinComponent::OnHide(bool isShutdown, void* userData) {
    // Stops Move before the info it reads goes back to the pool.
    StopAllRoutines();
    if (m_CoinFlyInfo) GameFrame::ReferencePool::Release(m_CoinFlyInfo);
    m_CoinFlyInfo = nullptr;
}

// The anchored position when the icon has a rectangle, else the local position.
glm::vec3 CoinComponent::Position() const {
    if (m_RectTransform) return glm::vec3(m_RectTransform->anchoredPosition(), 0.0f);
    return CachedTransform()->localPosition();
}

void CoinComponent::SetPosition(const glm::vec3& p) {
    if (m_RectTransform) {
        m_RectTransform->SetAnchoredPosition(glm::vec2(p));
        return;
    }
    host::Transform* t = CachedTransform();
    t->SetLocalPosition(glm::vec3(p.x, p.y, t->localPosition().z));
}

host::Routine CoinComponent::Move() {
    const auto& ease = BuiltInCurve::GetCurve(EaseCurve::InOutSine);
    auto progress = [](float time, float length) {
        // A leg of zero length counts as complete, which avoids dividing by zero.
        return length > 0.0f ? std::clamp(time / length, 0.0f, 1.0f) : 1.0f;
    };
    const glm::vec3 from = Position();
    const glm::vec3 bend = m_BendPoint;
    // Each leg ends on the frame its time is reached; the second starts on the next frame.
    float time = 0.0f;
    for (;;) {
        time += host::Time::DeltaTime();
        SetPosition(glm::mix(from, bend, ease.Evaluate(progress(time, t1))));
        // With t1 = 0.7 and frames of 0.25, the leg ends at 0.75: progress is clamped to 1, so the
        // icon lands exactly on the bend, and the extra 0.05 is dropped.
        if (time >= t1) break;
        co_await host::NextFrame{};
    }
    co_await host::NextFrame{};
    time = 0.0f;
    const glm::vec3 end = m_CoinFlyInfo ? m_CoinFlyInfo->EndPos : bend;
    for (;;) {
        time += host::Time::DeltaTime();
        SetPosition(glm::mix(bend, end, ease.Evaluate(progress(time, t2))));
        if (time >= t2) break;
        co_await host::NextFrame{};
    }
    Finish();
}

void CoinComponent::Finish() {
    if (m_Finishing) return;
    // Set before the callback, so a call that leads back here returns at once.
    m_Finishing = true;
    // Runs before the hide, because OnHide releases the info that holds the callback.
    if (m_CoinFlyInfo && m_CoinFlyInfo->CallBack) m_CoinFlyInfo->CallBack(gameObject());
    if (GameFrame::EntityComponent* entities = Lauch::Entity())
        if (Entity()) entities->HideEntity(this);
}
