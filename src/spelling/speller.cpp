/*
 * Checks CP437 words against a Hunspell dictionary, converting each to the dictionary's encoding
 * and caching the verdict under its CP437 bytes. Words the user adds or ignores are marked right
 * in that cache, which isCorrect asks before Hunspell.
 */
#include "spelling/speller.h"

#include "common/join_path.h"

#include <cerrno>
#include <filesystem>
#include <hunspell/hunspell.hxx>

namespace olv::spelling {
namespace {

bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

Speller::Speller(std::unique_ptr<Hunspell> hunspell, PersonalWords& personal)
    : hunspell_(std::move(hunspell)), converter_(hunspell_->get_dict_encoding()),
      toUtf8_("UTF-8", "CP437"), personal_(personal) {}

// Defined here, where Hunspell is a complete type, as deleting it requires.
Speller::~Speller() = default;

std::unique_ptr<Speller> Speller::open(const std::string& directory, const std::string& name,
                                       PersonalWords& personal) {
    const std::string aff = joinPath(directory, name + ".aff");
    const std::string dic = joinPath(directory, name + ".dic");
    // Hunspell's constructor does not report a missing file, so both are looked for first.
    if (!isFile(aff) || !isFile(dic)) {
        return nullptr;
    }
    auto speller = std::unique_ptr<Speller>(
        new Speller(std::make_unique<Hunspell>(aff.c_str(), dic.c_str()), personal));
    if (!speller->converter_.ok()) {
        return nullptr;
    }
    // The list is kept in UTF-8; the dictionary takes its own encoding.
    IconvConverter fromUtf8(speller->hunspell_->get_dict_encoding(), "UTF-8");
    for (const std::string& word : personal.words()) {
        // A personal word the dictionary's encoding cannot hold is left out.
        if (const auto converted = fromUtf8.convert(word)) {
            speller->hunspell_->add(*converted);
        }
    }
    return speller;
}

bool Speller::isCorrect(std::string_view cp437Word) {
    const std::string key(cp437Word);
    if (const auto it = known_.find(key); it != known_.end()) {
        return it->second;
    }
    const auto word = converter_.toDictionary(cp437Word);
    // A word that cannot be converted cannot be judged and counts as right.
    const bool right = !word || hunspell_->spell(*word);
    known_.emplace(key, right);
    return right;
}

std::vector<std::string> Speller::suggestions(std::string_view cp437Word, std::size_t limit) {
    std::vector<std::string> offered;
    const auto word = converter_.toDictionary(cp437Word);
    if (!word) {
        return offered;
    }
    for (const std::string& suggestion : hunspell_->suggest(*word)) {
        // Only suggestions that convert to CP437 count: with a limit of 2 and a first one that
        // does not convert, the second and third are offered.
        if (offered.size() == limit) {
            break;
        }
        if (auto cp437 = converter_.toCp437(suggestion)) {
            offered.push_back(std::move(*cp437));
        }
    }
    return offered;
}

WriteResult Speller::add(std::string_view cp437Word) {
    // Comes first, so the word is accepted for this run even if the conversion or the save below
    // fails.
    ignore(cp437Word);
    if (const auto word = converter_.toDictionary(cp437Word)) {
        hunspell_->add(*word);
    }
    const auto utf8 = toUtf8_.convert(cp437Word);
    return utf8 ? personal_.add(*utf8) : WriteResult{EILSEQ};
}

void Speller::ignore(std::string_view cp437Word) {
    // Assigned rather than emplaced, since emplace would keep a false cached by an earlier check.
    known_[std::string(cp437Word)] = true;
}

std::vector<WordSpan> Speller::misspelledWords(std::string_view line) {
    std::vector<WordSpan> wrong;
    for (const WordSpan& w : wordsOfLine(line)) {
        if (!isCorrect(line.substr(w.start, w.length))) {
            wrong.push_back(w);
        }
    }
    return wrong;
}

} // namespace olv::spelling
