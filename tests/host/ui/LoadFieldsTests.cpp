// Content loading of the UI components through the component registry.
#include <nlohmann/json.hpp>

#include <map>

#include "UITestSupport.h"
#include "host/assets/ComponentRegistry.h"
#include "host/assets/Prefab.h"
#include "host/ui/Sprite.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"

namespace uitest {
namespace {

// Just enough of a FieldReader for these components: scalars, vectors,
// colours and object references resolved from a name table.
class TestReader : public FieldReader {
public:
    // Takes the fields of one component and the objects its references may name. With the default
    // empty table no reference resolves.
    TestReader(nlohmann::json j, std::map<std::string, GameObject*> objects = {})
        : m_json(std::move(j)), m_objects(std::move(objects)) {}
    // Messages in the order they were reported, both from this reader and from the components' own
    // field checks.
    std::vector<std::string> errors;

    const nlohmann::json& json() const override { return m_json; }
    // A key whose value is null still counts as present, so reading it reports a wrong type rather
    // than being skipped.
    bool Has(std::string_view f) const override { return m_json.contains(std::string(f)); }
    bool Read(std::string_view f, bool& out) override { return Get(f, out, &nlohmann::json::is_boolean); }
    // A fraction such as 2.5 is refused, not cut to 2.
    bool Read(std::string_view f, int32_t& out) override {
        return Get(f, out, &nlohmann::json::is_number_integer);
    }
    bool Read(std::string_view f, int64_t& out) override {
        return Get(f, out, &nlohmann::json::is_number_integer);
    }
    // Whole numbers pass as well, so a fadeDuration of 0 loads into a float.
    bool Read(std::string_view f, float& out) override { return Get(f, out, &nlohmann::json::is_number); }
    bool Read(std::string_view f, double& out) override { return Get(f, out, &nlohmann::json::is_number); }
    bool Read(std::string_view f, std::string& out) override {
        return Get(f, out, &nlohmann::json::is_string);
    }
    bool Read(std::string_view f, glm::vec2& out) override { return Vec(f, &out[0], 2); }
    bool Read(std::string_view f, glm::vec3& out) override { return Vec(f, &out[0], 3); }
    bool Read(std::string_view f, glm::vec4& out) override {
        // A colour may leave out its alpha: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Any other array
        // length goes on to the four-number rule and its error.
        if (Has(f) && m_json.at(std::string(f)).is_array() && m_json.at(std::string(f)).size() == 3) {
            out.a = 1;
            return Vec(f, &out[0], 3);
        }
        return Vec(f, &out[0], 4);
    }
    // These three kinds are not read: the answer is false, with no error, even when the field is
    // present.
    bool Read(std::string_view, glm::quat&) override { return false; }
    bool Read(std::string_view, std::vector<std::string>&) override { return false; }
    bool Read(std::string_view, std::vector<float>&) override { return false; }
    // Reads the field as a string, then looks that name up. The slot is written only on success,
    // and an unknown name is reported, while an absent field returns false quietly.
    bool ReadObjectRef(std::string_view f, GameObject*& slot) override {
        std::string path;
        if (!Read(f, path)) return false;
        auto it = m_objects.find(path);
        if (it == m_objects.end()) {
            Fail(f, "no object at \"" + path + "\"");
            return false;
        }
        slot = it->second;
        return true;
    }
    // Records and returns, so a load goes on and may add further errors.
    void Fail(std::string_view f, std::string_view message) override {
        errors.push_back(Where(f) + ": " + std::string(message));
    }
    // The file and component index are fixed; expected messages in the tests below spell out this
    // same prefix.
    std::string Where(std::string_view f) const override {
        return "UI/Test.json: /components/0/" + std::string(f);
    }
    // Fields nobody reads are not tracked, so a misspelt name goes unnoticed with this reader.
    void MarkKnown(std::string_view) override {}

private:
    // Every scalar and string read ends here. An absent field returns false silently, so the
    // component keeps its default; a wrong type returns false and records an error. In both cases
    // out is untouched. The type test is passed as a member pointer, so each overload picks its
    // own strictness.
    template <class T>
    bool Get(std::string_view f, T& out, bool (nlohmann::json::*is)() const noexcept) {
        if (!Has(f)) return false;
        const auto& v = m_json.at(std::string(f));
        if (!(v.*is)()) {
            Fail(f, "wrong type");
            return false;
        }
        out = v.get<T>();
        return true;
    }
    // Needs exactly n elements and checks that before writing, so a list of the wrong length
    // leaves out unchanged. The caller must supply room for n floats.
    bool Vec(std::string_view f, float* out, size_t n) {
        if (!Has(f)) return false;
        const auto& v = m_json.at(std::string(f));
        if (!v.is_array() || v.size() != n) {
            Fail(f, "expected " + std::to_string(n) + " numbers");
            return false;
        }
        for (size_t i = 0; i < n; ++i) out[i] = v[i].get<float>();
        return true;
    }
    nlohmann::json m_json;
    std::map<std::string, GameObject*> m_objects;
};

// Creates a component by its content name, loads its fields and hands it to the object. T must be
// the class registered under that name, because the final cast is unchecked.
template <class T>
T* Load(GameObject* go, const char* type, TestReader& reader) {
    const ComponentType* t = ComponentRegistry::Find(type);
    EXPECT_NE(t, nullptr) << type;
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
    // above and the function leaves here.
    if (!t) return nullptr;
    std::unique_ptr<Component> c = t->create();
    t->Fields().Load(*c, reader);  // fields first, as a loader does, then onto the object
    // Ownership moves to the object; the returned pointer is only borrowed.
    return static_cast<T*>(go->AddComponent(std::move(c)));
}

TEST_F(UIFixture, ContentNamesEveryUIComponentWithItsFields) {
    // The sprite folder is static state shared by tests in the process, so it is set before any
    // sprite field is read and set again at the end.
    SpriteLibrary::SetDirectory(MERGEDIG_ASSETS_DIR "/Sprites");
    GameObject* cam = scene().CreateGameObject("UICamera");
    GameObject* group = scene().CreateGameObject("UI Group - Modal");
    TestReader canvasFields({{"renderMode", "ScreenSpaceCamera"},
                             {"sortingOrder", 2},
                             {"planeDistance", 250},
                             {"worldCamera", "UICamera"}},
                            {{"UICamera", cam}});
    auto* canvas = Load<Canvas>(group, "Canvas", canvasFields);
    // In nlohmann json, a list of pairs that each begin with a string becomes an object, while
    // {750, 1334} stays an array.
    TestReader scalerFields({{"uiScaleMode", "ScaleWithScreenSize"},
                             {"referenceResolution", {750, 1334}},
                             {"screenMatchMode", "Expand"}});
    auto* scaler = Load<CanvasScaler>(group, "CanvasScaler", scalerFields);
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->sortingOrder(), 2);
    EXPECT_FLOAT_EQ(canvas->planeDistance(), 250.0f);
    EXPECT_EQ(canvas->worldCamera(), cam);
    EXPECT_EQ(scaler->screenMatchMode, ScreenMatchMode::Expand);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(750, 1334));

