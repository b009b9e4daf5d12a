// WindowInfo: content fields.
#include "framework/components/ui/WindowInfo.h"

#include <nlohmann/json.hpp>

#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

GAMEFRAME_REGISTER_TYPE(WindowInfo, "GameFrame.WindowInfo");
MERGEDIG_REGISTER_COMPONENT(WindowInfo, "GameFrame.WindowInfo", WindowInfo::LoadFields);

namespace {
template <class E>
void ReadEnumField(host::FieldReader& r, const char* field, E& out) {
    std::string name;
    if (r.Read(field, name) && !TryParseEnum(name, out)) {
        std::string accepted;
        for (E v : EnumValues<E>()) accepted += (accepted.empty() ? "" : ", ") + EnumName(v);
        r.Fail(field, "unknown value \"" + name + "\" (one of: " + accepted + ")");
    }
}
}  // namespace

void WindowInfo::LoadFields(WindowInfo& c, host::FieldReader& r) {
    r.Read("mBlockCtrl", c.mBlockCtrl);
    ReadEnumField(r, "windowType", c.windowType);
    ReadEnumField(r, "openAnimType", c.openAnimType);
    ReadEnumField(r, "closeAnimType", c.closeAnimType);
    r.Read("animTime", c.animTime);
    if (c.animTime < 0) r.Fail("animTime", "must not be negative");
    if (!r.Has("PoisitionMoveList")) return;
    r.MarkKnown("PoisitionMoveList");
    const nlohmann::json& list = r.json()["PoisitionMoveList"];
    if (!list.is_array()) {
        r.Fail("PoisitionMoveList", "expected an array of {\"MoveNode\": path, \"OfficePos\": [x, y, z]}");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& e = list[i];
        const std::string where = "entry " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("MoveNode") || !e["MoveNode"].is_string()) {
            r.Fail("PoisitionMoveList", where + "expected an object with a text \"MoveNode\"");
            return;
        }
        CustomMovePosInfo info;
        info.MoveNode = e["MoveNode"].get<std::string>();
        if (e.contains("OfficePos")) {
            const nlohmann::json& p = e["OfficePos"];
            if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() ||
                !p[2].is_number()) {
                r.Fail("PoisitionMoveList", where + "\"OfficePos\" must be an array of 3 numbers");
                return;
            }
            info.OfficePos = glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        }
        c.PoisitionMoveList.push_back(std::move(info));
    }
}

std::unique_ptr<host::Component> WindowInfo::Clone() const {
    auto c = std::make_unique<WindowInfo>();
    c->mBlockCtrl = mBlockCtrl;
    c->windowType = windowType;
    c->openAnimType = openAnimType;
    c->closeAnimType = closeAnimType;
    c->animTime = animTime;
    c->PoisitionMoveList = PoisitionMoveList;
    return c;
}

}  // namespace GameFrame
