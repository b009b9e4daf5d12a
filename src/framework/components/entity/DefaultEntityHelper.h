// DefaultEntityHelper: makes, parents and destroys entity instances in the scene.
//
// Instances are copies of a template object or builds of a prefab, made
// under their group's node; the Entity record is added when missing; an
// instance is parented under the show parameters' Parent, else its group's
// node, keeping its local pose. Destroying goes through host::Destroy (end
// of frame). Owned by the entity component. Main thread only.
#pragma once

#include "framework/core/EntityManager.h"

namespace GameFrame {

class DefaultEntityHelper final : public IEntityHelper {
public:
    host::GameObject* InstantiateEntity(const std::string& entityAssetName, const EntityAsset& entityAsset,
                                        host::GameObject* parent) override;
    IEntity* CreateEntity(host::GameObject* entityInstance, EntityGroup* entityGroup,
                          void* userData) override;
    void ReparentToGroup(host::GameObject* entityInstance, EntityGroup* entityGroup) override;
    void ReleaseEntity(host::GameObject* entityInstance) override;
};

}  // namespace GameFrame