    GameObject* bar = group->CreateChild("img_progres");
    TestReader rectFields({{"anchorMin", {0, 0}},
                           {"anchorMax", {1, 0}},
                           {"pivot", {0.5, 0}},
                           {"sizeDelta", {-40, 30}},
                           {"anchoredPosition", {0, 12}}});
    auto* rt = Load<RectTransform>(bar, "RectTransform", rectFields);
    TestReader imageFields({{"sprite", "UISprite"},
                            {"color", {1, 0.5, 0}},
                            {"imageType", "Filled"},
                            {"fillMethod", "Radial360"},
                            {"fillOrigin", "Top"},
                            {"fillAmount", 0.25},
                            {"raycastTarget", false}});
    auto* image = Load<Image>(bar, "Image", imageFields);
    EXPECT_TRUE(imageFields.errors.empty());
    EXPECT_EQ(rt->anchorMax(), glm::vec2(1, 0));
    EXPECT_EQ(rt->sizeDelta(), glm::vec2(-40, 30));
    ExpectVec2Near(rt->anchoredPosition(), {0, 12});
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name, "UISprite");
    EXPECT_EQ(image->type, ImageType::Filled);
    // The origin is stored as a plain int, so the name Top only has a meaning together with
    // Radial360. Under Horizontal the same name is an error, as a later test checks.
    EXPECT_EQ(image->fillOrigin, static_cast<int>(Origin360::Top));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_EQ(image->color(), glm::vec4(1, 0.5f, 0, 1));

    GameObject* btn = group->CreateChild("btnOK");
    TestReader buttonFields({{"interactable", false},
                             {"pressedColor", {0.5, 0.5, 0.5, 1}},
                             {"fadeDuration", 0},
                             {"targetGraphic", "img_progres"}},
                            {{"img_progres", bar}});
    auto* button = Load<Button>(btn, "Button", buttonFields);
    EXPECT_FALSE(button->interactable());
    // The reference names the bar object, and the button ends up with that object's Image, which
    // was loaded onto the bar beforehand.
    EXPECT_EQ(button->targetGraphic(), image);
    EXPECT_FLOAT_EQ(button->colors().fadeDuration, 0.0f);

    TestReader textFields({{"text", "<rotate=-90>0/ 10"},
                           {"fontSize", 36},
                           {"alignment", "MiddleCenter"},
                           {"fontStyle", "Bold"},
                           {"horizontalOverflow", "Overflow"}});
    auto* text = Load<Text>(group->CreateChild("lb_capacity"), "Text", textFields);
    // The tag is kept as part of the string; loading does not strip it.
    EXPECT_EQ(text->text(), "<rotate=-90>0/ 10");
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text->fontStyle, FontStyle::Bold);

    for (const char* name : {"GraphicRaycaster", "CanvasGroup", "Toggle", "EventSystem"})
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
    SpriteLibrary::SetDirectory("");
}

