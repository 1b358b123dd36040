#include "store/ReferrerIndex.h"

#include <algorithm>
#include <functional>

size_t TReferrerIndex::TKeyHash::operator()(const TKey& key) const {
    return std::hash<const void*>()(key.first) ^ (std::hash<int>()(key.second) * 31u);
}

int TReferrerIndex::find(const TKey& key) const {
    if (!indexed_) return scan(key);
    const auto found = index_.find(key);
    return found != index_.end() && isLive(*found) ? found->second : -1;
}

int TReferrerIndex::scan(const TKey& key) const {
    // A dead or removed entry has a null reference, so it never matches.
    for (size_t position = 0; position < links_.size(); ++position) {
        const t_link& link = links_[position];
        if (link.getRef().getNode() == key.first && link.getField() == key.second)
            return static_cast<int>(position);
    }
    return -1;
}

bool TReferrerIndex::isLive(const std::pair<const TKey, int>& entry) const {
    // A dead referrer's node may have been replaced by another at the same address; the entry
    // only counts while its reference is still bound to that node.
    return links_[static_cast<size_t>(entry.second)].getRef().getNode() == entry.first.first;
}

bool TReferrerIndex::contains(const TDataRef& referrer, int fieldId) const {
    return !referrer.isNull() && find({referrer.getNode(), fieldId}) >= 0;
}

bool TReferrerIndex::add(const TDataRef& referrer, int fieldId) {
    if (referrer.isNull()) return false;
    const TKey key{referrer.getNode(), fieldId};
    if (links_.size() >= compactAt_) compact();
    const int position = static_cast<int>(links_.size());
    if (!indexed_) {
        if (scan(key) >= 0) return false;
        links_.emplace_back(referrer, fieldId, 0);
        if (links_.size() > kScanned) buildIndex();
        return true;
    }
    // One lookup: a key already indexed names either a live entry or one that is gone.
    const auto [entry, added] = index_.try_emplace(key, position);
    if (!added) {
        if (isLive(*entry)) return false;
        entry->second = position;
    }
    links_.emplace_back(referrer, fieldId, 0);
    return true;
}

bool TReferrerIndex::remove(const TDataRef& referrer, int fieldId) {
    if (referrer.isNull()) return false;
    const TKey key{referrer.getNode(), fieldId};
    const int position = find(key);
    if (position < 0) return false;
    links_[static_cast<size_t>(position)].reset();
    if (indexed_) index_.erase(key);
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
    index_.clear();
    indexed_ = false;
    compactAt_ = 16;
}

void TReferrerIndex::buildIndex() {
    indexed_ = true;
    index_.clear();
    index_.reserve(links_.size() * 2);
    for (size_t position = 0; position < links_.size(); ++position) {
        const t_link& link = links_[position];
        if (!link.getRef().isNull())
            index_[{link.getRef().getNode(), link.getField()}] = static_cast<int>(position);
    }
}

void TReferrerIndex::compact() {
    // While none is gone the entries stay where they are: copies would only rebind them all.
    const bool anyGone =
        std::any_of(links_.begin(), links_.end(), [](const t_link& link) { return link.getRef().isNull(); });
    if (anyGone) {
        std::vector<t_link> kept = live();
        links_.swap(kept);
        if (indexed_) buildIndex();
    }
    compactAt_ = std::max<size_t>(16, links_.size() * 2);
}
