// Loaded into the program with LD_PRELOAD: every allocation of VELTRO_TEST_FAIL_NEW_AT bytes or more
// throws std::bad_alloc, as when memory runs out, so that an exception escapes where the program did not
// expect one. The memory comes from malloc and goes back to free, so the sanitizers' own new and delete
// never meet it.
#include <cstdlib>
#include <new>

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
