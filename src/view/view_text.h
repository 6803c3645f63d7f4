// Moving texts into and out of the view's two text controls, and showing the
// current message of the loaded file.
#pragma once

#include "platform/pm.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace olv {

// Deletes all text of the control, its refresh switched off meanwhile.
void clearViewText(HWND control);

// Replaces the control's text with the zero-terminated text in its buffer.
void setViewText(HWND control, std::span<const char> buffer);

// Copies the control's whole text in export form into its buffer and
// returns the number of bytes; the text is not zero-terminated.
LONG exportViewText(HWND control);

// Places the text into messageView whole, through its buffer, which grows
// to hold it.
void showMessageText(std::string_view text);

// Loads the whole text of the message on show and places it into
// messageView; an empty text when none is on show.
void showTextOfMessageOnShow();

// The whole text of the message on show, whatever the packet's format;
// empty when none is on show or it cannot be read.
std::string wholeTextOfMessageOnShow();

// Loads the whole text of the message on show into messageView and asks for
// the header to be repainted.
void showCurrentMessage(HWND mainWindow);

// Bytes last placed into messageView.
std::uint32_t messageTextLength();

} // namespace olv
