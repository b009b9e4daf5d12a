// WorldBind: child paths and content fields.
#include "game/world/WorldBind.h"

#include "game/ui/RandomPointComponent.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"

MERGEDIG_REGISTER_COMPONENT(WorldBind, "WorldBind", WorldBind::LoadFields);

void WorldBind::LoadFields(WorldBind& c, host::FieldReader& r) {
    r.Read("width", c.width);
    r.Read("height", c.height);
    r.Read("EndShowSize", c.EndShowSize);
}

std::unique_ptr<host::Component> WorldBind::Clone() const {
    auto copy = std::make_unique<WorldBind>();
    copy->width = width;
    copy->height = height;
    copy->EndShowSize = EndShowSize;
    return copy;
}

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
    SpawnParents.clear();
    if (host::GameObject* areas = BindObject("SpawnParents")) {
        for (const auto& child : areas->children()) {
            if (auto* area = child->GetComponent<RandomPointComponent>())
                SpawnParents.push_back(area);
            else
                BindError("SpawnParents/" + child->name(), "has no component of the bound type");
        }
        if (SpawnParents.empty()) BindError("SpawnParents", "has no spawn area");
    }
}
