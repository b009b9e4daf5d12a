// ObjectPoolManager: the pools' bookkeeping and release rules.
#include "framework/core/ObjectPoolManager.h"

#include <algorithm>

#include "framework/core/GameFrameException.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Type.h"

namespace GameFrame {

// Keeps named pools of reusable objects and discards the idle ones by age and capacity. Each pool
// owns its records in m_Objects and indexes them twice: m_ByTarget finds any record by its target,
// and m_Free lists the idle ones by name. Register adds a record, Spawn and Unspawn move it out of
// and back into m_Free, and Release or ReleaseAllUnused discards it. The manager's Update drives
// each pool's clock, which stamps last use and times the automatic release.
GAMEFRAME_REGISTER_INTERFACE(IObjectPoolManager, "GameFrame.IObjectPoolManager");
GAMEFRAME_REGISTER_TYPE(ObjectPoolManager, "GameFrame.ObjectPoolManager", GameFrameModule,
                        IObjectPoolManager);

ObjectPoolBase::ObjectPoolBase(std::string name, float autoReleaseInterval, int32_t capacity,
                               float expireTime, int32_t priority)
    : m_Name(std::move(name)),
      m_AutoReleaseInterval(autoReleaseInterval),
      m_Capacity(capacity),
      m_ExpireTime(expireTime),
      m_Priority(priority) {}

ObjectPoolBase::~ObjectPoolBase() = default;

// A record in use, locked or refused by its own flag stays; the flag is asked only once the other
// two tests pass.
bool ObjectPoolBase::CanDiscard(const Slot& s) const {
    return s.spawnCount == 0 && !s.object->Locked && s.object->CustomCanReleaseFlag();
}

int32_t ObjectPoolBase::CanReleaseCount() const {
    int32_t n = 0;
    for (const Slot& s : m_Objects) n += CanDiscard(s) ? 1 : 0;
    return n;
}

int32_t ObjectPoolBase::SpawnedCount() const {
    int32_t n = 0;
    for (const Slot& s : m_Objects) n += s.spawnCount > 0 ? 1 : 0;
    return n;
}

// All checks come before the first change, so a rejected object leaves the pool as it was. The
// pool takes ownership either way, and a rejected object is destroyed with the parameter.
void ObjectPoolBase::Register(std::unique_ptr<ObjectBase> object, bool spawned) {
    if (!object) throw GameFrameException("Object is invalid.");
    void* target = object->Target();
    if (!target) throw GameFrameException(Text::Format("Target of object in pool '{0}' is invalid.", m_Name));
    if (m_ByTarget.count(target))
        throw GameFrameException(Text::Format("Target is already registered in object pool '{0}'.", m_Name));
    object->LastUseTime = m_Now;
    m_Objects.push_back(Slot{std::move(object), spawned ? 1 : 0});
    auto it = std::prev(m_Objects.end());
    // Both indexes point into m_Objects, so its elements must keep their addresses while other
    // records come and go.
    m_ByTarget.emplace(target, it);
    if (spawned)
        it->object->OnSpawn();
    else
        m_Free[it->object->Name()].push_back(&*it);
}

bool ObjectPoolBase::CanSpawn(std::string_view name) const {
    auto it = m_Free.find(std::string(name));
    return it != m_Free.end() && !it->second.empty();
}

// Takes the idle record that was returned last, and gives nullptr rather than creating one when
// the name has none. Locked is not looked at: a lock prevents discarding, not reuse.
ObjectBase* ObjectPoolBase::Spawn(std::string_view name) {
    auto it = m_Free.find(std::string(name));
    if (it == m_Free.end() || it->second.empty()) return nullptr;
    Slot* slot = it->second.back();
    it->second.pop_back();
    slot->spawnCount = 1;
    slot->object->LastUseTime = m_Now;
    slot->object->OnSpawn();
    return slot->object.get();
}

void ObjectPoolBase::Unspawn(void* target) {
    auto it = m_ByTarget.find(target);
    if (it == m_ByTarget.end())
        throw GameFrameException(Text::Format("Can not find target in object pool '{0}'.", m_Name));
    Slot& slot = *it->second;
    if (slot.spawnCount == 0)
        throw GameFrameException(Text::Format("Target in object pool '{0}' is not in use.", m_Name));
    slot.spawnCount = 0;
    slot.object->LastUseTime = m_Now;
    slot.object->OnUnspawn();
    // Listed as free only after OnUnspawn, so a Spawn made from within that callback cannot hand
    // out this same record.
    m_Free[slot.object->Name()].push_back(&slot);
}

bool ObjectPoolBase::IsSpawned(void* target) const {
    auto it = m_ByTarget.find(target);
    return it != m_ByTarget.end() && it->second->spawnCount > 0;
}

void ObjectPoolBase::SetLocked(void* target, bool locked) {
    auto it = m_ByTarget.find(target);
    if (it == m_ByTarget.end())
        throw GameFrameException(Text::Format("Can not find target in object pool '{0}'.", m_Name));
    it->second->object->Locked = locked;
}

// Searches under the record's current name, so Name() must not change while the record is idle, or
// its pointer would stay behind in the old list.
void ObjectPoolBase::RemoveFree(Slot* slot) {
    auto it = m_Free.find(slot->object->Name());
    if (it == m_Free.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), slot);
    if (found != list.end()) list.erase(found);
}

// Drops a record without calling its Release and without asking CanDiscard, so it also works on
// one that is spawned or locked.
bool ObjectPoolBase::Forget(void* target) {
    auto it = m_ByTarget.find(target);
    if (it == m_ByTarget.end()) return false;
    SlotList::iterator slot = it->second;
    m_ByTarget.erase(it);
    if (slot->spawnCount == 0) RemoveFree(&*slot);
    m_Objects.erase(slot);
    return true;
}

