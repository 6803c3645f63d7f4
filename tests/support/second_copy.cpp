/*
 * Forks a child that runs the given body while the parent goes on, each side telling the other its
 * progress by single bytes. After the fork both processes hold this object, and isChild_ decides
 * which pipe ends each of them uses.
 */
#include "support/second_copy.h"

#include <sys/wait.h>
#include <unistd.h>

namespace olv::test {

SecondCopy::SecondCopy(const std::function<bool(SecondCopy&)>& body) {
    if (::pipe(toChild_) != 0 || ::pipe(toParent_) != 0) {
        return;
    }
    child_ = ::fork();
    if (child_ == 0) {
        isChild_ = true;
        ::_exit(body(*this) ? 0 : 1); // no destructor of the parent's objects runs here
    }
}

SecondCopy::~SecondCopy() {
    succeeded();
    for (int fd : {toChild_[0], toChild_[1], toParent_[0], toParent_[1]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void SecondCopy::signal(char step) {
    const int fd = isChild_ ? toParent_[1] : toChild_[1];
    [[maybe_unused]] const ssize_t written = ::write(fd, &step, 1);
}

char SecondCopy::await() {
    const int fd = isChild_ ? toChild_[0] : toParent_[0];
    char step = 0;
    return ::read(fd, &step, 1) == 1 ? step : '\0';
}

bool SecondCopy::succeeded() {
    if (child_ <= 0) {
        return false;
    }
    int status = -1;
    const pid_t ended = ::waitpid(child_, &status, 0);
    // Forgets the reaped child, so the destructor's call does not wait for it again; a second call
    // returns false.
    child_ = -1;
    return ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace olv::test
