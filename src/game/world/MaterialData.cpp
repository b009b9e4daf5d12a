// MaterialData.
#include "game/world/MaterialData.h"

// Sets every field on each use. Clear resets only the material and the parent, so a field left out
// here would keep the value of the record's previous use.
MaterialData* MaterialData::Create(std::shared_ptr<host::Material> material, host::Transform* parent,
                                   glm::vec3 spawnPos, glm::vec3 endLocalPosition, glm::vec3 endLocalAngle,
                                   double gold) {
    auto* data = GameFrame::ReferencePool::Acquire<MaterialData>();
    data->Material = std::move(material);
    data->Parent = parent;
    data->SpawnPosition = spawnPos;
    data->EndLocalPosition = endLocalPosition;
    data->EndLocalAngle = endLocalAngle;
    data->Gold = gold;
    return data;
}
