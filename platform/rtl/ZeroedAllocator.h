#pragma once
// An allocator for large buffers that must start as zeros (pixels, bitmap bits): the memory comes zeroed
// from the system, so a vector made with a count is zero without a pass that writes every byte, and a page
// nobody touches is never faulted in. Blocks of a huge page or more (a window's or the screen's surface)
// are mapped and unmapped on their own, start on a huge-page boundary and ask for huge pages: such a buffer
// is written whole soon after it is made, and each fresh small page costs a fault of its own, which was a
// good part of the program's start. Smaller blocks come from the heap, which clears only what was used
// before: mapped on their own, the bitmaps of a few hundred KiB the start makes and frees cost a fault for
// every 4 KiB each time (a third of the faults to ready), where the heap reuses its pages, on huge pages
// where the program's heap is on them.
//
//     std::vector<std::uint32_t, rtl::ZeroedAllocator<std::uint32_t>> pixels(count);  // all 0
//
// Only for types whose value is all zero bits when value-initialised, and only for buffers made once at
// their size: a vector shrunk and grown again would find the old values in place.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace rtl {

template <typename T>
class ZeroedAllocator {
    static_assert(std::is_trivial_v<T>);

public:
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > std::size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        const std::size_t bytes = count * sizeof(T);
        void* memory = nullptr;
        if (bytes >= kHugePageBytes) {
            memory = MapOnHugePages(bytes);
        } else if (!(memory = std::calloc(count ? count : 1, sizeof(T)))) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t count) noexcept
    {
        if (count * sizeof(T) >= kHugePageBytes)
            ::munmap(memory, HugePagesFor(count * sizeof(T)));
        else
            std::free(memory);
    }

    // Value-initialisation leaves the zeros the memory came with; every other construction as usual.
    template <typename U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const ZeroedAllocator<U>&) const noexcept
    {
        return true;
    }

private:
    static constexpr std::size_t kHugePageBytes = 2 * 1024 * 1024;

    // A block takes whole huge pages: a last part of small pages, each faulted on its own, cost more
    // than the rest of the block (a window's surface of 2.8 MiB faulted 204 times in its last 0.8 MiB).
    static std::size_t HugePagesFor(std::size_t bytes)
    {
        return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    }

    // Maps a huge page more than asked and gives the unaligned ends back, so that the block is exactly
    // what deallocate unmaps. The advice is a hint: where huge pages are off, the block is as any other.
    static void* MapOnHugePages(std::size_t bytes)
    {
        const std::size_t length = HugePagesFor(bytes);
        const std::size_t span = length + kHugePageBytes;
        void* mapped = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~std::uintptr_t{kHugePageBytes - 1};
        if (aligned > start)
            ::munmap(mapped, aligned - start);
        if (start + span > aligned + length)
            ::munmap(reinterpret_cast<void*>(aligned + length), start + span - (aligned + length));
        ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
        return reinterpret_cast<void*>(aligned);
    }
};

// The pixel and bit buffers of surfaces and bitmaps.
using ZeroedWords = std::vector<std::uint32_t, ZeroedAllocator<std::uint32_t>>;

}  // namespace rtl
