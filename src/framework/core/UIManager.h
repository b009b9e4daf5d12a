// UIManager: opens, closes, pools and ticks the forms (screens) of the UI.
//
// Forms live in named groups, one per window type, drawn in group order;
// inside a group the last form is on top. OpenUIForm hands out serial ids
// 1, 2, 3, ..., takes a free pooled instance of the asset name or makes one
// through the form helper, initialises a new instance once (OnInit), adds
// the form on top of its group and opens it. CloseUIForm takes the form out
// of its group at once and starts its close (the form may animate); when the
// close has finished the form is queued, and at the next tick it is
// recycled (OnRecycle, id and depth back to 0) and its instance goes back to
// the pool, to be reused with a new id and no second OnInit. A form closed
// again while it is closing, or one that is not open, is left alone.
// The tick recycles first, then calls OnUpdate of every open form, group by
// group, bottom to top.
//
// Ownership: the manager owns its groups; forms are components of their
// instances, which belong to the scene. An instance destroyed by someone else
// tells the manager (ForgetUIForm). Misuse raises GameFrameException.
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/GameFrameModule.h"

namespace host {
class GameObject;
class Prefab;
}  // namespace host

namespace GameFrame {

class UIGroup;
class UIManager;

// The per-instance record the manager drives.
class IUIForm {
public:
    virtual ~IUIForm() = default;
    virtual int32_t SerialId() const = 0;
    virtual const std::string& UIFormAssetName() const = 0;
    virtual host::GameObject* Handle() const = 0;
    virtual UIGroup* GetUIGroup() const = 0;
    virtual int32_t DepthInUIGroup() const = 0;
    virtual void OnInit(int32_t serialId, const std::string& uiFormAssetName, UIGroup* uiGroup,
                        bool isNewInstance, void* userData) = 0;
    virtual void OnRecycle() = 0;
    virtual void OnOpen(void* userData) = 0;
    // Starts the close; true while a close animation runs (the form then
    // calls UIManager::CloseFinished), false when it finished at once.
    virtual bool OnClose(bool isShutdown, void* userData) = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void OnDepthChanged(int32_t uiGroupDepth, int32_t depthInUIGroup) = 0;

protected:
    friend class UIManager;
    // The manager that holds this record (null once it let go).
    UIManager* m_Manager = nullptr;
};

class IUIFormHelper {
public:
    virtual ~IUIFormHelper() = default;
    // A new instance of the layout under parent; nullptr (logged) on failure.
    virtual host::GameObject* InstantiateUIForm(const std::string& uiFormAssetName,
                                                const std::shared_ptr<const host::Prefab>& uiFormAsset,
                                                host::GameObject* parent) = 0;
    // The form record of an instance, placed on top of its group; nullptr on failure.
    virtual IUIForm* CreateUIForm(host::GameObject* uiFormInstance, UIGroup* uiGroup, void* userData) = 0;
};

class UIGroup {
public:
    UIGroup(std::string name, int32_t depth, host::GameObject* node)
        : m_Name(std::move(name)), m_Depth(depth), m_Node(node) {}
    UIGroup(const UIGroup&) = delete;
    UIGroup& operator=(const UIGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    int32_t Depth() const { return m_Depth; }
    // The node ("UI Group - {0}") under which the group's form instances live.
    host::GameObject* Node() const { return m_Node; }
    int32_t UIFormCount() const { return static_cast<int32_t>(m_Forms.size()); }
    // The top form, or nullptr.
    IUIForm* CurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.back(); }
    bool HasUIForm(const IUIForm* form) const;
    IUIForm* GetUIForm(int32_t serialId) const;
    IUIForm* GetUIForm(std::string_view uiFormAssetName) const;
    std::vector<IUIForm*> GetUIForms(std::string_view uiFormAssetName) const;
    // Bottom to top.
    const std::vector<IUIForm*>& GetAllUIForms() const { return m_Forms; }

private:
    friend class UIManager;
    void AddUIForm(IUIForm* form);
    bool RemoveUIForm(IUIForm* form);
    void Refresh();

