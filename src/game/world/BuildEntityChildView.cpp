// BuildEntityChildView: looks, waiting slots and building events.
#include "game/world/BuildEntityChildView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "framework/components/ui/UIComponent.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "game/data/DailyData.h"
#include "game/data/DataLinks.h"
#include "game/data/compound/BuildInfo.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldEvents.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/nav/NavComponents.h"
#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"

using GameFrame::Log;

// Shows one building plot in the state its BuildInfo reports and gives waiting characters places
// on a circle around it. OnShow takes the BuildInfo as userData, subscribes to the building events
// and measures the dissolving parts before it draws the state, because ShowProgress maps its
// fraction onto those measured heights. Progress of this plot, and the success of the plot before
// it, lead back to ShowBuildInfo. A character's index in BuildCharacterList decides its place, so
// changes to that list move people. Clear undoes the camera assignment and drops the pointers.
GAMEFRAME_REGISTER_TYPE(BuildEntityChildView, "BuildEntityChildView", GameFrame::EntityChildView);

namespace {
void SetActiveIfAny(host::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

// The local bounds of a renderer's mesh (a unit box without a mesh filter).
void MeshBounds(const host::MeshRenderer& renderer, glm::vec3& min, glm::vec3& max) {
    // Built once, on the first call, in the order of the enum values, so that a mesh type can be
    // used directly as the index.
    static const auto s_Bounds = [] {
        std::vector<std::pair<glm::vec3, glm::vec3>> bounds;
        for (int i = 0; i < host::PrimitiveTypeCount; ++i) {
            host::MeshData mesh = host::BuildPrimitive(static_cast<host::PrimitiveType>(i));
            bounds.emplace_back(mesh.boundsMin, mesh.boundsMax);
        }
        return bounds;
    }();
    const auto* filter = renderer.gameObject()->GetComponent<host::MeshFilter>();
    const auto& b = s_Bounds[static_cast<size_t>(filter ? filter->mesh : host::PrimitiveType::Box)];
    min = b.first;
    max = b.second;
}

// The lowest and highest y of the renderer's mesh bounds seen through m (mesh space to some space).
void HeightRange(const host::MeshRenderer& renderer, const glm::mat4& m, float& lo, float& hi) {
    glm::vec3 min, max;
    MeshBounds(renderer, min, max);
    lo = std::numeric_limits<float>::max();
    // The negated max is needed: min() of a float type is the smallest positive value, which would
    // be wrong for a mesh lying wholly below zero.
    hi = -std::numeric_limits<float>::max();
    // Each bit of corner picks min or max on one axis: 5 is binary 101, so max x, min y and max z.
    // All eight are tried because a rotation can make any of them the lowest or highest.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                              corner & 4 ? max.z : min.z);
        const float y = (m * glm::vec4(local, 1.0f)).y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
}

bool Dissolves(const host::MeshRenderer& renderer) {
    const auto& shared = renderer.sharedMaterial();
    return shared && shared->HasFloat(BuildEntityChildView::DissolveProperty);
}
}  // namespace

void BuildEntityChildView::OnShow(void* userData) {
    EntityChildViewBindBehaviour<BuildBind>::OnShow(userData);
    Data = static_cast<Compound::BuildInfo*>(userData);
    Subscribe(ShowBuildProgressEventArg::EventId(),
              GameFrame::EventHandler::Bind(this, &BuildEntityChildView::OnBuildProgress));
    Subscribe(ShowBuildSuccessEventArg::EventId(),
              GameFrame::EventHandler::Bind(this, &BuildEntityChildView::OnBuildSuccess));
    FindDissolveParts();
    // The bar is a world-space canvas: the world-UI camera draws it (the main camera leaves the UI layer
    // out). A bar set up with a camera of its own keeps it.
    if (BindView && BindView->BuildUI)
        if (auto* canvas = BindView->BuildUI->GetComponent<host::ui::Canvas>();
            canvas && !canvas->worldCamera())
            if (const Lauch* entry = Lauch::App(); entry && entry->WorldUICamera) {
                // Remembered only when this view assigned the camera, so that Clear takes back its
                // own assignment and no other.
                m_BarCamera = entry->WorldUICamera->gameObject();
                canvas->SetWorldCamera(m_BarCamera);
            }
    ShowBuildInfo();
}

void BuildEntityChildView::FindDissolveParts() {
    m_Dissolve.clear();
    RenderingTarget = nullptr;
    if (!BindView || !BindView->Building) return;
    const std::vector<host::MeshRenderer*> renderers =
        BindView->Building->GetComponentsInChildren<host::MeshRenderer>(true);
    for (host::MeshRenderer* r : renderers)
        if (Dissolves(*r)) m_Dissolve.push_back({r});
    // When no material has the dissolve property, the first renderer is taken anyway, so that
    // RenderingTarget still gives GetRandomPos something to measure.
    if (m_Dissolve.empty() && !renderers.empty()) m_Dissolve.push_back({renderers.front()});
    if (m_Dissolve.empty()) return;
    RenderingTarget = m_Dissolve.front().renderer;
    // Heights are read in each part's dissolve space (its own mesh without one); the parts of one space
    // share the bottom and top of them all.
    struct Range {
        float lo = std::numeric_limits<float>::max();
        float hi = -std::numeric_limits<float>::max();
    };
    std::unordered_map<const host::GameObject*, Range> spaces;
    for (DissolvePart& part : m_Dissolve) {
        host::MeshRenderer& r = *part.renderer;
        if (!r.dissolveSpace) {
            // The identity matrix leaves the heights in the mesh's own space.
            HeightRange(r, glm::mat4(1.0f), part.minY, part.maxY);
            continue;
        }
        // The right factor applies first: mesh to world, then world to the shared space. The
        // result is taken once, in OnShow, so a part moved within that space later keeps its old
        // heights.
        const glm::mat4 toSpace = r.dissolveSpace->transform().worldToLocalMatrix() *
                                  r.gameObject()->transform().localToWorldMatrix();
        HeightRange(r, toSpace, part.minY, part.maxY);
        Range& range = spaces[r.dissolveSpace];
        range.lo = std::min(range.lo, part.minY);
        range.hi = std::max(range.hi, part.maxY);
    }
    // A second pass is needed because a space's range is complete only after all its parts were
    // read. Two parts at 0 to 2 and 2 to 5 both end up with 0 to 5, so a progress of 0.4 cuts both
    // at height 2.
    for (DissolvePart& part : m_Dissolve)
        if (part.renderer->dissolveSpace) {
            const Range& range = spaces[part.renderer->dissolveSpace];
            part.minY = range.lo;
            part.maxY = range.hi;
        }
}

void BuildEntityChildView::ShowProgress(float p) {
    // Clamped so that the cut stays between bottom and top: a part from -1 to 3 at 0.25 gets -1 +
    // 0.25 * 4 = 0. The bar below receives p as it came.
    const float t = std::clamp(p, 0.0f, 1.0f);
    for (const DissolvePart& part : m_Dissolve)
        part.renderer->material().SetFloat(DissolveProperty, part.minY + t * (part.maxY - part.minY));
    if (BindView && BindView->Progress) BindView->Progress->SetFillAmount(p);
}

void BuildEntityChildView::ShowBuildInfo() {
    if (!BindView || !Data) return;
    const Compound::BuildType type = Data->CurrentBuildType();
    // The progress bar belongs to the construction site only.
    SetActiveIfAny(BindView->BuildUI, type == Compound::BuildType::Building);
    switch (type) {
        case Compound::BuildType::Init:
            SetActiveIfAny(BindView->Building, false);
            SetActiveIfAny(BindView->Builded, false);
            SetObstacle(false);
            // Places are forgotten here and in the finished state, but not under construction,
            // where each progress event comes through this method and would otherwise reshuffle
            // the waiting characters.
            BuildCharacterList.clear();
            break;
        case Compound::BuildType::Building:
            SetActiveIfAny(BindView->Building, true);
            SetActiveIfAny(BindView->Builded, false);
            SetObstacle(true);
            // A maximum of 0 counts as complete, which avoids a division by zero. The casts keep 3
            // of 10 at 0.3.
            ShowProgress(Data->BuildMaxCount > 0 ? static_cast<float>(Data->CurrentBuildCount()) /
                                                       static_cast<float>(Data->BuildMaxCount)
                                                 : 1.0f);
            break;
        case Compound::BuildType::Builded:
            SetObstacle(true);
            SetActiveIfAny(BindView->Building, false);
            SetActiveIfAny(BindView->Builded, true);
            BuildCharacterList.clear();
            break;
        default:
            // An unknown state leaves both looks and the obstacle as they were, though the
            // progress display is already hidden by then.
            Log::Warning("BuildID:{0} CurrentBuildType:{1} is not deal", Data->BuildID,
                         static_cast<int32_t>(type));
            break;
    }
}

void BuildEntityChildView::SetObstacle(bool enabled) {
    if (BindView && BindView->Obstacle) BindView->Obstacle->SetEnabled(enabled);
}

// The first call for a character adds it to the list; further calls give the same place as long as
// nobody ahead of it leaves.
glm::vec3 BuildEntityChildView::GetBuildPos(CharacterEntity* character) {
    auto it = std::find(BuildCharacterList.begin(), BuildCharacterList.end(), character);
    // Inserting may move the vector's storage, so the iterator it returns has to replace the old
    // one before the index is taken.
    if (it == BuildCharacterList.end()) it = BuildCharacterList.insert(BuildCharacterList.end(), character);
    const auto i = static_cast<int32_t>(it - BuildCharacterList.begin());
    if (!BindView || !BindView->BuildCharacterPos)
        return Root ? Root->transform().position() : glm::vec3(0.0f);
    // Places fan out to both sides in turn: indices 0, 1, 2, 3, 4 give steps 0, -1, 1, -2, 2. With
    // 20 segments a step is 18 degrees, so index 3 stands at -36. Index 20 (step 10, 180 degrees)
    // falls on the place of index 19 (step -10), so places repeat from there on.
    const int32_t step =
        static_cast<int32_t>(std::ceil(static_cast<float>(i) * 0.5f)) * (i % 2 == 1 ? -1 : 1);
    const float angle =
        glm::radians(360.0f / static_cast<float>(std::max(1, BindView->Segments)) * static_cast<float>(step));
    const glm::vec3 local(std::cos(angle) * BindView->Radius, 0.0f, std::sin(angle) * BindView->Radius);
    return BindView->BuildCharacterPos->TransformPoint(local);
}

glm::vec3 BuildEntityChildView::GetLookPos() const {
    if (BindView && BindView->BuildCharacterPos) return BindView->BuildCharacterPos->position();
    return Root ? Root->transform().position() : glm::vec3(0.0f);
}

// Picks a point in the world-aligned box around the transformed mesh bounds. For a rotated part
// that box is larger than the mesh, so the point can lie off its surface.
glm::vec3 BuildEntityChildView::GetRandomPos() const {
    if (!RenderingTarget) return Root ? Root->transform().position() : glm::vec3(0.0f);
    glm::vec3 min, max;
    MeshBounds(*RenderingTarget, min, max);
    const glm::mat4& m = RenderingTarget->transform()->localToWorldMatrix();
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                              corner & 4 ? max.z : min.z);
        const glm::vec3 world(m * glm::vec4(local, 1.0f));
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
    return {host::Random::Range(lo.x, hi.x), host::Random::Range(lo.y, hi.y),
            host::Random::Range(lo.z, hi.z)};
}

