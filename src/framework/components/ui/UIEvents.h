// UIEvents: the records a form fires when it opens and when it starts closing.
//
// Both carry the form's asset name (its logic type's full name) and are
// fired with the queued Fire, so listeners hear of it at the next tick.
#pragma once

#include <string>

#include "framework/core/EventPool.h"

namespace GameFrame {

class ShowUIOpenEventArg final : public EventArgs<ShowUIOpenEventArg> {
public:
    std::string UIFormAssetName;
    static ShowUIOpenEventArg* Create(const std::string& uiFormAssetName);
    void Clear() override { UIFormAssetName.clear(); }
};

class ShowUICloseEventArg final : public EventArgs<ShowUICloseEventArg> {
public:
    std::string UIFormAssetName;
    static ShowUICloseEventArg* Create(const std::string& uiFormAssetName);
    void Clear() override { UIFormAssetName.clear(); }
};

}  // namespace GameFrame
