#pragma once

#include <thread>

namespace office {

// Moves a thread just started to another core than the calling thread's, where
// it may run: left to itself, a new thread may first queue for some
// milliseconds behind the one that started it. Afterwards it may run anywhere
// it could before.
void startOnAnotherCore(std::thread &thread);

} // namespace office