    std::string m_Name;
    int32_t m_Depth;
    host::GameObject* m_Node;
    std::vector<IUIForm*> m_Forms;
};

class IUIManager {
public:
    virtual ~IUIManager() = default;
    virtual int32_t UIGroupCount() const = 0;
    virtual int32_t UIFormCount() const = 0;
    virtual void SetUIFormHelper(IUIFormHelper* uiFormHelper) = 0;
    virtual bool HasUIGroup(std::string_view uiGroupName) const = 0;
    virtual UIGroup* GetUIGroup(std::string_view uiGroupName) const = 0;
    // Groups in the order they were added.
    virtual std::vector<UIGroup*> GetAllUIGroups() const = 0;
    // False when the group exists.
    virtual bool AddUIGroup(std::string uiGroupName, int32_t uiGroupDepth, host::GameObject* node) = 0;
    virtual IUIForm* GetUIForm(int32_t serialId) const = 0;
    virtual IUIForm* GetUIForm(std::string_view uiFormAssetName) const = 0;
    virtual std::vector<IUIForm*> GetAllLoadedUIForms() const = 0;
    virtual bool IsLoadedUIForm(const IUIForm* form) const = 0;
    virtual IUIForm* OpenUIForm(const std::string& uiFormAssetName, std::string_view uiGroupName,
                                const std::shared_ptr<const host::Prefab>& uiFormAsset, void* userData) = 0;
    virtual void CloseUIForm(IUIForm* uiForm, void* userData = nullptr) = 0;
    virtual void CloseAllLoadedUIForms(void* userData = nullptr) = 0;
    // The close animation of a form ended.
    virtual void CloseFinished(IUIForm* uiForm) = 0;
    // Lets go of every form (their instances go with the scene) and every group.
    virtual void ShutdownForms() = 0;
    // The instance of this record is being destroyed: forget every reference to it.
    virtual void ForgetUIForm(IUIForm* uiForm) = 0;
    virtual int32_t Serial() const = 0;
    // Free pooled instances of an asset name.
    virtual int32_t PooledCount(std::string_view uiFormAssetName) const = 0;
};

class UIManager final : public GameFrameModule, public IUIManager {
public:
    ~UIManager() override;
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    int32_t UIGroupCount() const override { return static_cast<int32_t>(m_UIGroups.size()); }
    int32_t UIFormCount() const override;
    void SetUIFormHelper(IUIFormHelper* uiFormHelper) override { m_UIFormHelper = uiFormHelper; }
    bool HasUIGroup(std::string_view uiGroupName) const override {
        return GetUIGroup(uiGroupName) != nullptr;
    }
    UIGroup* GetUIGroup(std::string_view uiGroupName) const override;
    std::vector<UIGroup*> GetAllUIGroups() const override;
    bool AddUIGroup(std::string uiGroupName, int32_t uiGroupDepth, host::GameObject* node) override;
    IUIForm* GetUIForm(int32_t serialId) const override;
    IUIForm* GetUIForm(std::string_view uiFormAssetName) const override;
    std::vector<IUIForm*> GetAllLoadedUIForms() const override;
    bool IsLoadedUIForm(const IUIForm* form) const override;
    IUIForm* OpenUIForm(const std::string& uiFormAssetName, std::string_view uiGroupName,
                        const std::shared_ptr<const host::Prefab>& uiFormAsset, void* userData) override;
    void CloseUIForm(IUIForm* uiForm, void* userData = nullptr) override;
    void CloseAllLoadedUIForms(void* userData = nullptr) override;
    void CloseFinished(IUIForm* uiForm) override;
    void ShutdownForms() override;
    void ForgetUIForm(IUIForm* uiForm) override;
    int32_t Serial() const override { return m_Serial; }
    int32_t PooledCount(std::string_view uiFormAssetName) const override;

private:
    void LetGo(IUIForm* form);

    std::vector<std::unique_ptr<UIGroup>> m_UIGroups;
    std::deque<IUIForm*> m_RecycleQueue;
    std::vector<IUIForm*> m_Closing;
    std::unordered_map<std::string, std::vector<IUIForm*>> m_Pool;
    IUIFormHelper* m_UIFormHelper = nullptr;
    int32_t m_Serial = 0;
    bool m_IsShutdown = false;
};

}  // namespace GameFrame
