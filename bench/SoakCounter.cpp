// SPDX-License-Identifier: MIT
// soak_counter: a library that bench_soak loads into the unchanged game with LD_PRELOAD
// to count Scout ticks from outside its code. Every Scout tick moves the Scout (its steps
// are never 0), and the game asks for the repaint of where a picture was and where it is
// as one rectangle, the two joined with QRect::operator|. The Scout is the only 16 x 16
// picture, so each such call from the program's own code on two 16 x 16 rectangles at
// different places is one tick. The call is passed on to Qt unchanged. The counts go to
// the page that BLOBRUSH_SOAK_COUNTER names; without it the library only passes calls on.
#include "SoakCounters.h"

#include <QRect>

#include <cstdlib>
#include <ctime>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

SoakCounters* Page()
{
    static SoakCounters* page = []() -> SoakCounters* {
        const char* path = std::getenv("BLOBRUSH_SOAK_COUNTER");
        if (!path)
            return nullptr;
        const int fd = open(path, O_RDWR);
        if (fd < 0)
            return nullptr;
        void* mapped = mmap(nullptr, sizeof(SoakCounters), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        return mapped == MAP_FAILED ? nullptr : static_cast<SoakCounters*>(mapped);
    }();
    return page;
}

std::int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void Step(const QPoint& from, const QPoint& to)
{
    SoakCounters* page = Page();
    if (!page)
        return;
    const std::int64_t now = NowNs();
    const std::int64_t last = page->lastNs.load(std::memory_order_relaxed);
    if (last != 0 && now - last > 50000000) {
        page->gapFromNs.store(last, std::memory_order_relaxed);
        page->gapToNs.store(now, std::memory_order_relaxed);
    }
    const int dx = std::abs(to.x() - from.x());
    const int dy = std::abs(to.y() - from.y());
    if (dx != page->lastDx.load(std::memory_order_relaxed) || dy != page->lastDy.load(std::memory_order_relaxed))
        page->speedChanges.fetch_add(1, std::memory_order_relaxed);
    page->lastDx.store(dx, std::memory_order_relaxed);
    page->lastDy.store(dy, std::memory_order_relaxed);
    page->lastNs.store(now, std::memory_order_relaxed);
    page->steps.fetch_add(1, std::memory_order_release);
}

// Whether `address` lies in the program itself rather than in a library: the program is
// the first object the dynamic linker lists.
bool InProgram(const void* address)
{
    static const std::uintptr_t base = [] {
        std::uintptr_t first = 0;
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* data) {
                *static_cast<std::uintptr_t*>(data) = info->dlpi_addr;
                return 1;
            },
            &first);
        return first;
    }();
    Dl_info info{};
    return dladdr(address, &info) != 0 && reinterpret_cast<std::uintptr_t>(info.dli_fbase) == base;
}

} // namespace

QRect QRect::operator|(const QRect& other) const noexcept
{
    using Real = QRect (*)(const QRect*, const QRect&);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "_ZNK5QRectorERKS_"));
    if (width() == 16 && height() == 16 && other.width() == 16 && other.height() == 16 && topLeft() != other.topLeft()
        && InProgram(__builtin_return_address(0)))
        Step(topLeft(), other.topLeft());
    return real(this, other);
}
