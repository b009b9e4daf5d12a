// UIGeometry: mesh building helpers.
#include "host/ui/UIGeometry.h"

#include <cmath>

namespace host::ui {

// Appends textured, coloured triangles to a UIMesh and measures their total area. Both Add methods
// note the vertex count first and offset their indices by it, so shapes can be added one after
// another to the same two vectors. Area then walks the index triples of all of them.
void UIMesh::AddQuad(glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB, const glm::vec4& color) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{a.x, a.y, 0.0f}, {uvA.x, uvA.y}, color});
    vertices.push_back({{a.x, b.y, 0.0f}, {uvA.x, uvB.y}, color});
    vertices.push_back({{b.x, b.y, 0.0f}, {uvB.x, uvB.y}, color});
    vertices.push_back({{b.x, a.y, 0.0f}, {uvB.x, uvA.y}, color});
    // Counter-clockwise in x-right, y-up: a, (b.x, a.y), b and a, b, (a.x, b.y).
    indices.insert(indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
}

void UIMesh::AddConvexPolygon(const std::vector<glm::vec2>& points, const Rect& area, const glm::vec4& uvArea,
                              const glm::vec4& color) {
    // Fewer than three points enclose nothing, so the mesh is left as it was.
    if (points.size() < 3) return;
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    for (const glm::vec2& p : points) {
        // Fraction of the way across the area: with area.x 10 and width 200, x = 60 gives 0.25. A
        // side of zero length gives 0 instead of a division by zero.
        glm::vec2 t(area.width != 0 ? (p.x - area.x) / area.width : 0.0f,
                    area.height != 0 ? (p.y - area.y) / area.height : 0.0f);
        glm::vec2 uv(uvArea.x + (uvArea.z - uvArea.x) * t.x, uvArea.y + (uvArea.w - uvArea.y) * t.y);
        vertices.push_back({{p.x, p.y, 0.0f}, uv, color});
    }
    // Keep the fan counter-clockwise whatever order the points came in.
    float signedArea = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2& p = points[i];
        const glm::vec2& q = points[(i + 1) % points.size()];
        // Shoelace sum, twice the signed area. Only its sign matters: positive means the points
        // run counter-clockwise.
        signedArea += p.x * q.y - q.x * p.y;
    }
    const uint32_t n = static_cast<uint32_t>(points.size());
    for (uint32_t i = 1; i + 1 < n; ++i) {
        if (signedArea >= 0)
            indices.insert(indices.end(), {base, base + i, base + i + 1});
        else
            indices.insert(indices.end(), {base, base + i + 1, base + i});
    }
}

float UIMesh::Area() const {
    float total = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = vertices[indices[i]].position;
        const glm::vec3& b = vertices[indices[i + 1]].position;
        const glm::vec3& c = vertices[indices[i + 2]].position;
        // Taking the absolute value makes the winding irrelevant; overlapping triangles are each
        // counted in full.
        total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return total;
}

}  // namespace host::ui
