// GetGoldEntity: placing, labelling and animating the pop-up.
#include "game/world/GetGoldEntity.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "framework/components/CameraUtility.h"
#include "framework/components/curves/BuiltInCurve.h"
#include "framework/components/entity/EntityComponent.h"
#include "framework/components/utility/SceneExtensions.h"
#include "framework/core/BigNumber.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "game/Lauch.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/RichLabel.h"

using GameFrame::Log;

// Shows an amount of gold as text at a given position, lets it grow, rise and fade, then hides the
// entity. OnInit looks up the nodes once; OnShow resets what an earlier run changed and starts
// ShowMove, which animates frame by frame. m_Routine tells the two endings apart: ShowMove clears
// it before hiding the entity, while a hide from elsewhere finds it set and stops the routine.
GAMEFRAME_REGISTER_TYPE(GetGoldEntity, "GetGoldEntity", GameFrame::EntityLogic);

GetGoldInfo* GetGoldInfo::Create(double gold, const glm::vec3& initPos) {
    auto* info = GameFrame::ReferencePool::Acquire<GetGoldInfo>();
    info->Gold = gold;
    info->InitPos = initPos;
    info->EndPos = glm::vec3(0.0f);
    info->MoveTime = 1.0f;
    return info;
}

// EndPos and MoveTime stay as they are here; Create overwrites both on each acquire.
void GetGoldInfo::Clear() {
    Gold = 0.0;
    InitPos = glm::vec3(0.0f);
}

void GetGoldEntity::OnInit(void* userData) {
    host::GameObject* self = gameObject();
    if (host::GameObject* node = self->Find("MoveNode"))
        MoveNode = &node->transform();
    else
        Log::Error("gold pop-up '{0}' has no child 'MoveNode'; it does not move", self->Path());
    // The rich-text label first, else any label.
    lb = self->GetComponentInChildren<host::ui::RichLabel>(true);
    if (!lb) lb = self->GetComponentInChildren<host::ui::Text>(true);
    if (!lb) Log::Error("gold pop-up '{0}' has no label", self->Path());
    canvasGroup = self->GetComponent<host::ui::CanvasGroup>();
    // Added when the template has none, because OnShow and ShowMove use the group without a null
    // check.
    if (!canvasGroup) canvasGroup = self->AddComponent<host::ui::CanvasGroup>();
}

void GetGoldEntity::OnShow(void* userData) {
    m_GetGoldInfo = static_cast<GetGoldInfo*>(userData);
    const double gold = m_GetGoldInfo ? m_GetGoldInfo->Gold : 0.0;
    host::Transform* self = CachedTransform();
    if (m_GetGoldInfo) self->SetPosition(m_GetGoldInfo->InitPos);
    // A finished run leaves alpha at 0, so a reused entity would stay invisible without this.
    canvasGroup->SetAlpha(1.0f);
    if (lb) lb->SetText("+" + MathSelf::BigNumber(gold).ToString());
    if (host::Camera* camera = GameFrame::MainCamera()) {
        const host::Transform& view = camera->gameObject()->transform();
        self->SetRotation(SceneExtensions::LookRotation(view.forward()));
        glm::vec3 euler = self->eulerAngles();
        // The forward direction carries no roll, so the camera's is copied to keep the text level
        // on screen.
        euler.z = view.eulerAngles().z;
        self->SetEulerAngles(euler);
    }
    if (MoveNode) {
        MoveNode->SetLocalScale(glm::vec3(0.0f));
        MoveNode->SetLocalPosition(glm::vec3(0.0f));
    }
    m_Routine = StartRoutine(ShowMove());
}

host::Routine GetGoldEntity::ShowMove() {
    // Grow from nothing.
    float t = 0.0f;
    for (;;) {
        t += host::Time::DeltaTime();
        // The inner clamp absorbs a long frame: a t of 1.5 times ScaleTime counts as 1, giving
        // full scale and ending the loop.
        const float c = std::clamp(
            BuiltInCurve::Evaluate(EaseCurve::Linear, std::clamp(t / ScaleTime, 0.0f, 1.0f)), 0.0f, 1.0f);
        if (MoveNode) MoveNode->SetLocalScale(glm::mix(glm::vec3(0.0f), glm::vec3(1.0f), c));
        if (c >= 1.0f) break;
        co_await host::NextFrame{};
    }
    // Without this wait the next loop would add the same frame's delta time a second time.
    co_await host::NextFrame{};
    // Rise and fade.
    t = 0.0f;
    for (;;) {
        t += host::Time::DeltaTime();
        // OutSine rises fast and then slows: at half of MoveTime e is about 0.71, so the node is
        // 0.71 up and alpha is 0.29.
        const float e = std::clamp(
            BuiltInCurve::Evaluate(EaseCurve::OutSine, std::clamp(t / MoveTime, 0.0f, 1.0f)), 0.0f, 1.0f);
        if (MoveNode) MoveNode->SetLocalPosition(glm::mix(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f), e));
        canvasGroup->SetAlpha(1.0f - e);
        if (e >= 1.0f) break;
        co_await host::NextFrame{};
    }
    co_await host::NextFrame{};
    // Cleared first, so that an OnHide reached through HideEntity does not stop the routine it is
    // running in.
    m_Routine = 0;
    if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideEntity(this);
}

void GetGoldEntity::OnHide(bool isShutdown, void* userData) {
    // A routine left running would go on animating the hidden entity and later hide it again,
    // perhaps during its next use.
    if (m_Routine) StopRoutine(m_Routine);
    m_Routine = 0;
    if (m_GetGoldInfo) GameFrame::ReferencePool::Release(m_GetGoldInfo);
    m_GetGoldInfo = nullptr;
}
