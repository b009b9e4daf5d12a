// A fixed world scene: an orthographic camera at 45 degrees over lit boxes,
// one of them dissolved to half its height.
#include "RenderFixture.h"

#include "host/render/Renderer.h"
#include "host/render/UiRenderer.h"

namespace host::test {

class SceneShot : public RenderFixture {
protected:
    void BuildWorld() {
        OrthoCamera(4.0f, {0, 10, -10}, {45, 0, 0}, {0.2f, 0.2f, 0.25f, 1});
        GameObject* light = engine->scene().CreateGameObject("Light");
        light->transform().SetLocalEulerAngles({50, -30, 0});
        auto* l = light->AddComponent<Light>();
        l->color = glm::vec3(1.0f);
        l->intensity = 0.7f;
        l->ambient = glm::vec3(0.3f);
        Box("ground", {0, -0.5f, 0}, {20, 1, 20}, {0.4f, 0.7f, 0.4f, 1});
        left = Box("left", {-2, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.2f, 0.2f, 1});
        dissolved = Box("dissolved", {0, 1.0f, 0}, {1.2f, 2, 1.2f}, {0.2f, 0.4f, 0.9f, 1});
        // Mesh units: the box runs from -0.5 to 0.5; 0 keeps its lower half.
        dissolved->GetComponent<MeshRenderer>()->material().SetFloat(Material::DefaultDissolveProperty, 0.0f);
        Box("right", {2, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.8f, 0.2f, 1}, PrimitiveType::Sphere);
    }
    GameObject* left = nullptr;
    GameObject* dissolved = nullptr;
};

TEST_F(SceneShot, LitBoxesAtFortyFiveDegreesWithOneDissolvedToHalfItsHeight) {
    Open();
    BuildWorld();
    Image img = Frame();
    SaveArtefact(img, "render_world.png");
    // The screen point of a world point, y from the top of the image.
    auto* cam = engine->scene().FindObjectOfType<Camera>();
    auto at = [&](glm::vec3 w) {
        glm::vec3 s = cam->WorldToScreenPoint(w);
        return glm::ivec2(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    };
    // Top face of the left box is lit (brighter than its front face), both red-dominant.
    glm::ivec2 top = at({-2, 1.0f, 0});
    glm::ivec2 front = at({-2, 0.5f, -0.5f});
    glm::u8vec4 t = img.At(top.x, top.y), f = img.At(front.x, front.y);
    EXPECT_GT(t.r, t.g + 60);
    EXPECT_GT(f.r, f.g + 40);
    EXPECT_NE(t.r, f.r);
    // The dissolved box: its lower half is drawn, nothing above y = 1.
    glm::ivec2 low = at({0, 0.5f, -0.6f});
    // Where the back top edge of the whole box would be: ground shows there.
    glm::ivec2 gone = at({0, 1.9f, 0.6f});
    glm::u8vec4 lo = img.At(low.x, low.y), hi = img.At(gone.x, gone.y);
    EXPECT_GT(lo.b, lo.r + 60) << "lower half missing";
    EXPECT_LT(hi.b, hi.g + 10) << "upper half still drawn";
}

TEST_F(SceneShot, DissolveInTheSpaceOfAModelRootCutsEveryPartAtOneHeight) {
    Open();
    BuildWorld();
    GameObject* root = engine->scene().CreateGameObject("model");
    root->transform().SetLocalPosition({0, 0, 0});
    // Two stacked parts of one model, each with its own mesh space.
    GameObject* lower = Box("lowerPart", {0, 0.5f, 0}, {1, 1, 1}, {1, 1, 1, 1});
    GameObject* upper = Box("upperPart", {0, 1.5f, 0}, {1, 1, 1}, {1, 1, 1, 1});
    lower->SetParent(root);
    upper->SetParent(root);
    for (GameObject* part : {lower, upper}) {
        auto* mr = part->GetComponent<MeshRenderer>();
        mr->dissolveSpace = root;
        mr->material().SetFloat(Material::DefaultDissolveProperty, 1.25f);
        mr->material().lit = false;
    }
    dissolved->SetActive(false);
    Image img = Frame();
    auto* cam = engine->scene().FindObjectOfType<Camera>();
    auto at = [&](glm::vec3 w) {
        glm::vec3 s = cam->WorldToScreenPoint(w);
        return img.At(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    };
    // The cut opens the upper part: its inner back wall shows below the
    // cut, and nothing of it above.
    EXPECT_EQ(at({0, 1.2f, 0.5f}), glm::u8vec4(255, 255, 255, 255));
    EXPECT_NE(at({0, 1.9f, 0.5f}), glm::u8vec4(255, 255, 255, 255));
}

TEST_F(SceneShot, LabelsDrawLatinAndChineseText) {
    Open();
    BuildWorld();
    TextSettings latin;
    latin.text = "Gold <color=#ffcc00><b>1.5K</b></color>";
    latin.fontSize = 40;
    TextSettings chinese;
    chinese.text = "金币 <rotate=-90>5/ 10</rotate>";
    chinese.fontSize = 40;
    chinese.color = {0, 0, 0, 1};
    Engine::HookId id = engine->AddPhaseHook(FramePhase::Render, [&] {
        UiRenderer& ui = video->ui();
        ui.Begin();
        ui.DrawSprite("", {20, 620}, {430, 780}, {1, 1, 1, 0.8f});
        ui.DrawLabel(latin, {30, 710}, 0.6f * 1.0f / 0.6f);
        ui.DrawLabel(chinese, {30, 640}, 1.0f);
        ui.End();
    });
    Image img = Frame();
    engine->RemoveHook(id);
    SaveArtefact(img, "render_labels.png");
    // Some dark (Chinese, black) pixels inside the lower label's band.
    int dark = 0;
    for (int y = 800 - 700; y < 800 - 640; ++y)
        for (int x = 30; x < 300; ++x) dark += img.At(x, y).r < 80 ? 1 : 0;
    EXPECT_GT(dark, 100);
}

}  // namespace host::test
