// ObjectPoolManager: pools of reusable objects with timed release (entity instances).
//
// A pool keeps objects under names (the entity asset name). An object is in
// use from Spawn (or a Register as spawned) until Unspawn; only objects not
// in use are handed out again, one spawner per object. Every
// autoReleaseInterval seconds the pool runs its release: every unused object
// whose last use is at least expireTime seconds old is discarded, then, while
// the pool holds more than capacity objects, further unused ones, the least
// recently used first. Objects in use (and locked ones) are never discarded.
// The largest float as interval or expire time means never; the largest
// int32 as capacity means no limit. Times are real seconds, counted from the
// real frame times the manager's tick is given, so runs are reproducible.
//
// Ownership: the manager owns its pools (shared, so that holders keep a weak
// handle that goes dead when the manager shuts down); a pool owns its
// ObjectBase records; a record says how to free its target (Release). Forget
// drops a record whose target is already gone, without freeing it.
// Priority 6: the pools tick after the event bus and before the state
// machines and the entities. Main thread only.
#pragma once

#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/GameFrameModule.h"

namespace GameFrame {

inline constexpr float kPoolNever = std::numeric_limits<float>::max();
inline constexpr int32_t kPoolNoLimit = std::numeric_limits<int32_t>::max();

class ObjectBase {
public:
    virtual ~ObjectBase() = default;
    const std::string& Name() const { return m_Name; }
    void* Target() const { return m_Target; }
    bool Locked = false;
    int32_t Priority = 0;
    // Pool time of the last Spawn or Unspawn.
    double LastUseTime = 0;
    // A record may refuse to be discarded for reasons of its own.
    virtual bool CustomCanReleaseFlag() const { return true; }
    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    // Frees the target; isShutdown when the whole framework goes away.
    virtual void Release(bool isShutdown) = 0;

protected:
    void Initialize(std::string name, void* target) {
        m_Name = std::move(name);
        m_Target = target;
    }

private:
    std::string m_Name;
    void* m_Target = nullptr;
};

class ObjectPoolBase {
public:
    ObjectPoolBase(std::string name, float autoReleaseInterval, int32_t capacity, float expireTime,
                   int32_t priority);
    ~ObjectPoolBase();
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    const std::string& Name() const { return m_Name; }
    int32_t Count() const { return static_cast<int32_t>(m_Objects.size()); }
    // Objects not in use that the release rules could discard now.
    int32_t CanReleaseCount() const;
    int32_t SpawnedCount() const;
    float AutoReleaseInterval() const { return m_AutoReleaseInterval; }
    void SetAutoReleaseInterval(float v) { m_AutoReleaseInterval = v; }
    int32_t Capacity() const { return m_Capacity; }
    void SetCapacity(int32_t v) { m_Capacity = v; }
    float ExpireTime() const { return m_ExpireTime; }
    void SetExpireTime(float v) { m_ExpireTime = v; }
    int32_t Priority() const { return m_Priority; }
    // Seconds of pool time (sum of the real frame times of its ticks).
    double Now() const { return m_Now; }

    // Takes a new record; spawned means it is in use from now on.
    void Register(std::unique_ptr<ObjectBase> object, bool spawned);
    bool CanSpawn(std::string_view name) const;
    // A free record of that name, now in use; nullptr when none is free.
    ObjectBase* Spawn(std::string_view name);
    // Raises "Can not find target in object pool '{0}'." for an unknown target.
    void Unspawn(void* target);
    bool IsSpawned(void* target) const;
    void SetLocked(void* target, bool locked);
    // Drops the record of a target that is already gone; false when unknown.
    bool Forget(void* target);

    // The automatic release rules, now.
    void Release();
    // Discards every object not in use (low memory).
    void ReleaseAllUnused();
    void Update(float elapseSeconds, float realElapseSeconds);
    // Frees every record, in use or not.
    void Shutdown();

private:
    struct Slot {
        std::unique_ptr<ObjectBase> object;
        int32_t spawnCount = 0;
    };
    using SlotList = std::list<Slot>;
    bool CanDiscard(const Slot& s) const;
    void Discard(SlotList::iterator it);
    bool DiscardTarget(void* target);
    void RemoveFree(Slot* slot);

    std::string m_Name;
    float m_AutoReleaseInterval;
    int32_t m_Capacity;
    float m_ExpireTime;
    int32_t m_Priority;
    double m_Now = 0;
    double m_AutoReleaseTime = 0;
    SlotList m_Objects;
    std::unordered_map<void*, SlotList::iterator> m_ByTarget;
    // Free slots per name, most recently unspawned last.
    std::unordered_map<std::string, std::vector<Slot*>> m_Free;
};

class IObjectPoolManager {
public:
    virtual ~IObjectPoolManager() = default;
    virtual int32_t Count() const = 0;
    virtual bool HasObjectPool(std::string_view name) const = 0;
    // nullptr when there is none.
    virtual std::shared_ptr<ObjectPoolBase> GetObjectPool(std::string_view name) const = 0;
    // Raises "Already exist object pool '{0}'." for a name in use.
    virtual std::shared_ptr<ObjectPoolBase> CreateSingleSpawnObjectPool(std::string name,
                                                                        float autoReleaseInterval,
                                                                        int32_t capacity, float expireTime,
                                                                        int32_t priority) = 0;
    virtual bool DestroyObjectPool(std::string_view name) = 0;
    // The automatic release of every pool, now.
    virtual void Release() = 0;
    virtual void ReleaseAllUnused() = 0;
};

class ObjectPoolManager final : public GameFrameModule, public IObjectPoolManager {
public:
    int32_t Priority() const override { return 6; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    int32_t Count() const override { return static_cast<int32_t>(m_ObjectPools.size()); }
    bool HasObjectPool(std::string_view name) const override;
    std::shared_ptr<ObjectPoolBase> GetObjectPool(std::string_view name) const override;
    std::shared_ptr<ObjectPoolBase> CreateSingleSpawnObjectPool(std::string name, float autoReleaseInterval,
                                                                int32_t capacity, float expireTime,
                                                                int32_t priority) override;
    bool DestroyObjectPool(std::string_view name) override;
    void Release() override;
    void ReleaseAllUnused() override;

private:
    std::map<std::string, std::shared_ptr<ObjectPoolBase>, std::less<>> m_ObjectPools;
};

}  // namespace GameFrame
