// WorldCanvas: the world-space canvas that the gold pop-ups live on.
//
// One per run, shown by the preload on its own object ("worldCanvas"). Its
// object goes to the "UI" layer with a world-space Canvas drawn by the
// world-UI camera (Lauch::WorldUICamera, which sees only that layer and
// follows the main camera's pose). Every frame the canvas camera also takes
// the main camera's projection (orthographic flag, then its size, or its far
// plane and field of view). For every ShowUIGetGoldEventArg it shows a
// GetGoldEntity under itself from the entity table row "textGold" (asset
// "gold") at the event's point; when shown it makes one pop-up of 0 gold at
// the origin, so the pool holds an instance before the first strike.
// Owned by the entity manager. Main thread only.
#pragma once

#include <glm/vec3.hpp>

#include "framework/components/entity/EntityLogic.h"

namespace host {
class Camera;
}
namespace GameFrame {
class GameEventArgs;
}

class WorldCanvas final : public GameFrame::EntityLogic {
public:
    host::Camera* m_Camera = nullptr;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Shows one pop-up of `gold` at `position` under the canvas.
    void ShowGetGold(double gold, const glm::vec3& position);

private:
    void OnShowUIGetGold(void* sender, GameFrame::GameEventArgs& e);
};
