// AnimatorShowObjComponent and ShowObjAnimationState: objects shown and hidden by animator states.
//
// The component sits beside an Animator and lists entries by key. A state
// of the animator's controller that carries the hook
// {"type": "ShowObjAnimationState", "key": "dig"} applies every entry of
// that key when the state is entered: OnlyStateShowObjList and
// StateShowObjList are shown, OnlyStateHideObjList and StateHideObjList
// hidden. When the state is left, only the "Only" lists are turned back
// (OnlyStateShowObjList hidden, OnlyStateHideObjList shown); the others
// keep what the state gave them.
// Content names objects by path from the component's object, looked up at
// each state change (so an object destroyed meanwhile is just missing):
// {"type": "AnimatorShowObjComponent", "AnimatorShowInfoList": [{"key": "dig",
//   "OnlyStateShowObjList": ["Pick"], "StateHideObjList": ["Idle/Hat"]}]}.
// A path that finds nothing is logged as a warning with the object's path.
// Owned by its GameObject; the hook belongs to the controller and keeps no
// per-animator state. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "host/core/Component.h"

namespace host {
class FieldTable;
}

struct AnimatorShowInfo {
    std::string key;
    std::vector<std::string> OnlyStateShowObjList;
    std::vector<std::string> OnlyStateHideObjList;
    std::vector<std::string> StateShowObjList;
    std::vector<std::string> StateHideObjList;
};

class AnimatorShowObjComponent : public host::Behaviour {
public:
    std::vector<AnimatorShowInfo> AnimatorShowInfoList;

    // What entering and leaving a state with the hook's key do.
    void OnStateEnter(const std::string& key);
    void OnStateExit(const std::string& key);

    static const host::FieldTable& Fields();

private:
    void SetActive(const std::vector<std::string>& paths, bool active);
};
