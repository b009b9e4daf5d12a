// WorldBind: the binding of a world prefab (World1 .. World3).
//
// On the prefab's root. Its points are found by child name when the world
// entity initialises (CharacterSpawn, HoleSpawn, Hole, FollowNode,
// GoBuildPath, BuildAllEndSpawn, ShowAllBuildEffect, SpawnParents); a
// missing one is reported as a binding error and stays null. The framing
// values come from content: width and height frame the orthographic camera
// in play, EndShowSize is the camera size once the world is complete.
// SpawnParents is an object whose children are the visitors' spawn areas,
// each a point set, in child order. Owned by its GameObject. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "framework/components/ui/UIBindView.h"

namespace host {
class FieldTable;
class Transform;
}  // namespace host
class RandomPointComponent;

class WorldBind final : public GameFrame::UIBindView {
public:
    host::Transform* CharacterSpawn = nullptr;
    float width = 11.3f;
    float height = 20.0f;
    host::Transform* HoleSpawn = nullptr;
    host::Transform* Hole = nullptr;
    host::Transform* FollowNode = nullptr;
    RandomPointComponent* GoBuildPath = nullptr;
    float EndShowSize = 40.0f;
    host::Transform* BuildAllEndSpawn = nullptr;
    host::GameObject* ShowAllBuildEffect = nullptr;
    std::vector<RandomPointComponent*> SpawnParents;

    static const host::FieldTable& Fields();

protected:
    void BindWidgets() override;
};
