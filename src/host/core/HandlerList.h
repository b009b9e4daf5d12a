// HandlerList: the one list of handlers that every event of the game keeps.
//
// The engine's phase and app-event hooks, the framework's event pool,
// bindable properties, the service clients' signals and the bundle's events
// are all HandlerLists, so they share one set of rules:
//
// - Handlers are Delegates: a handler bound to an object and a member function
//   (Handler::Bind(this, &T::OnThing)) is found again by Remove and Contains;
//   a lambda is found only through its copies or its id.
// - Raise calls the handlers in the order they were added. A handler may add
//   or remove handlers (itself included) and raise the list again while it
//   runs: a removed handler is not called any more, not even later in the
//   same raise (it is marked, and the list is compacted when the outermost
//   raise ends); an added one is first called by the next raise.
// - Add returns an id; Connect returns a Connection (a copyable handle that
//   removes that one subscription and does nothing once the list is gone);
//   ScopedConnection removes it when it goes out of scope.
// - An exception from a handler leaves the raise and reaches its caller; the
//   list stays consistent. Main thread only.
//
// Lists that keep a rule of their own say so in their header: the event
// pool adds the mode checks and messages of the event system on top.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "host/core/Delegate.h"

namespace host {

namespace detail {
// What a Connection needs of its list, without knowing the list's type.
struct HandlerListToken {
    void* list = nullptr;  // null once the list is gone
    bool (*remove)(void* list, uint64_t id) = nullptr;
    bool (*contains)(const void* list, uint64_t id) = nullptr;
};
// Ids are unique across every list of the process, so an id never names the
// subscription of another list.
inline uint64_t NextHandlerId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

// A handle on one subscription. Copies name the same subscription.
class Connection {
public:
    Connection() = default;
    // Removes the subscription; nothing when it or its list is gone.
    void Disconnect() {
        if (auto token = m_token.lock(); token && token->list) token->remove(token->list, m_id);
        m_token.reset();
    }
    bool Connected() const {
        auto token = m_token.lock();
        return token && token->list && token->contains(token->list, m_id);
    }
    uint64_t Id() const { return m_id; }

private:
    template <class Sig>
    friend class HandlerList;
    Connection(std::weak_ptr<detail::HandlerListToken> token, uint64_t id)
        : m_token(std::move(token)), m_id(id) {}
    std::weak_ptr<detail::HandlerListToken> m_token;
    uint64_t m_id = 0;
};

// A Connection that disconnects when destroyed or reassigned.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : m_connection(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : m_connection(std::exchange(o.m_connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            m_connection.Disconnect();
            m_connection = std::exchange(o.m_connection, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { m_connection.Disconnect(); }
    void Disconnect() { m_connection.Disconnect(); }
    bool Connected() const { return m_connection.Connected(); }
    // Gives the subscription up without removing it.
    Connection Release() { return std::exchange(m_connection, {}); }

private:
    Connection m_connection;
};

template <class Sig>
class HandlerList;

template <class... A>
class HandlerList<void(A...)> {
public:
    using Handler = Delegate<void(A...)>;
    using Id = uint64_t;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;
    ~HandlerList() {
        if (m_token) m_token->list = nullptr;
    }

    // Adds a handler; returns its id, or 0 for an empty handler (not added).
    Id Add(Handler handler) {
        if (!handler) return 0;
        const Id id = detail::NextHandlerId();
        m_entries.push_back({id, std::move(handler)});
        ++m_live;
        return id;
    }
    Connection Connect(Handler handler) {
        const Id id = Add(std::move(handler));
        return id ? ConnectionOf(id) : Connection{};
    }
    // A handle on the subscription with this id.
    Connection ConnectionOf(Id id) {
        if (!m_token) {
            m_token = std::make_shared<detail::HandlerListToken>();
            m_token->list = this;
            m_token->remove = [](void* l, uint64_t i) { return static_cast<HandlerList*>(l)->Remove(i); };
            m_token->contains = [](const void* l, uint64_t i) {
                return static_cast<const HandlerList*>(l)->ContainsId(i);
            };
        }
        return Connection(m_token, id);
    }

    bool Remove(Id id) {
        if (id == 0) return false;
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].id == id) return MarkRemoved(i);
        return false;
    }
    // Removes the last subscription of this handler, as a multicast
    // delegate's removal does (a handler added twice stays once).
    bool Remove(const Handler& handler) {
        for (size_t i = m_entries.size(); i-- > 0;)
            if (m_entries[i].id != 0 && m_entries[i].handler == handler) return MarkRemoved(i);
        return false;
    }
    // Removes the first subscription of this handler.
    bool RemoveFirst(const Handler& handler) {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].id != 0 && m_entries[i].handler == handler) return MarkRemoved(i);
        return false;
    }
    void Clear() {
        for (Entry& e : m_entries) e.id = 0;
        m_live = 0;
        Compact();
    }

    bool Contains(const Handler& handler) const {
        for (const Entry& e : m_entries)
            if (e.id != 0 && e.handler == handler) return true;
        return false;
    }
    bool ContainsId(Id id) const {
        if (id == 0) return false;
        for (const Entry& e : m_entries)
            if (e.id == id) return true;
        return false;
    }
    size_t Count() const { return m_live; }
    bool Empty() const { return m_live == 0; }
    // Whether a raise is running (handlers removed now are compacted after it).
    bool Raising() const { return m_depth > 0; }

    // Calls call(handler) for every handler that is subscribed when the
    // handler's turn comes, among those there at the start (see above).
    template <class Call>
    void ForEach(Call&& call) const {
        Depth depth(*this);
        const size_t n = m_entries.size();
        for (size_t i = 0; i < n; ++i) {
            if (m_entries[i].id == 0) continue;
            // A delegate's call reads what it needs before it runs the
            // handler, so the entry may move (handlers added) during the call.
            call(m_entries[i].handler);
        }
    }
    void Raise(A... args) const {
        ForEach([&](const Handler& h) { h(args...); });
    }

private:
    struct Entry {
        Id id;  // 0 once removed
        Handler handler;
    };
    struct Depth {
        explicit Depth(const HandlerList& l) : list(l) { ++list.m_depth; }
        ~Depth() {
            --list.m_depth;
            list.Compact();
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        const HandlerList& list;
    };
    bool MarkRemoved(size_t i) {
        m_entries[i].id = 0;
        --m_live;
        Compact();
        return true;
    }
    void Compact() const {
        if (m_depth == 0 && m_live != m_entries.size())
            std::erase_if(m_entries, [](const Entry& e) { return e.id == 0; });
    }

    mutable std::vector<Entry> m_entries;
    mutable int m_depth = 0;
    size_t m_live = 0;
    std::shared_ptr<detail::HandlerListToken> m_token;
};

}  // namespace host
