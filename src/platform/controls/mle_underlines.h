// The spelling underlines and the context menu of multi-line edit controls.
// The underlines of a paragraph are asked of the control's owner whenever that
// paragraph's text changes, kept with the paragraph, and painted as wavy
// lines over the visible text, so that underlining never lays the text out
// again. Internal to platform/.
#pragma once

#include "platform/pm.h"

#include <QObject>
#include <string>
#include <utility>
#include <vector>

class QContextMenuEvent;
class QPainter;
class QTextBlock;
class QTextEdit;

namespace olv::platform {

class UnderlineTracker : public QObject {
public:
    UnderlineTracker(QTextEdit& editor, HWND mle);
    void setUnderlining(bool on);
    bool underlining() const { return on_; }
    // Asks the owner again for every paragraph.
    void reunderlineAll();
    // The underline that holds the position (or ends at it), as its start and
    // length in the document; false when there is none.
    bool underlineAt(int position, int& start, int& length) const;
    // Every underline, as (start, length) in the document.
    std::vector<std::pair<LONG, LONG>> allUnderlines() const;
    // Draws the underlines of the paragraphs in the viewport's rectangle.
    void paint(QPainter& painter, const QRect& area) const;

private:
    void contentsChanged(int position, int removed, int added);
    void reunderline(const QTextBlock& block);

    QTextEdit& editor_;
    HWND mle_;
    bool on_ = false;
};

// The CP437 bytes of a text, one a character, so that offsets stay those
// of the characters; "?" for a character the code page cannot write.
std::string cp437PerCharacter(const QString& text);

// Shows the editor's context menu for a right click: the owner's items,
// then the control's own.
void showMleContextMenu(QTextEdit& editor, HWND mle, const UnderlineTracker* underlines,
                        const QContextMenuEvent& event);

} // namespace olv::platform
