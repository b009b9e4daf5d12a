// Image: a sprite (or plain colour) drawn in a RectTransform's rect.
//
// Types: Simple (the sprite stretched over the rect, or fitted when
// preserveAspect), Sliced (9-slice by the sprite's border; fillCenter false
// leaves the middle out), Tiled (repeated at the sprite's size) and Filled
// (the part given by fillAmount, 0..1: Horizontal from the left or right,
// Vertical from the bottom or top, Radial90/180/360 sweeping around a corner,
// an edge midpoint or the centre; fillOrigin picks the corner/edge, see the
// Origin enums; fillClockwise the direction). With no sprite the rect is drawn
// in plain colour (the renderer uses a white texture). PopulateMesh builds the
// triangles; hit testing always uses the whole rect.
// JSON: "Image" {"sprite": name, "color", "raycastTarget", "imageType":
// "Simple" | "Sliced" | "Tiled" | "Filled", "fillMethod", "fillOrigin" (a
// number or the origin's name), "fillAmount", "fillClockwise",
// "preserveAspect", "fillCenter", "pixelsPerUnitMultiplier"}. The image type
// is "imageType" because "type" names the component in content files.
// Owned by its GameObject. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "host/ui/Graphic.h"
#include "host/ui/Sprite.h"

namespace host {
class FieldTable;
}

namespace host::ui {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1.0f;

    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float v);  // clamped to 0..1

    // The sprite's size in canvas units (0 without a sprite).
    float preferredWidth() const;
    float preferredHeight() const;
    // Sizes the rect to the sprite.
    void SetNativeSize();

    // Appends the triangles of the current type (see the header comment).
    void PopulateMesh(UIMesh& mesh) const override;
    static const FieldTable& Fields();

private:
    float PixelsPerUnit() const;
    void SimpleMesh(UIMesh& mesh, const Rect& r, const glm::vec4& uv, const glm::vec4& c) const;
    void SlicedMesh(UIMesh& mesh, const Rect& r, const glm::vec4& uv, const glm::vec4& c) const;
    void TiledMesh(UIMesh& mesh, const Rect& r, const glm::vec4& uv, const glm::vec4& c) const;
    void FilledMesh(UIMesh& mesh, const Rect& r, const glm::vec4& uv, const glm::vec4& c) const;

    std::shared_ptr<const Sprite> m_sprite;
    float m_fillAmount = 1.0f;
};

std::string_view ImageTypeName(ImageType t);
std::string_view FillMethodName(FillMethod m);

}  // namespace host::ui
