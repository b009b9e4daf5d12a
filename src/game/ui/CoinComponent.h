// CoinComponent and CoinFlyInfo: one flying coin or diamond icon of the effect screen.
//
// The effect screen (UIEffect) shows a CoinComponent entity per icon, from its
// Gold or Diamond template, under its own rectangle, with a CoinFlyInfo as
// the show parameter: start and end points in that rectangle's local space,
// the flight time and a callback. The icon bursts out to a bend point drawn
// at random beside its start for 70 % of the flight, then homes in on the
// end for the remaining 30 %, both legs on the in-out-sine curve; the random
// bend point is what spreads the icons of one flight apart. At the end it
// calls the callback with its object and hides itself (back to its pool).
//
// The entity owns its CoinFlyInfo from show to hide and gives it back to the
// pool when it hides. The flight runs as a routine on the entity's object on
// game time, so it stops when the entity hides. Main thread only.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "framework/components/entity/EntityLogic.h"
#include "framework/core/ReferencePool.h"
#include "host/core/Routine.h"

namespace host {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace host

class CoinFlyInfo final : public GameFrame::IReference {
public:
    glm::vec3 EndPos{0.0f};
    glm::vec3 StartPos{0.0f};
    std::function<void(host::GameObject*)> CallBack;
    float FlyTime = 0.0f;

    static CoinFlyInfo* Create(glm::vec3 startPos, glm::vec3 endPos, float flyTime,
                               std::function<void(host::GameObject*)> callBack);
    void Clear() override;
};

class CoinComponent final : public GameFrame::EntityLogic {
public:
    // Share of the flight spent on the way out to the bend point, and on the way in.
    static constexpr float OutShare = 0.7f;
    static constexpr float InShare = 0.3f;

    float t1 = 0.0f;
    float t2 = 0.0f;
    CoinFlyInfo* m_CoinFlyInfo = nullptr;
    host::ui::RectTransform* m_RectTransform = nullptr;

    // The bend point of the current flight (anchored position in the parent).
    glm::vec3 BendPoint() const { return m_BendPoint; }

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnHide(bool isShutdown, void* userData) override;

private:
    host::Routine Move();
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    void Finish();

    glm::vec3 m_BendPoint{0.0f};
    bool m_Finishing = false;
};
