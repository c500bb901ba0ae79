/*
 * Holds the kernel base's out-of-line destructor and its once-read trace level.
 */
#include "anonymizer/mt/MTKernel.h"

#include "anonymizer/mt/ProfileFile.h"

MTKernel::~MTKernel() = default;

int MTKernel::TraceLevel() {
    static const int level = ReadProfileInt("./RTOS.INI", "Messages", "Trace.Thread", 16);
    return level;
}
