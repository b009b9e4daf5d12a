// Curves: one class per member of EaseCurve, each implementing ICurve.
//
// Every curve is held as one process-wide instance by BuiltInCurve; the classes
// are public so code may also hold a concrete curve. Float in, float out: the
// expo, back and elastic curves work in double and narrow at the end, the
// others stay in float throughout, so results match the game's tuned values.
#pragma once

#include "framework/components/curves/ICurve.h"

class LinearCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InSineCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutSineCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutSineCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InQuadCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutQuadCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutQuadCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InCubicCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutCubicCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutCubicCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InQuartCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutQuartCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutQuartCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InQuintCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutQuintCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutQuintCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InExpoCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutExpoCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutExpoCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InCircCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutCircCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutCircCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutBackCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InBackCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutBackCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InBounceCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutBounceCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutBounceCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InElasticCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutElasticCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutElasticCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};
