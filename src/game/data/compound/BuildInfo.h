// BuildInfo: the saved progress of one building of a world.
//
// A record at the node "BuildIndex_{id}" under the world node, saving the
// material units delivered under the node's full path. Buildings are built
// in id order: building 0 is under construction until complete, every other
// one once the building before it (its sibling node) is complete.
// FutureMaterialCount counts the units on their way and is not saved.
//
// Ownership: the world node owns the record; the record owns its saved count.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "framework/components/BindableSave.h"
#include "framework/components/DataNodeVariable.h"
#include "framework/core/Enum.h"

namespace Compound {

enum class BuildType : int32_t { Init = 0, Building = 1, Builded = 2 };
GAMEFRAME_ENUM_NAMES(BuildType, Init, Building, Builded)

class BuildInfo final : public GameFrame::DataNodeVariable {
public:
    int32_t BuildID = 0;
    // Units needed to complete the building.
    int32_t BuildMaxCount = 0;
    GameFrame::BindableIntSave* buildSaveCount = nullptr;
    int32_t FutureMaterialCount = 0;

    static BuildInfo* Create(int32_t buildID, int32_t buildMaxCount, GameFrame::DataNode* parentNode);

    int32_t CurrentBuildCount() const { return buildSaveCount->Value(); }
    bool IsComplete() const { return CurrentBuildCount() >= BuildMaxCount; }
    BuildType CurrentBuildType() const;

    // Adds delivered units and reports progress; the delivery that completes
    // the building also reports success.
    void AddBuildCount(int32_t count);
    // Completes the building at once (debug tool).
    void CompleteBuild();

    std::string ToDataString() const override;
    void Clear() override;

private:
    void ReportComplete();
    // The sibling record of the building before this one; null for building 0.
    const BuildInfo* PreviousBuild() const;
    std::string m_PreviousName;
};

}  // namespace Compound
