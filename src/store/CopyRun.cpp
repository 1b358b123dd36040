#include "store/CopyRun.h"

#include <unordered_map>
#include <unordered_set>

#include "base/Log.h"
#include "store/Data.h"
#include "store/DataGroup.h"
#include "store/DataNode.h"
#include "store/DataStore.h"
#include "store/DataTable.h"
#include "store/Link.h"
#include "store/TableDef.h"

namespace {

// The root name of the store that holds copied objects between documents: its links to
// objects it lacks keep the target's id, so that pasting finds the target by id.
const char* const kClipboardRootName = "CLIPBOARD#";

// Longest parent chain walked; ownership is acyclic and far shallower, so this only guards.
constexpr int kMaxParentWalk = 4 * TDataStore::kMaxOwnershipDepth;

}  // namespace

void TCopyRun::beginCopy(const TDataRef& runRoot, bool keepIds) {
    keepIds_ = keepIds;
    runRoot_ = runRoot;
    map_.clear();
    bySource_.clear();
    deferred_.clear();
    touched_.clear();
    active_ = true;
}

void TCopyRun::endCopy() {
    map_.clear();
    bySource_.clear();
    keepIds_ = false;
    runRoot_ = TDataRef();
    std::vector<TDataRef> deferred;
    deferred.swap(deferred_);
    for (TDataRef& object : deferred) {
        object.deleteObject();
    }
    active_ = false;
    std::vector<TDataRef> touched;
    touched.swap(touched_);
    resolveTouched(touched);
}

void TCopyRun::touch(const TDataRef& object) {
    if (!object.isNull() && object.getId().storeId == store_.getStoreId()) touched_.push_back(object);
}

std::vector<std::vector<TDataRef>> TCopyRun::groupByTable(const std::vector<TDataRef>& touched) const {
    const int tables = store_.tableCount();
    std::unordered_map<int, int> positions;
    for (int position = 0; position < tables; ++position) {
        positions[store_.tableAt(position).getIndex()] = position;
    }
    std::vector<std::vector<TDataRef>> groups(static_cast<size_t>(tables) + 1);
    std::unordered_set<const TDataNode*> seen;
    for (const TDataRef& object : touched) {
        const TDataNode* node = object.getNode();
        if (node == nullptr || !seen.insert(node).second) continue;
        if (node == &store_.getRootNode()) {
            groups.back().push_back(object);
            continue;
        }
        const auto position = positions.find(node->getId().tableIndex);
        if (position != positions.end()) groups[static_cast<size_t>(position->second)].push_back(object);
    }
    return groups;
}

void TCopyRun::resolveTouched(const std::vector<TDataRef>& touched) {
    // Only what the run touched can need a resolve, so the cost follows the run, not the store;
    // the order is that of a full resolve. Any deletion may have left a save-state record
    // without its "SavedObject", so those tables, which hold only running state, are resolved
    // whole, which also prunes them.
    const std::vector<std::vector<TDataRef>> groups = groupByTable(touched);
    for (size_t position = 0; position < groups.size(); ++position) {
        const bool isTable = position + 1 < groups.size();
        TDataTable* table = isTable ? &store_.tableAt(static_cast<int>(position)) : nullptr;
        if (table && table->getDefinition().getFileKind() == TFileKind::Save) {
            table->resolveLinks(store_);
            continue;
        }
        // A resolve may prune save records and what they own, so every reference is tested.
        for (const TDataRef& object : groups[position]) {
            if (!object.isNull()) object.getNode()->resolveLinks(store_);
        }
    }
}

void TCopyRun::addEntry(const TEntry& entry) {
    if (!entry.source.isNull()) bySource_[entry.source.getNode()].push_back(map_.size());
    map_.push_back(entry);
}

const std::vector<size_t>* TCopyRun::entriesOf(const TDataRef& object) const {
    if (object.isNull()) return nullptr;
    const auto listed = bySource_.find(object.getNode());
    return listed != bySource_.end() ? &listed->second : nullptr;
}

void TCopyRun::addCopySource(const TDataRef& object) {
    addEntry(TEntry{object, TDataRef(), TDataRef(), -1, false});
}

