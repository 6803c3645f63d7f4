// The identifier of an address text and the test whether a header's From or
// To text may join the address list.
#include "compose/address_text.h"

#include "common/field_text.h"
#include "config/config_record.h"

#include <cstdlib>
#include <string>

namespace olv {
namespace {

// The fixed "/0 SYSOP" and "/-1 ALL" head every list and are never compared.
constexpr int fixedEntries = 2;

bool namesSysopOrEverybody(std::string_view text) {
    return text.find("ALL") != std::string_view::npos ||
           text.find("All") != std::string_view::npos || text.find("/0") != std::string_view::npos;
}

bool numberIsStored(long number, const EntryNode* addressList) {
    int position = 0;
    for (const EntryNode* node = addressList; node; node = node->next.get(), ++position) {
        const std::string_view entry = fieldText(node->text);
        if (position >= fixedEntries && !addressIdentifier(entry).empty() &&
            identifierNumber(entry) == number) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string_view addressIdentifier(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = text.substr(slash);
    return rest.substr(0, rest.find(' '));
}

long identifierNumber(std::string_view text) {
    const std::string_view identifier = addressIdentifier(text);
    if (identifier.empty()) {
        return 0;
    }
    const std::string digits(identifier.substr(1));
    return std::strtol(digits.c_str(), nullptr, 10);
}

bool isStorable(std::string_view text, long ownNumber, const EntryNode* addressList) {
    if (namesSysopOrEverybody(text) || text.find('/') == std::string_view::npos) {
        return false;
    }
    const long number = identifierNumber(text);
    return number != ownNumber && !numberIsStored(number, addressList);
}

} // namespace olv
