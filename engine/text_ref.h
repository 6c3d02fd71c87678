// A text property that usually names one of the engine's constant texts (a
// can-chi name, a month kind letter) and holds a copy of its own only when a
// caller stores something else: the day pipeline then sets its names without
// copying strings.  One pointer wide; its lowest bit marks an owned copy.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

class TextRef {
public:
    TextRef() = default;
    TextRef(const TextRef& other) { *this = other; }
    TextRef& operator=(const TextRef& other) {
        if (this == &other) return *this;
        if (other.Owned())
            Set(other.get());
        else
            Refer(other.get());
        return *this;
    }
    TextRef(TextRef&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
    TextRef& operator=(TextRef&& other) noexcept {
        if (this != &other) {
            Release();
            bits_ = std::exchange(other.bits_, 0);
        }
        return *this;
    }
    ~TextRef() { Release(); }

    const std::string& get() const noexcept {
        const auto* p = reinterpret_cast<const std::string*>(bits_ & ~kOwned);
        return p ? *p : Empty();
    }

    // Points at a text that lives as long as the program (a name table entry).
    void Refer(const std::string& constant) noexcept {
        Release();
        bits_ = reinterpret_cast<uintptr_t>(&constant);
    }
    void Set(std::string text) {
        auto* copy = new std::string(std::move(text));
        Release();
        bits_ = reinterpret_cast<uintptr_t>(copy) | kOwned;
    }

private:
    static constexpr uintptr_t kOwned = 1;
    static_assert(alignof(std::string) > 1, "the owned mark needs a free low bit");

    bool Owned() const noexcept { return (bits_ & kOwned) != 0; }
    void Release() noexcept {
        if (Owned()) delete reinterpret_cast<std::string*>(bits_ & ~kOwned);
        bits_ = 0;
    }
    static const std::string& Empty() noexcept {
        static const std::string empty;
        return empty;
    }

    uintptr_t bits_ = 0;
};

}  // namespace engine
