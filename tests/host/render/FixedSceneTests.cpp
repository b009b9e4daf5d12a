// The fixed scene: an orthographic camera at 45 degrees over lit boxes (one
// dissolved to half its height) under a 750 x 1334 UI canvas with an image,
// a 30 % filled bar, Latin and Chinese text, a disabled button and a
// half-transparent group. Pixel regions are checked with a small tolerance;
// the PNG stays in the build folder (fixed_scene.png) as a CI artefact.
#include "RenderFixture.h"

#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Sprite.h"
#include "host/ui/Text.h"
#include "host/window/Window.h"

namespace host::test {

namespace {
// Canvas units (750 x 1334, origin bottom-left) to image pixels (y from the top).
struct CanvasToImage {
    float scale;
    int height;
    glm::ivec2 operator()(float x, float y) const {
        return {static_cast<int>(x * scale), height - 1 - static_cast<int>(y * scale)};
    }
};
}  // namespace

class FixedScene : public RenderFixture {
protected:
    GameObject* canvasObj = nullptr;

    void Build() {
        Scene& s = engine->scene();
        OrthoCamera(4.0f, {0, 10, -10}, {45, 0, 0}, {0.2f, 0.2f, 0.25f, 1});
        GameObject* light = s.CreateGameObject("Light");
        light->transform().SetLocalEulerAngles({50, -30, 0});
        auto* l = light->AddComponent<Light>();
        l->intensity = 0.7f;
        l->ambient = glm::vec3(0.3f);
        Box("ground", {0, -0.5f, 0}, {20, 1, 20}, {0.4f, 0.7f, 0.4f, 1});
        Box("left", {-2, 0.5f, 1}, {1, 1, 1}, {0.9f, 0.2f, 0.2f, 1});
        GameObject* d = Box("dissolved", {0, 1.0f, 1}, {1.2f, 2, 1.2f}, {0.2f, 0.4f, 0.9f, 1});
        d->GetComponent<MeshRenderer>()->material().SetFloat(Material::DefaultDissolveProperty, 0.0f);
        Box("right", {2, 0.5f, 1}, {1, 1, 1}, {0.9f, 0.8f, 0.2f, 1});

        canvasObj = s.CreateGameObject("Canvas");
        canvasObj->SetLayer(Layers::UI);
        canvasObj->AddComponent<ui::Canvas>();
        auto* scaler = canvasObj->AddComponent<ui::CanvasScaler>();
        scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {750, 1334};
        scaler->screenMatchMode = ui::ScreenMatchMode::Expand;

        // A 16 x 16 sprite in quadrants: red, green over blue, white (rows from the top).
        std::vector<uint8_t> px;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                glm::u8vec4 c = y < 8
                                    ? (x < 8 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 255, 0, 255))
                                    : (x < 8 ? glm::u8vec4(0, 0, 255, 255) : glm::u8vec4(255, 255, 255, 255));
                px.insert(px.end(), {c.r, c.g, c.b, c.a});
            }
        auto tex = ui::Texture::FromPixels("quadrants", 16, 16, std::move(px));
        ui::Image* image = AddImage(canvasObj, "Picture", {40, 1100}, {200, 200}, glm::vec4(1));
        image->SetSprite(ui::Sprite::Create(tex, "quadrants"));

        AddImage(canvasObj, "BarBack", {40, 1000}, {600, 60}, {0.3f, 0.3f, 0.3f, 1});
        ui::Image* fill = AddImage(canvasObj, "BarFill", {40, 1000}, {600, 60}, {0.1f, 0.9f, 0.2f, 1});
        fill->type = ui::ImageType::Filled;
        fill->fillMethod = ui::FillMethod::Horizontal;
        fill->SetFillAmount(0.3f);

        AddImage(canvasObj, "TextBack", {40, 300}, {670, 180}, {0.05f, 0.05f, 0.1f, 1});
        AddText(canvasObj, "Latin", {60, 400}, {640, 70}, "Gold 12,345", {1, 1, 1, 1});
        AddText(canvasObj, "Chinese", {60, 310}, {640, 70}, "金币 一二三", {1, 0.85f, 0.2f, 1});

        ui::Image* buttonImage = AddImage(canvasObj, "Button", {40, 100}, {300, 120}, glm::vec4(1));
        auto* button = buttonImage->gameObject()->AddComponent<ui::Button>();
        button->SetTargetGraphic(buttonImage);
        button->SetInteractable(false);

