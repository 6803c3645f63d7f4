// Address texts: "/", the correspondent's number, a blank, the name, as in
// the address list and in the From and To fields of a message header.
#pragma once

#include <string_view>

namespace olv {

struct EntryNode;

// From the first "/" up to the first blank after it; empty without "/".
std::string_view addressIdentifier(std::string_view text);

// The number after the identifier's "/", read as a signed decimal number
// (0 when no digit follows; a number out of range is pinned to the nearest
// limit).
long identifierNumber(std::string_view text);

// A text worth storing in the address list: it names neither the sysop nor
// everybody, carries an identifier, is not the user's own number, and its
// number is not stored yet among the correspondents after the two fixed
// entries.
bool isStorable(std::string_view text, long ownNumber, const EntryNode* addressList);

} // namespace olv
