#pragma once

#include <unordered_map>
#include <vector>

#include "store/DataRef.h"

class TDataStore;
class t_link;

// The copy state of one store: copies objects with their owned sub-objects and moves objects
// to other parents, keeping links consistent. A run brackets several operations so that
// single links between objects copied in it reach each other's copies, whichever is copied
// first. The store forwards its copy operations here.
class TCopyRun {
public:
    explicit TCopyRun(TDataStore& store) : store_(store) {}
    TCopyRun(const TCopyRun&) = delete;
    TCopyRun& operator=(const TCopyRun&) = delete;

    // Starts a run: with a run root, the root and everything below it count as inside.
    void beginCopy(const TDataRef& runRoot, bool keepIds);
    // Ends the run: deletes the objects that moves replaced, then resolves the links of what
    // the run touched and of the save-state tables (see resolveTouched).
    void endCopy();
    // Links to object count as links into the run before its copy exists.
    void addCopySource(const TDataRef& object);
    // Fills the links that wait for source's copy, then records the pair.
    void addCopyPair(const TDataRef& source, const TDataRef& copy);
    // Whether object or one of its ancestors is a recorded source or the run root.
    bool isInCopyRun(const TDataRef& object) const;
    bool keepIds() const { return keepIds_; }

    // Copies source with its owned sub-objects under parent's field fieldId (none: null parent,
    // -1). Null, with a log line, when source is null or parent lies in source's own tree.
    TDataRef copyObjectUnder(const TDataRef& source, const TDataRef& parent, int fieldId);
    TDataRef copyObject(const TDataRef& source);
    // Copies source under parent, points the single links to source and to the records it
    // owns at their copies (same store only) and deletes source through sourceStore (deferred
    // to the end of an active run).
    TDataRef moveObject(TDataStore& sourceStore, const TDataRef& source, const TDataRef& parent, int fieldId);
    // Decides where destination, a fresh link of owner's field fieldId, points for the copied
    // single link source.
    void copyLink(t_link& destination, const t_link& source, const TDataRef& owner, int fieldId);

private:
    // A source with its copy, or with the link that waits for its copy (owner and field).
    struct TEntry {
        TDataRef source;
        TDataRef copy;
        TDataRef slotOwner;
        int slotField = -1;
        bool hasSlot = false;
    };

    void addEntry(const TEntry& entry);
    // The positions in map_ of the entries recorded for object's node, in recording order.
    // Entries whose source was deleted since stay listed; callers compare the source itself.
    const std::vector<size_t>* entriesOf(const TDataRef& object) const;
    const TEntry* findCopied(const TDataRef& source) const;
    bool isSource(const TDataRef& object) const;
    bool liesIn(const TDataRef& object, const TDataRef& ancestor) const;
    bool refuseParent(const char* method, const TDataRef& source, const TDataRef& parent) const;
    TDataRef findById(int objectId, int tableIndex) const;
    void linkTo(t_link& destination, const TDataRef& target, const TDataRef& owner, int fieldId,
                int linkField);
    void fillSlot(const TEntry& entry, const TDataRef& copy);
    // Redirects the referrers of the sources of the pairs from map_[firstEntry] on.
    void redirectTree(size_t firstEntry);
    void redirectReferrers(const TDataRef& source, const TDataRef& copy);
    // Records an object of this store whose links the run made or changed.
    void touch(const TDataRef& object);
    // Groups the live touched objects, each once, by their table's store position; the root
    // comes last, after every table.
    std::vector<std::vector<TDataRef>> groupByTable(const std::vector<TDataRef>& touched) const;
    void resolveTouched(const std::vector<TDataRef>& touched);

    TDataStore& store_;
    std::vector<TEntry> map_;
    // map_ by source node, so that lookups in large runs do not scan the whole map.
    std::unordered_map<const TDataNode*, std::vector<size_t>> bySource_;
    std::vector<TDataRef> deferred_;
    // Copies, the parents they were entered under and redirected referrers, since the last
    // beginCopy or endCopy, like the copy map.
    std::vector<TDataRef> touched_;
    TDataRef runRoot_;
    bool keepIds_ = false;
    bool active_ = false;
    // Nesting of copies in progress, to refuse trees deeper than ownership allows.
    int depth_ = 0;
};
