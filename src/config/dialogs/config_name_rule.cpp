#include "config/dialogs/config_name_rule.h"

#include "common/file_name.h"
#include "config/config_record.h"

namespace olv {
namespace {

constexpr std::size_t shortStemLength = 8;
constexpr std::string_view configExtension = ".CFG";

std::string_view stemOf(std::string_view typed) {
    const std::size_t point = typed.find('.');
    if (point != std::string_view::npos) {
        return typed.substr(0, point);
    }
    return typed.substr(0, shortStemLength);
}

} // namespace

std::optional<std::string> configNameFromTyped(std::string_view typed) {
    // A separator or control character anywhere in the text means a path or
    // a slip, not a name, even where the rule would cut it off.
    if (!isPlainFileName(typed)) {
        return std::nullopt;
    }
    const std::string_view stem = stemOf(typed);
    if (stem.empty()) {
        return std::nullopt;
    }
    std::string name = std::string(stem) + std::string(configExtension);
    if (name.size() >= configPathSize) {
        return std::nullopt;
    }
    return name;
}

} // namespace olv
