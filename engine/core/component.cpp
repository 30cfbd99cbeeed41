/*
 * Serves a component's requests through its owner. Name and transform come from the game object,
 * while enable changes and coroutines go on to that object's world. Until an owner is set, these
 * calls fall back to null, an empty name, an empty id or no action.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? &gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static, so the returned reference stays valid when there is no owner.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    // Without an owner only the flag changes and no world is told.
    if (gameObject_) gameObject_->world()->OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || IsPendingDestroy()) return {};
    return gameObject_->world()->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    if (gameObject_) gameObject_->world()->routines().Stop(id);
}

void Component::StopAllCoroutines() {
    if (gameObject_) gameObject_->world()->routines().StopAll(this);
}

void Component::Inspect(Inspector&) const {}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below. Only the text after
    // the last "::" is kept, so engine::Collider gives Collider.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

}  // namespace engine
