// EntityBindBehaviour: entity logics and child views with a generated binding.
//
// T is a UIBindView subclass (the binding of the entity's layout).
// - EntiyLogicBindBehaviour<T>: finds T on the instance when the logic
//   initialises (BindView) and resolves it; keeps child views that it ticks
//   and releases when the entity hides.
// - EntiyLogicUIBindBehaviour<T>: also wires the binding's Custom buttons to
//   OnClick(name, button) (the base logs "有按钮被响应但是方法没有被重写:"
//   and the name).
// - EntityChildViewBindBehaviour<T> / EntityChildViewUIBindBehaviour<T>:
//   the same for child views; the binding is found on the view's Root at
//   show, and Clear takes the listeners off again.
// Overrides call the base hook first. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/components/entity/EntityChildView.h"
#include "framework/components/entity/EntityLogic.h"
#include "framework/components/ui/ButtonDispatch.h"
#include "framework/components/ui/UIBindView.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "host/core/GameObject.h"

namespace host::ui {
class Button;
}

namespace GameFrame {

namespace detail {
// The binding of type T on root or below it (inactive objects included), resolved.
template <class T>
T* FindBinding(host::GameObject* root) {
    T* bind = root ? root->GetComponentInChildren<T>(true) : nullptr;
    if (!bind) {
        Log::Error("Binding '{0}' is not found on '{1}'.", Type::Of<T>()->FullName(),
                   root ? root->Path() : std::string());
        return nullptr;
    }
    bind->Resolve();
    return bind;
}
}  // namespace detail

template <class T>
class EntiyLogicBindBehaviour : public EntityLogic {
public:
    T* BindView = nullptr;
    std::vector<EntityChildView*> childViewList;

    void OnInit(void* userData) override { BindView = detail::FindBinding<T>(gameObject()); }
    void OnHide(bool isShutdown, void* userData) override { ReleaseChildViews(childViewList); }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        for (size_t i = 0; i < childViewList.size(); ++i)
            if (childViewList[i]) childViewList[i]->OnUpdate(elapseSeconds, realElapseSeconds);
    }

    void AddChildEntity(EntityChildView* view) {
        if (view) childViewList.push_back(view);
    }
    template <class V>
    V* AddChildEntity(host::GameObject* root, void* userData = nullptr) {
        V* view = EntityChildView::Create<V>(root, userData);
        AddChildEntity(view);
        return view;
    }
    template <class V>
    V* GetEntityChild(const std::function<bool(V*)>& condition = nullptr) const {
        for (EntityChildView* v : childViewList)
            if (typeid(*v) == typeid(V) && (!condition || condition(static_cast<V*>(v))))
                return static_cast<V*>(v);
        return nullptr;
    }
    template <class V>
    std::vector<V*> GetEntitiesChild(const std::function<bool(V*)>& condition = nullptr) const {
        std::vector<V*> out;
        for (EntityChildView* v : childViewList)
            if (typeid(*v) == typeid(V) && (!condition || condition(static_cast<V*>(v))))
                out.push_back(static_cast<V*>(v));
        return out;
    }

    ~EntiyLogicBindBehaviour() override { ReleaseChildViews(childViewList); }
};

template <class T>
class EntiyLogicUIBindBehaviour : public EntiyLogicBindBehaviour<T> {
public:
    void OnInit(void* userData) override {
        EntiyLogicBindBehaviour<T>::OnInit(userData);
        if (!this->BindView) return;
        this->BindView->InitButton();
        ButtonDispatch::Wire(
            *this->BindView, this, ButtonDispatch::Pacing::NotCounted,
            [this](const std::string& name, host::ui::Button* button) { OnClick(name, button); });
    }
    virtual void OnClick(const std::string& name, host::ui::Button* button) {
        ButtonDispatch::LogUnhandledClick(name);
    }

protected:
    void OnReplaced() override {
        if (this->BindView) ButtonDispatch::Unwire(*this->BindView, this);
    }
};

template <class T>
class EntityChildViewBindBehaviour : public EntityChildView {
public:
    T* BindView = nullptr;
    void OnShow(void* userData) override {
        EntityChildView::OnShow(userData);
        BindView = detail::FindBinding<T>(Root);
    }
    void Clear() override {
        BindView = nullptr;
        EntityChildView::Clear();
    }
};

template <class T>
class EntityChildViewUIBindBehaviour : public EntityChildViewBindBehaviour<T> {
public:
    void OnShow(void* userData) override {
        EntityChildViewBindBehaviour<T>::OnShow(userData);
        if (!this->BindView) return;
        this->BindView->InitButton();
        ButtonDispatch::Wire(
            *this->BindView, this, ButtonDispatch::Pacing::NotCounted,
            [this](const std::string& name, host::ui::Button* button) { OnClick(name, button); });
    }
    virtual void OnClick(const std::string& name, host::ui::Button* button) {
        ButtonDispatch::LogUnhandledClick(name);
    }
    void Clear() override {
        if (this->BindView) ButtonDispatch::Unwire(*this->BindView, this);
        EntityChildViewBindBehaviour<T>::Clear();
    }
};

}  // namespace GameFrame
