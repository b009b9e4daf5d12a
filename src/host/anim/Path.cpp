// Path: Catmull-Rom and linear segments with an arc-length table.
#include "host/anim/Path.h"

#include <algorithm>

namespace host {

// Samples each segment once at construction and keeps the running distance, so that a fraction of
// the length can later be turned into a segment and its parameter. Evaluate searches that table
// and hands the result to SegmentPoint, the same function the constructor measures with. An empty
// list becomes one point at the origin and a resolution below 1 becomes 1, which keeps the later
// divisions and end lookups valid.
Path::Path(std::vector<glm::vec3> points, PathType type, int resolution)
    : m_points(std::move(points)), m_type(type), m_resolution(std::max(1, resolution)) {
    if (m_points.empty()) m_points.push_back(glm::vec3(0.0f));
    size_t segments = m_points.size() - 1;
    m_cumulative.assign(segments * static_cast<size_t>(m_resolution) + 1, 0.0f);
    glm::vec3 previous = m_points.front();
    size_t k = 1;
    for (size_t s = 0; s < segments; ++s)
        for (int j = 1; j <= m_resolution; ++j, ++k) {
            glm::vec3 p = SegmentPoint(s, static_cast<float>(j) / static_cast<float>(m_resolution));
            m_cumulative[k] = m_cumulative[k - 1] + glm::length(p - previous);
            previous = p;
        }
    m_length = m_cumulative.back();
}

glm::vec3 Path::SegmentPoint(size_t segment, float u) const {
    size_t n = m_points.size();
    if (n == 1) return m_points.front();
    segment = std::min(segment, n - 2);
    const glm::vec3& p1 = m_points[segment];
    const glm::vec3& p2 = m_points[segment + 1];
    if (m_type == PathType::Linear) return p1 + (p2 - p1) * u;
    // The ends are extended by reflection, so the curve leaves the first point
    // toward the second and arrives at the last along the last segment.
    glm::vec3 p0 = segment > 0 ? m_points[segment - 1] : p1 + (p1 - p2);
    glm::vec3 p3 = segment + 2 < n ? m_points[segment + 2] : p2 + (p2 - p1);
    float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

glm::vec3 Path::Evaluate(float fraction) const {
    size_t n = m_points.size();
    if (n == 1 || m_length <= 0.0f) return m_points.back();
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction >= 1.0f) return m_points.back();
    float d = fraction * m_length;
    // First sample whose cumulative length reaches d.
    auto it = std::lower_bound(m_cumulative.begin() + 1, m_cumulative.end(), d);
    // The search starts at the second entry, so k is at least 1 and k - 1 is a valid index.
    size_t k = static_cast<size_t>(it - m_cumulative.begin());
    if (k >= m_cumulative.size()) return m_points.back();
    float a = m_cumulative[k - 1], b = m_cumulative[k];
    // At d = 0 with a first sample that has not moved, a and b are both 0 and the division is
    // skipped.
    float w = b > a ? (d - a) / (b - a) : 0.0f;
    size_t sampleIndex = k - 1;  // sample at the start of the interval
    // With 10 samples a segment, sampleIndex 23 gives segment 2 and j = 3; a w of 0.5 then makes u
    // = 0.35.
    size_t segment = sampleIndex / static_cast<size_t>(m_resolution);
    float j = static_cast<float>(sampleIndex % static_cast<size_t>(m_resolution));
    float u = (j + w) / static_cast<float>(m_resolution);
    return SegmentPoint(segment, u);
}

float Path::PointFraction(size_t i) const {
    // Without a length to divide by, the first point reports 0 and the others 1.
    if (m_length <= 0.0f || m_points.size() < 2) return i == 0 ? 0.0f : 1.0f;
    i = std::min(i, m_points.size() - 1);
    return m_cumulative[i * static_cast<size_t>(m_resolution)] / m_length;
}

}  // namespace host
