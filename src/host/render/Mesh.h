// Mesh: primitive shapes as vertex data, in the mesh's own units.
//
// Every shape is centred on its origin unless noted: box 1 x 1 x 1; sphere of
// diameter 1; cylinder and capsule of diameter 1 and height 2 (y from -1 to
// 1); cone of base diameter 1 and height 1 (base at y = -0.5, tip at 0.5);
// quad 1 x 1 in the XY plane facing -Z (towards a camera looking along +Z).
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

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Cone, Quad };
constexpr int PrimitiveTypeCount = 6;

const char* PrimitiveTypeName(PrimitiveType type);
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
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
