// SafeAdapt: moves a screen element clear of a tall phone's notch on old Android.
//
// When its object is created it reads the system's API level once per run
// (the three characters after the first "-" of the operating-system text,
// "Android OS 8.1.0 / API-27 (...)"). From level 28 on the system keeps
// content clear of the notch by itself, and nothing is done; on older
// levels a screen narrower than 1 : 2 (width / height at most 0.5) counts as
// a tall phone and the element's rectangle moves by AdaptMoveY (-88 px).
// When the level cannot be read (any desktop system) nothing is done.
// Main thread only.
#pragma once

#include <string>

#include "framework/core/Enum.h"
#include "host/core/Component.h"

enum class SafeAdaptDevice { Phone = 0, PhoneX = 1, Ipad = 2 };
GAMEFRAME_ENUM_NAMES(SafeAdaptDevice, Phone, PhoneX, Ipad)

namespace host {
class FieldTable;
}

class SafeAdapt : public host::Behaviour {
public:
    static const host::FieldTable& Fields();
    // -1 until read; stays -1 when the text holds no level.
    static inline int sdkVersion = -1;
    SafeAdaptDevice device = SafeAdaptDevice::Phone;
    float AdaptMoveY = -88;

    // Above 0.7 a tablet, above 0.5 a phone, else a tall phone.
    static SafeAdaptDevice Classify(float widthOverHeight);
    // The level in an operating-system text; -1 when there is none.
    static int ParseApiLevel(const std::string& operatingSystem);
    // The text the level is read from (the platform's name on the desktop);
    // setting it (tests, a device stand-in) makes the next object read again.
    static const std::string& OperatingSystemText();
    static void SetOperatingSystemText(std::string text);

protected:
    void Awake() override;
};
