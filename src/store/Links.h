#pragma once

#include <vector>

#include "store/Link.h"

class TDataRefList;
class TLinkServices;
class TXmlFile;

// The value of a link-list field: links in insertion order.
class t_links {
public:
    void add(const t_link& link) { links_.push_back(link); }
    // Removes the first link whose target is the reference; false when there is none.
    bool remove(const TDataRef& target);
    void clear() { links_.clear(); }
    int count() const { return static_cast<int>(links_.size()); }

    // Same number of links, pairwise equal in list order.
    bool operator==(const t_links& other) const { return links_ == other.links_; }
    bool operator!=(const t_links& other) const { return !(*this == other); }

    // Refills the list with every target (null ones included), sorted by mode, keeping the
    // list's cursor index.
    void fillList(TDataRefList& list, int sortMode) const;
    // Fills this (new) list from a source list while an object is copied under the store.
    void copyFrom(TLinkServices& store, const TDataRef& owner, int fieldId, const t_links& source);
    // Resolves every link; a target listed twice as owned is owned by its first link only.
    void resolve(TLinkServices& store, const TDataRef& owner, int fieldId);
    // Reads or writes the list as the element fieldId holding one "Link" per live target.
    bool exchange(TXmlFile& stream, int fieldId);

    // Links in stable ascending order number of their targets (-1 without target).
    void sortByOrder();

    const std::vector<t_link>& links() const { return links_; }
    std::vector<t_link>& links() { return links_; }

private:
    std::vector<t_link> links_;
};
