// Singleton bases of the bundle.
//
// SceneSingleton<T>: a behaviour of which one instance lives in the scene.
// Instance() returns the registered one; when there is none it adopts an
// active T already in the scene, or makes a new root object named after the
// type and adds a T to it. A T that wakes up while another is registered
// destroys itself with its object and logs "has instance destory <T>".
// The instance unregisters when it is destroyed, so the next run (or test)
// starts without one. Peek() never creates.
//
// Singleton<T>: a plain object made by its default constructor on first
// access, kept until Release() (the bootstrap releases the bundle's plain
// singletons when its run ends).
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "framework/core/Type.h"
#include "host/core/Component.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"

template <class T>
class SceneSingleton : public host::Behaviour {
public:
    static T* Instance() {
        if (s_instance) return s_instance;
        host::Engine* engine = host::Engine::Current();
        if (!engine) return nullptr;
        if (T* found = engine->scene().template FindObjectOfType<T>()) {
            s_instance = found;
            return found;
        }
        host::GameObject* object = engine->scene().CreateGameObject(std::string(SingletonName()));
        T* made = object->AddComponent<T>();
        if (!s_instance) s_instance = made;  // an object made inactive does not wake up
        return s_instance;
    }
    static T* Peek() { return s_instance; }
    static std::string_view SingletonName() { return GameFrame::Type::Of<T>()->Name(); }

protected:
    // False when this component is a second one and destroys itself; the
    // derived Awake then does nothing more.
    bool RegisterInstance() {
        if (s_instance && s_instance != this) {
            host::Log::Warning("has instance destory " + std::string(SingletonName()));
            if (gameObject() && gameObject()->scene()) gameObject()->scene()->Destroy(gameObject());
            return false;
        }
        s_instance = static_cast<T*>(this);
        return true;
    }
    bool IsInstance() const { return s_instance == this; }
    void Awake() override { RegisterInstance(); }
    void OnDestroy() override {
        if (s_instance == this) s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!s_instance) s_instance = std::make_unique<T>();
        return *s_instance;
    }
    static bool Exists() { return s_instance != nullptr; }
    static void Release() { s_instance.reset(); }

private:
    static inline std::unique_ptr<T> s_instance;
};
