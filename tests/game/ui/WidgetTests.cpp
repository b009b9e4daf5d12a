// The widget components: cost buttons that grey out, captions coloured by state,
// icons by type, toggles and material sets, the layout-copy tools and the billboard.
#include <gtest/gtest.h>

#include <memory>

#include "common/LogGuard.h"
#include "framework/components/localization/LocalizeText.h"
#include "game/ui/ButtonWidgets.h"
#include "game/ui/CustomLabel.h"
#include "game/ui/LookCamera.h"
#include "game/ui/MeshRendererMaterialChange.h"
#include "game/ui/ReplaceWidgets.h"
#include "game/ui/ShowWidgets.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"

namespace {

// Builds small object trees in a bare engine scene and checks how widget components drive the
// buttons, images, texts and renderers around them. A test adds the host components first, then
// the component under test, fills its public fields by hand and calls its setters. Some tests run
// a Frame before the first check, because the component does part of its set-up there rather than
// when it is added. The engine is a fixture member, so scene state does not carry over from one
// test to the next.
class WidgetTest : public ::testing::Test {
protected:
    host::Engine engine;
    // A null parent puts the object at the top of the scene. Tests hold only plain pointers, which
    // stay usable while the engine member lives, and never delete them.
    host::GameObject* Make(const std::string& name, host::GameObject* parent = nullptr) {
        return parent ? parent->CreateChild(name) : engine.scene().CreateGameObject(name);
    }
    // A label the way layouts make one: a Text and a CustomLabel on one object.
    host::ui::Text* Label(host::GameObject* parent, const std::string& name) {
        host::GameObject* o = Make(name, parent);
        auto* t = o->AddComponent<host::ui::Text>();
        o->AddComponent<CustomLabel>();
        return t;
    }
    // One tick of a sixtieth of a second, for results that depend on work done in a frame and not
    // in a setter.
    void Frame() { engine.Step(1.0 / 60.0); }
};

// Colours are compared exactly, so kRed, kWhite and kGrey must match the component's own values to
// the last digit, not just look alike.
const glm::vec4 kWhite{1.0f}, kRed{1, 0, 0, 1}, kGrey{0.5f, 0.5f, 0.5f, 1.0f};

TEST_F(WidgetTest, AGoldButtonShowsItsShadeWhileOffAndColoursOnlyTheLabelsItHas) {
    host::GameObject* o = Make("Buy");
    auto* button = o->AddComponent<host::ui::Button>();
    host::GameObject* shade = Make("Shade", o);
    auto* gold = o->AddComponent<BtnGoldComponent>();
    // Set after the component is added but before the first Frame, so the refresh in Start already
    // finds the shade. Nothing has switched the button off yet, so the shade must end up hidden.
    gold->m_unactive = shade;
    Frame();  // Start refreshes
    EXPECT_FALSE(shade->activeSelf());

    // No labels: only the shade follows the button.
    gold->SetInteractable(false);
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(shade->activeSelf());

    host::ui::Text* rich = Label(o, "Cost");
    gold->lb_cost = rich->gameObject();
    // The label joins while the button is already off. This refresh applies the current state to
    // it, with no new SetInteractable call needed.
    gold->RefreshButtonInteractable();
    EXPECT_EQ(rich->color(), kRed);
    gold->SetInteractable(true);
    EXPECT_FALSE(shade->activeSelf());
    EXPECT_EQ(rich->color(), kWhite);
    gold->SetMessage("1.5K");
    EXPECT_EQ(rich->text(), "1.5K");

    // With the flag cleared, switching off leaves the label at the white it got from the last
    // switch on, where the same step gave red before.
    gold->NeedChaneglbColor = false;
    gold->SetInteractable(false);
    EXPECT_EQ(rich->color(), kWhite);
}

TEST_F(WidgetTest, ATakeButtonDimsItsOwnImageAndCanStayPressableWhileGrey) {
    host::GameObject* o = Make("Take");
    auto* image = o->AddComponent<host::ui::Image>();
    // Coloured before the take component is added: initColor is checked with no Frame in between,
    // so the component must read the image as it is added.
    image->SetColor({0.2f, 0.8f, 0.3f, 1});
    auto* button = o->AddComponent<host::ui::Button>();
    auto* take = o->AddComponent<BtnTakeInteractableComponent>();
    // The button's own disabled tint no longer dims: the component's grey does.
    EXPECT_EQ(button->colors().disabledColor, kWhite);
    EXPECT_EQ(take->image, image);
    EXPECT_EQ(take->initColor, glm::vec4(0.2f, 0.8f, 0.3f, 1));
    EXPECT_TRUE(take->interactable());

    // The same value again changes nothing (not even a colour set meanwhile).
    image->SetColor(kRed);
    take->SetInteractable(true);
    EXPECT_EQ(image->color(), kRed);

    // A real change from true to false, unlike the call before it, so grey replaces the red set by
    // hand and the button goes off too.
    take->SetInteractable(false);
    EXPECT_EQ(image->color(), kGrey);
    EXPECT_FALSE(button->interactable());

    take->interactableCanTouch = true;
    take->SetInteractable(true);
    EXPECT_FALSE(button->interactable());  // the flag is the button's own business now
    // Switched on by hand so that the next call has something to leave alone. If the component
    // still drove the button, going grey would turn it off again and the last check would fail.
    button->SetInteractable(true);
    take->SetInteractable(false);
    EXPECT_EQ(image->color(), kGrey);
    EXPECT_TRUE(button->interactable());  // shown grey, still pressable
}

TEST_F(WidgetTest, NotEnoughAndMaxBothDisableAndDifferOnlyInTheCaptionColour) {
    host::GameObject* o = Make("Upgrade");
    o->AddComponent<host::ui::Image>();
    auto* button = o->AddComponent<host::ui::Button>();
    host::GameObject* captionObject = Make("Caption", o);
    captionObject->SetActive(false);  // found among inactive children too
    auto* caption = captionObject->AddComponent<TextTaskImageComponent>();
    host::ui::Text* text = Label(captionObject, "lb");
    auto* take = o->AddComponent<BtnTakeTextComponent>();
    take->InitTextColor = kWhite;
    take->NoEnoughTextColor = kRed;
    take->MaxTextColor = {1, 0.8f, 0.2f, 1};
    Frame();
    // The test never assigns this link. The take component has to find the caption by itself by
    // the end of the first Frame, although the caption's object is inactive.
    EXPECT_EQ(take->m_TextTaskImageComponent, caption);

    struct Case {
        BtnState state;
        glm::vec4 colour;
        bool interactable;
    };
    // Max follows NoEnough directly, so interactable stays false from one to the other while the
    // colour still has to change. A setter that stopped early on an unchanged flag would leave the
    // caption red. Init comes last to show that both kinds of off can be undone.
    for (const Case& c :
         {Case{BtnState::NoEnough, kRed, false}, Case{BtnState::Max, {1, 0.8f, 0.2f, 1}, false},
          Case{BtnState::Init, kWhite, true}}) {
        SCOPED_TRACE(GameFrame::EnumName(c.state));
        take->SetBtnState(c.state);
        EXPECT_EQ(text->color(), c.colour);
        EXPECT_EQ(take->interactable(), c.interactable);
        EXPECT_EQ(button->interactable(), c.interactable);
    }
    // The text is set on the button's component and must arrive in the label two levels below it,
    // under the caption object.
    take->SetMessage("Max");
    EXPECT_EQ(text->text(), "Max");
}

TEST_F(WidgetTest, AnImageTypeShowsItsOneIconAndNoneHidesAll) {
    host::GameObject* o = Make("Price");
    auto* price = o->AddComponent<TextTaskImageComponent>();
    price->Gold = Make("Gold", o);
    price->Diamond = Make("Diamond", o);
    price->Video = Make("Video", o);
    // Other is left unset: it is skipped.
    struct Case {
        ImageType type;
        bool gold, diamond, video;
    };
    // All cases run on the same object, so each one must also hide the icon that the case before
    // it showed. Other follows Video: it has no object of its own to show, yet the video icon must
    // go.
    for (const Case& c :
         {Case{ImageType::Gold, true, false, false}, Case{ImageType::Diamond, false, true, false},
          Case{ImageType::Video, false, false, true}, Case{ImageType::Other, false, false, false},
          Case{ImageType::None, false, false, false}}) {
        SCOPED_TRACE(GameFrame::EnumName(c.type));
        price->ShowImageType(c.type);
        EXPECT_EQ(price->Gold->activeSelf(), c.gold);
        EXPECT_EQ(price->Diamond->activeSelf(), c.diamond);
        EXPECT_EQ(price->Video->activeSelf(), c.video);
    }
}

TEST_F(WidgetTest, AToggleShowsOneListWhileOnAndTheOtherWhileOff) {
    host::GameObject* o = Make("Sound");
    Make("On", o);
    Make("Off", o);
    auto* toggle = o->AddComponent<host::ui::Toggle>();
    // Set silently and before the component exists, so the first look has to come from reading the
    // toggle's state, not from a change event.
    toggle->SetIsOnWithoutNotify(true);
    // Lists come as paths from the component's object (read by the loader).
    auto* show = o->AddComponent<ToggleShowComponent>();
    show->CheckShowObj = FindWidgetObjects(o, {"On"}, "test");
    show->UncheckShowObj = FindWidgetObjects(o, {"Off"}, "test");
    Frame();
    EXPECT_TRUE(o->Find("On")->activeSelf());
    EXPECT_FALSE(o->Find("Off")->activeSelf());
    // This call does notify, and both lists must swap at once, as no Frame runs before the checks.
    toggle->SetIsOn(false);
    EXPECT_FALSE(o->Find("On")->activeSelf());
    EXPECT_TRUE(o->Find("Off")->activeSelf());
}

TEST_F(WidgetTest, WidgetPathsResolveUpDownAndSelfAndAMissOneIsNamed) {
    // Registered before the lookup that logs it. The text carries the label passed in by the
    // caller, the path of the object the search starts from, and the path that was not found.
    testsupport::ExpectErrorLog("test on 'Root/A': no object at 'Nope'");
    host::GameObject* root = Make("Root");
    host::GameObject* a = Make("A", root);
    host::GameObject* b = Make("B", root);
    host::GameObject* c = Make("C", a);
    // Paths are relative to A, and hits keep the order of the request. The miss leaves no null
    // entry behind, so four paths give three objects.
    const auto found = FindWidgetObjects(a, {".", "C", "../B", "Nope"}, "test");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], a);
    EXPECT_EQ(found[1], c);
    EXPECT_EQ(found[2], b);
}

