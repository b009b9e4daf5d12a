// ProcedureComponent: builds the procedures named in the scene and starts the entrance.
//
// Scene settings: m_AvailableProcedureTypeNames (full type names of the
// procedures, registered with the type registry) and
// m_EntranceProcedureTypeName. When the component starts it runs a routine
// that creates every listed procedure, hands them to the procedure manager
// (each gets OnInit), waits until the end of that frame and enters the
// entrance procedure. A name that is not a registered procedure type, one
// that cannot be created, or a missing entrance is logged as an error and
// leaves the machine unstarted. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/components/GameFrameComponent.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/ProcedureManager.h"

namespace host {
class FieldTable;
}

namespace GameFrame {

class ProcedureComponent : public GameFrameComponent {
public:
    static const host::FieldTable& Fields();
    std::vector<std::string> m_AvailableProcedureTypeNames;
    std::string m_EntranceProcedureTypeName;

    // nullptr before the machine started.
    ProcedureBase* CurrentProcedure();
    float CurrentProcedureTime();
    template <class T>
    bool HasProcedure() {
        return Started() && m_ProcedureManager->HasProcedure<T>();
    }
    template <class T>
    T* GetProcedure() {
        return Started() ? m_ProcedureManager->GetProcedure<T>() : nullptr;
    }
    ProcedureBase* EntranceProcedure() const { return m_EntranceProcedure; }
    IProcedureManager* Manager() { return m_ProcedureManager.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    bool Started();
    host::Routine StartProcedures();

    ModuleRef<IProcedureManager> m_ProcedureManager;
    ProcedureBase* m_EntranceProcedure = nullptr;
};

}  // namespace GameFrame
