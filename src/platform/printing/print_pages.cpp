/*
 * Turns a document's sections into numbered pages and paints them through one painter. The text is
 * converted from CP437, its tabs expanded and long lines wrapped to the columns measured on the
 * target device, then cut into pages. All pages are laid out before the first is painted, because
 * each foot names the total. Measuring and painting must use the same font and device, or the
 * lines would not fit the page.
 */
#include "platform/printing/print_pages.h"

#include "platform/text/code_page.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace olv::platform {
namespace {

constexpr double fontPoints = 10.0;
// Tab stops every four columns, as the editor and the reply file have them.
constexpr int tabColumns = 4;
// A wrap at a blank only when the blank leaves at least this part of a line.
constexpr int wrapAtBlankFrom = 2; // half the columns

struct Page {
    QString head;
    QStringList lines;
};

struct Metrics {
    double charWidth;
    double lineHeight; // ascent and descent, no leading: box drawing joins
    double ascent;
    int columns;
    int rows;
};

QString expandTabs(const QString& line) {
    QString out;
    for (const QChar c : line) {
        // The stop depends on the columns already filled: after "ab" a tab adds 2 blanks, after
        // "abcd" 4. Expanding must come before wrapping, which counts characters.
        if (c == QLatin1Char('\t')) {
            out += QString(tabColumns - out.size() % tabColumns, QLatin1Char(' '));
        } else {
            out += c;
        }
    }
    return out;
}

QStringList wrapLine(QString line, int columns) {
    QStringList parts;
    while (line.size() > columns) {
        // The search starts at index columns, so a blank just after a full line counts. With 80
        // columns, a last blank at 40 ends the part there and is dropped; one at 39 is too early,
        // so the cut falls at 80 and loses nothing.
        qsizetype cut = line.lastIndexOf(QLatin1Char(' '), columns);
        const bool atBlank = cut >= columns / wrapAtBlankFrom;
        cut = atBlank ? cut : columns;
        parts << line.left(cut);
        line = line.mid(atBlank ? cut + 1 : cut);
    }
    parts << line;
    return parts;
}

QFont printFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(fontPoints);
    return font;
}

Metrics measure(const QFont& font, QPaintDevice& device) {
    const QFontMetricsF fm(font, &device);
    Metrics m{};
    m.charWidth = fm.horizontalAdvance(QLatin1Char('x'));
    m.lineHeight = fm.ascent() + fm.descent();
    m.ascent = fm.ascent();
    m.columns = std::max(20, static_cast<int>(std::floor(device.width() / m.charWidth)));
    const double body = device.height() - 4 * m.lineHeight; // head and foot, two lines each
    // At least one row, since paginate steps by this number and would never end with 0.
    m.rows = std::max(1, static_cast<int>(std::floor(body / m.lineHeight)));
    return m;
}

std::vector<Page> paginate(const PRINTDOCUMENT& doc, const Metrics& m) {
    std::vector<Page> pages;
    for (const PRINTSECTION& section : doc.sections) {
        QStringList lines;
        for (const std::string& line : section.lines) {
            lines << wrapLine(expandTabs(fromCp437(line)), m.columns);
        }
        const QString head = fromCp437(section.head);
        qsizetype at = 0;
        // Runs once even for a section without lines, which still gets a page with its head. With
        // 50 rows, 120 lines give pages of 50, 50 and 20.
        do {
            pages.push_back({head, lines.mid(at, m.rows)});
            at += m.rows;
        } while (at < lines.size());
    }
    return pages;
}

void paintPage(QPainter& painter, const Page& page, const Metrics& m, const QString& number) {
    const double width = painter.device()->width();
    const double height = painter.device()->height();
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    painter.drawText(
        QPointF(0, m.ascent),
        QFontMetricsF(bold, painter.device()).elidedText(page.head, Qt::ElideRight, width));
    painter.restore();
    const double rule = m.lineHeight * 1.3;
    painter.drawLine(QPointF(0, rule), QPointF(width, rule));
    // Text is placed by its baseline, hence the added ascent; the body starts two lines down,
    // below the rule.
    double y = 2 * m.lineHeight + m.ascent;
    for (const QString& line : page.lines) {
        painter.drawText(QPointF(0, y), line);
        y += m.lineHeight;
    }
    const double numberWidth =
        QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(number);
    painter.drawText(QPointF((width - numberWidth) / 2, height - m.lineHeight + m.ascent), number);
}

} // namespace

bool paintDocument(QPagedPaintDevice& device, const PRINTDOCUMENT& doc) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const QFont font = printFont();
    painter.setFont(font);
    const Metrics m = measure(font, device);
    const std::vector<Page> pages = paginate(doc, m);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The painter's begin already opened the first page.
        if (i > 0 && !device.newPage()) {
            return false;
        }
        paintPage(painter, pages[i], m,
                  QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size()));
    }
    return painter.end();
}

} // namespace olv::platform
