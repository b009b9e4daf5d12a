// ReferencePool: per-type collections of free records.
#include "framework/core/ReferencePool.h"

#include <atomic>
#include <memory>
#include <unordered_map>

#include "framework/core/GameFrameException.h"

namespace GameFrame {

namespace {
// Recycles records through one collection per record type, found in a process-wide table keyed by
// C++ type. Typed and Type-based calls both resolve to a collection through GetCollection, which
// creates it on first use; the collection then serves free records first and builds new ones only
// when it has none. Each record remembers its collection, so Release normally needs no lookup. The
// table has its own lock and each collection another; the table lock may be held while a
// collection's is taken, never the reverse.
struct Storage {
    std::mutex mutex;
    // Held by pointer so that a collection keeps its address when the map rehashes; callers cache
    // references to it.
    std::unordered_map<std::type_index, std::unique_ptr<ReferenceCollection>> collections;
    // Non-owning, in order of creation; reports and ClearAll walk this list.
    std::vector<ReferenceCollection*> order;
};
// Never destroyed: records may still be released while statics are torn down.
Storage& Pool() {
    static Storage* s = new Storage();
    return *s;
}
std::atomic<bool> g_strict{false};
}  // namespace

// Frees only the queued records; those handed out are not in the queue and stay with their users.
ReferenceCollection::~ReferenceCollection() {
    for (IReference* r : m_References) delete r;
}

// Prefers the factory and falls back to creating through the Type. The result is a raw pointer the
// caller must own, or nullptr when neither way yields a record.
IReference* ReferenceCollection::Make() {
    if (m_Factory) return m_Factory();
    if (m_Type) return m_Type->CreateInstance<IReference>().release();
    return nullptr;
}

// The first factory wins. This lets a collection created through a Type, and so without a factory,
// gain one once typed code uses it.
void ReferenceCollection::SetFactory(Factory factory) {
    std::lock_guard lock(m_Mutex);
    if (!m_Factory) m_Factory = factory;
}

IReference* ReferenceCollection::Acquire() {
    {
        std::lock_guard lock(m_Mutex);
        // Counted before a record exists, so a failed creation below has to take both counts back.
        ++m_UsingReferenceCount;
        ++m_AcquireReferenceCount;
        if (!m_References.empty()) {
            IReference* r = m_References.front();
            m_References.pop_front();
            r->m_InReferencePool = false;
            return r;
        }
    }
    // Built outside the lock, so a constructor that itself acquires a record of this type does not
    // deadlock.
    IReference* r = Make();
    if (!r) {
        std::lock_guard lock(m_Mutex);
        --m_UsingReferenceCount;
        --m_AcquireReferenceCount;
        throw GameFrameException("Reference type is not a non-abstract class type.");
    }
    r->m_ReferenceCollection = this;
    return r;
}

void ReferenceCollection::Release(IReference* reference, bool strict) {
    // Runs before the lock is taken, because Clear may release nested records into this same
    // collection and the mutex is not recursive.
    reference->Clear();
    std::lock_guard lock(m_Mutex);
    if (reference->m_InReferencePool) {
        if (strict) throw GameFrameException("The reference has been released. name:" + m_Type->FullName());
        // Queued twice it would be handed to two users and freed twice.
        return;
    }
    reference->m_ReferenceCollection = this;
    reference->m_InReferencePool = true;
    m_References.push_back(reference);
    ++m_ReleaseReferenceCount;
    --m_UsingReferenceCount;
}

// Preloads free records without touching the using count: with 1 free, Add(3) leaves 4 free.
// Creation stops quietly at the first failure, and only records really made are counted.
void ReferenceCollection::Add(int32_t count) {
    std::vector<IReference*> made;
    for (int32_t i = 0; i < count; ++i) {
        IReference* r = Make();
        if (!r) break;
        r->m_ReferenceCollection = this;
        r->m_InReferencePool = true;
        made.push_back(r);
    }
    std::lock_guard lock(m_Mutex);
    m_AddReferenceCount += static_cast<int32_t>(made.size());
    m_References.insert(m_References.end(), made.begin(), made.end());
}

void ReferenceCollection::Remove(int32_t count) {
    std::vector<IReference*> doomed;
    {
        std::lock_guard lock(m_Mutex);
        // Clamped to what is free: Remove(5) with 3 queued frees 3 and counts 3.
        if (count > static_cast<int32_t>(m_References.size()))
            count = static_cast<int32_t>(m_References.size());
        m_RemoveReferenceCount += count;
        for (int32_t i = 0; i < count; ++i) {
            doomed.push_back(m_References.front());
            m_References.pop_front();
        }
    }
    // Deleted after the lock is gone, since a destructor may call back into the pool.
    for (IReference* r : doomed) delete r;
}

void ReferenceCollection::RemoveAll() {
    std::deque<IReference*> doomed;
    {
        std::lock_guard lock(m_Mutex);
        m_RemoveReferenceCount += static_cast<int32_t>(m_References.size());
        // The swap empties the queue in one step, keeping the locked section short.
        doomed.swap(m_References);
    }
    for (IReference* r : doomed) delete r;
}

// Unlike RemoveAll, the freed records are not counted as removed, because every counter restarts
// at zero.
void ReferenceCollection::Reset() {
    std::deque<IReference*> doomed;
    {
        std::lock_guard lock(m_Mutex);
        doomed.swap(m_References);
        m_UsingReferenceCount = m_AcquireReferenceCount = m_ReleaseReferenceCount = 0;
        m_AddReferenceCount = m_RemoveReferenceCount = 0;
    }
    for (IReference* r : doomed) delete r;
}

ReferencePoolInfo ReferenceCollection::Info() {
    // One lock for all fields, so the counts in a report belong to the same moment.
    std::lock_guard lock(m_Mutex);
    ReferencePoolInfo info;
    info.ReferenceType = m_Type;
    info.UnusedReferenceCount = static_cast<int32_t>(m_References.size());
    info.UsingReferenceCount = m_UsingReferenceCount;
    info.AcquireReferenceCount = m_AcquireReferenceCount;
    info.ReleaseReferenceCount = m_ReleaseReferenceCount;
    info.AddReferenceCount = m_AddReferenceCount;
    info.RemoveReferenceCount = m_RemoveReferenceCount;
    return info;
}

bool ReferencePool::EnableStrictCheck() {
    // Relaxed order is enough because the flag guards no other data.
    return g_strict.load(std::memory_order_relaxed);
}
void ReferencePool::SetEnableStrictCheck(bool enable) {
    g_strict.store(enable, std::memory_order_relaxed);
}

int32_t ReferencePool::Count() {
    Storage& s = Pool();
    std::lock_guard lock(s.mutex);
    return static_cast<int32_t>(s.collections.size());
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllReferencePoolInfos() {
    Storage& s = Pool();
    std::vector<ReferenceCollection*> list;
    {
        std::lock_guard lock(s.mutex);
        // Copied so that the table lock is not held while each collection is locked in turn.
        list = s.order;
    }
    std::vector<ReferencePoolInfo> out;
    for (ReferenceCollection* c : list) out.push_back(c->Info());
    return out;
}

void ReferencePool::ClearAll() {
    Storage& s = Pool();
    std::vector<ReferenceCollection*> list;
    {
        std::lock_guard lock(s.mutex);
        list = s.order;
    }
    // Runs without the table lock: Reset runs record destructors, and one that looks up a
    // collection would otherwise block on it.
    for (ReferenceCollection* c : list) c->Reset();
}

ReferenceCollection& ReferencePool::GetCollection(std::type_index type, ReferenceCollection::Factory factory,
                                                  const Type* referenceType) {
    Storage& s = Pool();
    std::lock_guard lock(s.mutex);
    // Inserts an empty slot for a new type, which the next lines fill under the same lock, so two
    // threads cannot create the same collection twice.
    auto& slot = s.collections[type];
    if (!slot) {
        slot = std::make_unique<ReferenceCollection>(referenceType, factory);
        s.order.push_back(slot.get());
    } else if (factory) {
        slot->SetFactory(factory);
    }
    return *slot;
}

ReferenceCollection& ReferencePool::CollectionFor(const Type* referenceType) {
    if (!referenceType) throw GameFrameException("Reference type is invalid.");
    if (referenceType->IsAbstract() || !referenceType->Is(Type::Of<IReference>()))
        throw GameFrameException("Reference type is not a non-abstract class type.");
    // No factory is known here, so a collection created this way builds through the Type until
    // typed code supplies one.
    return GetCollection(referenceType->CppType(), nullptr, referenceType);
}

IReference* ReferencePool::Acquire(const Type* referenceType) {
    return CollectionFor(referenceType).Acquire();
}

void ReferencePool::Release(IReference* reference) {
    if (!reference) throw GameFrameException("Reference is invalid.");
    ReferenceCollection* c = reference->m_ReferenceCollection;
    // A record made with plain new has no collection yet; typeid on the reference gives its most
    // derived type, so it joins the right one.
    if (!c) c = &GetCollection(std::type_index(typeid(*reference)), nullptr, Type::Of(typeid(*reference)));
    c->Release(reference, EnableStrictCheck());
}

void ReferencePool::Add(const Type* referenceType, int32_t count) {
    CollectionFor(referenceType).Add(count);
}
void ReferencePool::Remove(const Type* referenceType, int32_t count) {
    CollectionFor(referenceType).Remove(count);
}
void ReferencePool::RemoveAll(const Type* referenceType) {
    CollectionFor(referenceType).RemoveAll();
}

}  // namespace GameFrame
