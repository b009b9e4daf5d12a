// MaterialData: one piece of dug material, as a character carries it.
//
// Pooled. The look (the material of the brick it came from), the carrying
// character's slot parent and slot pose, where it jumps from (zero: placed
// in its slot at once, as after a merge) and the gold it pays when it lands
// on the building. Whoever holds the record releases it. Main thread only.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "framework/core/ReferencePool.h"

namespace host {
class Material;
class Transform;
}  // namespace host

class MaterialData final : public GameFrame::IReference {
public:
    std::shared_ptr<host::Material> Material;
    host::Transform* Parent = nullptr;
    glm::vec3 EndLocalPosition{0.0f};
    glm::vec3 EndLocalAngle{0.0f};
    glm::vec3 SpawnPosition{0.0f};
    double Gold = 0.0;

    static MaterialData* Create(std::shared_ptr<host::Material> material, host::Transform* parent,
                                glm::vec3 spawnPos, glm::vec3 endLocalPosition, glm::vec3 endLocalAngle,
                                double gold);
    void Clear() override {
        Material.reset();
        Parent = nullptr;
    }
};
