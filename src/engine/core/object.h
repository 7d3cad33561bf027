// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Object and Ref: the base of game objects and components, and the reference that reads as
// null once its target is destroyed. A Ref kept from an earlier visit of a screen therefore
// counts as none, as a destroyed object should.
#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object() : life_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *life_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False from the moment the object is destroyed (DestroyImmediate, or the end of the frame
  // in which Destroy was called).
  bool alive() const { return *life_; }
  const std::shared_ptr<bool>& liveness() const { return life_; }

 protected:
  void MarkDestroyed() { *life_ = false; }

 private:
  std::shared_ptr<bool> life_;
};

// Thrown when code reaches through a Ref whose target is gone; the frame loop logs it and
// carries on with the next component.
struct MissingReference : std::logic_error {
  MissingReference() : std::logic_error("The object of type referenced here has been destroyed") {}
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT
    if (p) life_ = static_cast<const Object*>(p)->liveness();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

  T* get() const { return life_ && *life_ ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    if (!p) throw MissingReference();
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> life_;
};

}  // namespace engine
