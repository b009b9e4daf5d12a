// Image: sprite meshes for the simple, sliced, tiled and filled types.
#include "host/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UILoad.h"

namespace host::ui {

namespace {
// Turns a sprite and a rect into textured quads and polygons, and reads the image's settings from
// content. PopulateMesh gathers the rect, UV rect and draw colour once and hands them to one
// builder per image type; a case that a builder can't serve falls back to the plain quad. Radial
// fills are cut out of a unit square and only then scaled to the rect. The origin tables are
// matched by position: the index of a name becomes fillOrigin, which in turn indexes the angle
// tables in FilledMesh, so both must keep the same order.
constexpr std::array<std::string_view, 4> kTypes{"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::array<std::string_view, 5> kFillMethods{"Horizontal", "Vertical", "Radial90", "Radial180",
                                                       "Radial360"};
constexpr std::array<std::string_view, 2> kOriginH{"Left", "Right"};
constexpr std::array<std::string_view, 2> kOriginV{"Bottom", "Top"};
// Same order as the corners in FilledMesh: index 1, TopLeft, is the point (0, 1) there.
constexpr std::array<std::string_view, 4> kOrigin90{"BottomLeft", "TopLeft", "TopRight", "BottomRight"};
constexpr std::array<std::string_view, 4> kOrigin180{"Bottom", "Left", "Top", "Right"};
// Ordered differently from kOrigin180: Left is 3 here but 1 there, so a numeric origin can mean
// another side once the fill method changes.
constexpr std::array<std::string_view, 4> kOrigin360{"Bottom", "Right", "Top", "Left"};

// More tiles than this draw the sprite stretched instead.
constexpr int kMaxTiles = 10000;

using Polygon = std::vector<glm::vec2>;

// Positive when b points counter-clockwise of a, negative when clockwise; Wedge relies on this
// sign.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Keeps the part of a convex polygon where side(p) >= 0 (Sutherland-Hodgman, one edge).
template <class Side>
Polygon ClipHalfPlane(const Polygon& in, Side side) {
    Polygon out;
    for (size_t i = 0; i < in.size(); ++i) {
        glm::vec2 a = in[i], b = in[(i + 1) % in.size()];
        float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        // The edge crosses the line, so the crossing point joins the result. With sa = 1 and sb =
        // -3 it lies 1/4 of the way from a to b. Only one of the two is negative here, so the
        // divisor can't be zero.
        if ((sa >= 0) != (sb >= 0)) out.push_back(a + (b - a) * (sa / (sa - sb)));
    }
    return out;
}

// The unit square cut to the wedge around c from angle lo to hi (radians,
// hi - lo <= pi/2, counter-clockwise).
Polygon Wedge(glm::vec2 c, float lo, float hi) {
    Polygon square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glm::vec2 dl(std::cos(lo), std::sin(lo)), dh(std::cos(hi), std::sin(hi));
    // The first cut keeps what lies counter-clockwise of lo, the second what lies clockwise of hi.
    // Around (0, 0) from 0 to 45 degrees this leaves the triangle (0, 0), (1, 0), (1, 1). Past 180
    // degrees the two half planes would no longer overlap in the wanted wedge.
    Polygon p = ClipHalfPlane(square, [&](glm::vec2 q) { return Cross(dl, q - c); });
    return ClipHalfPlane(p, [&](glm::vec2 q) { return -Cross(dh, q - c); });
}
}  // namespace

std::string_view ImageTypeName(ImageType t) {
    return detail::EnumName(t, kTypes);
}
std::string_view FillMethodName(FillMethod m) {
    return detail::EnumName(m, kFillMethods);
}

void Image::SetFillAmount(float v) {
    // NaN needs its own test, as it compares false with both limits and std::clamp would hand it
    // back.
    m_fillAmount = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

float Image::PixelsPerUnit() const {
    float spritePpu = m_sprite ? m_sprite->pixelsPerUnit : 100.0f;
    Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    // Sprite pixels per canvas unit: a sprite at 200 on a canvas with reference 100 gives 2, so 64
    // pixels become 32 units wide.
    return spritePpu / reference;
}

float Image::preferredWidth() const {
    return m_sprite ? m_sprite->rect.width / PixelsPerUnit() : 0.0f;
}
float Image::preferredHeight() const {
    return m_sprite ? m_sprite->rect.height / PixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !m_sprite) return;
    // Brings the anchors together first, so they span none of the parent when the sprite's size is
    // set as the delta.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

void Image::PopulateMesh(UIMesh& mesh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const glm::vec4 uv = m_sprite ? m_sprite->uvRect() : glm::vec4(0, 0, 1, 1);
    const glm::vec4 c = DrawColor();
    switch (type) {
        case ImageType::Sliced:
            // Without a border there is nothing to slice. The fallback also brings preserveAspect
            // into play, which the sliced, tiled and filled builders don't read.
            if (m_sprite && m_sprite->border != glm::vec4(0.0f)) return SlicedMesh(mesh, r, uv, c);
            return SimpleMesh(mesh, r, uv, c);
        case ImageType::Tiled:
            if (m_sprite) return TiledMesh(mesh, r, uv, c);
            return SimpleMesh(mesh, r, uv, c);
        case ImageType::Filled:
            return FilledMesh(mesh, r, uv, c);
        case ImageType::Simple:
        default:
            return SimpleMesh(mesh, r, uv, c);
    }
}

void Image::SimpleMesh(UIMesh& mesh, const Rect& r0, const glm::vec4& uv, const glm::vec4& c) const {
    Rect r = r0;
    if (preserveAspect && m_sprite && m_sprite->rect.width > 0 && m_sprite->rect.height > 0 && r.width > 0 &&
        r.height > 0) {
        // Fit inside the rect, keeping the pivot point where it is.
        const float spriteAspect = m_sprite->rect.width / m_sprite->rect.height;
        const glm::vec2 pivot = rectTransform()->pivot();
        // The rect is too wide, so the height stays. A 2:1 sprite in a 300 x 100 rect gets w =
        // 200, and with pivot.x = 0.5 its left edge moves in by 50.
        if (r.width / r.height > spriteAspect) {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    mesh.AddQuad(r.min(), r.max(), {uv.x, uv.y}, {uv.z, uv.w}, c);
}

void Image::SlicedMesh(UIMesh& mesh, const Rect& r, const glm::vec4& uv, const glm::vec4& c) const {
    // A multiplier of 2 halves the borders: 10 pixels at PixelsPerUnit() 1 become 5 units. Zero or
    // less counts as 1, which also keeps the division defined.
    const float unitsPerPixel =
        1.0f / (PixelsPerUnit() * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1));
    glm::vec4 b = m_sprite->border * unitsPerPixel;  // left, bottom, right, top in canvas units
    // Borders wider than the rect shrink in proportion, as the sprite would.
    for (int axis = 0; axis < 2; ++axis) {
        float sum = b[axis] + b[axis + 2];
        float size = axis == 0 ? r.width : r.height;
        // Borders of 30 and 10 in a rect 20 wide give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes. The test for sum > 0 avoids 0 / 0 when the rect's size is
        // negative and there are no borders.
        if (sum > size && sum > 0) {
            float k = std::max(size, 0.0f) / sum;
            b[axis] *= k;
            b[axis + 2] *= k;
        }
    }
    const float tw = float(m_sprite->texture ? m_sprite->texture->width() : 1);
    const float th = float(m_sprite->texture ? m_sprite->texture->height() : 1);
    const glm::vec4& pb = m_sprite->border;
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    // Uses the border in pixels, not the shrunk one, so a squeezed corner still shows its whole
    // part of the sprite. 8 pixels of a 64 pixel texture move the edge by 0.125.
    const float us[4] = {uv.x, uv.x + pb.x / tw, uv.z - pb.z / tw, uv.z};
    const float vs[4] = {uv.y, uv.y + pb.y / th, uv.w - pb.w / th, uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // A side without a border has a column or row of no size, which would add an empty
            // quad.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
        }
}

void Image::TiledMesh(UIMesh& mesh, const Rect& r, const glm::vec4& uv, const glm::vec4& c) const {
    const float mult = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
    const float tileW = m_sprite->rect.width / PixelsPerUnit() / mult;
    const float tileH = m_sprite->rect.height / PixelsPerUnit() / mult;
    // Also keeps the loops below finite, since a tile size of zero would never advance them.
    if (tileW <= 0 || tileH <= 0 || r.width <= 0 || r.height <= 0) return;
    const double nx = std::ceil(r.width / tileW), ny = std::ceil(r.height / tileH);
    // Checked before any quad is added. Tiles of 5 units in a 1000 x 1000 rect would need 200 x
    // 200 = 40000, so the sprite is drawn once, stretched.
    if (nx * ny > kMaxTiles) return SimpleMesh(mesh, r, uv, c);
    for (float y = r.y; y < r.y + r.height; y += tileH) {
        const float h = std::min(tileH, r.y + r.height - y);
        for (float x = r.x; x < r.x + r.width; x += tileW) {
            // Tiling starts at the rect's minimum corner, so the cut tiles fall at the far ends. A
            // rect 250 wide with tiles of 100 gets widths 100, 100 and 50, the last with half the
            // sprite's u range.
            const float w = std::min(tileW, r.x + r.width - x);
            // A cut tile shows the matching part of the sprite.
            mesh.AddQuad({x, y}, {x + w, y + h}, {uv.x, uv.y},
                         {uv.x + (uv.z - uv.x) * (w / tileW), uv.y + (uv.w - uv.y) * (h / tileH)}, c);
        }
    }
}

void Image::FilledMesh(UIMesh& mesh, const Rect& r, const glm::vec4& uv, const glm::vec4& c) const {
    const float a = m_fillAmount;
    if (a <= 0 || r.width <= 0 || r.height <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            // Size and UV range shrink by the same share, so the sprite is uncovered, not
            // squeezed: at 0.25 a rect 200 wide shows a strip of 50 with a quarter of the u range.
            const float w = r.width * a, du = (uv.z - uv.x) * a;
            if (fillOrigin == static_cast<int>(OriginHorizontal::Right))
                mesh.AddQuad({r.x + r.width - w, r.y}, r.max(), {uv.z - du, uv.y}, {uv.z, uv.w}, c);
            else
                mesh.AddQuad(r.min(), {r.x + w, r.y + r.height}, {uv.x, uv.y}, {uv.x + du, uv.w}, c);
            return;
        }
        case FillMethod::Vertical: {
            const float h = r.height * a, dv = (uv.w - uv.y) * a;
            if (fillOrigin == static_cast<int>(OriginVertical::Top))
                mesh.AddQuad({r.x, r.y + r.height - h}, r.max(), {uv.x, uv.w - dv}, {uv.z, uv.w}, c);
            else
                mesh.AddQuad(r.min(), {r.x + r.width, r.y + h}, {uv.x, uv.y}, {uv.z, uv.y + dv}, c);
            return;
        }
        default:
            break;
    }
    // Radial fills sweep in the rect's normalised square, so a fill of 1/8
    // covers 1/8 of any rect. The sweep turns around `centre`; clockwise it
    // starts at startCw and turns towards smaller angles, counter-clockwise at
    // startCcw towards larger ones (degrees, 0 = right, 90 = up).
    const int o = std::clamp(fillOrigin, 0, 3);
    glm::vec2 centre(0.5f);
    float startCw = 0, startCcw = 0, span = 360;
    if (fillMethod == FillMethod::Radial90) {
        static const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float inward[4] = {45, -45, -135, 135};
        centre = corners[o];
        span = 90;
        // inward points from the corner to the middle of the square, and the quarter reaches 45
        // degrees to either side. For BottomLeft it is 45, so clockwise starts at 90 (up) and
        // counter-clockwise at 0 (right).
        startCw = inward[o] + 45;
        startCcw = inward[o] - 45;
    } else if (fillMethod == FillMethod::Radial180) {
        static const glm::vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float inward[4] = {90, 0, -90, 180};
        centre = edges[o];
        span = 180;
        // Likewise with 90 degrees to either side: from the bottom edge, clockwise starts at 180
        // (left) and counter-clockwise at 0 (right).
        startCw = inward[o] + 90;
        startCcw = inward[o] - 90;
    } else {
        // Radial360 starts pointing at its origin side.
        static const float side[4] = {-90, 0, 90, 180};
        startCw = startCcw = side[o];
    }
    const float sweep = span * a;
    // Either direction ends up as a range with lo below hi, which the loop and Wedge need.
    // Radial360 from Top, clockwise at 0.25, has a sweep of 90 and so covers 0 to 90 degrees, the
    // upper right quarter.
    const float lo = fillClockwise ? startCw - sweep : startCcw;
    const float hi = fillClockwise ? startCw : startCcw + sweep;
    // Pieces of at most 90 degrees keep every wedge convex.
    for (float from = lo; from < hi - 1e-4f; from += 90.0f) {
        const float to = std::min(hi, from + 90.0f);
        Polygon p = Wedge(centre, glm::radians(from), glm::radians(to));
        if (p.size() < 3) continue;
        // Scaling comes after the cut, so angles belong to the unit square: in a 200 x 100 rect a
        // 45 degree edge from a corner runs along the diagonal.
        for (auto& q : p) q = glm::vec2(r.x + q.x * r.width, r.y + q.y * r.height);
        mesh.AddConvexPolygon(p, r, uv, c);
    }
}

namespace {
// "fillOrigin": a number, or the origin's name for the fill method.
bool ReadFillOrigin(Image& c, FieldReader& r, std::string_view key, int& out) {
    // at() throws when the key is absent, so this must be called only for a key that is present.
    if (r.json().at(std::string(key)).is_string()) {
        std::string s;
        r.Read(key, s);
        auto find = [&](auto& names) {
            for (size_t k = 0; k < names.size(); ++k)
                if (names[k] == s) return static_cast<int>(k);
            return -1;
        };
        int found = -1;
        // The same name has a different index per method (Left is 0 for Horizontal, 3 for
        // Radial360), so fillMethod must already hold its final value here. The field table lists
        // it before fillOrigin.
        switch (c.fillMethod) {
            case FillMethod::Horizontal:
                found = find(kOriginH);
                break;
            case FillMethod::Vertical:
                found = find(kOriginV);
                break;
            case FillMethod::Radial90:
                found = find(kOrigin90);
                break;
            case FillMethod::Radial180:
                found = find(kOrigin180);
                break;
            case FillMethod::Radial360:
                found = find(kOrigin360);
                break;
        }
        if (found < 0) {
            r.Fail(key, "unknown origin \"" + s + "\" for fill method " +
                            std::string(FillMethodName(c.fillMethod)));
            return false;
        }
        out = found;
        return true;
    }
    int32_t i = 0;
    if (!r.Read(key, i)) return false;
    // Linear fills have two origins and radial ones four, so 3 is accepted for Radial90 but fails
    // for Vertical.
    const int count = c.fillMethod == FillMethod::Horizontal || c.fillMethod == FillMethod::Vertical ? 2 : 4;
    if (i < 0 || i >= count) {
        r.Fail(key, "must be within 0.." + std::to_string(count - 1));
        return false;
    }
    out = i;
    return true;
}

bool ReadSprite(FieldReader& r, std::string_view key, std::shared_ptr<const Sprite>& out) {
    std::string name;
    // An empty name leaves the sprite as it was without reporting an error, unlike an unknown name
    // below.
    if (!r.Read(key, name) || name.empty()) return false;
    std::string error;
    auto s = SpriteLibrary::Find(name, &error);
    if (!s) {
        r.Fail(key, error);
        return false;
    }
    out = std::move(s);
    return true;
}
}  // namespace

const FieldTable& Image::Fields() {
    // The ranges here apply to content. Code can still set pixelsPerUnitMultiplier to zero or
    // less, which the mesh builders then treat as 1.
    static const FieldTable table{
        Graphic::Fields(),
        Field("sprite", &Image::m_sprite).Read(ReadSprite),
        // "type" names the component in content files, so the image type has a key of its own.
        Enum("imageType", &Image::type, kTypes),
        Enum("fillMethod", &Image::fillMethod, kFillMethods),
        Field("fillAmount", &Image::m_fillAmount).Within(0.0f, 1.0f),
        Field("fillOrigin", &Image::fillOrigin).Read(ReadFillOrigin),
        Field("fillClockwise", &Image::fillClockwise),
        Field("preserveAspect", &Image::preserveAspect),
        Field("fillCenter", &Image::fillCenter),
        Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier).Above(0.0f),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(Image, "Image");

}  // namespace host::ui
