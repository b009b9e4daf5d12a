// DebuggerManager: the developer panel's switch and its helper.
//
// Priority -1: after the data modules, entities and forms. The helper (a
// component that lists the panel's entries) is set by the debug component.
// Main thread only.
#pragma once

#include "framework/core/GameFrameModule.h"

namespace GameFrame {

class DefaultDebuggerHelper;

class IDebuggerManager {
public:
    virtual ~IDebuggerManager() = default;
    virtual bool ActiveWindow() const = 0;
    virtual void SetActiveWindow(bool active) = 0;
    virtual DefaultDebuggerHelper* DebuggerHelper() const = 0;
    virtual void SetDebuggerHelper(DefaultDebuggerHelper* helper) = 0;
};

class DebuggerManager final : public GameFrameModule, public IDebuggerManager {
public:
    int32_t Priority() const override { return -1; }
    void Update(float elapseSeconds, float realElapseSeconds) override {}
    void Shutdown() override {
        m_Helper = nullptr;
        m_ActiveWindow = false;
    }
    bool ActiveWindow() const override { return m_ActiveWindow; }
    void SetActiveWindow(bool active) override { m_ActiveWindow = active; }
    DefaultDebuggerHelper* DebuggerHelper() const override { return m_Helper; }
    void SetDebuggerHelper(DefaultDebuggerHelper* helper) override { m_Helper = helper; }

private:
    DefaultDebuggerHelper* m_Helper = nullptr;
    bool m_ActiveWindow = true;
};

}  // namespace GameFrame
