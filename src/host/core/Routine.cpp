// Routine: awaitables and the scheduler.
#include "host/core/Routine.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/core/Time.h"

namespace host {

namespace {
// Runs coroutines a step at a time: a co_await stores a RoutineWait in the promise and suspends,
// and Tick later finds the innermost awaited routine of each entry, tests its wait with Ready and
// resumes it through Step. A child's first step runs inside the parent's co_await, and its end
// hands control back through continuation. While m_ticking is above zero, Stop and StopAll only
// mark entries; Compact frees the frames when the outermost Start or Tick is done.
constexpr double kWaitSlack = 1e-6;
}  // namespace

using P = Routine::promise_type;

P::WaitAwaiter P::await_transform(NextFrame) {
    wait = RoutineWait{WaitKind::NextFrame, Time::FrameCount(), 0, {}};
    return {this};
}
P::WaitAwaiter P::await_transform(WaitForEndOfFrame) {
    wait = RoutineWait{WaitKind::EndOfFrame, Time::FrameCount(), 0, {}};
    return {this};
}
P::WaitAwaiter P::await_transform(WaitForSeconds w) {
    // The target is fixed when the wait begins: 0.5 seconds awaited at game time 10 gives until =
    // 10.5.
    wait = RoutineWait{WaitKind::GameSeconds, Time::FrameCount(), Time::GameTime() + w.seconds, {}};
    return {this};
}
P::WaitAwaiter P::await_transform(WaitForSecondsRealtime w) {
    wait = RoutineWait{WaitKind::RealSeconds, Time::FrameCount(), Time::UnscaledTime() + w.seconds, {}};
    return {this};
}
P::WaitAwaiter P::await_transform(WaitUntil w) {
    wait = RoutineWait{WaitKind::Until, Time::FrameCount(), 0, std::move(w.predicate)};
    return {this};
}

P::ChildAwaiter P::await_transform(Routine&& child) {
    // Release takes the frame away from the Routine, whose destructor would otherwise destroy it
    // before the wait is over.
    Handle h = child.Release();
    return {this, h};
}

std::coroutine_handle<> P::ChildAwaiter::await_suspend(std::coroutine_handle<> self) noexcept {
    // From here the parent's promise owns the child, so destroying a stopped parent destroys the
    // child too.
    p->child = child;
    p->wait = RoutineWait{WaitKind::Child, Time::FrameCount(), 0, {}};
    child.promise().continuation = self;
    return child;  // the child's first step runs now
}

void P::ChildAwaiter::await_resume() {
    p->wait = RoutineWait{};
    if (!child) return;
    // The exception lives in the child's promise, so it is copied out before the frame is
    // destroyed. Clearing p->child afterwards keeps ~promise_type from destroying the same frame
    // twice.
    std::exception_ptr ex = child.promise().exception;
    child.destroy();
    p->child = {};
    if (ex) std::rethrow_exception(ex);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : m_entries)
        if (e.root) e.root.destroy();
}

Routine::Handle RoutineScheduler::Innermost(Routine::Handle h) {
    while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
    return h;
}

bool RoutineScheduler::Ready(const RoutineWait& w, bool endOfFrame) {
    if (w.kind == WaitKind::EndOfFrame) return endOfFrame;
    // The end-of-frame phase resumes nothing but EndOfFrame waits; the other kinds are left to the
    // normal phase.
    if (endOfFrame) return false;
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            // Strictly greater: a wait begun on frame 10 stays asleep through later ticks of frame
            // 10 and ends on frame 11.
            return Time::FrameCount() > w.frame;
        // Frame times are 32-bit values summed in 64 bits: a wait that such a sum
        // reaches within a hair ends on that frame, not one frame later.
        case WaitKind::GameSeconds:
            return Time::GameTime() >= w.until - kWaitSlack;
        case WaitKind::RealSeconds:
            return Time::UnscaledTime() >= w.until - kWaitSlack;
        case WaitKind::Until:
            // An empty predicate counts as met, since calling an empty std::function would throw.
            return !w.predicate || w.predicate();
        default:
            return false;
    }
}

bool RoutineScheduler::Step(Routine::Handle root) {
    // Copies only: the entry vector may grow while the routine runs.
    Routine::Handle inner = Innermost(root);
    // One resume can run several frames: when the inner routine ends, its parent goes on at once,
    // so the root may be done afterwards even if inner was a child.
    inner.resume();
    if (!root.done()) return false;
    if (auto ex = root.promise().exception) {
        try {
            std::rethrow_exception(ex);
        } catch (const std::exception& err) {
            Log::Error(std::string("routine failed: ") + err.what());
        } catch (...) {
            Log::Error("routine failed with an unknown exception");
        }
    }
    return true;
}

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    RoutineId id = m_nextId++;
    m_entries.push_back(Entry{id, owner, h});
    // The entry may move while the first step starts other routines: find it by id after.
    ++m_ticking;
    bool done = Step(h);
    --m_ticking;
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& x) { return x.id == id; });
    // A routine can stop itself in its first step without finishing. Its frame is then suspended
    // and can be destroyed here; the caller gets an id for which IsRunning is false.
    if (done || it->stopped) {
        it->root.destroy();
        it->root = {};
        it->stopped = true;
        if (m_ticking == 0) Compact();
        return done ? 0 : id;
    }
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : m_entries)
        if (e.id == id && !e.stopped) {
            e.stopped = true;
            // During a tick the frame may be the one executing, and destroying a coroutine that is
            // not suspended is undefined, so Compact does it later.
            if (m_ticking == 0 && e.root) {
                e.root.destroy();
                e.root = {};
            }
        }
    if (m_ticking == 0) Compact();
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    for (auto& e : m_entries)
        if (e.owner == owner && !e.stopped) {
            e.stopped = true;
            if (m_ticking == 0 && e.root) {
                e.root.destroy();
                e.root = {};
            }
        }
    if (m_ticking == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.id == id && !e.stopped; });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Tick(bool endOfFrame) {
    ++m_ticking;
    // Routines started during the tick are appended and wait for the next one.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_entries[i].stopped) continue;
        Routine::Handle inner = Innermost(m_entries[i].root);
        if (!Ready(inner.promise().wait, endOfFrame)) continue;
        // The entry is indexed again after Step, because a Start inside the routine may have
        // reallocated the vector.
        if (Step(m_entries[i].root)) m_entries[i].stopped = true;
    }
    --m_ticking;
    if (m_ticking == 0) Compact();
}

void RoutineScheduler::Compact() {
    for (auto& e : m_entries)
        if (e.stopped && e.root) {
            e.root.destroy();
            e.root = {};
        }
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.stopped; }),
        m_entries.end());
}

}  // namespace host
