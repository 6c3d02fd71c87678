// A text property that usually names one of the engine's constant texts (a
// can-chi name, a month kind letter) and holds a copy of its own only when a
// caller stores something else: the day pipeline then sets its names without
// copying strings.
#pragma once

#include <memory>
#include <string>

namespace engine {

class TextRef {
public:
    TextRef() = default;
    TextRef(const TextRef& other) { *this = other; }
    TextRef& operator=(const TextRef& other) {
        if (this == &other) return *this;
        if (other.owned_)
            Set(*other.owned_);
        else
            Refer(other.get());
        return *this;
    }
    TextRef(TextRef&&) noexcept = default;
    TextRef& operator=(TextRef&&) noexcept = default;

    const std::string& get() const noexcept { return p_ ? *p_ : Empty(); }

    // Points at a text that lives as long as the program (a name table entry).
    void Refer(const std::string& constant) noexcept {
        p_ = &constant;
        owned_.reset();
    }
    void Set(std::string text) {
        owned_ = std::make_unique<std::string>(std::move(text));
        p_ = owned_.get();
    }

private:
    static const std::string& Empty() noexcept {
        static const std::string empty;
        return empty;
    }

    const std::string* p_ = nullptr;
    std::unique_ptr<std::string> owned_;
};

}  // namespace engine
