// EntityChildView: a pooled view part owned by an entity (a panel, a list row).
//
// A view is a plain record over a node of the entity's instance (Root); it
// is taken from the reference pool with Create<T>(root, userData), which
// calls OnShow, and given back with ReferencePool::Release, whose Clear
// releases its ledger and every child view. A view may own child views of
// its own and ticks them in its OnUpdate. Overrides of OnShow, OnUpdate and
// Clear call the base.
// Ownership: the owner (an entity logic or a parent view) releases its
// views. Main thread only.
#pragma once

#include <functional>
#include <typeinfo>
#include <vector>

#include "framework/components/EventSubscriber.h"
#include "framework/core/ReferencePool.h"

namespace host {
class GameObject;
}

namespace GameFrame {

class EntityChildView : public IReference {
public:
    host::GameObject* Root = nullptr;
    std::vector<EntityChildView*> childViewList;
    EventSubscriber* m_EventSubscriber = nullptr;

    template <class T>
    static T* Create(host::GameObject* root, void* userData = nullptr) {
        T* view = ReferencePool::Acquire<T>();
        view->Root = root;
        view->OnShow(userData);
        return view;
    }

    void AddChildEntity(EntityChildView* view);
    template <class T>
    T* AddChildEntity(host::GameObject* root, void* userData = nullptr) {
        T* view = Create<T>(root, userData);
        AddChildEntity(view);
        return view;
    }
    // The first child view of exactly type T (that meets the condition).
    template <class T>
    T* GetEntityChild(const std::function<bool(T*)>& condition = nullptr) const {
        for (EntityChildView* v : childViewList)
            if (typeid(*v) == typeid(T) && (!condition || condition(static_cast<T*>(v))))
                return static_cast<T*>(v);
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetEntitiesChild(const std::function<bool(T*)>& condition = nullptr) const {
        std::vector<T*> out;
        for (EntityChildView* v : childViewList)
            if (typeid(*v) == typeid(T) && (!condition || condition(static_cast<T*>(v))))
                out.push_back(static_cast<T*>(v));
        return out;
    }

    void Subscribe(int32_t id, const EventHandler& handler);
    void UnSubscribe(int32_t id, const EventHandler& handler);
    template <class T>
    void Register(BindableProperty<T>& property, typename BindableProperty<T>::Callback onValueChanged) {
        Ledger().Register(property, std::move(onValueChanged));
    }

    virtual void OnShow(void* userData);
    // Ticks the child views.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // Releases the ledger and every child view.
    void Clear() override;

protected:
    EventSubscriber& Ledger();
};

// Releases every view of a list and empties it.
void ReleaseChildViews(std::vector<EntityChildView*>& views);

}  // namespace GameFrame
