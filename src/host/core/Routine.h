// Routine: C++20 coroutines that run across frames on a Behaviour.
//
// A routine is a function returning Routine that co_awaits NextFrame{},
// WaitForSeconds{s} (game time), WaitForSecondsRealtime{s}, WaitUntil{pred},
// WaitForEndOfFrame{} or another Routine (which runs to its end first).
// Behaviour::StartRoutine runs the first step inside the call. The scene's
// scheduler resumes routines after Update (end-of-frame waits after render).
// A routine is stopped by StopRoutine, by its owner being disabled or
// destroyed, or by the scheduler's destruction; its frame is then destroyed
// at a suspension point (locals are destroyed normally). Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace host {

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    int64_t frame = 0;  // frame on which the wait began
    double until = 0;   // target time for the timed waits
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Handle child;                          // routine awaited by this one
        std::coroutine_handle<> continuation;  // parent to resume when done
        std::exception_ptr exception;
        ~promise_type() {
            if (child) child.destroy();
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        struct WaitAwaiter {
            promise_type* p;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {}
            void await_resume() noexcept { p->wait = RoutineWait{}; }
        };
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitUntil w);

        struct ChildAwaiter {
            promise_type* p;
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> self) noexcept;
            void await_resume();
        };
        ChildAwaiter await_transform(Routine&& child);
        ChildAwaiter await_transform(Routine& child) { return await_transform(std::move(child)); }
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    Handle Release() { return std::exchange(m_handle, {}); }

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

class Behaviour;

// Identifies a started routine so it can be stopped. 0 is "none".
using RoutineId = uint64_t;

// Keeps the running routines of one scene and resumes them each frame.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now; returns 0 if the routine already finished.
    RoutineId Start(Behaviour* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(Behaviour* owner);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    // Resumes every routine whose wait is over; endOfFrame selects the phase.
    void Tick(bool endOfFrame);

private:
    struct Entry {
        RoutineId id;
        Behaviour* owner;
        Routine::Handle root;
        bool stopped = false;
    };
    static Routine::Handle Innermost(Routine::Handle h);
    static bool Ready(const RoutineWait& w, bool endOfFrame);
    // Resumes once; returns true when the root finished.
    static bool Step(Routine::Handle root);
    void Compact();

    std::vector<Entry> m_entries;
    RoutineId m_nextId = 1;
    int m_ticking = 0;
};

}  // namespace host
