// BuildInfo: building order, deliveries and completion.
#include "game/data/compound/BuildInfo.h"

#include "framework/core/GameFrameLog.h"
#include "framework/core/StringFormat.h"
#include "game/data/DataLinks.h"
#include "game/data/compound/ConstClassValue.h"
#include "game/data/compound/WorldEvents.h"
#include "game/data/compound/WorldInfo.h"

namespace Compound {

using GameFrame::Text::Format;

// Tracks deliveries to one building and derives its build state from the saved count instead of
// storing it. Create keeps only the name of the preceding sibling, which is looked up when the
// state is asked for, so the records may be created in any order. AddBuildCount and CompleteBuild
// both write the count first, then fire progress and then success, so listeners already read the
// new count.
BuildInfo* BuildInfo::Create(int32_t buildID, int32_t buildMaxCount, GameFrame::DataNode* parentNode) {
    BuildInfo* build =
        DataNodeVariable::Create<BuildInfo>(Format(ConstClassValue::BuildStr, buildID), parentNode);
    build->BuildID = buildID;
    build->BuildMaxCount = buildMaxCount;
    build->FutureMaterialCount = 0;
    build->buildSaveCount = GameFrame::BindableIntSave::Create(build->SelfDataNode()->FullName(), 0);
    if (buildID > 0) build->m_PreviousName = Format(ConstClassValue::BuildStr, buildID - 1);
    return build;
}

const BuildInfo* BuildInfo::PreviousBuild() const {
    if (m_PreviousName.empty()) return nullptr;
    GameFrame::DataNode* parent = ParentDataNode ? ParentDataNode : DataLinks::Nodes().Root();
    // Found again by name on each call, so no pointer to a sibling is kept that could outlive its
    // node.
    GameFrame::DataNode* node = parent->GetChild(m_PreviousName);
    return node ? node->GetData<BuildInfo>() : nullptr;
}

BuildType BuildInfo::CurrentBuildType() const {
    if (IsComplete()) return BuildType::Builded;
    if (BuildID == 0) return BuildType::Building;
    const BuildInfo* previous = PreviousBuild();
    // Only the direct predecessor is checked, and a missing record counts as not complete, which
    // leaves this building at Init.
    return previous && previous->IsComplete() ? BuildType::Building : BuildType::Init;
}

void BuildInfo::AddBuildCount(int32_t count) {
    // Taken before the count changes. With 9 of 10 units, a delivery of 3 stores 12 and reports
    // success; a further delivery of 1 stores 13 and fires progress only.
    const bool wasComplete = IsComplete();
    buildSaveCount->SetValue(CurrentBuildCount() + count);
    DataLinks::Fire(this, ShowBuildProgressEventArg::Create(BuildID, count));
    // Pieces still in the air when the building completed land afterwards;
    // only the delivery that completes it reports success.
    if (!wasComplete && IsComplete()) ReportComplete();
}

void BuildInfo::CompleteBuild() {
    buildSaveCount->SetValue(BuildMaxCount);
    // The 0 tells listeners that no units were delivered by this step.
    DataLinks::Fire(this, ShowBuildProgressEventArg::Create(BuildID, 0));
    ReportComplete();
}

void BuildInfo::ReportComplete() {
    // The world is needed only for the log line, which shows world 0 when there is none.
    const WorldInfo* world = ParentDataNode ? ParentDataNode->GetData<WorldInfo>() : nullptr;
    GameFrame::Log::Info("worldID:{0} buildID:{1} BuildComplete time:{2}", world ? world->WorldID : 0,
                         BuildID, DataLinks::PlayTime());
    DataLinks::Fire(this, ShowBuildSuccessEventArg::Create(BuildID));
}

std::string BuildInfo::ToDataString() const {
    return Format("{0}/{1}", CurrentBuildCount(), BuildMaxCount);
}

void BuildInfo::Clear() {
    DataNodeVariable::Clear();
    if (buildSaveCount) GameFrame::ReferencePool::Release(buildSaveCount);
    buildSaveCount = nullptr;
    FutureMaterialCount = 0;
    BuildID = 0;
    BuildMaxCount = 0;
    m_PreviousName.clear();
}

}  // namespace Compound