void BuildEntityChildView::RemoveCharacter(CharacterEntity* character) {
    // Everyone behind the removed character moves up one index and so changes sides: after index 1
    // leaves, index 2 goes from step 1 to step -1 at its next GetBuildPos.
    BuildCharacterList.erase(std::remove(BuildCharacterList.begin(), BuildCharacterList.end(), character),
                             BuildCharacterList.end());
}

void BuildEntityChildView::OnBuildProgress(void* sender, GameFrame::GameEventArgs& e) {
    if (Data && static_cast<ShowBuildProgressEventArg&>(e).BuildID == Data->BuildID) ShowBuildInfo();
}

void BuildEntityChildView::OnBuildSuccess(void* sender, GameFrame::GameEventArgs& e) {
    if (!Data) return;
    const int32_t buildID = static_cast<ShowBuildSuccessEventArg&>(e).BuildID;
    if (buildID == Data->BuildID) {
        // The form is handed the address of the id inside the BuildInfo, so that object has to
        // live as long as the form reads it.
        if (GameFrame::UIComponent* ui = Lauch::UI())
            ui->OpenUIForm("Win_NewFloorWindow", &Data->BuildID, false);
        if (auto* buried = DataLinks::Find<DataBuriedEvent>()) {
            const auto* worlds = DataLinks::Find<Compound::DataWorld>();
            // Building 3 is reported as 4, and the world as 0 when there is no DataWorld.
            buried->GameLevelEvent(worlds ? worlds->CurrentWorldID->Value() : 0, Data->BuildID + 1);
        }
        SetObstacle(true);
    } else if (buildID + 1 == Data->BuildID) {
        // When plot 3 is finished, plot 4 reads its state again and redraws.
        ShowBuildInfo();
    }
}

void BuildEntityChildView::Clear() {
    BuildCharacterList.clear();
    // Compared before it is reset, so a camera assigned by someone else in the meantime stays.
    // This has to run before the base Clear, as it still needs BindView.
    if (m_BarCamera && BindView && BindView->BuildUI)
        if (auto* canvas = BindView->BuildUI->GetComponent<host::ui::Canvas>();
            canvas && canvas->worldCamera() == m_BarCamera)
            canvas->SetWorldCamera(nullptr);
    m_BarCamera = nullptr;
    m_Dissolve.clear();
    RenderingTarget = nullptr;
    Data = nullptr;
    EntityChildViewBindBehaviour<BuildBind>::Clear();
}
