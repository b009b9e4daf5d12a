// NavGround: the triangles a navigation graph is built from.
//
// Walkable triangles become ground where their slope allows; blocking
// triangles (walls, props) are solid but never walkable, and a blocking box
// also leaves a volume in which nothing is walkable (so the ground under a
// tall block is not an island of its own). Coordinates are
// world space, y up. A plain value type; the scene's NavSurface components
// produce one with NavGround::FromScene.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace host {

class Scene;

// A convex prism: a footprint polygon (its y ignored) from minY to maxY.
struct NavVolume {
    std::vector<glm::vec3> footprint;
    float minY = 0.0f;
    float maxY = 0.0f;
};

struct NavGround {
    std::vector<NavVolume> blockers;
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> indices;   // three per triangle, counter-clockwise seen from above
    std::vector<uint8_t> walkable;  // one per triangle: 1 walkable, 0 blocking

    size_t TriangleCount() const { return walkable.size(); }
    bool Empty() const { return walkable.empty() && blockers.empty(); }
    void Clear();

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool isWalkable);
    // A horizontal rectangle (size x by z) centred on center, transformed by toWorld.
    void AddQuad(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec2& size, bool isWalkable);
    // A box of the given size centred on center, transformed by toWorld.
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, bool isWalkable);
    void Append(const NavGround& other);

    // Bounds of every vertex; min > max when empty.
    void Bounds(glm::vec3& min, glm::vec3& max) const;
    // A digest of the geometry: equal ground gives an equal hash.
    uint64_t Hash() const;

    // The ground of every active NavSurface in the scene.
    static NavGround FromScene(const Scene& scene);
};

}  // namespace host