TEST_F(WidgetTest, AMaterialIndexPicksItsSetAndAnyOtherIndexTheFirst) {
    host::GameObject* o = Make("Model");
    auto* renderer = o->AddComponent<host::MeshRenderer>();
    renderer->material().texture = "Stripes";
    auto* change = o->AddComponent<MeshRendererMaterialChange>();
    change->materials1Color = {1, 0, 0, 1};
    change->materials2Color = {0, 1, 0, 1};
    change->materials3Color = {0, 0, 1, 1};
    change->materials4Color = {1, 1, 0, 1};
    struct Case {
        int index;
        glm::vec4 colour;
    };
    // The index counts from zero while the field names count from one: index 1 gives
    // materials2Color, index 3 gives materials4Color. The first set answers to 0 and also catches
    // values outside the range, here 7 and -1.
    for (const Case& c : {Case{1, {0, 1, 0, 1}}, Case{2, {0, 0, 1, 1}}, Case{3, {1, 1, 0, 1}},
                          Case{0, {1, 0, 0, 1}}, Case{7, {1, 0, 0, 1}}, Case{-1, {1, 0, 0, 1}}}) {
        SCOPED_TRACE(c.index);
        change->SetMaterial(c.index);
        EXPECT_EQ(renderer->material().color, c.colour);
        EXPECT_EQ(renderer->material().texture, "Stripes");  // the rest of the look stays
    }
    // Here the material itself is compared with what MaterialFor gives for the same index, not
    // only its colour.
    change->SetSharedMaterial(2);
    EXPECT_EQ(renderer->sharedMaterial(), change->MaterialFor(2));
}

