// EventManager: the core module that owns the game's event bus.
//
// Priority 7: its tick is the first of every frame, so everything fired since
// the previous frame is handled before any other manager runs. The pool
// allows any number of handlers per id and ids without handlers, but not the
// same handler twice on one id. Threading as EventPool.
#pragma once

#include "framework/core/EventPool.h"
#include "framework/core/GameFrameModule.h"

namespace GameFrame {

class IEventManager {
public:
    virtual ~IEventManager() = default;
    virtual int32_t EventHandlerCount() const = 0;
    virtual int32_t EventCount() const = 0;
    virtual int32_t Count(int32_t id) const = 0;
    virtual bool Check(int32_t id, const EventHandler& handler) const = 0;
    virtual void Subscribe(int32_t id, const EventHandler& handler) = 0;
    virtual void Unsubscribe(int32_t id, const EventHandler& handler) = 0;
    virtual void SetDefaultHandler(const EventHandler& handler) = 0;
    virtual void Fire(void* sender, GameEventArgs* e) = 0;
    virtual void FireNow(void* sender, GameEventArgs* e) = 0;
};

class EventManager final : public GameFrameModule, public IEventManager {
public:
    EventManager();
    int32_t Priority() const override { return 7; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    int32_t EventHandlerCount() const override { return m_EventPool.EventHandlerCount(); }
    int32_t EventCount() const override { return m_EventPool.EventCount(); }
    int32_t Count(int32_t id) const override { return m_EventPool.Count(id); }
    bool Check(int32_t id, const EventHandler& handler) const override {
        return m_EventPool.Check(id, handler);
    }
    void Subscribe(int32_t id, const EventHandler& handler) override { m_EventPool.Subscribe(id, handler); }
    void Unsubscribe(int32_t id, const EventHandler& handler) override {
        m_EventPool.Unsubscribe(id, handler);
    }
    void SetDefaultHandler(const EventHandler& handler) override { m_EventPool.SetDefaultHandler(handler); }
    void Fire(void* sender, GameEventArgs* e) override { m_EventPool.Fire(sender, e); }
    void FireNow(void* sender, GameEventArgs* e) override { m_EventPool.FireNow(sender, e); }

private:
    EventPool m_EventPool;
};

}  // namespace GameFrame
