// Registry: a live list of every instance of one component type.
//
// The renderer walks these lists each frame instead of searching the scene
// tree. Instances add themselves when made and remove themselves when
// destroyed (O(1), by swapping with the last entry). Instances of every scene
// are listed; users filter by scene. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

namespace host {

template <class T>
class Registered {
public:
    static const std::vector<T*>& All() { return List(); }

protected:
    Registered() { Add(); }
    Registered(const Registered&) { Add(); }
    Registered& operator=(const Registered&) { return *this; }
    ~Registered() {
        auto& list = List();
        T* last = list.back();
        list[m_index] = last;
        last->Registered<T>::m_index = m_index;
        list.pop_back();
    }

private:
    void Add() {
        m_index = List().size();
        List().push_back(static_cast<T*>(this));
    }
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
    size_t m_index = 0;
};

}  // namespace host
