#pragma once
// A list of callbacks a widget fires (a button's click, a slider's new value). Listeners
// get an id back so one of them can be removed without touching the others.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

using ListenerId = uint64_t;

template <class... Args>
class UIEvent {
public:
    using Callback = std::function<void(Args...)>;

    ListenerId AddListener(Callback fn) {
        ListenerId id = ++nextId_;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;  // cleared, not erased: Invoke may be walking the list
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.fn = nullptr;
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (auto& l : listeners_) n += l.fn ? 1 : 0;
        return n;
    }
    // Listeners added during the call wait for the next one; removed ones are skipped.
    void Invoke(Args... args) {
        ++invoking_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            if (!listeners_[i].fn) continue;
            Callback fn = listeners_[i].fn;  // copy: the listener may remove itself
            fn(args...);
        }
        --invoking_;
        Compact();
    }

private:
    struct Listener {
        ListenerId id;
        Callback fn;
    };
    void Compact() {
        if (invoking_) return;
        std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
    }
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 0;
    int invoking_ = 0;
};

}  // namespace engine::ui
