/*
 * Hands control to olvantaMain and returns its result as the exit code.
 */
#include "shell/olvanta.h"

int main() {
    return olv::olvantaMain();
}
