// Benchmarks of the number text and the easing curves: both run many times a
// frame (every label that shows an amount, every self-driven animation step).
#include <benchmark/benchmark.h>

#include <array>

#include "framework/components/curves/BuiltInCurve.h"
#include "framework/core/BigNumber.h"

namespace {

// Amounts of every kind a label shows: small, unit-suffixed, letter pairs, negative.
constexpr std::array<double, 8> kAmounts{7,    12.346, 1234, 123456, 999999, 2.5e16, 1.7976931348623157e308,
                                         -5000};

void BM_BigNumberToString(benchmark::State& state) {
    const MathSelf::BigNumber n(kAmounts[static_cast<size_t>(state.range(0))]);
    for (auto _ : state) {
        std::string s = n.ToString();
        benchmark::DoNotOptimize(s);
    }
    state.SetLabel(n.ToString());
}
BENCHMARK(BM_BigNumberToString)->DenseRange(0, static_cast<int>(kAmounts.size()) - 1);

// One evaluation as an animation step does it: look the curve up, evaluate at
// the step's normalised time (varied so no value is reused).
void BM_CurveEvaluate(benchmark::State& state) {
    const auto curve = static_cast<EaseCurve>(state.range(0));
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.0137f;
        if (x > 1.0f) x -= 1.0f;
        benchmark::DoNotOptimize(BuiltInCurve::GetCurve(curve).Evaluate(x));
    }
}
BENCHMARK(BM_CurveEvaluate)->DenseRange(0, EaseCurveCount - 1);

}  // namespace

BENCHMARK_MAIN();
