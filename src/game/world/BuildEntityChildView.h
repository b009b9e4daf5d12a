// BuildEntityChildView: the world entity's view of one building plot.
//
// Attached by the world entity to every plot (its BuildBind) with the
// plot's BuildInfo. It shows the plot in one of three looks (not started,
// under construction with the building dissolving upward as material
// arrives, finished), enables the plot's nav obstacle once building starts,
// fills the plot's progress bar (a world-space canvas drawn by the world-UI
// camera, Lauch::WorldUICamera, which the view hands to a bar that has none),
// hands out waiting slots on a circle around the plot to characters, and
// follows its building's progress and completion events (and the previous
// building's completion, which makes this plot a construction site).
// Ownership: pooled; owned by the world entity, which releases it when it
// hides. The character pointers in BuildCharacterList are not owned.
// Main thread only.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "framework/components/entity/EntityBindBehaviour.h"
#include "game/world/BuildBind.h"

namespace Compound {
class BuildInfo;
}
namespace host {
class MeshRenderer;
}
namespace GameFrame {
class GameEventArgs;
}
class CharacterEntity;

class BuildEntityChildView final : public GameFrame::EntityChildViewBindBehaviour<BuildBind> {
public:
    // The property the dissolve reads: a height in the mesh's own units.
    static constexpr const char* DissolveProperty = "_DisappearOffset";

    Compound::BuildInfo* Data = nullptr;
    std::vector<CharacterEntity*> BuildCharacterList;
    // The first renderer under Building that dissolves (else its first renderer).
    host::MeshRenderer* RenderingTarget = nullptr;

    // One renderer the dissolve cuts, with the bottom and top of what it cuts,
    // measured where its threshold is read (its dissolve space, or its own mesh).
    struct DissolvePart {
        host::MeshRenderer* renderer = nullptr;
        float minY = 0.0f;
        float maxY = 0.0f;
    };
    // Every renderer under Building whose material carries DissolveProperty
    // (just RenderingTarget when none does). Parts sharing a dissolve space are
    // one model: they share its bottom and top, so the model rises as one.
    const std::vector<DissolvePart>& DissolveParts() const { return m_Dissolve; }

    void OnShow(void* userData) override;
    // Applies the look of the building's current state.
    void ShowBuildInfo();
    // Progress p (delivered / needed) on the dissolve (clamped to 0..1) and the bar (as it is).
    void ShowProgress(float p);
    // World position of the character's waiting slot (it takes one if it has none).
    glm::vec3 GetBuildPos(CharacterEntity* character);
    glm::vec3 GetLookPos() const;
    // A random world point inside the rendering target's bounds (the plot's
    // position without one).
    glm::vec3 GetRandomPos() const;
    // Frees the character's waiting slot, if it holds one.
    void RemoveCharacter(CharacterEntity* character);
    void Clear() override;

private:
    void OnBuildProgress(void* sender, GameFrame::GameEventArgs& e);
    void OnBuildSuccess(void* sender, GameFrame::GameEventArgs& e);
    void SetObstacle(bool enabled);
    void FindDissolveParts();

    std::vector<DissolvePart> m_Dissolve;
    host::GameObject* m_BarCamera = nullptr;  // the camera this view handed to the bar
};
