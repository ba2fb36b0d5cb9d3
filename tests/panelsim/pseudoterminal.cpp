#include "tests/panelsim/pseudoterminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace corvane::panelsim {

namespace {

[[noreturn]] void Fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Bytes written to one end wait for a kernel worker to hand them to the other, which a loaded
// machine runs late, and FIONREAD does not count them until then. A poll() on the reading end
// hands them over first, so the count holds every byte written before it.
int PendingAt(int fd) {
    if (fd < 0) {
        return 0;
    }
    pollfd entry{fd, POLLIN, 0};
    ::poll(&entry, 1, 0);
    int pending = 0;
    if (ioctl(fd, FIONREAD, &pending) != 0) {
        return 0;
    }
    return pending;
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) {
        Fail("posix_openpt");
    }
    try {
        if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
            Fail("grantpt/unlockpt");
        }
        char name[128] = {};
        if (ptsname_r(master_, name, sizeof name) != 0) {
            Fail("ptsname_r");
        }
        slavePath_ = name;
        slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0) {
            Fail("open pseudo-terminal slave");
        }
        termios settings{};
        if (tcgetattr(slave_, &settings) != 0) {
            Fail("tcgetattr");
        }
        cfmakeraw(&settings);
        cfsetispeed(&settings, B19200);
        cfsetospeed(&settings, B19200);
        if (tcsetattr(slave_, TCSANOW, &settings) != 0) {
            Fail("tcsetattr");
        }
        const int flags = fcntl(master_, F_GETFL);
        if (flags < 0 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) {
            Fail("fcntl O_NONBLOCK");
        }
    } catch (...) {
        Close();
        throw;
    }
}

PseudoTerminal::~PseudoTerminal() {
    Close();
}

int PseudoTerminal::PendingForPc() const {
    return PendingAt(slave_);
}

int PseudoTerminal::PendingFromPc() const {
    return PendingAt(master_);
}

void PseudoTerminal::Close() {
    if (slave_ >= 0) {
        ::close(slave_);
        slave_ = -1;
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

}  // namespace corvane::panelsim
