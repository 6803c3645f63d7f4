// The open settings profile of a run: its handle, closed with the profile,
// whether a failed save was told, and the frame's place as last saved or
// restored. AppState holds it from the main window's creation to its close.
#pragma once

#include "platform/pm.h"

#include <utility>

namespace olv {

class SettingsProfile {
public:
    SettingsProfile() = default;
    explicit SettingsProfile(HINI hini) : hini_(hini) {}
    SettingsProfile& operator=(SettingsProfile&& other) noexcept {
        if (this != &other) {
            close();
            hini_ = std::exchange(other.hini_, 0);
            failureTold = other.failureTold;
            savedPlace = other.savedPlace;
        }
        return *this;
    }
    SettingsProfile(const SettingsProfile&) = delete;
    SettingsProfile& operator=(const SettingsProfile&) = delete;
    ~SettingsProfile() { close(); }

    HINI hini() const { return hini_; }
    void close() {
        if (hini_ != 0) {
            PrfCloseProfile(hini_);
            hini_ = 0;
        }
    }

    bool failureTold = false; // a failed save was told; none since succeeded
    SWP savedPlace{};         // the frame's place as last saved or restored

private:
    HINI hini_ = 0;
};

} // namespace olv
