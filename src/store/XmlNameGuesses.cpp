/*
 * Both guess tables grow only as ids turn up, and lookups hand out pointers into them, through
 * which learn overwrites the old guess.
 */
#include "store/XmlNameGuesses.h"

void TXmlNameGuesses::growTags(size_t count) {
    tags_.resize(count);
}

TXmlNameGuesses::TGuess* TXmlNameGuesses::attributesOf(int tagId) {
    if (tagId < 0 || tagId >= kIdLimit) return nullptr;
    const size_t index = static_cast<size_t>(tagId);
    if (index >= attributes_.size()) attributes_.resize(index + 1);
    std::vector<TGuess>& positions = attributes_[index];
    // Sized once, so the pointer returned outlives growth of attributes_; only clear ends it.
    if (positions.empty()) positions.resize(kPositions);
    return positions.data();
}

void TXmlNameGuesses::learn(TGuess* guess, std::string_view token, int id, bool isEnd) {
    if (guess == nullptr || token.size() > kTokenLimit) return;
    guess->token.assign(token);
    guess->id = id;
    guess->isEnd = isEnd;
}

void TXmlNameGuesses::clear() {
    tags_.clear();
    attributes_.clear();
}
