/*
 * Gathers figures through typed overloads that write into one JSON object, which json() then
 * exposes. A name given twice keeps only the last value.
 */
#pragma once
// Collects a component's public figures as name/value pairs for the automation
// "print" command; the output is one JSON object.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace engine {

class Inspector {
public:
    void Field(std::string_view name, int value) { json_[std::string(name)] = value; }
    void Field(std::string_view name, long long value) { json_[std::string(name)] = value; }
    void Field(std::string_view name, float value) { json_[std::string(name)] = value; }
    void Field(std::string_view name, double value) { json_[std::string(name)] = value; }
    void Field(std::string_view name, bool value) { json_[std::string(name)] = value; }
    void Field(std::string_view name, std::string_view value) {
        json_[std::string(name)] = std::string(value);
    }
    // Needed because a string literal would otherwise prefer the built-in conversion to bool over
    // string_view.
    void Field(std::string_view name, const char* value) { json_[std::string(name)] = std::string(value); }
    // Stored as a three-element array in x, y, z order.
    void Field(std::string_view name, Vector3 v) { json_[std::string(name)] = {v.x, v.y, v.z}; }
    nlohmann::json& json() { return json_; }

private:
    // Starts as an object, so a component that reports nothing yields {} and not null.
    nlohmann::json json_ = nlohmann::json::object();
};

}  // namespace engine
