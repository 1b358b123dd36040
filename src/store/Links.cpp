#include "store/Links.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "store/DataRefList.h"
#include "store/LinkServices.h"
#include "store/StoreNameIds.h"
#include "store/XmlFile.h"

namespace {

// Links in ascending order number of their targets; ties keep their list order.
std::vector<const t_link*> inOrder(const std::vector<t_link>& links) {
    std::vector<const t_link*> sorted;
    sorted.reserve(links.size());
    for (const t_link& link : links) sorted.push_back(&link);
    std::stable_sort(sorted.begin(), sorted.end(), [](const t_link* a, const t_link* b) {
        return a->getRef().getOrder() < b->getRef().getOrder();
    });
    return sorted;
}

// The targets that the owned links of one list have claimed so far. Lists own few objects, which
// are kept in place; only a long list needs the set.
class TClaimedTargets {
public:
    // False when target was claimed before.
    bool claim(const TDataNode* target) {
        const auto inPlace = few_.begin() + static_cast<std::ptrdiff_t>(count_);
        if (std::find(few_.begin(), inPlace, target) != inPlace) return false;
        if (count_ == few_.size()) return many_.insert(target).second;
        few_[count_++] = target;
        return true;
    }

private:
    std::array<const TDataNode*, 16> few_{};
    size_t count_ = 0;
    std::unordered_set<const TDataNode*> many_;
};

}  // namespace

bool t_links::remove(const TDataRef& target) {
    const auto found = std::find_if(links_.begin(), links_.end(),
                                    [&](const t_link& link) { return link.getRef() == target; });
    if (found == links_.end()) return false;
    links_.erase(found);
    return true;
}

void t_links::fillList(TDataRefList& list, int sortMode) const {
    const int index = list.currentIndex();
    list.clear();
    list.reserve(static_cast<int>(links_.size()));
    for (const t_link& link : links_) list.add(link.getRef());
    list.sort(sortMode);
    list.seekIndex(index);
}

void t_links::copyFrom(TLinkServices& store, const TDataRef& owner, int fieldId, const t_links& source) {
    for (const t_link* link : inOrder(source.links_)) {
        const TDataRef& target = link->getRef();
        if (target.isNull()) continue;
        if (link->isOwned()) {
            // The copy enters this list itself, as an owned link, when it is created.
            store.copyObjectUnder(target, owner, fieldId);
        } else if (target.getId().storeId == owner.getId().storeId) {
            links_.push_back(*link);
            // Recorded at once, so a copy made outside a run is known to its targets too.
            links_.back().getRef().addReferrer(owner, fieldId);
        }
    }
}

void t_links::resolve(TLinkServices& store, const TDataRef& owner, int fieldId) {
    // A target listed twice as owned belongs to its first link only; otherwise copies and
    // dependents would double with every level of such lists.
    TClaimedTargets owned;
    for (t_link& link : links_) {
        store.resolve(link.getRef());
        const TDataNode* target = link.getRef().getNode();
        if (link.isOwned() && target && !owned.claim(target)) {
            store.logDisowned(link.getRef(), fieldId);
            link.disown();
        }
        link.resolve(store, owner, fieldId);
    }
}

void t_links::sortByOrder() {
    std::stable_sort(links_.begin(), links_.end(), [](const t_link& a, const t_link& b) {
        return a.getRef().getOrder() < b.getRef().getOrder();
    });
}

bool t_links::exchange(TXmlFile& stream, int fieldId) {
    if (stream.IsWriting()) {
        stream.writeTag(fieldId, true);
        sortByOrder();
        for (t_link& link : links_) {
            if (!link.getRef().isNull()) link.exchange(stream, kNameIdLink);
        }
        stream.writeEndTag(fieldId);
        return true;
    }
    if (!stream.beginTag(fieldId)) return false;
    while (stream.hasMore(fieldId)) {
        links_.emplace_back();
        links_.back().exchange(stream, kNameIdLink);
        stream.consumeTag();
    }
    return stream.endTag(fieldId, true);
}
