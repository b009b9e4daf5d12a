// DefaultUIFormHelper: scene work for the UI manager.
#include "framework/components/ui/DefaultUIFormHelper.h"

#include "framework/components/ui/UIForm.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/Prefab.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"

namespace GameFrame {

// Makes a form instance in two steps: this one builds the layout under a parent, then CreateUIForm
// moves it under its group's node and finds or adds its UIForm. Both log and return null when they
// have nothing to work on, so callers must check the result.
host::GameObject* DefaultUIFormHelper::InstantiateUIForm(
    const std::string& uiFormAssetName, const std::shared_ptr<const host::Prefab>& uiFormAsset,
    host::GameObject* parent) {
    if (!uiFormAsset || !parent || !parent->scene()) {
        Log::Error("UI form '{0}' has no layout to make it from.", uiFormAssetName);
        return nullptr;
    }
    host::LoadResult result;
    host::GameObject* instance = host::Instantiate(*uiFormAsset, *parent->scene(), parent, &result);
    if (!instance) Log::Error("UI form '{0}' can not be made: {1}", uiFormAssetName, result.OneLine());
    return instance;
}

IUIForm* DefaultUIFormHelper::CreateUIForm(host::GameObject* uiFormInstance, UIGroup* uiGroup,
                                           void* userData) {
    if (!uiFormInstance) {
        Log::Error("UI form instance is invalid.");
        return nullptr;
    }
    // Skipped when the instance already sits under the node or the group has none. uiGroup itself
    // must not be null.
    if (uiGroup->Node() && uiFormInstance->parent() != uiGroup->Node())
        uiFormInstance->SetParent(uiGroup->Node(), false);
    // The count includes the instance, so with three children it asks for 3, one past the last
    // index, to end up last.
    uiFormInstance->SetSiblingIndex(
        static_cast<int>(uiFormInstance->parent() ? uiFormInstance->parent()->childCount() : 0));
    UIForm* form = uiFormInstance->GetComponent<UIForm>();
    if (!form) form = uiFormInstance->AddComponent<UIForm>();
    return form;
}

}  // namespace GameFrame
