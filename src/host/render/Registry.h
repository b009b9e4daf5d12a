// Registry: a live list of every instance of one component type.
//
// The renderer walks these lists each frame instead of searching the scene
// tree. An instance enrols itself from its own constructor (Enrol(this): the
// object must be a T by then) and leaves when destroyed (O(1), by swapping
// with the last entry). Instances of every scene are listed; users filter by
// scene. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

namespace host {

template <class T>
class Registered {
public:
    static const std::vector<T*>& All() { return List(); }

protected:
    Registered() = default;
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;
    void Enrol(T* self) {
        m_index = List().size();
        List().push_back(self);
        m_enrolled = true;
    }
    ~Registered() {
        if (!m_enrolled) return;
        auto& list = List();
        if (m_index + 1 < list.size()) {
            // Only the moved entry (a live object) is touched, never this one.
            T* last = list.back();
            list[m_index] = last;
            static_cast<Registered<T>*>(last)->m_index = m_index;
        }
        list.pop_back();
    }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
    size_t m_index = 0;
    bool m_enrolled = false;
};

}  // namespace host
