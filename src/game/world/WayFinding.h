// WayFinding: a self-contained A* search over a graph of points.
//
// The graph is made of IPoint nodes that list their neighbours
// (GetSurroundPoint). AStart::StartAStar(start, end) searches it with the
// distance function GetDistanceFun, which the caller sets (for example the
// straight-line distance between PointVec values); without one the search
// logs an error and finds nothing. The search takes the open point with the
// smallest F (earlier points win ties), closes it, removes every closed point
// from its neighbour list (the list is changed in place), then relaxes or
// opens each remaining neighbour in list order, and ends as soon as the end
// point is open: the path is then the chain of Parent links from the end
// back to the start. It ends without a path when no open point is left.
// G, H and Parent of the points are left as the search set them, so a graph
// is searched once (or its points reset by the caller).
//
// PointInfo is the pooled IPoint: PointInfo::Create(position) takes a record
// with an empty neighbour list; giving it back (ReferencePool::Release)
// drops the list. The points do not own their neighbours. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/core/ReferencePool.h"

namespace WayFinding {

class IPoint {
public:
    virtual ~IPoint() = default;
    virtual float F() const = 0;
    virtual float G() const = 0;
    virtual void SetG(float g) = 0;
    virtual float H() const = 0;
    virtual void SetH(float h) = 0;
    virtual IPoint* Parent() const = 0;
    virtual void SetParent(IPoint* parent) = 0;
    // Parent = parent and G = parent's G + g.
    virtual void SetParent(IPoint* parent, float g) = 0;
    virtual glm::vec3 PointVec() const = 0;
    virtual std::vector<IPoint*>& GetSurroundPoint() = 0;
};

class PointInfo final : public IPoint, public GameFrame::IReference {
public:
    float m_G = 0.0f;
    float m_H = 0.0f;
    IPoint* m_Parent = nullptr;
    glm::vec3 m_Position{0.0f};
    std::vector<IPoint*> SurroundPoints;

    static PointInfo* Create(const glm::vec3& position);

    float F() const override { return m_G + m_H; }
    float G() const override { return m_G; }
    void SetG(float g) override { m_G = g; }
    float H() const override { return m_H; }
    void SetH(float h) override { m_H = h; }
    IPoint* Parent() const override { return m_Parent; }
    void SetParent(IPoint* parent) override { m_Parent = parent; }
    void SetParent(IPoint* parent, float g) override;
    glm::vec3 PointVec() const override { return m_Position; }
    std::vector<IPoint*>& GetSurroundPoint() override { return SurroundPoints; }
    void Clear() override;
};

class AStart {
public:
    using DistanceFunction = std::function<float(IPoint* a, IPoint* b)>;
    // Set by the caller; the search uses nothing else to measure.
    static inline DistanceFunction GetDistanceFun;

    // True when a path to endPoint was found (follow endPoint's Parent links).
    static bool StartAStar(IPoint* startPoint, IPoint* endPoint);
    // The first point in list order with the smallest F; nullptr for an empty list.
    static IPoint* GetMinFPoint(const std::vector<IPoint*>& list);
    // Opens point from parentPoint: Parent, H = d(point, end), G = parent's G + d(point, parent).
    static void SetPoint(IPoint* point, IPoint* parentPoint, IPoint* endPoint);
    // The chain of Parent links from endPoint back to startPoint, start first;
    // empty when endPoint's chain does not reach startPoint.
    static std::vector<IPoint*> GetPath(IPoint* startPoint, IPoint* endPoint);
};

}  // namespace WayFinding
