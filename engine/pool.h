// A free-list allocator for the small objects the engine makes by the
// thousand (day objects of a month grid, lunar months of a layout): freed
// blocks are kept for the next object of the same size instead of going back
// to the general heap.  Use with std::allocate_shared.  The engine runs on one
// thread; each thread keeps its own lists.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

namespace pool_detail {

template <std::size_t Size, std::size_t Align>
class FreeList {
public:
    static void* Take() {
        Node*& head = Head();
        if (head) {
            Node* n = head;
            head = n->next;
            return n;
        }
        return ::operator new(kBlock, std::align_val_t{kAlign});
    }
    static void Give(void* p) noexcept {
        Node* n = static_cast<Node*>(p);
        n->next = Head();
        Head() = n;
    }

private:
    struct Node {
        Node* next;
    };
    static constexpr std::size_t kAlign = Align < alignof(Node) ? alignof(Node) : Align;
    static constexpr std::size_t kBlock = Size < sizeof(Node) ? sizeof(Node) : Size;
    static Node*& Head() noexcept {
        static thread_local Node* head = nullptr;
        return head;
    }
};

}  // namespace pool_detail

template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding

    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{alignof(T)}));
        return static_cast<T*>(pool_detail::FreeList<sizeof(T), alignof(T)>::Take());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) {
            ::operator delete(p, std::align_val_t{alignof(T)});
            return;
        }
        pool_detail::FreeList<sizeof(T), alignof(T)>::Give(p);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const PoolAllocator<U>&) const noexcept { return false; }
};

// std::make_shared through the pool.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace engine
