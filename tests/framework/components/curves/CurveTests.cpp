// Easing curves: values against the textbook formulas, end points, the 0.5
// joint of the in-out curves, and the lookup by EaseCurve value.
#include <array>
#include <cmath>
#include <typeindex>
#include <typeinfo>

#include <gtest/gtest.h>

#include "framework/components/curves/BuiltInCurve.h"
#include "framework/components/curves/Curves.h"
#include "framework/components/utility/ArgumentException.h"

namespace {

// The cast does no range check. The loops rely on that to walk the members by number, and the
// error test uses it to make values that name no member.
EaseCurve Member(int32_t i) {
    return static_cast<EaseCurve>(i);
}

// Reference values of the textbook formulas computed in double with exact pi;
// the curves use float pi/2 and float-rounded constants, so allow a few ulps.
struct Samples {
    EaseCurve curve;
    std::array<float, 6> values;  // at x = 0.1, 0.25, 0.4, 0.6, 0.75, 0.9
};
// The points mirror each other around 0.5 (0.1 with 0.9, 0.25 with 0.75, 0.4 with 0.6). In-out
// curves are thus sampled three times on each branch, and an in curve can be checked against its
// out curve by eye: InQuad at 0.1 is 0.01 and OutQuad at 0.9 is 1 - 0.01 = 0.99.
constexpr std::array<float, 6> kXs{0.1f, 0.25f, 0.4f, 0.6f, 0.75f, 0.9f};
// Each row names its curve, so the order of rows is free. The bounce rows show how values derive:
// OutBounce at 0.1 is 7.5625 * 0.01 = 0.075625, and InBounce at 0.9 is 1 minus that, 0.924375.
const Samples kSamples[] = {
    {EaseCurve::Linear, {0.1f, 0.25f, 0.4f, 0.6f, 0.75f, 0.9f}},
    {EaseCurve::InSine,
     {0.0123116594f, 0.0761204675f, 0.190983006f, 0.412214748f, 0.617316568f, 0.843565535f}},
    {EaseCurve::OutSine,
     {0.156434465f, 0.382683432f, 0.587785252f, 0.809016994f, 0.923879533f, 0.987688341f}},
    {EaseCurve::InOutSine,
     {0.0244717419f, 0.146446609f, 0.345491503f, 0.654508497f, 0.853553391f, 0.975528258f}},
    {EaseCurve::InQuad, {0.01f, 0.0625f, 0.16f, 0.36f, 0.5625f, 0.81f}},
    {EaseCurve::OutQuad, {0.19f, 0.4375f, 0.64f, 0.84f, 0.9375f, 0.99f}},
    {EaseCurve::InOutQuad, {0.02f, 0.125f, 0.32f, 0.68f, 0.875f, 0.98f}},
    {EaseCurve::InCubic, {0.001f, 0.015625f, 0.064f, 0.216f, 0.421875f, 0.729f}},
    {EaseCurve::OutCubic, {0.271f, 0.578125f, 0.784f, 0.936f, 0.984375f, 0.999f}},
    {EaseCurve::InOutCubic, {0.004f, 0.0625f, 0.256f, 0.744f, 0.9375f, 0.996f}},
    {EaseCurve::InQuart, {0.0001f, 0.00390625f, 0.0256f, 0.1296f, 0.31640625f, 0.6561f}},
    {EaseCurve::OutQuart, {0.3439f, 0.68359375f, 0.8704f, 0.9744f, 0.99609375f, 0.9999f}},
    {EaseCurve::InOutQuart, {0.0008f, 0.03125f, 0.2048f, 0.7952f, 0.96875f, 0.9992f}},
    {EaseCurve::InQuint, {1e-05f, 0.0009765625f, 0.01024f, 0.07776f, 0.237304688f, 0.59049f}},
    {EaseCurve::OutQuint, {0.40951f, 0.762695312f, 0.92224f, 0.98976f, 0.999023438f, 0.99999f}},
    {EaseCurve::InOutQuint, {0.00016f, 0.015625f, 0.16384f, 0.83616f, 0.984375f, 0.99984f}},
    {EaseCurve::InExpo, {0.001953125f, 0.00552427173f, 0.015625f, 0.0625f, 0.176776695f, 0.5f}},
    {EaseCurve::OutExpo, {0.5f, 0.823223305f, 0.9375f, 0.984375f, 0.994475728f, 0.998046875f}},
    {EaseCurve::InOutExpo, {0.001953125f, 0.015625f, 0.125f, 0.875f, 0.984375f, 0.998046875f}},
    {EaseCurve::InCirc, {0.00501256289f, 0.0317541634f, 0.083484861f, 0.2f, 0.338562172f, 0.564110106f}},
    {EaseCurve::OutCirc, {0.435889894f, 0.661437828f, 0.8f, 0.916515139f, 0.968245837f, 0.994987437f}},
    {EaseCurve::InOutCirc, {0.0101020514f, 0.0669872981f, 0.2f, 0.8f, 0.933012702f, 0.989897949f}},
    {EaseCurve::InOutBack,
     {-0.037518552f, -0.0996818437f, 0.089925792f, 0.910074208f, 1.09968184f, 1.03751855f}},
    {EaseCurve::InBack,
     {-0.01431422f, -0.0641365625f, -0.09935168f, -0.02902752f, 0.182590312f, 0.59117202f}},
    {EaseCurve::OutBack, {0.40882798f, 0.817409688f, 1.02902752f, 1.09935168f, 1.06413656f, 1.01431422f}},
    {EaseCurve::InBounce, {0.011875f, 0.02734375f, 0.2275f, 0.09f, 0.52734375f, 0.924375f}},
    {EaseCurve::OutBounce, {0.075625f, 0.47265625f, 0.91f, 0.7725f, 0.97265625f, 0.988125f}},
    {EaseCurve::InOutBounce, {0.03f, 0.1171875f, 0.34875f, 0.65125f, 0.8828125f, 0.97f}},
    {EaseCurve::InElastic, {0.001953125f, -0.00552427173f, 0.015625f, -0.03125f, 0.0883883476f, -0.25f}},
    {EaseCurve::OutElastic, {1.25f, 0.911611652f, 1.03125f, 0.984375f, 1.00552427f, 0.998046875f}},
    {EaseCurve::InOutElastic,
     {0.000339156597f, 0.0119694444f, -0.117461578f, 1.11746158f, 0.988030556f, 0.999660843f}},
};

TEST(Curves, EveryCurveFollowsItsFormula) {
    // A curve added without samples makes the sizes differ and stops the test here. The check
    // counts rows and not distinct curves, so a new row has to name a curve that has none yet.
    ASSERT_EQ(std::size(kSamples), static_cast<size_t>(EaseCurveCount));
    for (const Samples& s : kSamples) {
        const ICurve& curve = BuiltInCurve::GetCurve(s.curve);
        for (size_t k = 0; k < kXs.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << "curve " << static_cast<int>(s.curve) << " x " << kXs[k]);
            // The bound is absolute. Just above 1, where floats lie about 1.2e-7 apart, it allows
            // some 17 steps.
            EXPECT_NEAR(curve.Evaluate(kXs[k]), s.values[k], 2e-6f);
        }
    }
}