// Through the real prefab loader: "type" names the component there, so the
// image's own type must come from "imageType".
TEST_F(UIFixture, FilledAndSlicedImagesLoadFromAPrefab) {
    SpriteLibrary::SetDirectory(MERGEDIG_ASSETS_DIR "/Sprites");
    AssetLoader loader(MERGEDIG_ASSETS_DIR);
    auto p = loader.LoadPrefabText(R"({"name": "Bars", "layer": "UI", "children": [
        {"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [200, 40]},
            {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": "Right",
             "fillAmount": 0.25}]},
        {"name": "Frame", "components": [{"type": "RectTransform", "sizeDelta": [200, 40]},
            {"type": "Image", "sprite": "UISprite", "imageType": "Sliced", "fillCenter": false}]},
        {"name": "Plain", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})",
                                   "UI/Bars.json");
    ASSERT_TRUE(p.ok()) << p.AllErrors();
    ObjectBuild b = BuildPrefab(*p.prefab);
    ASSERT_TRUE(b.ok()) << b.AllErrors();
    const auto* fill = b.object->Find("Fill")->GetComponent<Image>();
    EXPECT_EQ(fill->type, ImageType::Filled);
    EXPECT_EQ(fill->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(fill->fillOrigin, static_cast<int>(OriginHorizontal::Right));
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    // A quarter filled from the right: the mesh covers x in [50, 100] of the 200-wide rect.
    UIMesh mesh;
    fill->PopulateMesh(mesh);
    ASSERT_FALSE(mesh.vertices.empty());
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR(minX, 50.0f, 1e-3f);
    EXPECT_NEAR(maxX, 100.0f, 1e-3f);

    const auto* frame = b.object->Find("Frame")->GetComponent<Image>();
    EXPECT_EQ(frame->type, ImageType::Sliced);
    EXPECT_FALSE(frame->fillCenter);
    // No imageType is given, so this is the default.
    EXPECT_EQ(b.object->Find("Plain")->GetComponent<Image>()->type, ImageType::Simple);

    auto bad = loader.LoadPrefabText(
        R"({"name": "X", "components": [{"type": "Image", "imageType": "Radial"}]})", "UI/Bad.json");
    // The bad value may be reported while parsing or only while building, so the text is taken
    // from whichever step failed.
    const std::string all = bad.ok() ? BuildPrefab(*bad.prefab).AllErrors() : bad.AllErrors();
    // Searches for the start of the message only, as a list of accepted values can follow it.
    EXPECT_NE(all.find("UI/Bad.json: /components/0/imageType: unknown value \"Radial\""), std::string::npos)
        << all;
    SpriteLibrary::SetDirectory("");
}

TEST_F(UIFixture, BadUIContentIsReportedWithTheFieldAndTheAcceptedValues) {
    SpriteLibrary::SetDirectory(MERGEDIG_ASSETS_DIR "/Sprites");
    struct Case {
        const char* type;
        nlohmann::json fields;
        // The whole message is compared, including the list of accepted values where there is one.
        const char* error;
    } cases[] = {
        {"Canvas",
         {{"renderMode", "ScreenSpace"}},
         "UI/Test.json: /components/0/renderMode: unknown value \"ScreenSpace\" (one of: ScreenSpaceOverlay, "
         "ScreenSpaceCamera, WorldSpace)"},
        {"Image",
         {{"sprite", "NoSuchSprite"}},
         "UI/Test.json: /components/0/sprite: Sprites/NoSuchSprite.png: not found or not a PNG"},
        {"Image", {{"fillAmount", 1.5}}, "UI/Test.json: /components/0/fillAmount: must be within 0..1"},
        {"Image",
         {{"fillMethod", "Horizontal"}, {"fillOrigin", "Top"}},
         "UI/Test.json: /components/0/fillOrigin: unknown origin \"Top\" for fill method Horizontal"},
        {"CanvasScaler",
         {{"referenceResolution", {0, 1334}}},
         "UI/Test.json: /components/0/referenceResolution: both sides must be above 0"},
        {"Text",
         {{"alignment", "Center"}},
         "UI/Test.json: /components/0/alignment: unknown value \"Center\" (one of: UpperLeft, UpperCenter, "
         "UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight)"},
        {"CanvasGroup", {{"alpha", -1}}, "UI/Test.json: /components/0/alpha: must be within 0..1"},
        {"Toggle", {{"graphic", "Nowhere"}}, "UI/Test.json: /components/0/graphic: no object at \"Nowhere\""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.error);
        // No objects are passed, which is why Nowhere cannot resolve.
        TestReader reader(c.fields);
        const ComponentType* t = ComponentRegistry::Find(c.type);
        ASSERT_NE(t, nullptr);
        auto component = t->create();
        // The component is never put on an object: field loading has to work on a detached one.
        t->Fields().Load(*component, reader);
        // Exact equality means one mistake gives one error. Fill method Horizontal with origin
        // Top, for instance, reports the origin alone.
        EXPECT_EQ(reader.errors, std::vector<std::string>{c.error});
    }
    SpriteLibrary::SetDirectory("");
}

}  // namespace
}  // namespace uitest
