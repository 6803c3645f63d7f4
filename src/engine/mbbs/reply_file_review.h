// The open reply file under review: read where its append stream writes,
// and replaced while that stream keeps the file locked, so no other copy of
// the program can step in; the stream is reopened (and locked) on the new
// file afterwards, so the next saved block lands after the rewritten ones.
#pragma once

#include "engine/mbbs/mbbs_reply_file.h"
#include "engine/mbbs/reply_file_reader.h"
#include "engine/mbbs/reply_file_rewrite.h"

namespace olv {

// cannotOpen while no reply file is open.
ReplyRead readOpenReplyFile(const MbbsReplyFile& reply, ReplyFileImage& image);

// cannotRead while no reply file is open.
ReplyRewriteResult deleteOpenReplyBlock(MbbsReplyFile& reply, const ReplyBlockRef& block);
ReplyRewriteResult replaceOpenReplyBlockText(MbbsReplyFile& reply, const ReplyBlockRef& block,
                                             std::string_view editedText);

} // namespace olv
