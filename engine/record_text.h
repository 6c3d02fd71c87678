// The text of a year record as a day object holds it: an immutable string
// shared between copies, so that the day objects of one year hold the same
// record without copying it.  It reads like a std::string.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RecordText {
public:
    RecordText() = default;
    RecordText(std::string text) { Assign(std::move(text)); }  // NOLINT: reads like a string
    RecordText(const char* text) : RecordText(std::string(text)) {}
    // Shares an existing immutable text.
    explicit RecordText(std::shared_ptr<const std::string> shared) : text_(std::move(shared)) {}

    RecordText& operator=(std::string text) {
        Assign(std::move(text));
        return *this;
    }
    RecordText& operator=(const char* text) { return *this = std::string(text); }

    const std::string& str() const noexcept { return text_ ? *text_ : Empty(); }
    operator const std::string&() const noexcept { return str(); }  // NOLINT
    operator std::string_view() const noexcept { return str(); }    // NOLINT

    bool empty() const noexcept { return !text_ || text_->empty(); }
    size_t size() const noexcept { return text_ ? text_->size() : 0; }
    void clear() noexcept { text_.reset(); }

    friend bool operator==(const RecordText& a, const RecordText& b) noexcept { return a.str() == b.str(); }
    friend bool operator==(const RecordText& a, std::string_view b) noexcept { return a.str() == b; }
    friend bool operator==(const RecordText& a, const std::string& b) noexcept { return a.str() == b; }
    friend bool operator==(const RecordText& a, const char* b) noexcept { return a.str() == b; }

private:
    static const std::string& Empty() noexcept {
        static const std::string empty;
        return empty;
    }
    void Assign(std::string text) {
        if (text.empty())
            text_.reset();
        else
            text_ = std::make_shared<const std::string>(std::move(text));
    }

    std::shared_ptr<const std::string> text_;
};

}  // namespace engine
