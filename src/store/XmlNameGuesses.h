#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the buffered XML scanner expects to read at a place of the stream, learnt from what it
// read there last: the name of the tag that follows a tag, and the names of a tag's attributes
// by position. Files repeat the same few tags with the same attributes in the same order, so a
// name that comes again is recognized by its bytes alone, without a scan to its end and
// without a lookup in the name table. A guess that fails costs one comparison; the name is then
// read as usual and learnt in its place.
class TXmlNameGuesses {
public:
    struct TGuess {
        std::string token;  // the name as read; empty while nothing is learnt
        int id = 0;
        bool isEnd = false;
    };

    // Attributes beyond this many in a tag are not guessed.
    static constexpr size_t kPositions = 32;

    // The guess for the tag after the tag (id, isEnd) / the guesses for the attributes of the
    // tag id by position (kPositions of them); null where none are kept (ids beyond a bound).
    TGuess* tagAfter(int id, bool isEnd);
    TGuess* attributesOf(int tagId);
    // Keeps a name in the guess (if any) unless it is longer than a name of the table can be.
    static void learn(TGuess* guess, std::string_view token, int id, bool isEnd);
    // Forgets everything learnt (a new file).
    void clear();

private:
    // Bounds on what a damaged file can make the guesses hold.
    static constexpr int kIdLimit = 4096;
    static constexpr size_t kTokenLimit = 64;

    void growTags(size_t count);

    std::vector<TGuess> tags_;
    std::vector<std::vector<TGuess>> attributes_;
};

// Inline: the scanner asks before every tag.
inline TXmlNameGuesses::TGuess* TXmlNameGuesses::tagAfter(int id, bool isEnd) {
    if (id < 0 || id >= kIdLimit) return nullptr;
    const size_t index = 2 * static_cast<size_t>(id) + (isEnd ? 1 : 0);
    if (index >= tags_.size()) growTags(index + 1);
    return &tags_[index];
}