void TCopyRun::addCopyPair(const TDataRef& source, const TDataRef& copy) {
    // The links waiting for source's copy are filled in the order they were recorded; their
    // entries leave the map, and so do entries whose source has been deleted.
    const auto listed = source.isNull() ? bySource_.end() : bySource_.find(source.getNode());
    if (listed != bySource_.end()) {
        std::vector<size_t> kept;
        for (const size_t position : listed->second) {
            TEntry& entry = map_[position];
            if (entry.hasSlot && entry.copy.isNull() && entry.source == source) {
                fillSlot(entry, copy);
                entry = TEntry{};
            } else if (entry.source == source) {
                kept.push_back(position);
            }
        }
        listed->second.swap(kept);
    }
    addEntry(TEntry{source, copy, TDataRef(), -1, false});
}

bool TCopyRun::isInCopyRun(const TDataRef& object) const {
    // Without a run root only the recorded sources and what lies below them count: a link to
    // any other object keeps its target instead of waiting for a copy that never comes.
    const bool hasRoot = !runRoot_.isNull();
    TDataRef current = object;
    for (int step = 0; step < kMaxParentWalk && !current.isNull(); ++step) {
        if (isSource(current) || (hasRoot && current == runRoot_)) {
            return true;
        }
        current = current.getParent();
    }
    return false;
}

const TCopyRun::TEntry* TCopyRun::findCopied(const TDataRef& source) const {
    const std::vector<size_t>* positions = entriesOf(source);
    if (positions == nullptr) return nullptr;
    for (const size_t position : *positions) {
        const TEntry& entry = map_[position];
        if (!entry.copy.isNull() && entry.source == source) return &entry;
    }
    return nullptr;
}

bool TCopyRun::isSource(const TDataRef& object) const {
    const std::vector<size_t>* positions = entriesOf(object);
    if (positions == nullptr) return false;
    for (const size_t position : *positions) {
        if (map_[position].source == object) return true;
    }
    return false;
}

bool TCopyRun::liesIn(const TDataRef& object, const TDataRef& ancestor) const {
    TDataRef current = object;
    for (int step = 0; step < kMaxParentWalk && !current.isNull(); ++step) {
        if (current == ancestor) {
            return true;
        }
        current = current.getParent();
    }
    return false;
}

bool TCopyRun::refuseParent(const char* method, const TDataRef& source, const TDataRef& parent) const {
    if (source.isNull()) {
        logPrintf("TDataStore::%s: the object is invalid\n", method);
        return true;
    }
    if (liesIn(parent, source)) {
        logPrintf("TDataStore::%s: the new parent lies inside the object %d\n", method,
                  source.getId().objectId);
        return true;
    }
    return false;
}

TDataRef TCopyRun::copyObjectUnder(const TDataRef& source, const TDataRef& parent, int fieldId) {
    if (refuseParent("copyObjectUnder", source, parent)) {
        return TDataRef();
    }
    if (depth_ >= TDataStore::kMaxOwnershipDepth) {
        logLine("TDataStore::copyObjectUnder: the objects are nested too deeply");
        return TDataRef();
    }
    const TObjectId id = source.getId();
    TDataRef copy = store_.createObject(id.tableIndex, parent, fieldId, id.objectId, id.order,
                                        keepIds_ ? TIdChoice::Wanted : TIdChoice::Next, TRecordHook::Skip);
    if (copy.isNull()) {
        return copy;
    }
    // The parent's link now holds the copy. A reused object (kept ids) still names its old
    // parent, so resolving the new one settles which of them owns it.
    touch(copy);
    touch(parent);
    // With kept ids in the source's own store the source itself is found: nothing to copy.
    if (copy != source) {
        ++depth_;
        copy.copyFrom(store_, source);
        --depth_;
    }
    addCopyPair(source, copy);
    return copy;
}

TDataRef TCopyRun::copyObject(const TDataRef& source) {
    return copyObjectUnder(source, TDataRef(), -1);
}

