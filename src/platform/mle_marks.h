// The spelling marks and the context menu of multi-line edit controls:
// a highlighter that asks the control's owner which stretches of a changed
// paragraph to underline, and the menu that the owner's items lead.
// Internal to platform/.
#pragma once

#include "platform/pm.h"

#include <QSyntaxHighlighter>

class QContextMenuEvent;
class QTextEdit;

namespace olv::platform {

class MarkHighlighter : public QSyntaxHighlighter {
public:
    MarkHighlighter(QTextDocument* document, HWND mle);
    void setMarking(bool on);
    bool marking() const { return on_; }
    // The mark that holds the position (or ends at it), as its start and
    // length in the document; false when there is none.
    bool markAt(int position, int& start, int& length) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    HWND mle_;
    bool on_ = false;
};

// The CP437 bytes of a text, one a character, so that offsets stay those
// of the characters; "?" for a character the code page cannot write.
std::string cp437PerCharacter(const QString& text);

// Shows the editor's context menu for a right click: the owner's items,
// then the control's own.
void showMleContextMenu(QTextEdit& editor, HWND mle, const MarkHighlighter* marks,
                        const QContextMenuEvent& event);

} // namespace olv::platform
