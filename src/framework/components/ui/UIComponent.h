// UIComponent: the scene's handle on the UI manager; opens forms by their logic type.
//
// When it starts it makes the input event system (when the scene has none),
// the instance root "UI Form Instances" (layer "UI"), the UI camera
// "UICamera" (once: local position (1000, 1000, 1000), clears depth only,
// orthographic, far clip plane 300, depth 1, draws the "UI" layer) and, for
// every WindowType v in order, the group named v with its node
// "UI Group - {v}": a canvas drawn by the UI camera with sorting order v + 1
// and plane distance 300 - 50 v, a scaler (scale with screen size, expand,
// 750 x 1334), a raycaster and a full-stretch, hidden child "bg" in UIBgColor.
//
// OpenUIForm<T> finds the form's row in the UI form table by FormName = T's
// full type name (missing: the warning "typeName:{0} not find in
// UIFormConfigInfo" and nothing opens), loads its layout (PrefabPath, a JSON
// prefab under assets/UI/) and puts the form in the group its WindowInfo
// names. Without repeated opening an open form of T is returned as it is;
// with it, the open form runs its open again with the new parameters.
// userData is the caller's open parameter, handed to the logic as it is.
// When the component's object goes away the manager lets go of every form.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "framework/components/GameFrameComponent.h"
#include "framework/components/ui/ShowUIInfo.h"
#include "framework/components/ui/UIForm.h"
#include "framework/components/ui/UIFormLogic.h"
#include "framework/components/ui/WindowInfo.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/UIManager.h"

namespace host {
class Camera;
class FieldTable;
class Prefab;
}  // namespace host

namespace GameFrame {

class DataTableComponent;
class DefaultUIFormHelper;

class UIComponent : public GameFrameComponent {
public:
    UIComponent();
    ~UIComponent() override;

    // Colour of the groups' dimming backgrounds (scene setting).
    glm::vec4 UIBgColor{0.0f, 0.0f, 0.0f, 0.6f};
    float UIWIDTH = 750.0f;
    float UIHEIGHT = 1334.0f;
    host::GameObject* m_InstanceRoot = nullptr;
    std::map<std::string, host::GameObject*, std::less<>> m_UIGroupNodeDict;
    std::map<std::string, host::GameObject*, std::less<>> hieraarchyBgDict;

    // The camera that draws the UI groups; nullptr before a UI component started.
    static host::Camera* UICamera();

    template <class T>
    T* OpenUIForm(void* userData = nullptr, bool canRepetitionShow = false) {
        return dynamic_cast<T*>(OpenUIForm(
            Type::Of<T>(), [] { return static_cast<UIFormLogic*>(new T()); }, userData, canRepetitionShow));
    }
    // By logic type; createLogic may be null when the type is registered with a factory.
    UIFormLogic* OpenUIForm(const Type* logicType, ShowUIInfo::LogicFactory createLogic, void* userData,
                            bool canRepetitionShow);
    // By the logic's full type name ("GameFrame.SampleForm"), for forms whose logic
    // this code does not know. A name with neither a registered logic type
    // nor a table row gets the same warning as a missing row.
    UIFormLogic* OpenUIForm(std::string_view formName, void* userData, bool canRepetitionShow);
    // The general form: a layout under an asset name into a named group.
    UIForm* OpenUIForm(const std::string& uiAssetName, const std::string& uiGroupName,
                       std::shared_ptr<const host::Prefab> uiAsset, const Type* logicType,
                       ShowUIInfo::LogicFactory createLogic, void* userData);

    template <class T>
    void CloseUIForm(void* userData = nullptr) {
        if (UIForm* form = GetUIForm(Type::Of<T>())) CloseUIForm(form, userData);
    }
    // Closes the open form whose logic has that full type name, if any.
    void CloseUIForm(std::string_view formName, void* userData = nullptr);
    // Raises "UI form is invalid." for a null form.
    void CloseUIForm(UIForm* uiForm, void* userData = nullptr);
    void CloseAllForm();

    // The first open form, group by group, whose logic is exactly of type T.
    template <class T>
    T* GetUIForm() {
        UIForm* form = GetUIForm(Type::Of<T>());
        return form ? static_cast<T*>(form->Logic()) : nullptr;
    }
    UIForm* GetUIForm(const Type* logicType);
    // By the logic's full type name; nullptr when none is open or the name is no registered type.
    UIForm* GetUIForm(std::string_view formName);

    host::GameObject* GetBg(std::string_view groupName) const;
    host::GameObject* GetuiGroupParent(std::string_view uiGroupName) const;
    int32_t UIGroupCount() { return m_UIManager->UIGroupCount(); }
    int32_t UIFormCount() { return m_UIManager->UIFormCount(); }
    IUIManager* Manager() { return m_UIManager.Get(); }
    bool IsReady() const { return m_Ready; }

    static const host::FieldTable& Fields();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct FormTemplate {
        std::shared_ptr<const host::Prefab> prefab;
        WindowType windowType = WindowType::Normal;
    };
    const FormTemplate* LoadTemplate(const std::string& prefabPath);
    void CreateGroups();

    ModuleRef<IUIManager> m_UIManager;
    DataTableComponent* m_DataTableComponent = nullptr;
    std::unique_ptr<DefaultUIFormHelper> m_UIFormHelper;
    std::map<std::string, FormTemplate, std::less<>> m_Templates;
    bool m_Ready = false;
};

}  // namespace GameFrame
