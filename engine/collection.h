// A small keyed collection of shared object references: append, insert before
// the first item, item by 1-based position, item by key, count.  Keys are
// optional and unique among the keyed items.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/errors.h"

namespace engine {

template <class T>
class Collection {
public:
    using Ref = std::shared_ptr<T>;

    int Count() const noexcept { return static_cast<int>(items_.size() - head_); }

    void Add(Ref item, std::string key = {}) {
        const uint64_t code = CheckKey(key);
        items_.emplace_back(std::move(key), code, std::move(item));
    }

    // Appends an item whose key the caller knows to be new (or empty),
    // without looking for it among the others.
    void AddNew(Ref item, std::string_view key) { items_.emplace_back(key, Code(key), std::move(item)); }

    // Inserts before the item at 1-based position `before` (1 = in front).
    void AddBefore(Ref item, std::string key, int before) {
        if (before < 1 || before > Count()) throw base::InvalidArgument();
        const uint64_t code = CheckKey(key);
        if (before == 1 && head_ > 0) {
            items_[--head_] = Entry(std::move(key), code, std::move(item));
            return;
        }
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(head_ + before - 1),
                      Entry(std::move(key), code, std::move(item)));
    }

    const Ref& Item(int position) const {
        if (position < 1 || position > Count()) throw base::InvalidArgument();
        return items_[head_ + static_cast<size_t>(position - 1)].item;
    }

    const Ref& Item(std::string_view key) const {
        const Entry* e = FindEntry(key);
        if (!e) throw base::InvalidArgument();
        return e->item;
    }

    // Item by key, or nullptr when no item has it.
    T* Find(std::string_view key) const noexcept {
        const Entry* e = FindEntry(key);
        return e ? e->item.get() : nullptr;
    }

    const std::string& Key(int position) const {
        if (position < 1 || position > Count()) throw base::InvalidArgument();
        return items_[head_ + static_cast<size_t>(position - 1)].key;
    }

    // Room for `total` items, `front` of them to be inserted in front, so that
    // building a collection from the middle outwards moves nothing.
    void Reserve(int total, int front = 0) {
        if (Count() != 0 || front < 0) return;
        items_.reserve(static_cast<size_t>(total + front));
        items_.resize(static_cast<size_t>(front));
        head_ = static_cast<size_t>(front);
    }

private:
    struct Entry {
        Entry() = default;
        Entry(std::string_view k, uint64_t c, Ref i) : key(k), code(c), item(std::move(i)) {}
        Entry(std::string&& k, uint64_t c, Ref i) : key(std::move(k)), code(c), item(std::move(i)) {}
        std::string key;
        uint64_t code = 0;  // the key's bytes packed (short keys) or hashed, 0 for no key
        Ref item;
    };

    static uint64_t Code(std::string_view key) noexcept {
        if (key.empty()) return 0;
        uint64_t code = 0;
        if (key.size() <= 7) {
            std::memcpy(&code, key.data(), key.size());
            return code | (uint64_t{key.size()} << 56);
        }
        code = 1469598103934665603ULL;
        for (const char c : key) code = (code ^ static_cast<uint8_t>(c)) * 1099511628211ULL;
        return code | (uint64_t{1} << 63);
    }

    const Entry* FindEntry(std::string_view key) const noexcept {
        const uint64_t code = Code(key);
        if (code == 0) return nullptr;
        const Entry* const end = items_.data() + items_.size();
        for (const Entry* e = items_.data() + head_; e != end; ++e)
            if (e->code == code && e->key == key) return e;
        return nullptr;
    }

    uint64_t CheckKey(const std::string& key) const {
        if (!key.empty() && FindEntry(key) != nullptr)
            throw base::AppError("This key is already associated with an element of this collection", 457);
        return Code(key);
    }

    std::vector<Entry> items_;
    size_t head_ = 0;  // items live in items_[head_, size)
};

}  // namespace engine
