// Fonts as presentation parameters ("points.face"): the client of a
// standard window paints with its font, an MLE and a push button show
// their text in it. The query gives the font in use.
#include "platform/controls/controls.h"
#include "platform/text/code_page.h"
#include "platform/text/fixed_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <cstring>
#include <optional>

namespace olv::platform {

// "10.DejaVu Sans Mono": whole points, a dot, the face.
std::optional<QFont> fontFromNameSize(const QString& value) {
    // The first dot splits the value, so later dots belong to the face. In "10.DejaVu Sans Mono"
    // the dot is at 2, points is 10 and the face starts at 3. With no dot (-1) or a leading one
    // (0), ok stays false and the value is refused below.
    const qsizetype dot = value.indexOf(QLatin1Char('.'));
    bool ok = false;
    const int points = dot > 0 ? value.left(dot).toInt(&ok) : 0;
    const QString face = value.mid(dot + 1).trimmed();
    // toInt clears ok for text that is not a whole number, so "10x.Courier" is refused; 400 points
    // pass, 401 do not.
    if (!ok || points <= 0 || points > 400 || face.isEmpty()) {
        return std::nullopt;
    }
    QFont font(face, points);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QString nameSizeOf(const QFont& font) {
    const QFontInfo info(font);
    // pointSize() is -1 for a font sized in pixels; QFontInfo then supplies a size that
    // fontFromNameSize can read back.
    const int points = font.pointSize() > 0 ? font.pointSize() : info.pointSize();
    return QString::number(points) + QLatin1Char('.') + font.family();
}

namespace {

bool takesFont(WindowKind kind) {
    return kind == WindowKind::Client || kind == WindowKind::Mle || kind == WindowKind::PushButton;
}

QFont defaultFont(const HWND__& w) {
    if (w.fixedFont || w.kind == WindowKind::Mle) {
        return fixedPitchFont();
    }
    return QApplication::font();
}

void applyFont(HWND__& w, const QFont& font) {
    if (w.kind == WindowKind::Mle) {
        setMleFont(w, font);
    } else if (w.kind == WindowKind::PushButton && w.widget) {
        w.widget->setFont(font);
    } else if (w.widget) {
        // Nothing is set on the widget here: the repaint lets the new font show.
        w.widget->update();
    }
}

} // namespace

QFont windowFont(const HWND__& w) {
    // A font set through WinSetPresParam wins over the defaults and the widget's own font.
    if (w.hasPresFont) {
        return w.presFont;
    }
    if (w.fixedFont || !w.widget) {
        return defaultFont(w);
    }
    return w.widget->font();
}

} // namespace olv::platform

using namespace olv::platform;

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG length, PCSZ value) {
    HWND__* w = lookup(hwnd);
    if (!w || id != PP_FONTNAMESIZE || !takesFont(w->kind)) {
        return FALSE;
    }
    // strnlen stops at the terminator or at length, whichever comes first, so value needs no
    // terminator within length bytes.
    const QString text =
        value ? fromCp437(std::string_view(value, strnlen(value, length))) : QString();
    // A null or empty value drops the window's own font, returns to the default and counts as
    // success.
    if (text.isEmpty()) {
        w->hasPresFont = false;
        applyFont(*w, defaultFont(*w));
        return TRUE;
    }
    const std::optional<QFont> font = fontFromNameSize(text);
    // A value that does not parse leaves the font in use untouched.
    if (!font) {
        return FALSE;
    }
    w->presFont = *font;
    w->hasPresFont = true;
    applyFont(*w, *font);
    return TRUE;
}

ULONG WinQueryPresParam(HWND hwnd, ULONG id, ULONG bufferMax, PSZ buffer) {
    HWND__* w = lookup(hwnd);
    if (!w || id != PP_FONTNAMESIZE || !buffer || bufferMax == 0) {
        return 0;
    }
    const std::string bytes = toCp437(nameSizeOf(windowFont(*w)));
    // One byte is kept for the terminator: with bufferMax 5, "10.Courier" is cut to "10.C" and 4
    // is returned.
    const std::size_t n = std::min<std::size_t>(bytes.size(), bufferMax - 1);
    std::memcpy(buffer, bytes.data(), n);
    buffer[n] = '\0';
    return static_cast<ULONG>(n);
}
