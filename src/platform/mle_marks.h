// The spelling marks and the context menu of multi-line edit controls.
// The marks of a paragraph are asked of the control's owner whenever that
// paragraph's text changes, kept with the paragraph, and painted as wavy
// lines over the visible text, so that marking never lays the text out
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

class MarkTracker : public QObject {
public:
    MarkTracker(QTextEdit& editor, HWND mle);
    void setMarking(bool on);
    bool marking() const { return on_; }
    // Asks the owner again for every paragraph.
    void remarkAll();
    // The mark that holds the position (or ends at it), as its start and
    // length in the document; false when there is none.
    bool markAt(int position, int& start, int& length) const;
    // Every mark, as (start, length) in the document.
    std::vector<std::pair<LONG, LONG>> allMarks() const;
    // Draws the marks of the paragraphs in the viewport's rectangle.
    void paint(QPainter& painter, const QRect& area) const;

private:
    void contentsChanged(int position, int removed, int added);
    void remark(const QTextBlock& block);

    QTextEdit& editor_;
    HWND mle_;
    bool on_ = false;
};

// The CP437 bytes of a text, one a character, so that offsets stay those
// of the characters; "?" for a character the code page cannot write.
std::string cp437PerCharacter(const QString& text);

// Shows the editor's context menu for a right click: the owner's items,
// then the control's own.
void showMleContextMenu(QTextEdit& editor, HWND mle, const MarkTracker* marks,
                        const QContextMenuEvent& event);

} // namespace olv::platform
