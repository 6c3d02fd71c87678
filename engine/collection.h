// A small keyed collection of shared object references: append, insert before
// the first item, item by 1-based position, item by key, count.  Keys are
// optional and unique among the keyed items.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors.h"

namespace engine {

template <class T>
class Collection {
public:
    using Ref = std::shared_ptr<T>;

    int Count() const noexcept { return static_cast<int>(items_.size()); }

    void Add(Ref item, std::string key = {}) {
        CheckKey(key);
        items_.push_back({std::move(key), std::move(item)});
    }

    // Inserts before the item at 1-based position `before` (1 = in front).
    void AddBefore(Ref item, std::string key, int before) {
        if (before < 1 || before > Count()) throw AppError("Invalid procedure call or argument", 5);
        CheckKey(key);
        items_.insert(items_.begin() + (before - 1), {std::move(key), std::move(item)});
    }

    const Ref& Item(int position) const {
        if (position < 1 || position > Count()) throw AppError("Invalid procedure call or argument", 5);
        return items_[static_cast<size_t>(position - 1)].second;
    }

    const Ref& Item(std::string_view key) const {
        for (const auto& [k, v] : items_)
            if (!k.empty() && k == key) return v;
        throw AppError("Invalid procedure call or argument", 5);
    }

    // Item by key, or nullptr when no item has it.
    T* Find(std::string_view key) const noexcept {
        for (const auto& [k, v] : items_)
            if (!k.empty() && k == key) return v.get();
        return nullptr;
    }

    const std::string& Key(int position) const {
        if (position < 1 || position > Count()) throw AppError("Invalid procedure call or argument", 5);
        return items_[static_cast<size_t>(position - 1)].first;
    }

    void Reserve(int n) { items_.reserve(static_cast<size_t>(n)); }

private:
    void CheckKey(const std::string& key) const {
        if (!key.empty() && Find(key) != nullptr)
            throw AppError("This key is already associated with an element of this collection", 457);
    }

    std::vector<std::pair<std::string, Ref>> items_;
};

}  // namespace engine
