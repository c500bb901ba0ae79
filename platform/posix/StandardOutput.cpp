/*
 * Writes text to standard output and tells whether it really got there; StandardOutputFailed
 * prints the reason to standard error and returns exit status 1.
 */
#include "platform/posix/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vora::posix {

bool WriteStandardOutput(std::string_view text) {
    // errno is cleared so that a caller reads only an error from this write or flush.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

int StandardOutputFailed(std::string_view program, int error) {
    std::fprintf(stderr, "%.*s: cannot write to standard output (%s)\n",
                 static_cast<int>(program.size()), program.data(),
                 std::strerror(error ? error : EIO));
    return 1;
}

}  // namespace vora::posix