TEST(Curves, EveryCurveRunsFromZeroToOne) {
    for (int32_t i = 0; i < EaseCurveCount; ++i) {
        SCOPED_TRACE(::testing::Message() << "curve " << i);
        const ICurve& curve = BuiltInCurve::GetCurve(Member(i));
        EXPECT_NEAR(curve.Evaluate(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-6f);
    }
}

TEST(Curves, InOutCurvesMeetAtOneHalf) {
    // The lower branch must end where the upper begins; the circle meets the
    // joint with a vertical tangent, so the float just below 0.5 lies further off.
    const struct {
        EaseCurve curve;
        // Tolerance for the value just below the joint; the value at 0.5 itself is held to 1e-6
        // for all curves. For the circle, x = 0.5 - 2^-25 gives 1 - 4x² of about 1.2e-7, whose
        // root halved is about 1.7e-4. That is how far the curve still lies from 0.5, hence the
        // wider 5e-4.
        float joint;
    } inOut[] = {{EaseCurve::InOutSine, 1e-6f},   {EaseCurve::InOutQuad, 1e-6f},
                 {EaseCurve::InOutCubic, 1e-6f},  {EaseCurve::InOutQuart, 1e-6f},
                 {EaseCurve::InOutQuint, 1e-6f},  {EaseCurve::InOutExpo, 1e-6f},
                 {EaseCurve::InOutCirc, 5e-4f},   {EaseCurve::InOutBack, 1e-6f},
                 {EaseCurve::InOutBounce, 1e-6f}, {EaseCurve::InOutElastic, 1e-6f}};
    // Stepping by one float gives the largest input that still takes the lower branch, so any gap
    // between the branches shows at full size.
    const float justBelow = std::nextafter(0.5f, 0.0f);
    for (const auto& c : inOut) {
        SCOPED_TRACE(::testing::Message() << "curve " << static_cast<int>(c.curve));
        const ICurve& curve = BuiltInCurve::GetCurve(c.curve);
        EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
        EXPECT_NEAR(curve.Evaluate(justBelow), 0.5f, c.joint);
    }
    // The bounce curve is held to exactly 0.5 here, without the tolerance used in the loop.
    EXPECT_EQ(BuiltInCurve::GetCurve(EaseCurve::InOutBounce).Evaluate(0.5f), 0.5f);
}

TEST(Curves, BackAndElasticCurvesOvershoot) {
    // Overshoot means leaving the range 0 to 1: the in curves dip below 0 near the start or before
    // the end, and the out curves rise above 1. Code that uses these curves can't assume a result
    // between 0 and 1.
    EXPECT_LT(BuiltInCurve::Evaluate(EaseCurve::InBack, 0.3f), 0.0f);
    EXPECT_GT(BuiltInCurve::Evaluate(EaseCurve::OutBack, 0.7f), 1.0f);
    EXPECT_GT(BuiltInCurve::Evaluate(EaseCurve::OutElastic, 0.1f), 1.0f);
    EXPECT_LT(BuiltInCurve::Evaluate(EaseCurve::InElastic, 0.9f), 0.0f);
}

TEST(BuiltInCurve, EachMemberYieldsItsOwnSingleInstance) {
    // The position in this list is the numeric value of the member, from Linear at 0 to
    // InOutElastic at 30. A new member needs its type at the matching place, or the entries after
    // it no longer line up.
    const std::type_index expected[] = {
        typeid(LinearCurve),     typeid(InSineCurve),     typeid(OutSineCurve),     typeid(InOutSineCurve),
        typeid(InQuadCurve),     typeid(OutQuadCurve),    typeid(InOutQuadCurve),   typeid(InCubicCurve),
        typeid(OutCubicCurve),   typeid(InOutCubicCurve), typeid(InQuartCurve),     typeid(OutQuartCurve),
        typeid(InOutQuartCurve), typeid(InQuintCurve),    typeid(OutQuintCurve),    typeid(InOutQuintCurve),
        typeid(InExpoCurve),     typeid(OutExpoCurve),    typeid(InOutExpoCurve),   typeid(InCircCurve),
        typeid(OutCircCurve),    typeid(InOutCircCurve),  typeid(InOutBackCurve),   typeid(InBackCurve),
        typeid(OutBackCurve),    typeid(InBounceCurve),   typeid(OutBounceCurve),   typeid(InOutBounceCurve),
        typeid(InElasticCurve),  typeid(OutElasticCurve), typeid(InOutElasticCurve)};
    ASSERT_EQ(std::size(expected), static_cast<size_t>(EaseCurveCount));
    for (int32_t i = 0; i < EaseCurveCount; ++i) {
        SCOPED_TRACE(::testing::Message() << "curve " << i);
        const ICurve& curve = BuiltInCurve::GetCurve(Member(i));
        // Applied to a reference to a polymorphic type, typeid gives the class of the actual
        // object, so this compares the concrete curve and not ICurve.
        EXPECT_EQ(std::type_index(typeid(curve)), expected[i]);
        // Asking twice must give the same address, which a lookup that builds a new curve per call
        // would fail.
        EXPECT_EQ(&curve, &BuiltInCurve::GetCurve(Member(i)));
    }
    EXPECT_NE(dynamic_cast<const InOutBounceCurve*>(&BuiltInCurve::GetCurve(Member(27))), nullptr);
}

TEST(BuiltInCurve, ValueOutsideTheListRaisesArgumentError) {
    // The valid values are 0 to 30, so 31 is the first one past the end, -1 the first below, and
    // 1000 lies far outside.
    for (int32_t bad : {31, -1, 1000}) {
        SCOPED_TRACE(bad);
        try {
            BuiltInCurve::GetCurve(Member(bad));
            // This records a failure without leaving the test, so the remaining bad values are
            // still tried.
            ADD_FAILURE() << "no exception";
        } catch (const ArgumentException& e) {
            EXPECT_STREQ(e.what(), "Invalid EaseCurve value");
            EXPECT_EQ(e.ParamName(), "curveType");
        }
    }
}

}  // namespace
