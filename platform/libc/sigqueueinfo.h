// This C library has its own sigqueueinfo: queue the signal named by
// info->si_signo, carrying *info, to a process by id.  Use it as it stands.

#ifndef AEABI_LDIV0_PLATFORM_SIGQUEUEINFO_H
#define AEABI_LDIV0_PLATFORM_SIGQUEUEINFO_H

#include <signal.h>

#endif
