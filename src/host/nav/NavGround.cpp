// NavGround: triangle soup for the navigation builder.
#include "host/nav/NavGround.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <glm/glm.hpp>

namespace host {

// Collects world-space triangles, plus solid volumes for blocking boxes, as input for building a
// navigation graph. Quads and boxes are transformed corner by corner and broken down through
// AddTriangle, which keeps three indices and one walkable flag per triangle in step. Append merges
// two grounds by shifting indices, and Bounds and Hash cover triangles and volumes alike.
void NavGround::Clear() {
    blockers.clear();
    vertices.clear();
    indices.clear();
    walkable.clear();
}

void NavGround::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool isWalkable) {
    // Taken before the pushes, so with 6 vertices present the new triangle gets indices 6, 7 and
    // 8. Corners are not shared between triangles.
    const auto base = static_cast<int32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
    walkable.push_back(isWalkable ? 1 : 0);
}

void NavGround::AddQuad(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec2& size,
                        bool isWalkable) {
    // The 2D size holds x and z, so size.y is the depth: (4, 2) gives corners at x ±2 and z ±1.
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    auto P = [&](float x, float z) {
        return glm::vec3(toWorld * glm::vec4(center + glm::vec3(x, 0, z), 1.0f));
    };
    const glm::vec3 a = P(-hx, -hz), b = P(-hx, hz), c = P(hx, hz), d = P(hx, -hz);
    // Recast wants the up side counter-clockwise seen from above (y up, -z forward): a, b, c.
    AddTriangle(a, b, c, isWalkable);
    // Shares the diagonal a-c with the first triangle and keeps the same winding, so both face up.
    AddTriangle(a, c, d, isWalkable);
}

void NavGround::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size,
                       bool isWalkable) {
    const glm::vec3 h = size * 0.5f;
    glm::vec3 v[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary 101)
        // is +x, -y, +z; the face table and the footprint below rely on this numbering.
        const glm::vec3 local =
            center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        v[i] = glm::vec3(toWorld * glm::vec4(local, 1.0f));
    }
    // Faces as quads (outward winding); the builder only cares about the top
    // for walking and about all of them for solidity.
    const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1},
                             {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (auto& f : faces) {
        AddTriangle(v[f[0]], v[f[1]], v[f[2]], isWalkable);
        AddTriangle(v[f[0]], v[f[2]], v[f[3]], isWalkable);
    }
    // Walkable boxes leave no volume, since one would rule out walking on their own top.
    if (!isWalkable) {
        NavVolume vol;
        vol.minY = std::numeric_limits<float>::max();
        vol.maxY = std::numeric_limits<float>::lowest();
        // Takes all eight corners, because the transform may tilt or flip the box and a fixed top
        // or bottom corner would then be wrong.
        for (const auto& p : v) {
            vol.minY = std::min(vol.minY, p.y);
            vol.maxY = std::max(vol.maxY, p.y);
        }
        // The footprint of a box turned about y only: the bottom face's corners, in order.
        for (int i : {0, 1, 5, 4}) vol.footprint.push_back(v[i]);
        blockers.push_back(std::move(vol));
    }
}

void NavGround::Append(const NavGround& other) {
    blockers.insert(blockers.end(), other.blockers.begin(), other.blockers.end());
    // Must be read before the insert: appending to 4 vertices turns the other ground's index 0
    // into 4. Blockers hold points rather than indices and need no shift.
    const auto base = static_cast<int32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int32_t i : other.indices) indices.push_back(base + i);
    walkable.insert(walkable.end(), other.walkable.begin(), other.walkable.end());
}

void NavGround::Bounds(glm::vec3& min, glm::vec3& max) const {
    min = glm::vec3(std::numeric_limits<float>::max());
    max = glm::vec3(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    for (const auto& b : blockers)
        for (const auto& p : b.footprint) {
            // Footprint points give only x and z; their own y is replaced by the volume's range.
            min = glm::min(min, glm::vec3(p.x, b.minY, p.z));
            max = glm::max(max, glm::vec3(p.x, b.maxY, p.z));
        }
}

// Works on raw bytes in stored order, so the same triangles added in another order generally give
// a different value.
uint64_t NavGround::Hash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    for (const auto& v : vertices) mix(&v, sizeof v);
    if (!indices.empty()) mix(indices.data(), indices.size() * sizeof(int32_t));
    if (!walkable.empty()) mix(walkable.data(), walkable.size());
    // Volumes are mixed in too, so a change to a blocker's footprint or height range also alters
    // the input.
    for (const auto& b : blockers) {
        for (const auto& p : b.footprint) mix(&p, sizeof p);
        mix(&b.minY, sizeof b.minY);
        mix(&b.maxY, sizeof b.maxY);
    }
    return h;
}

}  // namespace host
