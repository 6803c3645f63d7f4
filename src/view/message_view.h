// The message view: the children of the main window's client (five header
// label buttons, six command buttons, the read-only message view and the
// hidden editor), their layout, and the header areas marked for repainting.
// There is one main window, so the view is one set of module-level values.
#pragma once

#include "platform/pm.h"
#include "view/view_layout.h"

#include <array>
#include <cstddef>
#include <span>

namespace olv {

// The editor's import and export buffer holds this many bytes, and so does
// the message view's at first; the message view's grows to hold a longer
// text.
inline constexpr std::size_t viewBufferSize = 12000;

// The labels of command buttons 7-12 while a message is read.
inline constexpr std::array<PCSZ, layout::commandCount> readingCommandLabels = {
    "<- ", " ->", " R ", " O ", " A ", " Conference "};

// Builds every child in the client rectangle and allocates both buffers.
void createView(HWND client, const RECTL& clientRect);

// Destroys the text controls, the command buttons and the header labels.
void destroyView();

// Places the children for a new client size.
void layoutView(SHORT width, SHORT height);

// Marks the painted header values and the bottom strip for repainting.
void invalidateHeader(HWND client);

// Sets the control's text limit to the buffer's size (unless it has none)
// and names the buffer as its import and export buffer.
void attachTextBuffer(std::span<char> buffer, HWND textControl);

// The two text controls and their buffers; null or empty before createView
// and after releaseViewBuffers.
HWND messageView();
HWND editorView();
std::span<char> messageBuffer();
std::span<char> editorBuffer();

// The message view's buffer, grown first when a text of `textBytes` bytes
// and its terminating zero do not fit; the view's text limit follows it.
std::span<char> messageBufferFor(std::size_t textBytes);

// The final close releases the two buffers.
void releaseViewBuffers();

// Font measures of the client, taken by createView.
const ViewMetrics& viewMetrics();

// Names the command buttons for assistive technology and their tooltips by
// what they do in the reading or the writing mode, with their keys; the
// label buttons are named once, by createView.
void nameCommandButtons(bool writing);

// Takes the font measures anew (after the font changed), wraps the editor
// at its columns of the new width and lays the client out again by the
// one rule of layoutClient, the message list included.
void remeasureView(HWND client);

// Header label button 0-4 or command button 7-12; null for any other id or
// when the view does not exist.
HWND viewButton(USHORT id);

} // namespace olv
