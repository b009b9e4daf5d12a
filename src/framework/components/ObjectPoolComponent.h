// ObjectPoolComponent: the scene's handle on the object pools (ObjectPoolManager).
//
// Everything forwards to the core module; the base component calls
// ReleaseAllUnused when the host reports low memory. Main thread only.
#pragma once

#include "framework/components/GameFrameComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ObjectPoolManager.h"

namespace GameFrame {

class ObjectPoolComponent : public GameFrameComponent {
public:
    int32_t Count() { return m_ObjectPoolManager->Count(); }
    bool HasObjectPool(std::string_view name) { return m_ObjectPoolManager->HasObjectPool(name); }
    std::shared_ptr<ObjectPoolBase> GetObjectPool(std::string_view name) {
        return m_ObjectPoolManager->GetObjectPool(name);
    }
    std::shared_ptr<ObjectPoolBase> CreateSingleSpawnObjectPool(std::string name, float autoReleaseInterval,
                                                                int32_t capacity, float expireTime,
                                                                int32_t priority = 0) {
        return m_ObjectPoolManager->CreateSingleSpawnObjectPool(std::move(name), autoReleaseInterval,
                                                                capacity, expireTime, priority);
    }
    bool DestroyObjectPool(std::string_view name) { return m_ObjectPoolManager->DestroyObjectPool(name); }
    void Release() { m_ObjectPoolManager->Release(); }
    void ReleaseAllUnused() { m_ObjectPoolManager->ReleaseAllUnused(); }
    IObjectPoolManager* Manager() { return m_ObjectPoolManager.Get(); }

protected:
    void Awake() override;

private:
    ModuleRef<IObjectPoolManager> m_ObjectPoolManager;
};

}  // namespace GameFrame
