// ReferencePoolComponent: sets the reference pool's strict check from the scene.
//
// Strict checking makes Release refuse a record that is already free; it
// costs a little, so by default it is on only in development (debug) builds.
#pragma once

#include "framework/components/GameFrameComponent.h"
#include "framework/core/Enum.h"

namespace host {
class FieldTable;
}

namespace GameFrame {

enum class ReferenceStrictCheckType : int32_t {
    AlwaysEnable = 0,
    OnlyEnableWhenDevelopment = 1,
    OnlyEnableInEditor = 2,
    AlwaysDisable = 3,
};
GAMEFRAME_ENUM_NAMES(ReferenceStrictCheckType, AlwaysEnable, OnlyEnableWhenDevelopment, OnlyEnableInEditor,
                     AlwaysDisable)

class ReferencePoolComponent : public GameFrameComponent {
public:
    static const host::FieldTable& Fields();
    ReferenceStrictCheckType m_EnableStrictCheck = ReferenceStrictCheckType::OnlyEnableWhenDevelopment;

    bool EnableStrictCheck() const;
    void SetEnableStrictCheck(bool enable);

protected:
    void Start() override;
};

}  // namespace GameFrame
