// UIBindView: resolving paths and collecting button markers.
#include "framework/components/ui/UIBindView.h"

#include "framework/components/ui/AutoAddListenerButton.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

// Finds a layout's widgets and sorts its button markers for wiring. Resolve runs the derived
// BindWidgets, whose Bind calls collect failures in m_BindErrors rather than stopping at the
// first. InitButton works apart from that and only fills the two lists.
GAMEFRAME_REGISTER_TYPE(UIBindView, "GameFrame.UIBindView");

bool UIBindView::Resolve() {
    if (m_Resolved) return m_BindErrors.empty();
    // Set before binding, so a failed run is final too: later calls return the stored outcome
    // without adding or logging the errors again.
    m_Resolved = true;
    BindWidgets();
    for (const std::string& e : m_BindErrors) Log::Error(e);
    return m_BindErrors.empty();
}

host::GameObject* UIBindView::BindObject(std::string_view path) {
    host::GameObject* self = gameObject();
    if (!self) return nullptr;
    if (path.empty()) return self;
    host::GameObject* o = self->Find(path);
    if (!o) BindError(std::string(path), "is not found");
    return o;
}

void UIBindView::BindError(const std::string& path, std::string_view what) {
    host::GameObject* self = gameObject();
    m_BindErrors.push_back(Text::Format("UI binding '{0}' on '{1}': path '{2}' {3}", std::string(TypeName()),
                                        self ? self->Path() : std::string(), path, what));
}

void UIBindView::InitButton() {
    // Emptied first, so a second call doesn't list a button twice.
    addBtnListenerList.clear();
    addCloseBtnListenerList.clear();
    if (!gameObject()) return;
    for (AutoAddListenerButton* marker : gameObject()->GetComponentsInChildren<AutoAddListenerButton>(true)) {
        // The search covers the whole subtree, so markers of a nested binding turn up here and are
        // left to it.
        if (marker->Binding() != this) continue;
        if (marker->listenerType == ListenerType::Custom)
            addBtnListenerList.push_back(marker->Button());
        else if (marker->listenerType == ListenerType::Close)
            addCloseBtnListenerList.push_back(marker->Button());
    }
}

}  // namespace GameFrame
