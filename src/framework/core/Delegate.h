// Delegate: the host's callable with an identity (host/core/Delegate.h),
// under the framework's name.
#pragma once

#include "host/core/Delegate.h"

namespace GameFrame {
using host::Delegate;
}  // namespace GameFrame
