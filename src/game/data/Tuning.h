// Tuning: the entry object's tuning constants as the data modules read them.
//
// The entry object (Lauch::App()) when the scene has one; otherwise the
// values of a new entry object, so worlds can be built without a scene
// (tests, tools, benchmarks). Main thread only.
#pragma once

#include "game/Lauch.h"

const Lauch& Tuning();
