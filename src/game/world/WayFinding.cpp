// WayFinding: the A* steps.
#include "game/world/WayFinding.h"

#include <algorithm>
#include <limits>

#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"

// Finds a route by repeatedly closing the open point with the smallest F and storing each step as
// a Parent link on the points themselves. StartAStar opens new neighbours through SetPoint and
// re-parents open ones through the two-argument SetParent. GetPath does no searching: it reads the
// links a successful StartAStar left behind, so it must run after it.
GAMEFRAME_REGISTER_TYPE(WayFinding::PointInfo, "WayFinding.PointInfo");

namespace WayFinding {

namespace {
bool Contains(const std::vector<IPoint*>& list, const IPoint* p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}
}  // namespace

PointInfo* PointInfo::Create(const glm::vec3& position) {
    PointInfo* p = GameFrame::ReferencePool::Acquire<PointInfo>();
    p->m_G = 0.0f;
    p->m_H = 0.0f;
    p->m_Parent = nullptr;
    p->m_Position = position;
    p->SurroundPoints.clear();
    return p;
}

void PointInfo::SetParent(IPoint* parent, float g) {
    m_Parent = parent;
    m_G = parent ? parent->G() + g : g;
}

// m_Position keeps its old value here; Create overwrites it when the record is taken again.
void PointInfo::Clear() {
    SurroundPoints.clear();
    m_Parent = nullptr;
    m_G = m_H = 0.0f;
}

IPoint* AStart::GetMinFPoint(const std::vector<IPoint*>& list) {
    IPoint* best = nullptr;
    float bestF = std::numeric_limits<float>::max();
    for (IPoint* p : list)
        if (p->F() < bestF) {
            bestF = p->F();
            best = p;
        }
    // Every F at the largest float (or above): the first point still stands for the list.
    if (!best && !list.empty()) best = list.front();
    return best;
}

void AStart::SetPoint(IPoint* point, IPoint* parentPoint, IPoint* endPoint) {
    point->SetParent(parentPoint);
    point->SetH(GetDistanceFun(point, endPoint));
    // The one-argument SetParent of PointInfo leaves G alone, so G is written here.
    point->SetG(parentPoint->G() + GetDistanceFun(point, parentPoint));
}

bool AStart::StartAStar(IPoint* startPoint, IPoint* endPoint) {
    if (!startPoint || !endPoint) return false;
    if (!GetDistanceFun) {
        GameFrame::Log::Error("AStart: no distance function is set; the search finds nothing");
        return false;
    }
    std::vector<IPoint*> open{startPoint};
    std::vector<IPoint*> closed;
    while (!open.empty()) {
        IPoint* current = GetMinFPoint(open);
        // The find cannot miss: open is not empty, and GetMinFPoint then returns one of its
        // elements.
        open.erase(std::find(open.begin(), open.end(), current));
        closed.push_back(current);
        std::vector<IPoint*>& around = current->GetSurroundPoint();
        std::erase_if(around, [&](IPoint* n) { return Contains(closed, n); });
        for (IPoint* n : around) {
            const float d = GetDistanceFun(n, current);
            if (Contains(open, n)) {
                // With current G 2, d 1 and n G 5, 3 < 5 holds, so n moves under current with G 3.
                // H stays, since it depends on n and the end alone.
                if (current->G() + d < n->G()) n->SetParent(current, d);
            } else {
                SetPoint(n, current, endPoint);
                open.push_back(n);
            }
            if (Contains(open, endPoint)) return true;
        }
    }
    return false;
}

std::vector<IPoint*> AStart::GetPath(IPoint* startPoint, IPoint* endPoint) {
    std::vector<IPoint*> path;
    for (IPoint* p = endPoint; p; p = p->Parent()) {
        path.push_back(p);
        if (p == startPoint) {
            std::reverse(path.begin(), path.end());
            return path;
        }
        // A parent chain longer than any graph could be is a loop.
        if (path.size() > 1000000) break;
    }
    // Reached when the chain runs out before startPoint, or when the loop guard breaks.
    return {};
}

}  // namespace WayFinding
