// Appending at the end places the insertion point past the last character
// (one beyond the length in export form, which the control pins to the end)
// and inserts there.
#include "compose/editor_text.h"

#include "view/strip_notice.h"
#include "view/view_text.h"

#include <algorithm>
#include <vector>

namespace olv {
namespace {

void attachExportBuffer(HWND editor, std::span<char> buffer) {
    WinSendMsg(editor, MLM_SETIMPORTEXPORT, MPFROMP(buffer.data()),
               MPFROMULONG(static_cast<ULONG>(buffer.size())));
}

} // namespace

LONG editorExportLength(HWND editor) {
    return LONGFROMMR(WinSendMsg(editor, MLM_QUERYFORMATTEXTLENGTH, MPFROMLONG(0), MPFROMLONG(-1)));
}

void appendAtEnd(HWND editor, std::string_view text) {
    const LONG end = editorExportLength(editor) + 1;
    WinSendMsg(editor, MLM_SETSEL, MPFROMLONG(end), MPFROMLONG(end));
    // The limit has to be read before it is lifted, since the last step puts this same value back;
    // -1 means no limit.
    const LONG limit = LONGFROMMR(WinSendMsg(editor, MLM_QUERYTEXTLIMIT, MPVOID, MPVOID));
    WinSendMsg(editor, MLM_SETTEXTLIMIT, MPFROMLONG(-1), MPVOID);
    // A string_view need not end in a null, and the insert reads up to one, so the text is copied
    // first.
    const std::string inserted(text);
    WinSendMsg(editor, MLM_INSERT, MPFROMP(inserted.c_str()), MPVOID);
    WinSendMsg(editor, MLM_SETTEXTLIMIT, MPFROMLONG(limit), MPVOID);
}

void tellTextLeftOut(HWND client, HWND editor, LONG bytes) {
    const LONG limit = LONGFROMMR(WinSendMsg(editor, MLM_QUERYTEXTLIMIT, MPVOID, MPVOID));
    const std::string count = std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    std::string full = count + " did not fit";
    // Without a limit (-1) there is no figure to name, and the longer wording stays the same as
    // the short one.
    if (limit > 0) {
        full += ": the editor holds " + std::to_string(limit) + " bytes";
    }
    showStripNotice(client, {full, count + " did not fit"});
}

std::string exportWholeText(HWND editor, std::span<char> buffer) {
    // A negative length would become a huge size_t and ask for a huge buffer, so it counts as 0.
    const std::size_t length =
        static_cast<std::size_t>(std::max<LONG>(editorExportLength(editor), 0));
    if (length <= buffer.size()) {
        const LONG n = exportViewText(editor);
        return std::string(buffer.data(), static_cast<std::size_t>(std::max<LONG>(n, 0)));
    }
    std::vector<char> larger(length);
    attachExportBuffer(editor, larger);
    const LONG n = exportViewText(editor);
    // The editor's own buffer must be attached again before the return: `larger` is freed there,
    // and a later export would write into freed memory.
    attachExportBuffer(editor, buffer);
    return std::string(larger.data(), static_cast<std::size_t>(std::max<LONG>(n, 0)));
}

} // namespace olv
