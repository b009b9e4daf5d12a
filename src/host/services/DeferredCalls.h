// DeferredCalls: calls that fall due at a moment of unscaled time.
//
// The desktop stand-ins answer later than they are asked (a load delay, the
// next frame), as the real clients do. Their frame hook runs what is due, in
// due order and, for equal moments, in the order posted. A call posted while
// calls run waits for the next Run. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace host {

class DeferredCalls {
public:
    // Due `seconds` after now (0: at the next Run).
    void After(double now, double seconds, std::function<void()> fn);
    // Runs every call due at or before now. Exceptions are logged.
    void Run(double now);
    size_t Count() const { return m_calls.size(); }
    void Clear() { m_calls.clear(); }

private:
    struct Call {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    std::vector<Call> m_calls;
    uint64_t m_order = 0;
};

}  // namespace host
