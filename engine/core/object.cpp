/*
 * Gives each object a unique id and the token Weak references watch.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : id_(nextId++), life_(std::make_shared<const bool>(true)) {}
Object::~Object() = default;

}  // namespace engine
