// Profiles: small settings files of the program's own, INI files read and
// written with QSettings at an explicit path. Qt saves a settings file
// through a temporary file and a rename; each write is saved at once. A
// file that does not read as a profile is ignored, and the first write
// replaces it with what this run wrote.
#include "platform/code_page.h"
#include "platform/pm.h"

#include <QFile>
#include <QSettings>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace {

struct Profile {
    std::unique_ptr<QSettings> settings;
    bool damaged = false; // what it held is ignored and rewritten
};

struct Profiles {
    std::map<HINI, Profile> open;
    HINI next = 1;
};

Profiles& profiles() {
    static Profiles all;
    return all;
}

Profile* profileOf(HINI hini) {
    const auto it = profiles().open.find(hini);
    return it == profiles().open.end() ? nullptr : &it->second;
}

QString keyOf(PCSZ app, PCSZ key) {
    return olv::platform::fromCp437(app) + QLatin1Char('/') + olv::platform::fromCp437(key);
}

// The value of a key, unless the profile's file is damaged.
std::optional<std::string> valueOf(HINI hini, PCSZ app, PCSZ key) {
    Profile* p = profileOf(hini);
    if (!p || p->damaged || !app || !key) {
        return std::nullopt;
    }
    const QVariant value = p->settings->value(keyOf(app, key));
    if (!value.isValid() || value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return olv::platform::toCp437(value.toString());
}

// A profile is text: a control character other than a line end or a tab
// means the file is not one, even where the INI reader took it.
bool holdsControlCharacters(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && u != '\n' && u != '\r' && u != '\t';
    });
}

} // namespace

HINI PrfOpenProfile(HAB, PCSZ fileName) {
    if (!fileName || !*fileName) {
        return 0;
    }
    Profile p;
    p.settings =
        std::make_unique<QSettings>(olv::platform::fromCp437(fileName), QSettings::IniFormat);
    p.damaged = p.settings->status() != QSettings::NoError ||
                holdsControlCharacters(olv::platform::fromCp437(fileName));
    const HINI hini = profiles().next++;
    profiles().open.emplace(hini, std::move(p));
    return hini;
}

BOOL PrfCloseProfile(HINI hini) {
    return profiles().open.erase(hini) != 0 ? TRUE : FALSE;
}

BOOL PrfWriteProfileString(HINI hini, PCSZ app, PCSZ key, PCSZ value) {
    Profile* p = profileOf(hini);
    if (!p || !app || !key) {
        return FALSE;
    }
    if (p->damaged) {
        // The file is emptied and read again, so that its errors are gone.
        const QString path = p->settings->fileName();
        p->settings->clear();
        p->settings->sync();
        p->settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        p->damaged = false;
    }
    if (value) {
        p->settings->setValue(keyOf(app, key), olv::platform::fromCp437(value));
    } else {
        p->settings->remove(keyOf(app, key));
    }
    p->settings->sync();
    return p->settings->status() == QSettings::NoError ? TRUE : FALSE;
}

ULONG PrfQueryProfileString(HINI hini, PCSZ app, PCSZ key, PCSZ defaultValue, PVOID buffer,
                            ULONG bufferMax) {
    if (!buffer || bufferMax == 0) {
        return 0;
    }
    const std::optional<std::string> value = valueOf(hini, app, key);
    const std::string text = value ? *value : std::string(defaultValue ? defaultValue : "");
    const std::size_t n = std::min<std::size_t>(text.size(), bufferMax - 1);
    auto* out = static_cast<char*>(buffer);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<ULONG>(n + 1);
}

LONG PrfQueryProfileInt(HINI hini, PCSZ app, PCSZ key, LONG defaultValue) {
    const std::optional<std::string> value = valueOf(hini, app, key);
    if (!value) {
        return defaultValue;
    }
    bool ok = false;
    const LONG number = QString::fromStdString(*value).trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}
