// WorldBind: child paths and content fields.
#include "game/world/WorldBind.h"

#include "game/ui/RandomPointComponent.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"

// Exposes the framing numbers as content fields and resolves the prefab's child objects into
// pointers. BindWidgets looks up each path once, so users of the binding read plain pointers and
// must test them for null.
const host::FieldTable& WorldBind::Fields() {
    static const host::FieldTable table{
        host::Field("width", &WorldBind::width),
        host::Field("height", &WorldBind::height),
        host::Field("EndShowSize", &WorldBind::EndShowSize),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(WorldBind, "WorldBind");

void WorldBind::BindWidgets() {
    auto point = [this](const char* path) -> host::Transform* {
        host::GameObject* o = BindObject(path);
        return o ? &o->transform() : nullptr;
    };
    CharacterSpawn = point("CharacterSpawn");
    HoleSpawn = point("HoleSpawn");
    Hole = point("Hole");
    FollowNode = point("FollowNode");
    GoBuildPath = Bind<RandomPointComponent>("GoBuildPath");
    BuildAllEndSpawn = point("BuildAllEndSpawn");
    ShowAllBuildEffect = BindObject("ShowAllBuildEffect");
    // Emptied first, so binding again does not list the areas twice.
    SpawnParents.clear();
    if (host::GameObject* areas = BindObject("SpawnParents")) {
        // A child without the component is reported and skipped, so an index in SpawnParents can
        // be lower than the child's own index.
        for (const auto& child : areas->children()) {
            if (auto* area = child->GetComponent<RandomPointComponent>())
                SpawnParents.push_back(area);
            else
                BindError("SpawnParents/" + child->name(), "has no component of the bound type");
        }
        if (SpawnParents.empty()) BindError("SpawnParents", "has no spawn area");
    }
}
