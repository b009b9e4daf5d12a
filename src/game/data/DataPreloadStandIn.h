// DataPreloadStandIn: the data half of the preload until the procedures exist.
//
// The preload procedure loads the configuration tables, fills the entry
// object's data slots and loads every data module; this build has no
// procedures yet. This component does that part once, when it starts: it
// adds the data modules it names that the scene's data component did not
// build (and initialises them), loads the tables of the assets' "Config"
// folder when none are loaded, calls Lauch::InitData and loads all modules.
// It sits in the boot scene after the framework's objects, so their Start
// has run. When the preload procedure lands this component leaves the scene
// and its modules join the data component's list.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "host/core/Component.h"

namespace host {
class FieldTable;
}

class DataPreloadStandIn : public host::Behaviour {
public:
    static const host::FieldTable& Fields();
    // Full type names of data modules, in load order.
    std::vector<std::string> dataTypeNames;
    bool done() const { return m_done; }

protected:
    void Start() override;

private:
    bool m_done = false;
};
