// EntityChildView: child views and the ledger.
#include "framework/components/entity/EntityChildView.h"

namespace GameFrame {

// Lets a view own a tree of child views and an event ledger, and takes both down together. Updates
// run from parent to child, and Clear releases the children, whose own Clear then does the same
// one level down.
GAMEFRAME_REGISTER_TYPE(EntityChildView, "GameFrame.EntityChildView", IReference);

void ReleaseChildViews(std::vector<EntityChildView*>& views) {
    // The owner's list is emptied before the first release, so a Clear that touches that list can
    // not disturb this loop.
    std::vector<EntityChildView*> list = std::move(views);
    views.clear();
    for (EntityChildView* v : list)
        if (v) ReferencePool::Release(v);
}

void EntityChildView::AddChildEntity(EntityChildView* view) {
    if (view) childViewList.push_back(view);
}

// Created on first use, so subscribing works before the base OnShow and again after Clear.
EventSubscriber& EntityChildView::Ledger() {
    if (!m_EventSubscriber) m_EventSubscriber = EventSubscriber::Create(this);
    return *m_EventSubscriber;
}

void EntityChildView::Subscribe(int32_t id, const EventHandler& handler) {
    Ledger().Subscribe(id, handler);
}

void EntityChildView::UnSubscribe(int32_t id, const EventHandler& handler) {
    Ledger().UnSubscribe(id, handler);
}

void EntityChildView::OnShow(void* userData) {
    Ledger();
}

void EntityChildView::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // Looping by index stays valid when a child adds a view during its update; the new view is
    // ticked in the same pass.
    for (size_t i = 0; i < childViewList.size(); ++i)
        if (childViewList[i]) childViewList[i]->OnUpdate(elapseSeconds, realElapseSeconds);
}

void EntityChildView::Clear() {
    if (m_EventSubscriber) {
        EventSubscriber* ledger = m_EventSubscriber;
        m_EventSubscriber = nullptr;
        ReferencePool::Release(ledger);
    }
    ReleaseChildViews(childViewList);
    Root = nullptr;
}

}  // namespace GameFrame
