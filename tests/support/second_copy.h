// A second copy of the program for tests: a child process that runs a body
// and steps in turn with the parent through two pipes.
#pragma once

#include <functional>
#include <sys/types.h>

namespace olv::test {

class SecondCopy {
public:
    // Forks; the child runs `body` with this object (to step with the
    // parent) and exits with 0 when it returns true, else 1.
    explicit SecondCopy(const std::function<bool(SecondCopy&)>& body);
    SecondCopy(const SecondCopy&) = delete;
    SecondCopy& operator=(const SecondCopy&) = delete;
    ~SecondCopy();

    // One step to the other side, and waiting for one from it.
    void signal(char step);
    char await();

    // Waits for the child's end; true when its body returned true.
    bool succeeded();

private:
    bool isChild_ = false;
    pid_t child_ = -1;
    int toChild_[2] = {-1, -1};
    int toParent_[2] = {-1, -1};
};

} // namespace olv::test
