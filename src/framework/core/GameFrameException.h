// GameFrameException: what the framework throws when it is misused.
//
// Misuse (a null handler, a module asked for by a class, a duplicate data
// type) is a programming error and must be loud; the fixed texts are part of
// the framework's contract and tests compare them letter for letter. Bad data
// and run-time faults are logged instead and never come through here.
#pragma once

#include <stdexcept>
#include <string>

namespace GameFrame {

class GameFrameException : public std::runtime_error {
public:
    explicit GameFrameException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace GameFrame
