// MaterialEntity: one piece of dug material, from the broken brick to the building.
//
// Shown by a character for every piece a strike frees, with a MaterialData:
// the piece hangs under the character's MaterialParent, takes the brick's
// look, and jumps from the brick into its carry slot (or sits in the slot at
// once when it has no spawn position, as after a merge). Back at the building
// the character throws it (MoveBuildPos): it jumps onto the building, hides
// and calls the character back, which settles the count and the gold.
//
// BuildEntity: the stand-alone model of a finished building (Build_{look}_{id})
// that the new-floor screen turns on its stand; it shows the finished look only.
//
// Ownership: the entity manager owns the entities; each owns its pooled data
// until it hides. Hiding stops every tween of the piece, so a landing
// callback never runs for a piece that is gone. Main thread only.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "framework/components/entity/EntityLogic.h"
#include "framework/core/ReferencePool.h"

namespace host {
class FieldTable;
class MeshRenderer;
}  // namespace host
class MaterialData;

class MaterialEntity final : public GameFrame::EntityLogic {
public:
    // The flight into the carry slot.
    static constexpr float SlotJumpPower = 3.0f;
    static constexpr float SlotJumpTime = 0.5f;
    // The throw onto the building.
    static constexpr float BuildJumpPower = 3.0f;

    MaterialData* Data = nullptr;
    host::MeshRenderer* meshRenderer = nullptr;

    // Hundreds fly at once: the entity manager's tick is all a piece needs, not the scene's phases.
    MaterialEntity() {
        SetWantsUpdate(false);
        SetWantsLateUpdate(false);
    }

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnHide(bool isShutdown, void* userData) override;

    // Jumps to the world position endPos in time seconds; on landing the piece
    // hides and jumpFinish runs.
    void MoveBuildPos(const glm::vec3& endPos, float time, std::function<void()> jumpFinish);
};

// The binding of the piece's prefab: nothing to bind, it marks the model.
class MaterialBind final : public host::Behaviour {
public:
    MaterialBind() {
        SetWantsUpdate(false);
        SetWantsLateUpdate(false);
    }
};

class BuildData final : public GameFrame::IReference {
public:
    static BuildData* Create();
    void Clear() override {}
};

// The model's children "Building" (the construction look) and "Builded" (the
// finished one) are found by name when the instance is made.
class BuildEntity final : public GameFrame::EntityLogic {
public:
    BuildData* Data = nullptr;
    host::GameObject* Building = nullptr;
    host::GameObject* Builded = nullptr;

    void OnInit(void* userData) override;
    void OnShow(void* userData) override;
    void OnHide(bool isShutdown, void* userData) override;
};
