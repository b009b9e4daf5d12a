// ShowWidgets: objects shown by a toggle's value or by a ready advertisement.
//
// Object lists are given in content as paths from the component's own object
// ("Badge", "Icons/Video", "../Hint"; "." is the object itself), resolved when
// the component awakes; a path that finds nothing is logged with the object's
// path and left out. Owned by their GameObjects. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/core/EventPool.h"
#include "host/core/Component.h"

namespace host {
class FieldTable;
class GameObject;
namespace ui {
class Toggle;
}
}  // namespace host

namespace GameFrame {
class EventSubscriber;
}

// Objects at paths from `from`, each found or logged.
std::vector<host::GameObject*> FindWidgetObjects(host::GameObject* from,
                                                 const std::vector<std::string>& paths,
                                                 std::string_view owner);

class ToggleShowComponent final : public host::Behaviour {
public:
    std::vector<host::GameObject*> UncheckShowObj;  // shown while the toggle is off
    std::vector<host::GameObject*> CheckShowObj;    // shown while it is on
    host::ui::Toggle* m_toggle = nullptr;

    static const host::FieldTable& Fields();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(bool on);
    std::vector<std::string> m_uncheckPaths, m_checkPaths;
};

class AdReadyShowComponent final : public host::Behaviour {
public:
    std::vector<host::GameObject*> ADShowList;  // shown only while a rewarded advertisement is ready

    // Shows or hides the list by DataAdvertising::RewardADReady().
    void Refresh();

    static const host::FieldTable& Fields();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdLoaded(void* sender, GameFrame::GameEventArgs& e);
    std::vector<std::string> m_paths;
    GameFrame::EventSubscriber* m_ledger = nullptr;
};
