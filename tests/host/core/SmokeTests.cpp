/*
 * Checks that an engine can be built and stepped once.
 */
#include <gtest/gtest.h>
#include "host/core/Engine.h"
TEST(Smoke, EngineSteps) { host::Engine e; e.Step(1.0/60); SUCCEED(); }
