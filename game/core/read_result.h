#pragma once
// What a reader of outside input hands back: the value, or the reason it was refused.
#include <optional>
#include <string>
#include <utility>

namespace game {

template <class T>
class ReadResult {
public:
    static ReadResult Ok(T value) {
        ReadResult r;
        r.value_ = std::move(value);
        return r;
    }
    static ReadResult Fail(std::string reason) {
        ReadResult r;
        r.error_ = std::move(reason);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    const T& operator*() const { return *value_; }
    // Empty when ok.
    const std::string& error() const { return error_; }
    std::optional<T> TakeOptional() && { return std::move(value_); }

private:
    ReadResult() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace game
