/*
 * Keeps referrer links in a list and finds them by node and field: by a plain scan while they are
 * few, then through a hash table of list positions. Removing only empties an entry, so positions
 * and probe chains stay intact. The dead entries go when add finds the list at its compaction
 * limit, and the table is then rebuilt because positions have shifted.
 */
#include "store/ReferrerIndex.h"

#include <algorithm>
#include <cstdint>

namespace {

bool matches(const t_link& link, const TDataNode* node, int fieldId) {
    // A dead or removed entry has a null reference, so it never matches.
    return link.getRef().getNode() == node && link.getField() == fieldId;
}

}  // namespace

size_t TReferrerIndex::startOf(const TDataNode* node, int fieldId) const {
    uint64_t mixed = (reinterpret_cast<uintptr_t>(node) >> 4) ^ (static_cast<uint64_t>(fieldId) << 40);
    mixed *= 0x9E3779B97F4A7C15ull;
    // The mask stands in for a modulo, which needs the power-of-two size that buildIndex gives.
    return static_cast<size_t>(mixed >> 32) & (slots_.size() - 1);
}

int TReferrerIndex::scan(const TDataNode* node, int fieldId) const {
    for (size_t position = 0; position < links_.size(); ++position) {
        if (matches(links_[position], node, fieldId)) return static_cast<int>(position);
    }
    return -1;
}

int TReferrerIndex::find(const TDataNode* node, int fieldId) const {
    if (slots_.empty()) return scan(node, fieldId);
    const size_t mask = slots_.size() - 1;
    // The walk ends because enter keeps at least half of the slots empty.
    for (size_t slot = startOf(node, fieldId); slots_[slot] != kEmpty; slot = (slot + 1) & mask) {
        const int position = slots_[slot];
        if (matches(links_[static_cast<size_t>(position)], node, fieldId)) return position;
    }
    return -1;
}

bool TReferrerIndex::contains(const TDataRef& referrer, int fieldId) const {
    return !referrer.isNull() && find(referrer.getNode(), fieldId) >= 0;
}

bool TReferrerIndex::add(const TDataRef& referrer, int fieldId) {
    if (referrer.isNull() || find(referrer.getNode(), fieldId) >= 0) return false;
    // Compacting comes before the append, so the position entered below is not shifted by it.
    if (links_.size() >= compactAt_) compact();
    links_.emplace_back(referrer, fieldId, 0);
    if (!slots_.empty()) {
        enter(static_cast<int>(links_.size() - 1));
    } else if (links_.size() > kScanned) {
        buildIndex();
    }
    return true;
}

bool TReferrerIndex::remove(const TDataRef& referrer, int fieldId) {
    if (referrer.isNull()) return false;
    const int position = find(referrer.getNode(), fieldId);
    if (position < 0) return false;
    // The slot keeps pointing at this emptied entry, since clearing it would cut off entries
    // placed further along the same chain.
    links_[static_cast<size_t>(position)].reset();
    return true;
}

std::vector<t_link> TReferrerIndex::live() const {
    std::vector<t_link> result;
    for (const t_link& link : links_) {
        if (!link.getRef().isNull()) result.push_back(link);
    }
    return result;
}

void TReferrerIndex::clear() {
    links_.clear();
    slots_.clear();
    filled_ = 0;
    compactAt_ = 16;
}

void TReferrerIndex::enter(int position) {
    // With 16 slots the ninth entry triggers a rebuild, as 2 * 9 exceeds 16. The rebuild enters
    // this position too, because its link is already in the list.
    if (2 * (filled_ + 1) > slots_.size()) {
        buildIndex();
        return;
    }
    const t_link& link = links_[static_cast<size_t>(position)];
    const size_t mask = slots_.size() - 1;
    size_t slot = startOf(link.getRef().getNode(), link.getField());
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = position;
    ++filled_;
}

void TReferrerIndex::buildIndex() {
    // A quarter full at most after a rebuild, so it takes many entries before the next.
    size_t size = 16;
    while (size < 4 * links_.size()) size *= 2;
    slots_.assign(size, kEmpty);
    filled_ = 0;
    for (size_t position = 0; position < links_.size(); ++position) {
        // This cannot start another rebuild: the size is at least four times the number of links,
        // and enter needs only twice.
        if (!links_[position].getRef().isNull()) enter(static_cast<int>(position));
    }
}

void TReferrerIndex::compact() {
    const auto gone = std::remove_if(links_.begin(), links_.end(),
                                     [](const t_link& link) { return link.getRef().isNull(); });
    if (gone != links_.end()) {
        links_.erase(gone, links_.end());
        if (!slots_.empty()) buildIndex();
    }
    // Doubling spreads the cost over many adds: with 20 links left, the next compaction waits
    // until the list holds 40.
    compactAt_ = std::max<size_t>(16, links_.size() * 2);
}
