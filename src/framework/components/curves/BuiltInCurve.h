// BuiltInCurve: the lookup from an EaseCurve value to its single curve instance.
//
// The instances are constant-initialised statics, so the lookup works from the
// first moment of the program (even from other static initialisers) and never
// allocates. Read-only; any thread may use it.
#pragma once

#include "framework/components/curves/EaseCurve.h"
#include "framework/components/curves/ICurve.h"

class BuiltInCurve {
public:
    // Throws ArgumentException("Invalid EaseCurve value", "curveType") for a
    // value outside the list.
    static const ICurve& GetCurve(EaseCurve curveType);
    // GetCurve(curveType).Evaluate(x), for the many callers that want one value.
    static float Evaluate(EaseCurve curveType, float x) { return GetCurve(curveType).Evaluate(x); }
};
