// A small collection of shared object references: append, item by 1-based
// position, count.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "base/errors.h"

namespace engine {

template <class T>
class Collection {
public:
    using Ref = std::shared_ptr<T>;

    int Count() const noexcept { return static_cast<int>(items_.size()); }

    void Add(Ref item) { items_.push_back(std::move(item)); }

    const Ref& Item(int position) const {
        if (position < 1 || position > Count()) throw base::InvalidArgument();
        return items_[static_cast<size_t>(position - 1)];
    }

    // Room for `total` items.
    void Reserve(int total) { items_.reserve(static_cast<size_t>(total)); }

private:
    std::vector<Ref> items_;
};

}  // namespace engine
