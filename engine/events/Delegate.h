#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/events/ScopedConnection.h"
#include "engine/scene/Object.h"

namespace engine {

namespace detail {

// Receivers whose death a raise can see: engine objects, and data objects that carry the same flag.
template <class R>
concept HasLife = requires(const R& r) {
  { r.Life() } -> std::convertible_to<std::shared_ptr<Liveness>>;
};

struct MemberAnchor {
  void F();
};
// Room for any member function pointer (two words in the Itanium ABI, whatever the inheritance).
using MemberBytes = std::array<unsigned char, sizeof(void (MemberAnchor::*)())>;

// The receiver type of a member function pointer type (const for a const member).
template <class M>
struct MemberReceiver;
template <class R, class... A>
struct MemberReceiver<void (R::*)(A...)> {
  using Type = R;
};
template <class R, class... A>
struct MemberReceiver<void (R::*)(A...) const> {
  using Type = const R;
};

}  // namespace detail

// One callback value of an event: a receiver with a member function, or a function. Two delegates
// are the same subscription when they name the same receiver and member function (a freshly made
// delegate removes one made earlier), or when they are copies of one function delegate.
template <class... Args>
class Delegate {
 public:
  Delegate() = default;

  // The member function `member` of `receiver`.
  template <class R>
  static Delegate Bind(R* receiver, void (R::*member)(Args...)) {
    return BindAny<R>(receiver, member);
  }
  template <class R>
  static Delegate Bind(const R* receiver, void (R::*member)(Args...) const) {
    return BindAny<const R>(receiver, member);
  }
  // The member function `Member` of `receiver`, named at compile time. The same subscription as
  // Bind(receiver, Member) (either removes the other), but its raise reaches the member through one
  // indirect call that also tests the receiver's liveness, instead of a second one through the
  // member pointer; hot subscribers (bindings, property watchers) use this form.
  template <auto Member>
  static Delegate Bind(typename detail::MemberReceiver<decltype(Member)>::Type* receiver) {
    using R = typename detail::MemberReceiver<decltype(Member)>::Type;
    using M = decltype(Member);
    static_assert(std::is_same_v<M, void (std::remove_const_t<R>::*)(Args...)> ||
                      std::is_same_v<M, void (std::remove_const_t<R>::*)(Args...) const>,
                  "the member must take the event's arguments and return nothing");
    return BindAny<R, M>(receiver, Member, &InvokeMember<R, Member>);
  }

  // A function; its identity is this delegate (and its copies).
  static Delegate FromFunction(std::function<void(Args...)> fn) {
    Delegate d;
    if (!fn) return d;
    d.function_ = std::make_shared<FunctionBox>();
    d.function_->fn = std::move(fn);
    d.invoke_ = &InvokeFunction;
    return d;
  }

  explicit operator bool() const { return thunk_ != nullptr || function_ != nullptr; }

  // False once the receiver was destroyed or the function's connection ended.
  bool IsAlive() const {
    if (function_) return function_->connected.load(std::memory_order_relaxed);
    return !life_ || life_->alive;
  }

  // Calls the receiver's member or the function; exceptions pass through.
  void operator()(Args... args) const {
    if (function_) {
      function_->fn(std::forward<Args>(args)...);
    } else if (thunk_) {
      thunk_(target_, member_, std::forward<Args>(args)...);
    }
  }

  // The receiver's address (its most-derived object), or null for a function.
  const void* Receiver() const { return receiver_; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.function_ || b.function_) return a.function_ == b.function_;
    return a.receiver_ == b.receiver_ && a.memberType_ == b.memberType_ &&
           (a.memberType_ == nullptr || *a.memberType_ == *b.memberType_) && a.member_ == b.member_;
  }

 private:
  template <class... A>
  friend class Event;

  struct FunctionBox : detail::ConnectionFlag {
    std::function<void(Args...)> fn;
  };

  template <class R, class M>
  static Delegate BindAny(R* receiver, M member, void (*invoke)(const Delegate&, Args...) = &Invoke<R, M>) {
    static_assert(sizeof(M) <= sizeof(detail::MemberBytes));
    Delegate d;
    if (!receiver || !member) return d;
    if constexpr (std::is_polymorphic_v<R>) {
      d.receiver_ = dynamic_cast<const void*>(receiver);
    } else {
      d.receiver_ = receiver;
    }
    d.target_ = const_cast<std::remove_const_t<R>*>(receiver);
    std::memcpy(d.member_.data(), &member, sizeof(M));
    d.memberType_ = &typeid(M);
    d.thunk_ = &Call<R, M>;
    d.invoke_ = invoke;
    if constexpr (detail::HasLife<R>) d.life_ = receiver->Life();
    return d;
  }

  template <class R, class M>
  static void Call(void* target, const detail::MemberBytes& bytes, Args... args) {
    M member;
    std::memcpy(&member, bytes.data(), sizeof(M));
    (static_cast<R*>(target)->*member)(std::forward<Args>(args)...);
  }
  // A receiver without a life flag cannot be seen to die, so its call tests nothing.
  template <class R, class M>
  static void Invoke(const Delegate& d, Args... args) {
    if constexpr (detail::HasLife<R>) {
      if (d.life_ && !d.life_->alive) return;
    }
    Call<R, M>(d.target_, d.member_, std::forward<Args>(args)...);
  }
  // The same for a member known at compile time: the call is direct (and usually inlined here).
  template <class R, auto Member>
  static void InvokeMember(const Delegate& d, Args... args) {
    if constexpr (detail::HasLife<R>) {
      if (d.life_ && !d.life_->alive) return;
    }
    (static_cast<R*>(d.target_)->*Member)(std::forward<Args>(args)...);
  }
  static void InvokeFunction(const Delegate& d, Args... args) {
    if (d.function_->connected.load(std::memory_order_relaxed)) d.function_->fn(std::forward<Args>(args)...);
  }

  // What a raise reads comes first. invoke_ calls the receiver's member or the function unless
  // IsAlive() is false: one indirect call decides both, which keeps a raise short.
  void (*invoke_)(const Delegate&, Args...) = nullptr;
  void* target_ = nullptr;
  detail::MemberBytes member_{};
  std::shared_ptr<Liveness> life_;
  std::shared_ptr<FunctionBox> function_;
  const void* receiver_ = nullptr;
  const std::type_info* memberType_ = nullptr;
  void (*thunk_)(void*, const detail::MemberBytes&, Args...) = nullptr;
};

}  // namespace engine
