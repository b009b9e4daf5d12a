// UIManager: groups, open and close, the recycle queue and the tick.
#include "framework/core/UIManager.h"

#include <algorithm>

#include "framework/core/GameFrameException.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"

namespace GameFrame {

// Drives UI forms through raw pointers that move between four holders: a group's list while open,
// m_Closing while a close animation runs, m_RecycleQueue until the next Update, and m_Pool until
// OpenUIForm takes the instance again. Finding a form by id or asset name goes through the groups,
// so a closing, queued or pooled form is not found that way. A form helper and a group must be in
// place before the first open. No form is deleted here; shutdown only drops the pointers.
GAMEFRAME_REGISTER_INTERFACE(IUIManager, "GameFrame.IUIManager");
GAMEFRAME_REGISTER_TYPE(UIManager, "GameFrame.UIManager", GameFrameModule, IUIManager);

bool UIGroup::HasUIForm(const IUIForm* form) const {
    return std::find(m_Forms.begin(), m_Forms.end(), form) != m_Forms.end();
}

IUIForm* UIGroup::GetUIForm(int32_t serialId) const {
    for (IUIForm* f : m_Forms)
        if (f->SerialId() == serialId) return f;
    return nullptr;
}

// Several forms of one asset may be open in a group; the search runs from the bottom, so the one
// opened earliest is returned.
IUIForm* UIGroup::GetUIForm(std::string_view uiFormAssetName) const {
    for (IUIForm* f : m_Forms)
        if (f->UIFormAssetName() == uiFormAssetName) return f;
    return nullptr;
}

std::vector<IUIForm*> UIGroup::GetUIForms(std::string_view uiFormAssetName) const {
    std::vector<IUIForm*> out;
    for (IUIForm* f : m_Forms)
        if (f->UIFormAssetName() == uiFormAssetName) out.push_back(f);
    return out;
}

void UIGroup::AddUIForm(IUIForm* form) {
    m_Forms.push_back(form);
}

bool UIGroup::RemoveUIForm(IUIForm* form) {
    auto it = std::find(m_Forms.begin(), m_Forms.end(), form);
    if (it == m_Forms.end()) return false;
    m_Forms.erase(it);
    return true;
}

// The position in the list is the depth. With forms at 0, 1 and 2, closing the middle one moves
// the top form from 2 to 1, so this must run after every open or close.
void UIGroup::Refresh() {
    for (size_t i = 0; i < m_Forms.size(); ++i) m_Forms[i]->OnDepthChanged(m_Depth, static_cast<int32_t>(i));
}

UIManager::~UIManager() {
    ShutdownForms();
}

int32_t UIManager::UIFormCount() const {
    int32_t n = 0;
    for (auto& g : m_UIGroups) n += g->UIFormCount();
    return n;
}

UIGroup* UIManager::GetUIGroup(std::string_view uiGroupName) const {
    for (auto& g : m_UIGroups)
        if (g->Name() == uiGroupName) return g.get();
    return nullptr;
}

std::vector<UIGroup*> UIManager::GetAllUIGroups() const {
    std::vector<UIGroup*> out;
    for (auto& g : m_UIGroups) out.push_back(g.get());
    return out;
}

bool UIManager::AddUIGroup(std::string uiGroupName, int32_t uiGroupDepth, host::GameObject* node) {
    if (uiGroupName.empty()) throw GameFrameException("UI group name is invalid.");
    // A duplicate name leaves the existing group with its depth and node. The check comes before
    // the move below, which empties uiGroupName.
    if (HasUIGroup(uiGroupName)) return false;
    m_UIGroups.push_back(std::make_unique<UIGroup>(std::move(uiGroupName), uiGroupDepth, node));
    return true;
}

IUIForm* UIManager::GetUIForm(int32_t serialId) const {
    for (auto& g : m_UIGroups)
        if (IUIForm* f = g->GetUIForm(serialId)) return f;
    return nullptr;
}

IUIForm* UIManager::GetUIForm(std::string_view uiFormAssetName) const {
    for (auto& g : m_UIGroups)
        if (IUIForm* f = g->GetUIForm(uiFormAssetName)) return f;
    return nullptr;
}

std::vector<IUIForm*> UIManager::GetAllLoadedUIForms() const {
    std::vector<IUIForm*> out;
    for (auto& g : m_UIGroups) out.insert(out.end(), g->m_Forms.begin(), g->m_Forms.end());
    return out;
}

bool UIManager::IsLoadedUIForm(const IUIForm* form) const {
    for (auto& g : m_UIGroups)
        if (g->HasUIForm(form)) return true;
    return false;
}

int32_t UIManager::PooledCount(std::string_view uiFormAssetName) const {
    // find is used rather than operator[], so asking about an unknown asset adds no empty pool
    // entry.
    auto it = m_Pool.find(std::string(uiFormAssetName));
    return it == m_Pool.end() ? 0 : static_cast<int32_t>(it->second.size());
}

IUIForm* UIManager::OpenUIForm(const std::string& uiFormAssetName, std::string_view uiGroupName,
                               const std::shared_ptr<const host::Prefab>& uiFormAsset, void* userData) {
    if (!m_UIFormHelper) throw GameFrameException("You must set UI form helper first.");
    if (uiFormAssetName.empty()) throw GameFrameException("UI form asset name is invalid.");
    UIGroup* group = GetUIGroup(uiGroupName);
    if (!group) throw GameFrameException(Text::Format("UI group '{0}' is not exist.", uiGroupName));

    // The id is used up before the instance is made. If making it as id 5 throws, the next open
    // gets 6.
    const int32_t serialId = ++m_Serial;
    host::GameObject* instance = nullptr;
    bool isNewInstance = false;
    auto pooled = m_Pool.find(uiFormAssetName);
    if (pooled != m_Pool.end() && !pooled->second.empty()) {
        // The instance recycled last is reused first. Only its Handle is carried on; the record to
        // open comes from CreateUIForm below.
        IUIForm* form = pooled->second.back();
        pooled->second.pop_back();
        instance = form->Handle();
    } else {
        instance = m_UIFormHelper->InstantiateUIForm(uiFormAssetName, uiFormAsset, group->Node());
        if (!instance) throw GameFrameException("Can not create ui in ui helper.");
        isNewInstance = true;
    }
    IUIForm* form = m_UIFormHelper->CreateUIForm(instance, group, userData);
    if (!form) throw GameFrameException("Can not create ui in ui helper.");
    // Set before OnInit and OnOpen, so the form can already reach its manager in those callbacks.
    form->m_Manager = this;
    form->OnInit(serialId, uiFormAssetName, group, isNewInstance, userData);
    // The form joins the group before OnOpen, so lookups made during OnOpen find it. Its depth is
    // sent only afterwards, by Refresh.
    group->AddUIForm(form);
    form->OnOpen(userData);
    group->Refresh();
    return form;
}

void UIManager::CloseUIForm(IUIForm* uiForm, void* userData) {
    if (!uiForm) throw GameFrameException("UI form is invalid.");
    UIGroup* group = uiForm->GetUIGroup();
    if (!group || !group->RemoveUIForm(uiForm)) return;  // not open, or closing already
    // The form has left its group by now, so a nested CloseUIForm from OnClose returns early.
    // CloseFinished must come after OnClose has returned true; before that the form is not in
    // m_Closing and the call is ignored.
    const bool animating = uiForm->OnClose(m_IsShutdown, userData);
    group->Refresh();
    if (animating)
        m_Closing.push_back(uiForm);
    else
        m_RecycleQueue.push_back(uiForm);
}

void UIManager::CloseAllLoadedUIForms(void* userData) {
    // Walks a copy, because CloseUIForm erases from the group lists. A form already closed by
    // another's OnClose is skipped there.
    for (IUIForm* f : GetAllLoadedUIForms()) CloseUIForm(f, userData);
}

void UIManager::CloseFinished(IUIForm* uiForm) {
    auto it = std::find(m_Closing.begin(), m_Closing.end(), uiForm);
    // A repeated call ends here, so a form is not queued twice.
    if (it == m_Closing.end()) return;
    m_Closing.erase(it);
    m_RecycleQueue.push_back(uiForm);
}

void UIManager::Update(float elapseSeconds, float realElapseSeconds) {
    while (!m_RecycleQueue.empty()) {
        IUIForm* form = m_RecycleQueue.front();
        m_RecycleQueue.pop_front();
        // The pool key is read after OnRecycle, so the record must keep its asset name through
        // that call.
        form->OnRecycle();
        m_Pool[form->UIFormAssetName()].push_back(form);
    }
    for (size_t g = 0; g < m_UIGroups.size(); ++g) {
        // A form opened or closed by another's update joins or leaves from the next tick.
        const std::vector<IUIForm*> forms = m_UIGroups[g]->m_Forms;
        // Walking the copy stays valid while m_Forms changes, and the check skips a form that an
        // earlier OnUpdate in this pass has closed.
        for (IUIForm* f : forms)
            if (m_UIGroups[g]->HasUIForm(f)) f->OnUpdate(elapseSeconds, realElapseSeconds);
    }
}

void UIManager::LetGo(IUIForm* form) {
    if (form) form->m_Manager = nullptr;
}

// Clears m_Manager in all four holders before emptying them, so no held form keeps a pointer to
// the manager. Destroying the groups ends the validity of each UIGroup pointer handed out. A
// second call finds empty containers, so Shutdown followed by the destructor is fine.
void UIManager::ShutdownForms() {
    for (auto& g : m_UIGroups) {
        for (IUIForm* f : g->m_Forms) LetGo(f);
        g->m_Forms.clear();
    }
    for (IUIForm* f : m_Closing) LetGo(f);
    for (IUIForm* f : m_RecycleQueue) LetGo(f);
    for (auto& [name, forms] : m_Pool)
        for (IUIForm* f : forms) LetGo(f);
    m_Closing.clear();
    m_RecycleQueue.clear();
    m_Pool.clear();
    m_UIGroups.clear();
}

void UIManager::Shutdown() {
    // Set first, because CloseUIForm passes this flag to OnClose as isShutdown.
    m_IsShutdown = true;
    // Closing at shutdown finishes at once; the records are let go right after.
    for (IUIForm* f : GetAllLoadedUIForms()) CloseUIForm(f);
    ShutdownForms();
    m_UIFormHelper = nullptr;
}

// Searches every holder, since the record may be in any stage. It makes no callback on the dying
// form and does not refresh the depths of those that remain.
void UIManager::ForgetUIForm(IUIForm* uiForm) {
    if (!uiForm) return;
    uiForm->m_Manager = nullptr;
    for (auto& g : m_UIGroups) g->RemoveUIForm(uiForm);
    std::erase(m_Closing, uiForm);
    std::erase(m_RecycleQueue, uiForm);
    for (auto& [name, forms] : m_Pool) std::erase(forms, uiForm);
}

}  // namespace GameFrame