TDataRef TCopyRun::moveObject(TDataStore& sourceStore, const TDataRef& source, const TDataRef& parent,
                              int fieldId) {
    if (refuseParent("moveObject", source, parent)) {
        return TDataRef();
    }
    // The pairs recorded from here on are those of source's tree.
    const size_t firstEntry = map_.size();
    TDataRef copy = copyObjectUnder(source, parent, fieldId);
    if (copy.isNull()) {
        return copy;
    }
    if (source.getId().storeId == store_.getStoreId()) {
        redirectTree(firstEntry);
    }
    TDataRef replaced(source);
    if (active_) {
        deferred_.push_back(replaced);
    } else {
        sourceStore.deleteObject(replaced);
    }
    return copy;
}

void TCopyRun::redirectTree(size_t firstEntry) {
    // Every record of the moved tree hands its referrers to its copy, so that links to the
    // records inside it follow the move as well as links to the record itself. The cost
    // follows the tree and its back-links.
    for (size_t position = firstEntry; position < map_.size(); ++position) {
        const TEntry entry = map_[position];
        if (!entry.source.isNull() && !entry.copy.isNull() && entry.copy != entry.source)
            redirectReferrers(entry.source, entry.copy);
    }
}

void TCopyRun::redirectReferrers(const TDataRef& source, const TDataRef& copy) {
    const std::vector<t_link> backLinks = source.getNode()->getGroup()->getReferrerLinks();
    for (const t_link& backLink : backLinks) {
        TDataRef referrer = backLink.getRef();
        if (!referrer.isNull() && referrer.getLink(backLink.getField()) == source) {
            referrer.setLink(backLink.getField(), copy);
            touch(referrer);
        }
    }
}

void TCopyRun::copyLink(t_link& destination, const t_link& source, const TDataRef& owner, int fieldId) {
    const TDataRef& target = source.getRef();
    if (target.isNull()) {
        const TObjectId& id = source.getTargetId();
        linkTo(destination, findById(id.objectId, id.tableIndex), owner, fieldId, fieldId);
        return;
    }
    if (source.isOwned()) {
        const TDataRef copy = copyObjectUnder(target, owner, fieldId);
        destination = copy.isNull() ? t_link(TDataRef(), fieldId, 0) : t_link(copy, fieldId, 1);
        return;
    }
    if (isInCopyRun(target)) {
        if (const TEntry* entry = findCopied(target)) {
            linkTo(destination, entry->copy, owner, fieldId, -1);
        } else {
            destination = t_link();
            addEntry(TEntry{target, TDataRef(), owner, fieldId, true});
        }
        return;
    }
    const TObjectId id = target.getId();
    if (id.storeId == owner.getId().storeId) {
        linkTo(destination, target, owner, fieldId, fieldId);
        return;
    }
    const TDataRef local = findById(id.objectId, id.tableIndex);
    if (local.isNull() && store_.getRoot().getName() == kClipboardRootName) {
        destination = t_link(TObjectId(id.objectId, id.tableIndex, -1, -1), fieldId, 0);
        return;
    }
    linkTo(destination, local, owner, fieldId, fieldId);
}

TDataRef TCopyRun::findById(int objectId, int tableIndex) const {
    TDataTable* table = nullptr;
    TDataRef found;
    if (store_.getTable(tableIndex, table)) {
        table->findById(objectId, found, true);
    }
    return found;
}

void TCopyRun::linkTo(t_link& destination, const TDataRef& target, const TDataRef& owner, int fieldId,
                      int linkField) {
    destination = t_link(target, linkField, 0);
    // The back-link is recorded at once, so that a copy made outside a run is consistent too.
    target.addReferrer(owner, fieldId);
}

void TCopyRun::fillSlot(const TEntry& entry, const TDataRef& copy) {
    TDataNode* owner = entry.slotOwner.getNode();
    TData* value = nullptr;
    if (owner == nullptr || owner->getGroup() == nullptr ||
        !owner->getGroup()->find(entry.slotField, value) || value->getType() != kDataLink) {
        return;
    }
    value->v_type<t_link>() = t_link(copy, -1, 0);
    copy.addReferrer(entry.slotOwner, entry.slotField);
}
