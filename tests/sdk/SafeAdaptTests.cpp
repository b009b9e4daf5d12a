// SafeAdapt: the API level, the screen's shape and the move of the rectangle.
#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Screen.h"
#include "host/ui/RectTransform.h"
#include "sdk/SafeAdapt.h"

namespace {

// Checks that an element moves down by 88 only on a tall screen with an Android API level below
// 28. Each case sets the system text and screen size, then adds the object to an engine's scene,
// and the component adapts during that Add, with no frame stepped. The results are read from the
// rectangle and from the device kind the component stored.
struct AdaptCase {
    const char* name;
    const char* os;
    int width, height;
    bool withRect;
    float movedY;
    SafeAdaptDevice device;
};

class SafeAdaptTest : public ::testing::TestWithParam<AdaptCase> {
protected:
    // The system text and the screen size are process-wide, so later tests would otherwise run on
    // the last case's device.
    void TearDown() override {
        SafeAdapt::SetOperatingSystemText("Linux");
        host::Screen::SetSize(450, 800);
    }
};

TEST_P(SafeAdaptTest, OnlyTallPhonesOfOldSystemsMoveTheirElement) {
    const AdaptCase c = GetParam();
    host::ScopedLogCapture log;
    SafeAdapt::SetOperatingSystemText(c.os);
    host::Screen::SetSize(c.width, c.height);
    host::Engine engine;
    auto object = std::make_unique<host::GameObject>("Top");
    host::ui::RectTransform* rect = c.withRect ? object->AddComponent<host::ui::RectTransform>() : nullptr;
    SafeAdapt* adapt = object->AddComponent<SafeAdapt>();
    // Both settings above must be in place by now, as the component reads them while it enters the
    // scene.
    engine.scene().Add(std::move(object));
    if (rect) {
        EXPECT_EQ(rect->anchoredPosition().y, c.movedY);
    }
    EXPECT_EQ(adapt->device, c.device);
    // In the row without a rectangle, movedY is not a position but a sign that a move was due.
    // With -88 and no rectangle the error is expected; the other rows have a rectangle and must
    // not log it.
    EXPECT_EQ(log->Contains(host::LogLevel::Error, "RectTransfrom is null!"), !c.withRect && c.movedY != 0);
}

// Height over width is about 2.17 for 1080 x 2340, 1.78 for 1080 x 1920 and 1.33 for 1536 x 2048.
// API 28 on the tall screen stays a plain Phone, and so does the tall desktop window, whose text
// yields no API level: the -1 must not count as an old system.
INSTANTIATE_TEST_SUITE_P(
    Devices, SafeAdaptTest,
    ::testing::Values(AdaptCase{"OldTallPhone", "Android OS 8.1.0 / API-27 (OPM1)", 1080, 2340, true, -88,
                                SafeAdaptDevice::PhoneX},
                      AdaptCase{"OldTallPhoneWithoutRect", "Android OS 8.1.0 / API-27 (OPM1)", 1080, 2340,
                                false, -88, SafeAdaptDevice::PhoneX},
                      AdaptCase{"OldPhone", "Android OS 7.0 / API-24 (NRD90M)", 1080, 1920, true, 0,
                                SafeAdaptDevice::Phone},
                      AdaptCase{"OldTablet", "Android OS 7.0 / API-24 (NRD90M)", 1536, 2048, true, 0,
                                SafeAdaptDevice::Ipad},
                      AdaptCase{"NewTallPhone", "Android OS 9 / API-28 (PPR1)", 1080, 2340, true, 0,
                                SafeAdaptDevice::Phone},
                      AdaptCase{"Desktop", "Linux", 450, 1000, true, 0, SafeAdaptDevice::Phone}),
    [](const auto& info) { return std::string(info.param.name); });

// "27 " still reads as 27 despite its trailing space and "100" uses all three places. "b-c" is no
// number, and "x-1" has too few characters after the dash, so both give -1.
TEST(SafeAdaptParseTest, TheThreeCharactersAfterTheFirstDash) {
    EXPECT_EQ(SafeAdapt::ParseApiLevel("Android OS 8.1.0 / API-27 (OPM1)"), 27);
    EXPECT_EQ(SafeAdapt::ParseApiLevel("Android OS 14 / API-34 (UP1A)"), 34);
    EXPECT_EQ(SafeAdapt::ParseApiLevel("Android OS 14 / API-100"), 100);
    EXPECT_EQ(SafeAdapt::ParseApiLevel("Linux"), -1);
    EXPECT_EQ(SafeAdapt::ParseApiLevel("a-b-c"), -1);
    EXPECT_EQ(SafeAdapt::ParseApiLevel("x-1"), -1);
}

}  // namespace
