// UIGeometry: the small value types shared by the UI toolkit and its renderer.
//
// Rect is a 2D rectangle in some local space (x, y is the minimum corner).
// UIMesh is what a Graphic hands to the renderer: triangles in the local space
// of its RectTransform (multiply by the transform's localToWorldMatrix), with
// the final colour already in each vertex. Plain values; no threading rules.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace host::ui {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a point on the border of two touching rects hits both.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct UIVertex {
    glm::vec3 position{0.0f};  // RectTransform local space
    glm::vec2 uv{0.0f};        // texture coordinates; v = 0 is the bottom row of the image
    glm::vec4 color{1.0f};     // straight (not premultiplied) alpha
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t>
        indices;  // triangles, counter-clockwise in the xy plane (x right, y up); draw without culling

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // A quad from its min and max corners with the matching uv corners.
    void AddQuad(glm::vec2 posMin, glm::vec2 posMax, glm::vec2 uvMin, glm::vec2 uvMax,
                 const glm::vec4& color);
    // A convex polygon as a fan from its first point; uv maps the local rect
    // `area` linearly onto `uvArea` (x, y = uv min; z, w = uv max).
    void AddConvexPolygon(const std::vector<glm::vec2>& points, const Rect& area, const glm::vec4& uvArea,
                          const glm::vec4& color);
    // Sum of the triangle areas (tests and checks).
    float Area() const;
};

}  // namespace host::ui
