// Loaded into the program with LD_PRELOAD: every allocation of VELTRO_TEST_FAIL_NEW_AT bytes or more
// throws std::bad_alloc, as when memory runs out, so that an exception escapes where the program did not
// expect one. The memory comes from malloc and goes back to free, so the sanitizers' own new and delete
// never meet it. The release program has its C++ runtime linked in, where no preloaded new can reach:
// for it malloc itself refuses such a size, and the runtime's new throws.
#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VELTRO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTRO_SANITIZED 1
#endif
#endif

namespace {

std::size_t failingSize() {
    static const std::size_t size = [] {
        const char* at = std::getenv("VELTRO_TEST_FAIL_NEW_AT");
        return at != nullptr ? std::strtoull(at, nullptr, 10) : 0;
    }();
    return size;
}

void* allocate(std::size_t size) {
    if (failingSize() != 0 && size >= failingSize()) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

#ifndef VELTRO_SANITIZED
// glibc's own allocator, which free and realloc go on using.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) {
    if (failingSize() != 0 && size >= failingSize()) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(size);
}
#endif

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
