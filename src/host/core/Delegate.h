// Delegate: a callable with an identity, for handlers that must be found again.
//
// Unsubscribing an event handler or a property callback needs to recognise
// the handler that was subscribed (see HandlerList). A delegate bound to an object and a member
// function compares equal to any other delegate bound to the same object and
// the same member function (EnTT's delegate and Godot's callables do the
// same); a free function compares by its address; a lambda or other callable
// compares equal only to copies of the delegate made from it.
//
//     auto h = EventHandler::Bind(this, &MyForm::OnGoodsChanged);
//
// Calling is one indirect call for bound members. A delegate that is
// destroyed while it runs (a handler that unsubscribes itself) is safe: the
// call keeps what it needs on its own stack.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace host {

template <class Sig>
class Delegate;

namespace detail {
template <class M>
struct MemberClass;
template <class R, class C, class... A>
struct MemberClass<R (C::*)(A...)> {
    using type = C;
};
template <class R, class C, class... A>
struct MemberClass<R (C::*)(A...) const> {
    using type = const C;
};
template <class R, class C, class... A>
struct MemberClass<R (C::*)(A...) noexcept> {
    using type = C;
};
template <class R, class C, class... A>
struct MemberClass<R (C::*)(A...) const noexcept> {
    using type = const C;
};
}  // namespace detail

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    // Any other callable (lambda, function object): identity is this delegate and its copies.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, F&, A...>) Delegate(F&& f) {
        if constexpr (std::is_convertible_v<std::decay_t<F>, R (*)(A...)>) {
            *this = Bind(static_cast<R (*)(A...)>(f));
        } else {
            m_callable = std::make_shared<std::function<R(A...)>>(std::forward<F>(f));
            m_thunk = &CallCallable;
        }
    }

    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    static Delegate Bind(T* object, M method) {
        static_assert(sizeof(M) <= kStorage, "member function pointer too large");
        using C = typename detail::MemberClass<M>::type;
        Delegate d;
        if (!object || !method) return d;
        d.m_object = const_cast<void*>(static_cast<const void*>(static_cast<C*>(object)));
        std::memcpy(d.m_function, &method, sizeof(M));
        d.m_thunk = &CallMember<C, M>;
        return d;
    }
    static Delegate Bind(R (*function)(A...)) {
        Delegate d;
        if (!function) return d;
        std::memcpy(d.m_function, &function, sizeof(function));
        d.m_thunk = &CallFunction;
        return d;
    }

    explicit operator bool() const { return m_thunk != nullptr; }
    bool operator==(std::nullptr_t) const { return m_thunk == nullptr; }
    bool operator==(const Delegate& o) const {
        return m_thunk == o.m_thunk && m_object == o.m_object && m_callable == o.m_callable &&
               std::memcmp(m_function, o.m_function, kStorage) == 0;
    }
    // The object a member delegate is bound to; nullptr otherwise.
    void* Target() const { return m_object; }

    R operator()(A... args) const { return m_thunk(*this, std::forward<A>(args)...); }

private:
    static constexpr size_t kStorage = 2 * sizeof(void*);
    using Thunk = R (*)(const Delegate&, A...);

    template <class C, class M>
    static R CallMember(const Delegate& d, A... args) {
        M method;
        std::memcpy(&method, d.m_function, sizeof(M));
        C* object = static_cast<C*>(d.m_object);
        return (object->*method)(std::forward<A>(args)...);
    }
    static R CallFunction(const Delegate& d, A... args) {
        R (*function)(A...);
        std::memcpy(&function, d.m_function, sizeof(function));
        return function(std::forward<A>(args)...);
    }
    static R CallCallable(const Delegate& d, A... args) {
        auto keep = d.m_callable;  // the delegate may be destroyed by the call
        return (*keep)(std::forward<A>(args)...);
    }

    void* m_object = nullptr;
    alignas(void*) unsigned char m_function[kStorage] = {};
    Thunk m_thunk = nullptr;
    std::shared_ptr<std::function<R(A...)>> m_callable;
};

}  // namespace host
