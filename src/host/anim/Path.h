// Path: a curve through a list of points, walked at constant speed.
//
// A Catmull-Rom path passes through every point; a linear path joins them
// with straight segments. Evaluate takes the fraction of the path's length
// (not of its segments), so a tween along a path moves at an even speed. The
// length is measured by sampling each segment `resolution` times; more
// samples make the speed more even. Immutable once built; any thread.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace host {

enum class PathType { Linear, CatmullRom };

class Path {
public:
    Path() = default;
    // points: at least one; resolution: samples per segment (at least 1).
    Path(std::vector<glm::vec3> points, PathType type, int resolution = 10);

    // The point at a fraction of the length (clamped to [0, 1]).
    glm::vec3 Evaluate(float fraction) const;
    float Length() const { return m_length; }
    const std::vector<glm::vec3>& points() const { return m_points; }
    // The fraction of the length at which the path reaches point i.
    float PointFraction(size_t i) const;
    // The curve of segment i (from point i to i + 1) at its own parameter u in [0, 1].
    glm::vec3 SegmentPoint(size_t segment, float u) const;

private:
    std::vector<glm::vec3> m_points;
    PathType m_type = PathType::Linear;
    int m_resolution = 10;
    // Cumulative length at every sample: (segments * resolution) + 1 entries.
    std::vector<float> m_cumulative;
    float m_length = 0;
};

}  // namespace host
