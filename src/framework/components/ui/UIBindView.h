// UIBindView: a binding that names the widgets of a form, an entity or a view.
//
// A binding class is written per layout (generated from it): it derives from
// UIBindView, holds one pointer per widget and fills them in BindWidgets
// with Bind<T>("child/path"). Resolve runs BindWidgets once and reports
// every path that is missing or lacks the component, as "UI binding 'X' on
// 'path/of/object': ..." errors; the widgets then stay null. A test
// resolves every binding of every layout and prefab, so a broken path fails
// in CI rather than in play. InitButton collects the button markers
// (AutoAddListenerButton) that belong to this binding, inactive ones
// included: Custom ones into addBtnListenerList, Close ones into
// addCloseBtnListenerList (a marker without a Button leaves a null entry).
//
// Bindings hold no settings, so a copy is a fresh binding of the same
// registered type. Owned by its GameObject. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"

namespace host::ui {
class Button;
}

namespace GameFrame {

class UIBindView : public host::Behaviour {
public:
    std::vector<host::ui::Button*> addBtnListenerList;
    std::vector<host::ui::Button*> addCloseBtnListenerList;

    // Resolves the widgets (once); true when every path was found.
    bool Resolve();
    bool IsResolved() const { return m_Resolved; }
    const std::vector<std::string>& BindErrors() const { return m_BindErrors; }
    // Fills the two button lists from the markers that belong to this binding.
    void InitButton();

protected:
    // Generated code: one Bind per widget.
    virtual void BindWidgets() {}

    // The object at a path below this binding's object ("" is the object itself).
    host::GameObject* BindObject(std::string_view path);
    template <class T>
    T* Bind(std::string_view path) {
        host::GameObject* o = BindObject(path);
        if (!o) return nullptr;
        T* c = o->GetComponent<T>();
        if (!c) BindError(std::string(path), "has no component of the bound type");
        return c;
    }
    void BindError(const std::string& path, std::string_view what);

private:
    bool m_Resolved = false;
    std::vector<std::string> m_BindErrors;
};

}  // namespace GameFrame
