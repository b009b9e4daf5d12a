// ICurve: one easing curve, a map from normalised time to an interpolation factor.
//
// Callers pass x in [0, 1]; the result is 0 at 0 and 1 at 1, and may leave
// [0, 1] in between for the back and elastic curves. Curves are stateless
// single instances (see BuiltInCurve), so any thread may evaluate them.
#pragma once

class ICurve {
public:
    virtual ~ICurve() = default;
    virtual float Evaluate(float x) const = 0;
};
