// WindowInfo: content fields.
#include "framework/components/ui/WindowInfo.h"

#include <nlohmann/json.hpp>

#include "framework/components/RegisterComponent.h"
#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

namespace {
// "PoisitionMoveList": [{"MoveNode": path, "OfficePos": [x, y, z]}, ...].
bool ReadMoveList(host::FieldReader& r, std::string_view key, std::vector<CustomMovePosInfo>& out) {
    // at() throws when the key is missing, so the key must be present here.
    const nlohmann::json& list = r.json().at(std::string(key));
    if (!list.is_array()) {
        r.Fail(key, "expected an array of {\"MoveNode\": path, \"OfficePos\": [x, y, z]}");
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& e = list[i];
        const std::string where = "entry " + std::to_string(i) + ": ";
        // The order of the tests matters: contains() guards the const operator[], which must not
        // be used with a missing key. The index in the message counts from 0.
        if (!e.is_object() || !e.contains("MoveNode") || !e["MoveNode"].is_string()) {
            r.Fail(key, where + "expected an object with a text \"MoveNode\"");
            return false;
        }
        CustomMovePosInfo info;
        info.MoveNode = e["MoveNode"].get<std::string>();
        // OfficePos is optional; without it the offset stays (0, 0, 0). When present, integers and
        // fractions both pass is_number, so [0, 200, 0] gives the vector (0, 200, 0).
        if (e.contains("OfficePos")) {
            const nlohmann::json& p = e["OfficePos"];
            if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() ||
                !p[2].is_number()) {
                r.Fail(key, where + "\"OfficePos\" must be an array of 3 numbers");
                return false;
            }
            info.OfficePos = glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        }
        // Entries are appended as they are read, so a failure at entry 2 returns false with
        // entries 0 and 1 already in out.
        out.push_back(std::move(info));
    }
    return true;
}
}  // namespace

const host::FieldTable& WindowInfo::Fields() {
    // Built on the first call and shared afterwards. The animTime check accepts 0 and rejects NaN,
    // for which t >= 0 is false.
    static const host::FieldTable table{
        host::Field("mBlockCtrl", &WindowInfo::mBlockCtrl),
        EnumField("windowType", &WindowInfo::windowType),
        EnumField("openAnimType", &WindowInfo::openAnimType),
        EnumField("closeAnimType", &WindowInfo::closeAnimType),
        host::Field("animTime", &WindowInfo::animTime)
            .Check([](float t) { return t >= 0; }, "must not be negative"),
        host::Field("PoisitionMoveList", &WindowInfo::PoisitionMoveList).Read(ReadMoveList),
    };
    return table;
}
// The text is the "type" value that layout content uses for this component.
GAMEFRAME_REGISTER_COMPONENT(WindowInfo, "GameFrame.WindowInfo");

}  // namespace GameFrame
