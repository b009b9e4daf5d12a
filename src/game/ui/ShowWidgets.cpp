// ShowWidgets: the toggle and advertisement show rules.
#include "game/ui/ShowWidgets.h"

#include "framework/components/EventSubscriber.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/ReferencePool.h"
#include "game/Lauch.h"
#include "game/data/DataAdvertising.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/ui/Toggle.h"

// Switches lists of objects on or off by one condition: a toggle's value or a ready rewarded
// advertisement. Both components turn their content paths into objects once, in Awake, and keep
// the raw pointers, so a listed object must live as long as the component may still switch it. The
// toggle rule then listens from Start on and applies the value it is handed. The advertisement
// rule subscribes when enabled and asks for the current state at each refresh.
std::vector<host::GameObject*> FindWidgetObjects(host::GameObject* from,
                                                 const std::vector<std::string>& paths,
                                                 std::string_view owner) {
    std::vector<host::GameObject*> found;
    for (const std::string& path : paths) {
        host::GameObject* o = from;
        std::string_view rest = path;
        // Leading steps are used up here and Find gets what is left. For "../Hint", ".." moves to
        // the parent, the slash is dropped and "Hint" remains; for "." nothing remains and o stays
        // the starting object.
        while (o && (rest.substr(0, 2) == ".." || rest.substr(0, 2) == "./" || rest == ".")) {
            if (rest.substr(0, 2) == "..") {
                // Above the root there is no parent: o turns null, which ends the loop and has the
                // path logged below.
                o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr;
                rest.remove_prefix(2);
            } else {
                rest.remove_prefix(1);
            }
            if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        }
        if (o && !rest.empty()) o = o->Find(rest);
        if (!o) {
            GameFrame::Log::Error("{0} on '{1}': no object at '{2}'", owner, from->Path(), path);
            continue;
        }
        // A failed path leaves no null behind, so callers loop without checks, but an index here
        // need not match the one in paths.
        found.push_back(o);
    }
    return found;
}

// ---- ToggleShowComponent ------------------------------------------------------

const host::FieldTable& ToggleShowComponent::Fields() {
    static const host::FieldTable table{
        host::Field("UncheckShowObj", &ToggleShowComponent::m_uncheckPaths),
        host::Field("CheckShowObj", &ToggleShowComponent::m_checkPaths),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(ToggleShowComponent, "ToggleShowComponent");

void ToggleShowComponent::Awake() {
    m_toggle = gameObject()->GetComponent<host::ui::Toggle>();
    UncheckShowObj = FindWidgetObjects(gameObject(), m_uncheckPaths, "ToggleShowComponent");
    CheckShowObj = FindWidgetObjects(gameObject(), m_checkPaths, "ToggleShowComponent");
}

void ToggleShowComponent::Start() {
    if (!m_toggle) return;
    m_toggle->onValueChanged().AddListener([this](bool on) { Apply(on); }, this);
    // The value the toggle starts with is applied by hand; otherwise the objects would keep their
    // authored state until the first change.
    Apply(m_toggle->isOn());
}

void ToggleShowComponent::OnDestroy() {
    if (m_toggle) m_toggle->onValueChanged().RemoveAllListeners();
}

// An object named in both lists ends up in the state of the check list, as that loop runs last.
void ToggleShowComponent::Apply(bool on) {
    for (host::GameObject* o : UncheckShowObj) o->SetActive(!on);
    for (host::GameObject* o : CheckShowObj) o->SetActive(on);
}

// ---- AdReadyShowComponent ------------------------------------------------------

const host::FieldTable& AdReadyShowComponent::Fields() {
    static const host::FieldTable table{
        host::Field("ADShowList", &AdReadyShowComponent::m_paths),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(AdReadyShowComponent, "AdReadyShowComponent");

void AdReadyShowComponent::Awake() {
    ADShowList = FindWidgetObjects(gameObject(), m_paths, "AdReadyShowComponent");
}

void AdReadyShowComponent::OnEnable() {
    if (!m_ledger) {
        m_ledger = GameFrame::EventSubscriber::Create(this);
        m_ledger->Subscribe(ShowAdvertisingLoadSuccessArg::EventId(),
                            GameFrame::EventHandler::Bind(this, &AdReadyShowComponent::OnAdLoaded));
    }
    // An advertisement may have loaded or been used up while this was disabled, so the list is
    // brought up to date at each enabling.
    Refresh();
}

void AdReadyShowComponent::OnDisable() {
    if (!m_ledger) return;
    GameFrame::EventSubscriber* ledger = m_ledger;
    // The field is emptied before the release, so it does not point at a record that is back in
    // the pool, and the next OnEnable makes a new one.
    m_ledger = nullptr;
    GameFrame::ReferencePool::Release(ledger);
}

void AdReadyShowComponent::OnAdLoaded(void*, GameFrame::GameEventArgs&) {
    Refresh();
}

void AdReadyShowComponent::Refresh() {
    DataAdvertising* ads = Lauch::Advertising();
    // Without the advertising data ready is false and the list is hidden.
    const bool ready = ads && ads->RewardADReady();
    for (host::GameObject* o : ADShowList) o->SetActive(ready);
}
