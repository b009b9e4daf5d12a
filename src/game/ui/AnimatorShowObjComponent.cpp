// AnimatorShowObjComponent and the state hook ShowObjAnimationState.
#include "game/ui/AnimatorShowObjComponent.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "framework/core/GameFrameLog.h"
#include "host/anim/Animator.h"
#include "host/anim/AnimatorController.h"
#include "host/assets/ComponentFields.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"

namespace {

// Turns objects on and off as an animator enters and leaves states. ReadInfoList parses the
// component's JSON entries into AnimatorShowInfo records, and a separate factory builds a hook
// that carries only a key from the controller's JSON. On enter or exit the hook looks up the
// component on the animator's object and passes its key, and the component applies the entries
// with an equal key.
constexpr const char* kListKeys[] = {"OnlyStateShowObjList", "OnlyStateHideObjList", "StateShowObjList",
                                     "StateHideObjList"};

// Maps an index of kListKeys to the member of the same name, so both must keep one order: 2 is
// StateShowObjList in each. Every index other than 0 to 2 lands on StateHideObjList, so the caller
// has to rule out -1 first.
std::vector<std::string>& ListOf(AnimatorShowInfo& info, int i) {
    switch (i) {
        case 0:
            return info.OnlyStateShowObjList;
        case 1:
            return info.OnlyStateHideObjList;
        case 2:
            return info.StateShowObjList;
        default:
            return info.StateHideObjList;
    }
}

// Stops at the first error, reports it through r.Fail and returns false; entries parsed before the
// bad one have already been appended to out.
bool ReadInfoList(host::FieldReader& r, std::string_view key, std::vector<AnimatorShowInfo>& out) {
    // at() throws when the key is absent, so this must run only for a field that is present.
    const nlohmann::json& list = r.json().at(std::string(key));
    if (!list.is_array()) {
        r.Fail(key, "expected an array of {\"key\": text, \"OnlyStateShowObjList\": [paths], ...}");
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& e = list[i];
        const std::string where = "entry " + std::to_string(i) + ": ";
        if (!e.is_object()) {
            r.Fail(key, where + "expected an object");
            return false;
        }
        // An entry without "key" keeps an empty key and so answers to a hook whose key is empty
        // too.
        AnimatorShowInfo info;
        for (const auto& [k, v] : e.items()) {
            // Lets content carry notes; it has to come before the unknown-key check, which would
            // reject them.
            if (k.starts_with("//")) continue;
            if (k == "key") {
                if (!v.is_string()) {
                    r.Fail(key, where + "\"key\" must be a text");
                    return false;
                }
                info.key = v.get<std::string>();
                continue;
            }
            // Stays -1 when no list name matches, so a misspelt name is an error instead of a list
            // that silently does nothing.
            int which = -1;
            for (int n = 0; n < 4; ++n)
                if (k == kListKeys[n]) which = n;
            if (which < 0) {
                r.Fail(key, where + "unknown key \"" + k + "\"");
                return false;
            }
            if (!v.is_array()) {
                r.Fail(key, where + "\"" + k + "\" must be an array of object paths");
                return false;
            }
            for (const nlohmann::json& p : v) {
                if (!p.is_string()) {
                    r.Fail(key, where + "\"" + k + "\" must be an array of object paths");
                    return false;
                }
                ListOf(info, which).push_back(p.get<std::string>());
            }
        }
        // Appended only once the whole entry has parsed, so a half-read entry never reaches out.
        out.push_back(std::move(info));
    }
    return true;
}

// The hook on a controller state; it finds the component on the animator's object.
class ShowObjAnimationState final : public host::AnimatorStateHook {
public:
    explicit ShowObjAnimationState(std::string key) : m_key(std::move(key)) {}
    void OnStateEnter(host::Animator& animator, const host::AnimatorState&) override {
        if (auto* c = animator.gameObject()->GetComponent<AnimatorShowObjComponent>()) c->OnStateEnter(m_key);
    }
    void OnStateExit(host::Animator& animator, const host::AnimatorState&) override {
        if (auto* c = animator.gameObject()->GetComponent<AnimatorShowObjComponent>()) c->OnStateExit(m_key);
    }

private:
    std::string m_key;
};

}  // namespace

const host::FieldTable& AnimatorShowObjComponent::Fields() {
    static const host::FieldTable table{
        host::Field("AnimatorShowInfoList", &AnimatorShowObjComponent::AnimatorShowInfoList)
            .Read(ReadInfoList),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(AnimatorShowObjComponent, "AnimatorShowObjComponent");

// A wrong "key" type adds a message to errors and yields a null hook, while a missing key is
// accepted as the empty key.
MERGEDIG_REGISTER_STATE_HOOK("ShowObjAnimationState",
                             [](const nlohmann::json& fields, const std::string& where,
                                std::vector<std::string>& errors)
                                 -> std::shared_ptr<host::AnimatorStateHook> {
                                 std::string key;
                                 if (fields.contains("key")) {
                                     if (!fields["key"].is_string()) {
                                         errors.push_back(where + ": \"key\" must be a text");
                                         return nullptr;
                                     }
                                     key = fields["key"].get<std::string>();
                                 }
                                 return std::make_shared<ShowObjAnimationState>(std::move(key));
                             });

void AnimatorShowObjComponent::SetActive(const std::vector<std::string>& paths, bool active) {
    for (const std::string& path : paths) {
        if (host::GameObject* o = gameObject()->Find(path))
            o->SetActive(active);
        else
            GameFrame::Log::Warning("AnimatorShowObjComponent on '{0}': no object '{1}'",
                                    gameObject()->Path(), path);
    }
}

// Does not stop at the first match, so several entries may share a key and run in list order.
// Within an entry the hide lists come last, so an object named in both kinds ends up hidden.
void AnimatorShowObjComponent::OnStateEnter(const std::string& key) {
    for (const AnimatorShowInfo& info : AnimatorShowInfoList) {
        if (info.key != key) continue;
        SetActive(info.OnlyStateShowObjList, true);
        SetActive(info.StateShowObjList, true);
        SetActive(info.OnlyStateHideObjList, false);
        SetActive(info.StateHideObjList, false);
    }
}

// Sets fixed values and restores nothing remembered: an object in OnlyStateShowObjList is hidden
// on exit even if it was already active before the state was entered.
void AnimatorShowObjComponent::OnStateExit(const std::string& key) {
    for (const AnimatorShowInfo& info : AnimatorShowInfoList) {
        if (info.key != key) continue;
        SetActive(info.OnlyStateShowObjList, false);
        SetActive(info.OnlyStateHideObjList, true);
    }
}