        GameObject* group = canvasObj->CreateChild("Group");
        auto* grt = group->AddComponent<ui::RectTransform>();
        grt->StretchToParent();
        group->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
        AddImage(group, "Faded", {400, 100}, {300, 120}, {1, 0, 0, 1});
    }

    ui::RectTransform* Place(GameObject* o, glm::vec2 pos, glm::vec2 size) {
        auto* rt = o->AddComponent<ui::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    ui::Image* AddImage(GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                        glm::vec4 color) {
        GameObject* o = parent->CreateChild(name);
        Place(o, pos, size);
        auto* img = o->AddComponent<ui::Image>();
        img->SetColor(color);
        return img;
    }
    ui::Text* AddText(GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                      const std::string& text, glm::vec4 color) {
        GameObject* o = parent->CreateChild(name);
        Place(o, pos, size);
        auto* t = o->AddComponent<ui::Text>();
        t->SetText(text);
        t->SetFontSize(56);
        t->SetColor(color);
        t->alignment = ui::TextAnchor::MiddleLeft;
        return t;
    }
    // How many pixels of the box (image pixels) are near `rgb`.
    static int CountNear(const Image& img, glm::ivec2 a, glm::ivec2 b, glm::ivec3 rgb, int tol) {
        int n = 0;
        for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
            for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
                glm::u8vec4 p = img.At(x, y);
                glm::ivec3 d = glm::abs(glm::ivec3(p.r, p.g, p.b) - rgb);
                n += (d.x <= tol && d.y <= tol && d.z <= tol) ? 1 : 0;
            }
        return n;
    }
};

