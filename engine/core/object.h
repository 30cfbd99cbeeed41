#pragma once
// Base of everything that lives in a scene, and the weak reference game code keeps
// to objects that another component may destroy.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return id_; }
    // False once the object has been destroyed (or is queued for removal this frame).
    bool IsPendingDestroy() const { return pendingDestroy_; }

    const std::shared_ptr<const bool>& lifeToken() const { return life_; }

protected:
    friend class World;
    bool pendingDestroy_ = false;

private:
    uint64_t id_;
    std::shared_ptr<const bool> life_;
};

// Non-owning reference that turns null when the object is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* obj) { Reset(obj); }
    Weak& operator=(T* obj) {
        Reset(obj);
        return *this;
    }
    void Reset(T* obj = nullptr) {
        ptr_ = obj;
        token_ = obj ? std::weak_ptr<const bool>(static_cast<const Object*>(obj)->lifeToken())
                     : std::weak_ptr<const bool>();
    }
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Weak& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const bool> token_;
};

}  // namespace engine
