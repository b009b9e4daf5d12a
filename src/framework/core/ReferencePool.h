// ReferencePool: recycles the framework's small records (events, ledgers,
// saved values, data nodes, open parameters) so that play allocates nothing
// once warmed up.
//
// Ownership: the pool owns the free records; Acquire hands out a raw pointer
// that the caller uses until it gives it back with Release, and must not
// touch afterwards (the record is cleared and handed to the next caller).
// Records still out when the process ends are the caller's leak.
// Each record type has its own collection: a FIFO of free records and
// counters for inspection.
//
// Threading: each collection has its own lock, so records may be acquired
// and released on any thread (events are fired from worker threads).
// EnableStrictCheck also makes Release refuse a record that is already free.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/core/Type.h"

namespace GameFrame {

class ReferenceCollection;

class IReference {
public:
    IReference() = default;
    IReference(const IReference&) {}
    IReference& operator=(const IReference&) { return *this; }
    virtual ~IReference() = default;
    // Resets the record for its next user.
    virtual void Clear() = 0;

private:
    friend class ReferencePool;
    friend class ReferenceCollection;
    ReferenceCollection* m_ReferenceCollection = nullptr;
    bool m_InReferencePool = false;
};

struct ReferencePoolInfo {
    const Type* ReferenceType = nullptr;
    int32_t UnusedReferenceCount = 0;
    int32_t UsingReferenceCount = 0;
    int32_t AcquireReferenceCount = 0;
    int32_t ReleaseReferenceCount = 0;
    int32_t AddReferenceCount = 0;
    int32_t RemoveReferenceCount = 0;
};

class ReferenceCollection {
public:
    using Factory = IReference* (*)();
    ReferenceCollection(const Type* type, Factory factory) : m_Type(type), m_Factory(factory) {}
    ~ReferenceCollection();
    ReferenceCollection(const ReferenceCollection&) = delete;
    ReferenceCollection& operator=(const ReferenceCollection&) = delete;

    const Type* ReferenceType() const { return m_Type; }
    IReference* Acquire();
    void Release(IReference* reference, bool strict);
    void Add(int32_t count);
    void Remove(int32_t count);
    void RemoveAll();
    // Frees the free records and zeroes the counters.
    void Reset();
    ReferencePoolInfo Info();
    void SetFactory(Factory factory);

private:
    IReference* Make();
    const Type* m_Type;
    Factory m_Factory;
    std::mutex m_Mutex;
    std::deque<IReference*> m_References;
    int32_t m_UsingReferenceCount = 0;
    int32_t m_AcquireReferenceCount = 0;
    int32_t m_ReleaseReferenceCount = 0;
    int32_t m_AddReferenceCount = 0;
    int32_t m_RemoveReferenceCount = 0;
};

class ReferencePool {
public:
    static bool EnableStrictCheck();
    static void SetEnableStrictCheck(bool enable);
    // Number of record types seen.
    static int32_t Count();
    static std::vector<ReferencePoolInfo> GetAllReferencePoolInfos();
    // Frees every free record of every type and zeroes the counters.
    static void ClearAll();

    template <class T>
    static T* Acquire() {
        static_assert(std::is_base_of_v<IReference, T> && !std::is_abstract_v<T>,
                      "pooled records are concrete IReference classes");
        return static_cast<T*>(CollectionOf<T>().Acquire());
    }
    static IReference* Acquire(const Type* referenceType);
    static void Release(IReference* reference);

    template <class T>
    static void Add(int32_t count) {
        CollectionOf<T>().Add(count);
    }
    static void Add(const Type* referenceType, int32_t count);
    template <class T>
    static void Remove(int32_t count) {
        CollectionOf<T>().Remove(count);
    }
    static void Remove(const Type* referenceType, int32_t count);
    template <class T>
    static void RemoveAll() {
        CollectionOf<T>().RemoveAll();
    }
    static void RemoveAll(const Type* referenceType);

private:
    template <class T>
    static IReference* Make() {
        return new T();
    }
    template <class T>
    static ReferenceCollection& CollectionOf() {
        // Collections live as long as the process, so the lookup is done once per type.
        static ReferenceCollection& s_collection =
            GetCollection(std::type_index(typeid(T)), &Make<T>, Type::Of<T>());
        return s_collection;
    }
    static ReferenceCollection& GetCollection(std::type_index type, ReferenceCollection::Factory factory,
                                              const Type* referenceType);
    static ReferenceCollection& CollectionFor(const Type* referenceType);
};

}  // namespace GameFrame