TEST_F(FixedScene, RendersWorldAndCanvasAsExpected) {
    Open(450, 800);
    Build();
    engine->Step(1.0 / 60);  // the button takes its disabled tint (fades on unscaled time)
    engine->Step(0.5);
    Image img = Frame();
    SaveArtefact(img, "fixed_scene.png");
    ASSERT_EQ(img.width, 450);
    ASSERT_EQ(img.height, 800);
    CanvasToImage at{0.6f, img.height};  // expand: min(450 / 750, 800 / 1334) = 0.6

    // World: the dissolved box keeps its lower half only.
    auto* cam = engine->scene().FindObjectOfType<Camera>();
    auto world = [&](glm::vec3 w) {
        glm::vec3 s = cam->WorldToScreenPoint(w);
        return img.At(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    };
    glm::u8vec4 low = world({0, 0.5f, 0.4f}), gone = world({0, 1.9f, 1.6f});
    EXPECT_GT(low.b, low.r + 60);
    EXPECT_LT(gone.b, gone.g);
    glm::u8vec4 top = world({-2, 1.0f, 1}), front = world({-2, 0.5f, 0.5f});
    EXPECT_GT(top.r, top.g + 60);
    EXPECT_NE(top.r, front.r);  // lit: top and front faces differ

    // The sprite's quadrants land the right way up.
    glm::ivec2 p = at(40 + 50, 1100 + 150);
    EXPECT_TRUE(PixelNear(img, p.x, p.y, {255, 0, 0}, 8));  // top-left
    p = at(40 + 150, 1100 + 150);
    EXPECT_TRUE(PixelNear(img, p.x, p.y, {0, 255, 0}, 8));  // top-right
    p = at(40 + 50, 1100 + 50);
    EXPECT_TRUE(PixelNear(img, p.x, p.y, {0, 0, 255}, 8));  // bottom-left
    p = at(40 + 150, 1100 + 50);
    EXPECT_TRUE(PixelNear(img, p.x, p.y, {255, 255, 255}, 8));

    // The bar is filled to 30 %.
    p = at(40 + 600 * 0.15f, 1030);
    EXPECT_TRUE(PixelNear(img, p.x, p.y, {26, 230, 51}, 6));
    p = at(40 + 600 * 0.27f, 1030);
    EXPECT_TRUE(PixelNear(img, p.x, p.y, {26, 230, 51}, 6));
    p = at(40 + 600 * 0.33f, 1030);
    EXPECT_TRUE(PixelNear(img, p.x, p.y, {77, 77, 77}, 6));

    // Texts: white Latin and yellow Chinese glyph pixels in their rows, on the dark panel.
    int latin = CountNear(img, at(60, 400), at(700, 470), {255, 255, 255}, 40);
    int chinese = CountNear(img, at(60, 310), at(700, 380), {255, 217, 51}, 40);
    EXPECT_GT(latin, 150);
    EXPECT_GT(chinese, 150);
    EXPECT_EQ(CountNear(img, at(60, 310), at(700, 380), {255, 255, 255}, 20), 0);
    EXPECT_EQ(CountNear(img, at(60, 400), at(700, 470), {255, 217, 51}, 20), 0);

    // Disabled button: white tinted by the disabled colour (0.784 grey at 0.502 alpha) over the world.
    // Half-transparent group: red at half alpha over the world.
    // The ground there is (0.4, 0.7, 0.4) lit; sample it beside each element.
    glm::ivec2 b = at(190, 160), g = at(550, 160);
    glm::u8vec4 ground = img.At(at(20, 160).x, b.y), bp = img.At(b.x, b.y), gp = img.At(g.x, g.y);
    auto blend = [](float src, float a, int dst) { return static_cast<int>(src * 255 * a + dst * (1 - a)); };
    const float a = 0.502f;
    EXPECT_TRUE(
        PixelNear(img, b.x, b.y,
                  {blend(0.784f, a, ground.r), blend(0.784f, a, ground.g), blend(0.784f, a, ground.b)}, 6));
    EXPECT_TRUE(PixelNear(img, g.x, g.y,
                          {blend(1, 0.5f, ground.r), blend(0, 0.5f, ground.g), blend(0, 0.5f, ground.b)}, 6));
    (void)bp;
    (void)gp;
}

TEST_F(FixedScene, ExpandScaleAndLetterboxHoldAtThreeWindowSizes) {
    Open(450, 800);
    Build();
    auto* canvas = canvasObj->GetComponent<ui::Canvas>();
    struct Case {
        int w, h;
    };
    for (Case c : {Case{450, 800}, Case{900, 1000}, Case{375, 1000}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        video->ResizeWindow(c.w, c.h);
        engine->Step(1.0 / 60);
        glm::ivec4 v = LetterboxRect({c.w, c.h}, {750, 1334});
        EXPECT_EQ(Screen::width(), v.z);
        EXPECT_EQ(Screen::height(), v.w);
        // The view keeps the reference aspect, so expand scales both ways alike.
        float expect = std::min(v.z / 750.0f, v.w / 1334.0f);
        EXPECT_NEAR(canvas->scaleFactor(), expect, 1e-4f);
        Image shot = Frame();
        ASSERT_EQ(shot.width, v.z);
        // The bar's fill edge scales with the view.
        glm::ivec2 p{static_cast<int>((40 + 600 * 0.15f) * expect),
                     shot.height - 1 - static_cast<int>(1030 * expect)};
        EXPECT_TRUE(PixelNear(shot, p.x, p.y, {26, 230, 51}, 6));
    }
}

TEST_F(FixedScene, CanvasesDrawBySortingOrderAndCameraCanvasesThroughTheirCamera) {
    Open(450, 800);
    Scene& s = engine->scene();
    OrthoCamera(5, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1});
    auto canvasWith = [&](const char* name, int order, glm::vec4 colour, glm::vec2 pos) {
        GameObject* c = s.CreateGameObject(name);
        auto* canvas = c->AddComponent<ui::Canvas>();
        canvas->SetSortingOrder(order);
        AddImage(c, "Image", pos, {100, 100}, colour);
        return canvas;
    };
    canvasWith("Top", 5, {1, 0, 0, 1}, {50, 50});
    canvasWith("Below", 1, {0, 1, 0, 1}, {50, 50});
    // A camera canvas: placed in front of a perspective UI camera that draws over the world.
    GameObject* uiCam = s.CreateGameObject("UICamera");
    uiCam->transform().SetLocalPosition({100, 0, 0});
    auto* cam = uiCam->AddComponent<Camera>();
    cam->depth = 1;
    cam->clearFlags = CameraClearFlags::Depth;
    cam->cullingMask = 1u << Layers::UI;
    ui::Canvas* camCanvas = canvasWith("CameraCanvas", 0, {1, 1, 1, 1}, {250, 600});
    camCanvas->SetRenderMode(ui::RenderMode::ScreenSpaceCamera);
    camCanvas->SetWorldCamera(uiCam);
    Image img = Frame();
    SaveArtefact(img, "canvas_order.png");
    EXPECT_TRUE(PixelNear(img, 100, 800 - 100, {255, 0, 0}, 2));      // higher sorting order on top
    EXPECT_TRUE(PixelNear(img, 300, 800 - 650, {255, 255, 255}, 2));  // camera canvas in its camera's pixels
    EXPECT_TRUE(PixelNear(img, 200, 800 - 650, {0, 0, 255}, 2));
}

TEST_F(FixedScene, AModelInACameraCanvasDrawsOverThePanelBeforeItAndUnderTheImageAfterIt) {
    Open(450, 800);
    Scene& s = engine->scene();
    OrthoCamera(5, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1});
    GameObject* uiCam = s.CreateGameObject("UICamera");
    uiCam->transform().SetLocalPosition({100, 0, 0});
    auto* cam = uiCam->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    cam->depth = 1;
    cam->clearFlags = CameraClearFlags::Depth;
    cam->cullingMask = 1u << Layers::UI;
    // A form: a white panel, a red box on it (a child after the panel), a green square after the box.
    GameObject* form = s.CreateGameObject("Form");
    form->SetLayer(Layers::UI);
    auto* canvas = form->AddComponent<ui::Canvas>();
    canvas->SetRenderMode(ui::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCam);
    AddImage(form, "Panel", {25, 200}, {400, 400}, {1, 1, 1, 1});
    GameObject* model = form->CreateChild("Model");
    model->SetLayer(Layers::UI);
    model->transform().SetLocalScale(glm::vec3(200.0f));  // canvas units: pixels 125..325 about the centre
    model->AddComponent<MeshFilter>()->mesh = PrimitiveType::Box;
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->material().color = {1, 0, 0, 1};
    renderer->material().lit = false;
    AddImage(form, "Front", {200, 375}, {50, 50}, {0, 1, 0, 1});
    Image img = Frame();
    SaveArtefact(img, "canvas_model.png");
    const int row = 800 - 1 - 400;
    EXPECT_TRUE(PixelNear(img, 290, row, {255, 0, 0}, 2));     // the model over the panel
    EXPECT_TRUE(PixelNear(img, 225, row, {0, 255, 0}, 2));     // the image after it on top
    EXPECT_TRUE(PixelNear(img, 60, row, {255, 255, 255}, 2));  // the panel beside it
    EXPECT_TRUE(PixelNear(img, 10, 10, {0, 0, 255}, 2));       // the world
    // Moved before the panel in the hierarchy, the model goes under it.
    model->SetSiblingIndex(0);
    img = Frame();
    EXPECT_TRUE(PixelNear(img, 290, row, {255, 255, 255}, 2));
}

