/*
 * Nudges a newly started thread off the calling thread's core by narrowing its allowed cores to
 * exclude that core, then widening them back.
 */
#include "common/other_core.h"

#include <pthread.h>
#include <sched.h>

namespace office {

void startOnAnotherCore(std::thread &thread)
{
    cpu_set_t allowed;
    // Nothing happens when the current core is unknown, the affinity cannot be read, only one core
    // is allowed, or the current core is not among the allowed ones.
    const int here = ::sched_getcpu();
    if (here < 0 || ::pthread_getaffinity_np(thread.native_handle(), sizeof allowed, &allowed) != 0 ||
        CPU_COUNT(&allowed) < 2 || !CPU_ISSET(here, &allowed))
        return;
    cpu_set_t others = allowed;
    CPU_CLR(here, &others);
    ::pthread_setaffinity_np(thread.native_handle(), sizeof others, &others);
    ::pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
}

} // namespace office
