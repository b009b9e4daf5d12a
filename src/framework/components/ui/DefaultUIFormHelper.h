// DefaultUIFormHelper: makes and places form instances in the scene.
//
// Instances are builds of the layout prefab made under their group's node
// (the group's canvas); the UIForm record is added when the layout has
// none, and the instance goes on top of its group (last sibling). Owned by
// the UI component. Main thread only.
#pragma once

#include "framework/core/UIManager.h"

namespace GameFrame {

class DefaultUIFormHelper final : public IUIFormHelper {
public:
    host::GameObject* InstantiateUIForm(const std::string& uiFormAssetName,
                                        const std::shared_ptr<const host::Prefab>& uiFormAsset,
                                        host::GameObject* parent) override;
    IUIForm* CreateUIForm(host::GameObject* uiFormInstance, UIGroup* uiGroup, void* userData) override;
};

}  // namespace GameFrame
