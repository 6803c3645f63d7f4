// The open reply file under review: read where its append stream writes,
// and changed with that stream closed, so the program never holds two
// writers on the file; the stream is reopened at the new end afterwards, so
// the next saved block lands after the rewritten ones.
#pragma once

#include "engine/reply_file_reader.h"
#include "engine/reply_file_rewrite.h"

namespace olv {

// cannotOpen while no reply file is open.
ReplyRead readOpenReplyFile(ReplyFileImage& image);

// cannotRead while no reply file is open.
ReplyRewrite deleteOpenReplyBlock(const ReplyBlockRef& block);
ReplyRewrite replaceOpenReplyBlockText(const ReplyBlockRef& block, std::string_view editedText);

} // namespace olv
