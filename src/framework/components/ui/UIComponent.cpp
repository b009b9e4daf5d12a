// UIComponent: the UI camera and groups, the form table lookup, open and close.
#include "framework/components/ui/UIComponent.h"

#include "framework/components/DataTableComponent.h"
#include "framework/components/FrameworkAssets.h"
#include "framework/components/GameEntry.h"
#include "framework/components/RegisterComponent.h"
#include "framework/components/ui/DefaultUIFormHelper.h"
#include "framework/core/FrameworkTables.h"
#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentRegistry.h"
#include "host/assets/Prefab.h"
#include "host/core/GameObject.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace GameFrame {

// Builds the scene side of the UI and turns a logic type or type name into an open form. Start
// creates the camera, instance root and groups and sets m_Ready last; the open calls that read the
// form table refuse until then. An open goes from table row to cached layout to group name, then
// wraps the caller's data in a ShowUIInfo that travels through the manager to UIForm. The camera
// is shared by every UIComponent through file statics, while groups, node maps and layout cache
// belong to one component.
const host::FieldTable& UIComponent::Fields() {
    static const host::FieldTable table{
        host::Field("UIBgColor", &UIComponent::UIBgColor),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(UIComponent, "GameFrame.UIComponent", GameFrameComponent);

namespace {
// The owner is kept beside the camera so that a second component, which reuses the camera, does
// not clear the pointer when it is destroyed.
host::Camera* s_UICamera = nullptr;
const UIComponent* s_UICameraOwner = nullptr;
}  // namespace

UIComponent::UIComponent() : m_UIFormHelper(std::make_unique<DefaultUIFormHelper>()) {}

UIComponent::~UIComponent() = default;

host::Camera* UIComponent::UICamera() {
    return s_UICamera;
}

void UIComponent::Awake() {
    GameFrameComponent::Awake();
    m_UIManager.Get();
}

void UIComponent::Start() {
    IUIManager* manager = m_UIManager.Get();
    // Returning early here, or for the missing table component below, leaves m_Ready false, so the
    // open calls stop before they dereference m_DataTableComponent.
    if (!manager) {
        Log::Fatal("ui manager is invalid.");
        return;
    }
    m_DataTableComponent = GameEntry::GetComponent<DataTableComponent>();
    if (!m_DataTableComponent) {
        Log::Fatal("DataTable component is invalid.");
        return;
    }
    gameObject()->CreateChild("UI Helper");
    // The manager gets a raw pointer while this component keeps ownership, which is why OnDestroy
    // sets the helper back to nullptr.
    manager->SetUIFormHelper(m_UIFormHelper.get());

    // 1. The input event system and the instance root.
    if (!host::ui::EventSystem::current())
        gameObject()->CreateChild("EventSystem")->AddComponent<host::ui::EventSystem>();
    m_InstanceRoot = gameObject()->CreateChild("UI Form Instances");
    m_InstanceRoot->SetLayer(host::Layers::UI);

    // 2. The UI camera, once.
    if (!s_UICamera) {
        host::GameObject* cameraObject = gameObject()->CreateChild("UICamera");
        cameraObject->SetLayer(host::Layers::UI);
        cameraObject->transform().SetLocalPosition(glm::vec3(1000.0f, 1000.0f, 1000.0f));
        host::Camera* camera = cameraObject->AddComponent<host::Camera>();
        camera->clearFlags = host::CameraClearFlags::Depth;
        camera->orthographic = true;
        camera->farClipPlane = 300.0f;
        camera->depth = 1.0f;
        camera->cullingMask = 1u << host::Layers::UI;
        s_UICamera = camera;
        // This component now answers for the camera: it is a child of this object, so the shared
        // pointer must be cleared when this object goes.
        s_UICameraOwner = this;
    }

    // 3. One group per window type.
    CreateGroups();
    // Set after the groups exist, because an open looks its group up by name in the manager.
    m_Ready = true;
}

void UIComponent::CreateGroups() {
    IUIManager* manager = m_UIManager.Get();
    for (WindowType v : EnumValues<WindowType>()) {
        const std::string name = EnumName(v);
        // The numeric enum value drives both the order and the distance of a group. A value of 2
        // gives sorting order 3 and plane distance 200, so higher groups sit nearer the camera. A
        // value of 6 would bring the distance down to 0, which limits how far the enum can grow
        // with these numbers.
        const int32_t depth = static_cast<int32_t>(v);
        host::GameObject* node = m_InstanceRoot->CreateChild(Text::Format("UI Group - {0}", name));
        node->SetLayer(host::Layers::UI);
        node->AddComponent<host::ui::RectTransform>();
        auto* canvas = node->AddComponent<host::ui::Canvas>();
        canvas->SetWorldCamera(s_UICamera ? s_UICamera->gameObject() : nullptr);
        canvas->SetRenderMode(host::ui::RenderMode::ScreenSpaceCamera);
        canvas->SetSortingOrder(depth + 1);
        canvas->SetPlaneDistance(300.0f - 50.0f * static_cast<float>(depth));
        auto* scaler = node->AddComponent<host::ui::CanvasScaler>();
        scaler->uiScaleMode = host::ui::ScaleMode::ScaleWithScreenSize;
        scaler->screenMatchMode = host::ui::ScreenMatchMode::Expand;
        scaler->referenceResolution = glm::vec2(UIWIDTH, UIHEIGHT);
        node->AddComponent<host::ui::GraphicRaycaster>();

        // The background is a child of the group node, because UIForm reorders it among the forms
        // as their sibling and skips it when the parents differ. Its colour is copied from
        // UIBgColor here, so a later change of that field does not reach it.
        host::GameObject* bg = node->CreateChild("bg");
        bg->SetLayer(host::Layers::UI);
        bg->AddComponent<host::ui::RectTransform>()->StretchToParent();
        bg->AddComponent<host::ui::Image>()->SetColor(UIBgColor);
        bg->SetActive(false);

        // The manager and both maps use the same EnumName string. OpenUIForm derives the group
        // from the layout's window type in the same way, and UIForm finds its background by the
        // group's name.
        manager->AddUIGroup(name, depth, node);
        m_UIGroupNodeDict[name] = node;
        hieraarchyBgDict[name] = bg;
    }
}

void UIComponent::OnDestroy() {
    // The form instances die with this object: let the manager go of them first.
    if (IUIManager* manager = m_UIManager.Peek()) {
        manager->ShutdownForms();
        // The helper is destroyed together with this component, so the manager must not keep the
        // pointer.
        manager->SetUIFormHelper(nullptr);
    }
    if (s_UICameraOwner == this) {
        s_UICamera = nullptr;
        s_UICameraOwner = nullptr;
    }
    m_UIGroupNodeDict.clear();
    hieraarchyBgDict.clear();
    m_InstanceRoot = nullptr;
    m_Ready = false;
    GameFrameComponent::OnDestroy();
}

// Returns the cached layout and its window type, loading them on first use. A failure is not
// cached, so the next open tries again. The returned pointer stays valid while other layouts are
// added, since std::map does not move its elements.
const UIComponent::FormTemplate* UIComponent::LoadTemplate(const std::string& prefabPath) {
    auto it = m_Templates.find(prefabPath);
    if (it != m_Templates.end()) return &it->second;
    FormTemplate t;
    t.prefab = FrameworkAssets::LoadPrefab(prefabPath, "UI layout");
    if (!t.prefab) return nullptr;
    // The window settings live on the layout's root; a look at one build tells the group.
    host::ObjectBuild build = host::BuildPrefab(*t.prefab);
    if (!build.object) {
        Log::Error("UI layout '{0}' can not be built: {1}", prefabPath, build.OneLine());
        return nullptr;
    }
    // A layout without a WindowInfo keeps the default type Normal and so opens in that group.
    if (const WindowInfo* info = build.object->GetComponent<WindowInfo>()) t.windowType = info->windowType;
    return &m_Templates.emplace(prefabPath, std::move(t)).first->second;
}

// Compares the dynamic type of the logic, so a form whose logic derives from logicType does not
// match. Forms without a logic are skipped.
UIForm* UIComponent::GetUIForm(const Type* logicType) {
    IUIManager* manager = m_UIManager.Peek();
    if (!manager) return nullptr;
    for (UIGroup* g : manager->GetAllUIGroups())
        for (IUIForm* f : g->GetAllUIForms()) {
            auto* form = static_cast<UIForm*>(f);
            if (const UIFormLogic* logic = form->Logic(); logic && Type::Of(typeid(*logic)) == logicType)
                return form;
        }
    return nullptr;
}

UIFormLogic* UIComponent::OpenUIForm(const Type* logicType, ShowUIInfo::LogicFactory createLogic,
                                     void* userData, bool canRepetitionShow) {
    if (!m_Ready) {
        Log::Error("The UI component has not started; form '{0}' is not opened.", logicType->FullName());
        return nullptr;
    }
    const std::string& typeName = logicType->FullName();
    IDataTable<UIFormConfigInfo>* table = m_DataTableComponent->GetDataTable<UIFormConfigInfo>();
    const UIFormConfigInfo* row =
        table ? table->GetDataRow([&](const UIFormConfigInfo& r) { return r.FormName == typeName; })
              : nullptr;
    if (!row) {
        Log::Warning("typeName:{0} not find in UIFormConfigInfo", typeName);
        return nullptr;
    }
    UIForm* existing = GetUIForm(logicType);
    // The table row is checked before this, so even an open form is not returned when its row is
    // missing.
    if (existing && !canRepetitionShow) return existing->Logic();
    const FormTemplate* t = LoadTemplate(row->PrefabPath);
    if (!t) return nullptr;
    // Reopening bypasses the manager: OnOpen runs again on the same instance, with no close or
    // init in between, so serial id and group stay as they were. createLogic goes unused here
    // because the logic is already attached.
    if (existing) {
        ShowUIInfo* info = ShowUIInfo::Create(logicType, createLogic, userData);
        existing->gameObject()->SetActive(true);
        existing->OnOpen(info);
        ReferencePool::Release(info);
        return existing->Logic();
    }
    // The type name, not the prefab path, becomes the asset name, and the open and close events
    // carry it.
    UIForm* form = OpenUIForm(typeName, EnumName(t->windowType), t->prefab, logicType, createLogic, userData);
    return form ? form->Logic() : nullptr;
}

// A registered name takes the typed path with a null factory. Everything after that only chooses
// which message to log, and the result is nullptr.
UIFormLogic* UIComponent::OpenUIForm(std::string_view formName, void* userData, bool canRepetitionShow) {
    if (const Type* type = Type::Find(formName))
        return OpenUIForm(type, nullptr, userData, canRepetitionShow);
    if (!m_Ready) {
        Log::Error("The UI component has not started; form '{0}' is not opened.", formName);
        return nullptr;
    }
    IDataTable<UIFormConfigInfo>* table = m_DataTableComponent->GetDataTable<UIFormConfigInfo>();
    const bool hasRow =
        table && table->GetDataRow([&](const UIFormConfigInfo& r) { return r.FormName == formName; });
    if (hasRow)
        Log::Error("UI logic type is invalid.");
    else
        Log::Warning("typeName:{0} not find in UIFormConfigInfo", formName);
    return nullptr;
}

UIForm* UIComponent::OpenUIForm(const std::string& uiAssetName, const std::string& uiGroupName,
                                std::shared_ptr<const host::Prefab> uiAsset, const Type* logicType,
                                ShowUIInfo::LogicFactory createLogic, void* userData) {
    // The record lives for just this call and is released on the normal and the throwing path
    // alike. A form must therefore copy what it needs from it and not keep the pointer.
    ShowUIInfo* info = ShowUIInfo::Create(logicType, createLogic, userData);
    IUIForm* form = nullptr;
    try {
        form = m_UIManager->OpenUIForm(uiAssetName, uiGroupName, uiAsset, info);
    } catch (...) {
        ReferencePool::Release(info);
        throw;
    }
    ReferencePool::Release(info);
    return static_cast<UIForm*>(form);
}

void UIComponent::CloseUIForm(UIForm* uiForm, void* userData) {
    if (!uiForm) throw GameFrameException("UI form is invalid.");
    m_UIManager->CloseUIForm(uiForm, userData);
}

// Closing by name does nothing when no such form is open, unlike the pointer overload, which
// throws on null.
void UIComponent::CloseUIForm(std::string_view formName, void* userData) {
    if (UIForm* form = GetUIForm(formName)) CloseUIForm(form, userData);
}

UIForm* UIComponent::GetUIForm(std::string_view formName) {
    const Type* type = Type::Find(formName);
    return type ? GetUIForm(type) : nullptr;
}

void UIComponent::CloseAllForm() {
    m_UIManager->CloseAllLoadedUIForms();
}

// Returns nullptr for an unknown group. The map's transparent comparator lets the string_view be
// looked up without building a std::string.
host::GameObject* UIComponent::GetBg(std::string_view groupName) const {
    auto it = hieraarchyBgDict.find(groupName);
    return it == hieraarchyBgDict.end() ? nullptr : it->second;
}

host::GameObject* UIComponent::GetuiGroupParent(std::string_view uiGroupName) const {
    auto it = m_UIGroupNodeDict.find(uiGroupName);
    return it == m_UIGroupNodeDict.end() ? nullptr : it->second;
}

}  // namespace GameFrame
