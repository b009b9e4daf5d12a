// Render components read from prefab JSON: fields, references and errors.
#include <gtest/gtest.h>

#include "host/assets/Prefab.h"
#include "host/core/GameObject.h"
#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"

namespace host::test {

// Prefab JSON held in string literals goes through LoadPrefabText and then BuildPrefab, and the
// tests check what comes out. One test reads the finished components back, then clones the object
// to see what the two copies share. The other wraps one faulty component at a time in a minimal
// prefab and looks for its error. The parse result must be ok before its prefab is dereferenced,
// so building always comes second.
TEST(RenderComponentLoad, PrefabFieldsReachTheComponents) {
    AssetLoader loader(MERGEDIG_ASSETS_DIR);
    auto p = loader.LoadPrefabText(R"({"name": "Model", "children": [
        {"name": "Part", "components": [
            {"type": "MeshFilter", "mesh": "Capsule"},
            {"type": "MeshRenderer", "color": "#ff000080", "texture": "Icons/gold", "lit": false,
             "transparent": true, "floats": {"_DisappearOffset": 0.25, "_Other": 2}, "dissolveSpace": ".."}]},
        {"name": "Eye", "components": [
            {"type": "Camera", "orthographic": true, "orthographicSize": 7, "depth": 2, "clearFlags": "Depth",
             "cullingMask": ["Default", "UI"], "rect": [0, 0.5, 1, 0.5], "backgroundColor": "#000000"},
            {"type": "Light", "intensity": 0.5, "ambient": [0.1, 0.2, 0.3]}]}]})",
                                   "Prefabs/Test.json");
    ASSERT_TRUE(p.ok()) << p.AllErrors();
    ObjectBuild b = BuildPrefab(*p.prefab);
    ASSERT_TRUE(b.ok()) << b.AllErrors();
    GameObject* part = b.object->Find("Part");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetComponent<MeshFilter>()->mesh, PrimitiveType::Capsule);
    auto* mr = part->GetComponent<MeshRenderer>();
    const Material& m = *mr->sharedMaterial();
    // The last hex pair of #ff000080 is the alpha: 0x80 is 128, so about 0.502 once divided by
    // 255.
    EXPECT_NEAR(m.color.a, 128 / 255.0f, 1e-3f);
    EXPECT_EQ(m.texture, "Icons/gold");
    EXPECT_FALSE(m.lit);
    EXPECT_TRUE(m.transparent);
    EXPECT_EQ(m.DissolveThreshold(), 0.25f);
    EXPECT_EQ(m.GetFloat("_Other"), 2.0f);
    // The path ".." starts at the object holding the renderer, so from Part it leads to the root,
    // Model.
    EXPECT_EQ(mr->dissolveSpace, b.object.get());
    auto* cam = b.object->Find("Eye")->GetComponent<Camera>();
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->orthographicSize, 7.0f);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(cam->cullingMask, (1u << Layers::Default) | (1u << Layers::UI));
    EXPECT_EQ(cam->rect, glm::vec4(0, 0.5f, 1, 0.5f));
    EXPECT_EQ(b.object->Find("Eye")->GetComponent<Light>()->ambient, glm::vec3(0.1f, 0.2f, 0.3f));

    // Copies share the material until one asks for its own.
    ObjectBuild copy = CloneObject(*b.object);
    ASSERT_TRUE(copy.ok()) << copy.AllErrors();
    auto* mr2 = copy.object->Find("Part")->GetComponent<MeshRenderer>();
    EXPECT_EQ(mr2->sharedMaterial(), mr->sharedMaterial());
    // A reference into the cloned tree has to follow the clone; left on the old root, the copy
    // would depend on another object's transform and lifetime.
    EXPECT_EQ(mr2->dissolveSpace, copy.object.get());
    // Calling material() splits mr2 off from the shared material before the write, so this must
    // stay after the pointer comparison above. The original then keeps 0.25 while the copy reads
    // 0.75.
    mr2->material().SetFloat("_DisappearOffset", 0.75f);
    EXPECT_EQ(mr->sharedMaterial()->DissolveThreshold(), 0.25f);
    EXPECT_EQ(mr2->sharedMaterial()->DissolveThreshold(), 0.75f);
}

TEST(RenderComponentLoad, BadValuesAreReportedWithTheirPlace) {
    struct Case {
        const char* component;
        // Matched as a substring, so the full report may carry more text around it.
        const char* message;
    };
    const Case cases[] = {
        {R"({"type": "MeshFilter", "mesh": "Teapot"})",
         "unknown value \"Teapot\" (one of: Box, Sphere, Cylinder, Capsule, Cone, Quad, RoundedBox, "
         "RoundedCylinder, Prism, Pyramid)"},
        {R"({"type": "Camera", "clearFlags": "Skyline"})",
         "unknown value \"Skyline\" (one of: SolidColor, Skybox, Depth, Nothing)"},
        {R"({"type": "Camera", "cullingMask": ["Default", "Nowhere"]})", "unknown layer \"Nowhere\""},
        {R"({"type": "Camera", "nearClipPlane": 5, "farClipPlane": 1})", "must be beyond nearClipPlane"},
        {R"({"type": "MeshRenderer", "floats": {"_DisappearOffset": "high"}})", "expected a number"},
        {R"({"type": "MeshRenderer", "bevel": -0.1})", "cannot be negative"},
        {R"({"type": "MeshRenderer", "variation": 0.9})", "must be within 0..0.5"},
        {R"({"type": "HoleShadow", "size": [0, 4]})", "must be above 0 on both axes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        AssetLoader loader(MERGEDIG_ASSETS_DIR);
        std::string text = std::string(R"({"name": "X", "components": [)") + c.component + "]}";
        auto p = loader.LoadPrefabText(text, "Prefabs/Bad.json");
        // Either step may reject a case, so the errors come from whichever one failed. If both
        // accept it, the text holds no error and the searches below fail.
        std::string all = p.ok() ? BuildPrefab(*p.prefab).AllErrors() : p.AllErrors();
        EXPECT_NE(all.find("Prefabs/Bad.json"), std::string::npos) << all;
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
    }
}

}  // namespace host::test
