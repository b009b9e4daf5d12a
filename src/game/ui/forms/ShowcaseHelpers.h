#pragma once
// What the show-case forms (the new level's building, the new level's character) share:
// the current world, their bound model container and letting go of the shown entity.
#include <cstdint>

#include "framework/components/entity/EntityComponent.h"
#include "game/Lauch.h"
#include "game/data/compound/DataWorld.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"

namespace showcase {

// The current world's ID; 1 before the world's data is there.
inline int32_t CurrentWorldID() {
    Compound::DataWorld* world = Lauch::World();
    return world && world->CurrentWorldID ? world->CurrentWorldID->Value() : 1;
}

inline host::Transform* BindTransform(host::GameObject* object) {
    return object ? &object->transform() : nullptr;
}

inline void HideEntity(GameFrame::EntityLogic* logic) {
    if (!logic) return;
    if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideEntity(logic);
}

}  // namespace showcase
