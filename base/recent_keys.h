// The keys of a bounded cache in the order they came in: once it holds its
// capacity, each new key pushes out the oldest, which the cache then drops.
// A cache that lays out or builds a whole year at its first use keeps only
// the years of late, so that a long session over many years stays level in
// memory; a year pushed out is made again when it is next asked for.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace base {

template <typename Key>
class RecentKeys {
public:
    explicit RecentKeys(size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) { keys_.reserve(capacity_); }

    // Takes a key that is not held yet; returns the key it pushes out, if any.
    std::optional<Key> Add(Key key) {
        if (keys_.size() < capacity_) {
            keys_.push_back(key);
            return std::nullopt;
        }
        const Key oldest = keys_[next_];
        keys_[next_] = key;
        next_ = (next_ + 1) % capacity_;
        return oldest;
    }

    // Forgets every key, as when the cache drops everything it holds.
    void Clear() noexcept {
        keys_.clear();
        next_ = 0;
    }

    size_t Count() const noexcept { return keys_.size(); }
    size_t Capacity() const noexcept { return capacity_; }

private:
    size_t capacity_;
    std::vector<Key> keys_;
    size_t next_ = 0;  // the oldest key, once the capacity is reached
};

}  // namespace base
