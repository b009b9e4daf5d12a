// GAMEFRAME_REGISTER_COMPONENT: one registration for a framework type that content names.
//
// A framework component is both a GameFrame::Type (looked up by full name,
// cast through its listed bases) and a content component (named in scene and
// prefab files, loaded and copied through its field table). One line in its
// .cpp does both, under the same name:
//
//     GAMEFRAME_REGISTER_COMPONENT(UIForm, "GameFrame.UIForm");
//     GAMEFRAME_REGISTER_COMPONENT(EventComponent, "GameFrame.EventComponent", GameFrameComponent);
//
// The trailing arguments are the type's listed bases (as for
// GAMEFRAME_REGISTER_TYPE); the fields come from the type's static Fields()
// (host/assets/ComponentFields.h). Framework modules (GameFrameComponent and
// its subclasses) are one per scene: Instantiate does not copy them. Another
// type that must not be copied says so before its registration:
//
//     template <>
//     inline constexpr bool GameFrame::kCopiedByInstantiate<Lauch> = false;
//
// GameFrame::EnumField(key, &T::member) declares a field of a named enum
// (GAMEFRAME_ENUM_NAMES): content writes the member's name.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/components/GameFrameComponent.h"
#include "framework/core/Enum.h"
#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"

namespace GameFrame {

template <class T>
inline constexpr bool kCopiedByInstantiate = !std::is_base_of_v<GameFrameComponent, T>;

template <class T, NamedEnum E>
host::FieldDecl<T, E> EnumField(std::string key, E T::*member) {
    std::vector<std::pair<std::string, E>> values;
    for (E v : EnumValues<E>()) values.emplace_back(EnumName(v), v);
    return host::Enum(std::move(key), member, std::move(values));
}

}  // namespace GameFrame

#define GAMEFRAME_REGISTER_COMPONENT(T, FullName, ...)               \
    GAMEFRAME_REGISTER_TYPE(T, FullName __VA_OPT__(, ) __VA_ARGS__); \
    MERGEDIG_REGISTER_COMPONENT(T, FullName,                         \
                                ::host::ComponentOptions{.copyable = ::GameFrame::kCopiedByInstantiate<T>})
