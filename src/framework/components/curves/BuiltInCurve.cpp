// BuiltInCurve: the table of curve instances, indexed by EaseCurve value.
#include "framework/components/curves/BuiltInCurve.h"

#include "framework/components/curves/Curves.h"
#include "framework/components/utility/ArgumentException.h"

namespace {

// Holds one constant object per curve class and a table of pointers that turns an EaseCurve number
// into its object. GetCurve checks the number, then indexes the table and returns a reference to
// static storage, so callers have nothing to free. With constinit, an object that needed run-time
// initialisation would fail to compile, which protects use from other static initialisers.
constinit const LinearCurve g_linear;
constinit const InSineCurve g_inSine;
constinit const OutSineCurve g_outSine;
constinit const InOutSineCurve g_inOutSine;
constinit const InQuadCurve g_inQuad;
constinit const OutQuadCurve g_outQuad;
constinit const InOutQuadCurve g_inOutQuad;
constinit const InCubicCurve g_inCubic;
constinit const OutCubicCurve g_outCubic;
constinit const InOutCubicCurve g_inOutCubic;
constinit const InQuartCurve g_inQuart;
constinit const OutQuartCurve g_outQuart;
constinit const InOutQuartCurve g_inOutQuart;
constinit const InQuintCurve g_inQuint;
constinit const OutQuintCurve g_outQuint;
constinit const InOutQuintCurve g_inOutQuint;
constinit const InExpoCurve g_inExpo;
constinit const OutExpoCurve g_outExpo;
constinit const InOutExpoCurve g_inOutExpo;
constinit const InCircCurve g_inCirc;
constinit const OutCircCurve g_outCirc;
constinit const InOutCircCurve g_inOutCirc;
// The Back family lists InOut first, unlike its neighbours, and the table does the same: InOutBack
// is index 22, InBack 23 and OutBack 24.
constinit const InOutBackCurve g_inOutBack;
constinit const InBackCurve g_inBack;
constinit const OutBackCurve g_outBack;
constinit const InBounceCurve g_inBounce;
constinit const OutBounceCurve g_outBounce;
constinit const InOutBounceCurve g_inOutBounce;
constinit const InElasticCurve g_inElastic;
constinit const OutElasticCurve g_outElastic;
constinit const InOutElasticCurve g_inOutElastic;

// In EaseCurve order.
constinit const ICurve* const g_curves[EaseCurveCount] = {
    &g_linear,    &g_inSine,     &g_outSine,      &g_inOutSine, &g_inQuad,    &g_outQuad,    &g_inOutQuad,
    &g_inCubic,   &g_outCubic,   &g_inOutCubic,   &g_inQuart,   &g_outQuart,  &g_inOutQuart, &g_inQuint,
    &g_outQuint,  &g_inOutQuint, &g_inExpo,       &g_outExpo,   &g_inOutExpo, &g_inCirc,     &g_outCirc,
    &g_inOutCirc, &g_inOutBack,  &g_inBack,       &g_outBack,   &g_inBounce,  &g_outBounce,  &g_inOutBounce,
    &g_inElastic, &g_outElastic, &g_inOutElastic,
};

}  // namespace

// A new curve needs its table entry at the index equal to its enum value; a slot left out at the
// end would hold a null pointer that the range check lets through.
const ICurve& BuiltInCurve::GetCurve(EaseCurve curveType) {
    const auto i = static_cast<int32_t>(curveType);
    // An enum can carry a number outside its named values, for instance after a cast.
    if (i < 0 || i >= EaseCurveCount) throw ArgumentException("Invalid EaseCurve value", "curveType");
    return *g_curves[i];
}
