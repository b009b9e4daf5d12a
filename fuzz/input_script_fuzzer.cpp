// Input scripts (--input-script): the reader on any text. A script it takes
// is in order of time, with finite times and coordinates.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "host/input/script/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto script = host::InputScript::Parse(fuzzsupport::Text(data, size), "fuzz.txt", error);
    if (!script) {
        fuzzsupport::Expect(error.rfind("fuzz.txt:", 0) == 0, "a refused script names the file and line");
        return 0;
    }
    double last = 0;
    for (const host::InputScriptAction& a : script->actions()) {
        fuzzsupport::Expect(std::isfinite(a.time) && a.time >= last, "actions are in order of finite times");
        fuzzsupport::Expect(std::isfinite(a.x.value) && std::isfinite(a.y.value) &&
                                std::isfinite(a.wheel.x) && std::isfinite(a.wheel.y),
                            "coordinates are finite");
        last = a.time;
    }
    return 0;
}
