// Profiles: small settings files of the program's own in INI form, kept in
// memory and written whole at each change. The file's bytes are read and
// written by profile_file (plain files only, never through a link, locks
// waited on for a bounded while); QSettings only turns them into values and
// back, on a private copy. A file that does not read as a profile is
// ignored, and the first write replaces it with what this run wrote.
#include "platform/pm.h"
#include "platform/profiles/profile_file.h"
#include "platform/text/code_page.h"

#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

using olv::platform::ProfileFileState;
using olv::platform::readProfileFile;
using olv::platform::replaceProfileFile;

// A settings file larger than this is no profile of ours.
constexpr qint64 maxProfileSize = 1 << 20;

using Values = std::map<QString, QVariant>;

struct Profile {
    QString path;
    Values values;                                      // what the run sees
    std::map<QString, std::optional<QVariant>> pending; // set or removed, not yet saved
    ProfileFileState state;                             // the last read's or write's
    std::unique_ptr<QTemporaryDir> scratch;             // where QSettings reads and writes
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

// A profile is text: a control character other than a line end or a tab
// means the file is not one, even where the INI reader took it.
bool holdsControlCharacters(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && u != '\n' && u != '\r' && u != '\t';
    });
}

QString scratchFile(const Profile& p) {
    return p.scratch->filePath(QStringLiteral("profile.ini"));
}

// The values of the bytes of a profile; nothing when they are not one.
Values parsed(const Profile& p, const QByteArray& bytes) {
    if (bytes.isEmpty() || holdsControlCharacters(bytes) || !p.scratch->isValid()) {
        return {};
    }
    QFile copy(scratchFile(p));
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        copy.write(bytes) != bytes.size() || !copy.flush()) {
        return {};
    }
    copy.close();
    const QSettings settings(scratchFile(p), QSettings::IniFormat);
    Values values;
    if (settings.status() == QSettings::NoError) {
        for (const QString& key : settings.allKeys()) {
            values.emplace(key, settings.value(key));
        }
    }
    return values;
}

// The bytes of a profile holding `values`; nothing when QSettings failed.
std::optional<QByteArray> serialised(const Profile& p, const Values& values) {
    QFile::remove(scratchFile(p));
    {
        QSettings settings(scratchFile(p), QSettings::IniFormat);
        for (const auto& [key, value] : values) {
            settings.setValue(key, value);
        }
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            return std::nullopt;
        }
    }
    QFile file(scratchFile(p));
    if (!file.open(QIODevice::ReadOnly)) {
        return values.empty() ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    }
    return file.readAll();
}

// QSettings tells no cause of a failed write: the error of a plain write
// to the same place stands for it.
int scratchError(const Profile& p) {
    const std::string path = QFile::encodeName(scratchFile(p)).toStdString();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno;
    }
    const char probe[4096] = {};
    const ssize_t put = ::write(fd, probe, sizeof probe);
    const int error = put < 0 ? errno : put < static_cast<ssize_t>(sizeof probe) ? ENOSPC : EIO;
    ::close(fd);
    return error;
}

// The file as it is now, under the lock, with this run's unsaved changes
// over it; written back whole. The changes stay pending when it fails.
ProfileFileState save(Profile& p) {
    const olv::platform::ProfileFileLock lock(p.path);
    if (!lock.state().ok()) {
        return lock.state();
    }
    QByteArray bytes;
    const ProfileFileState read = readProfileFile(p.path, bytes, maxProfileSize + 1);
    if (!read.ok()) {
        return read;
    }
    Values values = bytes.size() > maxProfileSize ? Values{} : parsed(p, bytes);
    for (const auto& [key, value] : p.pending) {
        if (value) {
            values[key] = *value;
        } else {
            values.erase(key);
        }
    }
    p.values = values;
    const std::optional<QByteArray> out = serialised(p, values);
    if (!out) {
        return {scratchError(p), 0};
    }
    const ProfileFileState written = replaceProfileFile(p.path, *out, lock.mode());
    if (written.ok()) {
        p.pending.clear();
    }
    return written;
}

// The value of a key, when it is a text.
std::optional<std::string> valueOf(HINI hini, PCSZ app, PCSZ key) {
    Profile* p = profileOf(hini);
    if (!p || !app || !key) {
        return std::nullopt;
    }
    const auto it = p->values.find(keyOf(app, key));
    if (it == p->values.end() || it->second.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return olv::platform::toCp437(it->second.toString());
}

} // namespace

HINI PrfOpenProfile(HAB, PCSZ fileName) {
    if (!fileName || !*fileName) {
        return 0;
    }
    Profile p;
    p.path = olv::platform::fromCp437(fileName);
    p.scratch = std::make_unique<QTemporaryDir>();
    QByteArray bytes;
    p.state = readProfileFile(p.path, bytes, maxProfileSize + 1);
    if (p.state.ok() && bytes.size() <= maxProfileSize) {
        p.values = parsed(p, bytes);
    }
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
    const QString name = keyOf(app, key);
    if (value) {
        const QString text = olv::platform::fromCp437(value);
        p->values[name] = text;
        p->pending[name] = QVariant(text);
    } else {
        p->values.erase(name);
        p->pending[name] = std::nullopt;
    }
    p->state = save(*p);
    return p->state.ok() ? TRUE : FALSE;
}

LONG PrfQueryProfileError(HINI hini, ULONG* fileType) {
    const Profile* p = profileOf(hini);
    if (fileType) {
        *fileType = p ? p->state.wrongType : 0;
    }
    return p ? p->state.error : 0;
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
