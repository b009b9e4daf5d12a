// GetGoldEntity and GetGoldInfo: the "+12" that rises where gold was earned.
//
// Shown by the WorldCanvas under itself for every ShowUIGetGoldEventArg,
// from the entity table row "textGold" (asset name "gold"). The prefab's
// root carries a CanvasGroup and the logic; its child "MoveNode" holds what
// moves (the label, a coin icon), and the first Text under the root is the
// label. Once shown it faces the way the main camera looks, grows from
// nothing in 0.2 s (linear), then rises one unit in 0.7 s (out-sine) while
// it fades out, and hides itself when it is fully up and transparent.
// GetGoldInfo is the pooled show parameter; the entity releases it when it
// hides. Owned by the entity manager. Main thread only.
#pragma once

#include <glm/vec3.hpp>

#include "framework/components/entity/EntityLogic.h"
#include "framework/core/ReferencePool.h"
#include "host/core/Routine.h"

namespace host {
class Transform;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace host

class GetGoldInfo final : public GameFrame::IReference {
public:
    double Gold = 0.0;
    glm::vec3 InitPos{0.0f};
    // Kept for callers that set a destination; the pop-up reads neither.
    glm::vec3 EndPos{0.0f};
    float MoveTime = 1.0f;

    static GetGoldInfo* Create(double gold, const glm::vec3& initPos);
    void Clear() override;
};

class GetGoldEntity final : public GameFrame::EntityLogic {
public:
    static constexpr float ScaleTime = 0.2f;
    static constexpr float MoveTime = 0.7f;

    host::Transform* MoveNode = nullptr;
    host::ui::Text* lb = nullptr;
    GetGoldInfo* m_GetGoldInfo = nullptr;
    host::ui::CanvasGroup* canvasGroup = nullptr;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnHide(bool isShutdown, void* userData) override;
    // One step a frame: the scale-in, then the rise with the fade, then the hide.
    host::Routine ShowMove();

private:
    host::RoutineId m_Routine = 0;
};
