// Variable: a record that can be kept as the data of a data node.
//
// Variables are pooled; a node releases its variable to the reference pool
// when the node is removed or the variable is replaced.
#pragma once

#include <string>

#include "framework/core/ReferencePool.h"

namespace GameFrame {

class Variable : public IReference {
public:
    virtual std::string ToString() const { return std::string(); }
};

}  // namespace GameFrame
