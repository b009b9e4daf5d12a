// Mesh: primitive shapes as vertex data, in the mesh's own units.
//
// Every shape is centred on its origin unless noted: box 1 x 1 x 1; sphere of
// diameter 1; cylinder and capsule of diameter 1 and height 2 (y from -1 to
// 1); cone of base diameter 1 and height 1 (base at y = -0.5, tip at 0.5);
// quad 1 x 1 in the XY plane facing -Z (towards a camera looking along +Z);
// prism 1 x 1 x 1 with its ridge along z at the top (a roof); pyramid on a
// 1 x 1 base, height 1 (base at y = -0.5).
// Rounded box and rounded cylinder have the box's and the cylinder's size
// with their edges rounded by a radius in world units, whatever the object's
// scale: a vertex lies at `position` + `bevel` x radius, divided by the
// object's scale along each axis (the renderer does that per instance). Their
// faces darken towards the edges (`ao`), so neighbouring slabs read apart.
// Triangles wind counter-clockwise seen from outside in a right-handed frame.
// Plain data, any thread; the renderer uploads each shape once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace host {

enum class PrimitiveType {
    Box,
    Sphere,
    Cylinder,
    Capsule,
    Cone,
    Quad,
    RoundedBox,
    RoundedCylinder,
    Prism,
    Pyramid
};
constexpr int PrimitiveTypeCount = 10;

const char* PrimitiveTypeName(PrimitiveType type);
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec3 bevel{0.0f};  // offset in units of the bevel radius (rounded shapes)
    float ao = 1.0f;        // baked occlusion: 1 open, lower towards edges
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // Bounds of the positions, for the height dissolve and culling.
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

MeshData BuildPrimitive(PrimitiveType type);

}  // namespace host