TEST_F(WidgetTest, ReplaceToolsCopyNameRectImageAndTextOrSayTheSourceIsMissing) {
    host::GameObject* src = Make("btn_Source");
    auto* srt = src->AddComponent<host::ui::RectTransform>();
    srt->SetAnchors({0, 0}, {1, 0});
    srt->SetPivot({0.5f, 0});
    srt->SetSizeDelta({-20, 120});
    srt->SetAnchoredPosition({5, 40});
    auto* simg = src->AddComponent<host::ui::Image>();
    simg->SetColor({0.1f, 0.6f, 0.2f, 1});
    simg->type = host::ui::ImageType::Sliced;
    simg->pixelsPerUnitMultiplier = 2;
    host::GameObject* dst = Make("Copy");
    auto* drt = dst->AddComponent<host::ui::RectTransform>();
    auto* dimg = dst->AddComponent<host::ui::Image>();
    auto* replace = dst->AddComponent<ReplaceButton>();

    {
        testsupport::ExpectErrorLog("CopyObject is null");
        // CopyObject is still null, so the call must log the error and return with the target's
        // name untouched.
        replace->StartCopy();
        EXPECT_EQ(dst->name(), "Copy");
    }
    // The component sits on the target and pulls from CopyObject. The target already has its own
    // rect and image, and the copy fills those in.
    replace->CopyObject = src;
    replace->StartCopy();
    EXPECT_EQ(dst->name(), "btn_Source");
    EXPECT_EQ(drt->anchorMax(), glm::vec2(1, 0));
    EXPECT_EQ(drt->sizeDelta(), glm::vec2(-20, 120));
    EXPECT_EQ(drt->anchoredPosition(), glm::vec2(5, 40));
    EXPECT_EQ(dimg->color(), simg->color());
    EXPECT_EQ(dimg->type, host::ui::ImageType::Sliced);
    EXPECT_EQ(dimg->pixelsPerUnitMultiplier, 2);

    host::GameObject* lsrc = Make("lb_Title");
    lsrc->AddComponent<host::ui::RectTransform>();
    auto* st = lsrc->AddComponent<host::ui::Text>();
    st->SetText("Hello");
    st->SetFontSize(44);
    st->alignment = host::ui::TextAnchor::MiddleCenter;
    lsrc->AddComponent<GameFrame::LocalizeText>()->dictionaryKey = "title";
    host::GameObject* ldst = Make("Label");
    ldst->AddComponent<host::ui::RectTransform>();
    auto* dt = ldst->AddComponent<host::ui::Text>();
    // The label target has its own LocalizeText before the copy, so only the key has to move.
    // Without the key the target would show the copied words but keep its old link to the
    // dictionary.
    auto* key = ldst->AddComponent<GameFrame::LocalizeText>();
    auto* lb = ldst->AddComponent<ReplaceLb>();
    lb->CopyObject = lsrc;
    lb->StartCopy();
    EXPECT_EQ(ldst->name(), "lb_Title");
    EXPECT_EQ(dt->text(), "Hello");
    EXPECT_EQ(dt->fontSize(), 44);
    EXPECT_EQ(dt->alignment, host::ui::TextAnchor::MiddleCenter);
    EXPECT_EQ(key->dictionaryKey, "title");
}

TEST_F(WidgetTest, ABillboardFacesAlongOrAgainstTheCameraAndFollowsItWhenAsked) {
    host::GameObject* camObject = Make("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<host::Camera>();
    camObject->transform().SetLocalEulerAngles({40, 20, 0});
    host::GameObject* o = Make("Sign");
    auto* look = o->AddComponent<LookCamera>();
    look->lookCamera = camObject->GetComponent<host::Camera>();
    Frame();
    const glm::vec3 camForward = camObject->transform().forward();
    // Both directions have length one, so a dot product of 1 means they agree; the tolerance of
    // 1e-4 allows about 0.8 degrees. By default the sign faces against the camera's forward, hence
    // the minus.
    EXPECT_NEAR(glm::dot(o->transform().forward(), -camForward), 1.0f, 1e-4f);

    look->isLookBack = true;
    // Both flags are set before the camera turns, and the single Frame that follows has to apply
    // the new angle and the flipped direction together.
    look->needUpdateRefresh = true;
    camObject->transform().SetLocalEulerAngles({10, -60, 0});
    Frame();
    EXPECT_NEAR(glm::dot(o->transform().forward(), camObject->transform().forward()), 1.0f, 1e-4f);
}

}  // namespace
