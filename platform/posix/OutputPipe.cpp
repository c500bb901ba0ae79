#include "platform/posix/OutputPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

OutputPipe::OutputPipe(AtomicOutputFile& file) : file_(file) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return;
    }
    write_ = ends[1];
    taker_ = std::thread([this, read = ends[0]] { Take(read); });
}

OutputPipe::~OutputPipe() {
    Close();
}

std::string OutputPipe::Name() const {
    return write_ >= 0 ? "/proc/self/fd/" + std::to_string(write_) : std::string();
}

// Runs until every writer has closed the pipe. After a failed write it still drains the
// pipe, so the writer never blocks on a full pipe; the verdict is kept for Close.
void OutputPipe::Take(int read) {
    std::vector<char> buffer(1 << 16);
    bool written = true;
    for (;;) {
        const ssize_t got = ::read(read, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            written = written && got == 0;
            break;
        }
        written = written && file_.Write(buffer.data(), static_cast<size_t>(got));
    }
    written_ = written && file_.Flush();
    ::close(read);
}

bool OutputPipe::Close() {
    if (write_ >= 0) {
        ::close(write_);
        write_ = -1;
    }
    if (taker_.joinable()) {
        taker_.join();
    }
    return written_;
}