void ObjectPoolBase::Discard(SlotList::iterator it) {
    // Out of every index first: the record's Release may reach back into the pool.
    m_ByTarget.erase(it->object->Target());
    if (it->spawnCount == 0) RemoveFree(&*it);
    // Target() and Name() were read through the slot above, so the object can be moved out only
    // now. The local owner keeps it alive through Release and destroys it on return.
    std::unique_ptr<ObjectBase> object = std::move(it->object);
    m_Objects.erase(it);
    object->Release(false);
}

bool ObjectPoolBase::DiscardTarget(void* target) {
    auto it = m_ByTarget.find(target);
    // Tested again although callers collect only discardable records: an earlier record's Release
    // may have spawned, locked or removed this one since.
    if (it == m_ByTarget.end() || !CanDiscard(*it->second)) return false;
    Discard(it->second);
    return true;
}

void ObjectPoolBase::Release() {
    // A direct call also restarts the automatic interval.
    m_AutoReleaseTime = 0;
    // Targets, not iterators: a discarded record's Release may make the pool forget others.
    std::vector<std::pair<double, void*>> candidates;
    for (const Slot& s : m_Objects)
        if (CanDiscard(s)) candidates.emplace_back(s.object->LastUseTime, s.object->Target());
    if (candidates.empty()) return;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t i = 0;
    // Expired first (the list is oldest first), then the oldest while over capacity.
    if (m_ExpireTime < kPoolNever) {
        // With m_Now 100 and an expire time of 60 the limit is 40: records last used at 30 and 40
        // go, one used at 70 stays unless the pool is over capacity.
        const double limit = m_Now - static_cast<double>(m_ExpireTime);
        for (; i < candidates.size() && candidates[i].first <= limit; ++i)
            DiscardTarget(candidates[i].second);
    }
    for (; i < candidates.size() && Count() > m_Capacity; ++i) DiscardTarget(candidates[i].second);
}

// Ignores expiry and capacity. The targets are gathered first because discarding erases from the
// list being walked.
void ObjectPoolBase::ReleaseAllUnused() {
    std::vector<void*> targets;
    for (const Slot& s : m_Objects)
        if (CanDiscard(s)) targets.push_back(s.object->Target());
    for (void* t : targets) DiscardTarget(t);
}

void ObjectPoolBase::Update(float elapseSeconds, float realElapseSeconds) {
    // The clock runs on real time and advances even when automatic release is off, since the
    // last-use stamps and a manual Release depend on it.
    m_Now += realElapseSeconds;
    if (m_AutoReleaseInterval >= kPoolNever) return;
    m_AutoReleaseTime += realElapseSeconds;
    if (m_AutoReleaseTime < m_AutoReleaseInterval) return;
    // Release sets the timer to 0 and drops any excess: with an interval of 10, reaching 10.5
    // starts the next wait at 0, not 0.5.
    Release();
}

void ObjectPoolBase::Shutdown() {
    // The pool is emptied before the first Release, so a record that reaches back finds nothing
    // registered. Spawned and locked records are released too, with true where Discard passes
    // false.
    SlotList objects = std::move(m_Objects);
    m_Objects.clear();
    m_ByTarget.clear();
    m_Free.clear();
    for (Slot& s : objects) s.object->Release(true);
}

void ObjectPoolManager::Update(float elapseSeconds, float realElapseSeconds) {
    for (auto& [name, pool] : m_ObjectPools) pool->Update(elapseSeconds, realElapseSeconds);
}

void ObjectPoolManager::Shutdown() {
    // Pools leave the map before they shut down, so a lookup from a record's Release finds none of
    // them.
    auto pools = std::move(m_ObjectPools);
    m_ObjectPools.clear();
    for (auto& [name, pool] : pools) pool->Shutdown();
}

bool ObjectPoolManager::HasObjectPool(std::string_view name) const {
    return m_ObjectPools.find(name) != m_ObjectPools.end();
}

std::shared_ptr<ObjectPoolBase> ObjectPoolManager::GetObjectPool(std::string_view name) const {
    auto it = m_ObjectPools.find(name);
    return it == m_ObjectPools.end() ? nullptr : it->second;
}

std::shared_ptr<ObjectPoolBase> ObjectPoolManager::CreateSingleSpawnObjectPool(
    std::string name, float autoReleaseInterval, int32_t capacity, float expireTime, int32_t priority) {
    if (HasObjectPool(name)) throw GameFrameException(Text::Format("Already exist object pool '{0}'.", name));
    // The pool gets a copy of the name, because the map key takes the original on the next line.
    auto pool = std::make_shared<ObjectPoolBase>(name, autoReleaseInterval, capacity, expireTime, priority);
    m_ObjectPools.emplace(std::move(name), pool);
    return pool;
}

bool ObjectPoolManager::DestroyObjectPool(std::string_view name) {
    auto it = m_ObjectPools.find(name);
    if (it == m_ObjectPools.end()) return false;
    // This reference keeps the pool alive through its Shutdown after the map entry is gone. Others
    // holding the pool are left with an emptied one that the manager no longer updates.
    std::shared_ptr<ObjectPoolBase> pool = std::move(it->second);
    m_ObjectPools.erase(it);
    pool->Shutdown();
    return true;
}

void ObjectPoolManager::Release() {
    for (auto& [name, pool] : m_ObjectPools) pool->Release();
}

void ObjectPoolManager::ReleaseAllUnused() {
    for (auto& [name, pool] : m_ObjectPools) pool->ReleaseAllUnused();
}

}  // namespace GameFrame
