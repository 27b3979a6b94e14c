#pragma once
// A software rasteriser (Mesa's llvmpipe) shades each frame on threads of its own, which
// the thread that flushes the frame wakes together and then waits for. The kernel puts a
// woken thread on a CPU that is idle at that moment, and the waker's CPU is not idle yet:
// with as many CPUs as rasteriser threads, two of them often land on one CPU and take
// turns there while another CPU sits idle once the waker sleeps, and that frame takes
// nearly twice as long. Measured on two CPUs, it made one frame in four or five up to
// 1.9x slower. Each rasteriser thread given a CPU of its own shades alongside the others
// every frame; the rasteriser hands out the screen's tiles to whichever thread is free, so
// a thread held up on its CPU only delays the tile it is on.

#include <cstddef>
#include <vector>

namespace sw::app {

// The CPU for each of `threads` rasteriser threads, in their order, out of the CPUs the
// game may run on. Empty, leaving them to the kernel, when one CPU would have to take two
// of them or there is only one CPU.
std::vector<int> cpusForRasteriserThreads(std::size_t threads, const std::vector<int>& allowed);

// Places this process's software rasteriser threads ("llvmpipe-N") as above, out of the
// CPUs the calling thread may run on; how many it placed (none under other drivers).
int spreadRasteriserThreads();

}  // namespace sw::app