TEST_F(FixedScene, AnOutlinedLabelGetsADarkRimOnlyWhereItsGlyphsAre) {
    Open(450, 800);
    Build();
    // Two white labels on a mid-grey panel: the plain one has no dark pixels; the outlined one has a
    // rim of its outline colour round the glyphs, and none beyond it (right of the text).
    AddImage(canvasObj, "Grey", {40, 600}, {670, 300}, {0.5f, 0.5f, 0.5f, 1});
    AddText(canvasObj, "Plain", {60, 780}, {640, 80}, "Gold 99", {1, 1, 1, 1});
    ui::Text* outlined = AddText(canvasObj, "Outlined", {60, 640}, {640, 80}, "Gold 99", {1, 1, 1, 1});
    outlined->outlineSize = 3.0f;
    outlined->outlineColor = {0.05f, 0.02f, 0.0f, 1.0f};
    Image img = Frame();
    SaveArtefact(img, "text_outline.png");
    CanvasToImage at{0.6f, img.height};
    const glm::ivec3 dark{13, 5, 0};
    EXPECT_EQ(CountNear(img, at(60, 780), at(700, 860), dark, 30), 0);
    EXPECT_GT(CountNear(img, at(60, 640), at(700, 720), dark, 30), 100);
    EXPECT_GT(CountNear(img, at(60, 640), at(700, 720), {255, 255, 255}, 30), 100);
    EXPECT_EQ(CountNear(img, at(450, 640), at(700, 720), dark, 30), 0);
}

}  // namespace host::test
