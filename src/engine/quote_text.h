// The answered message quoted in a reply: an attribution line naming the
// sender and the date, then each line of the text behind "> " (one more ">"
// before a line already quoted), wrapped so that no line with its prefix is
// wider than the quote's columns. Lines end in LF, the last one too.
#pragma once

#include <string>
#include <string_view>

namespace olv {

inline constexpr std::size_t quoteColumns = 78;

std::string quoteMessage(std::string_view text, std::string_view from, std::string_view date);

} // namespace olv
