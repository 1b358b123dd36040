/*
 * Owns the nodes of one table in a pool-backed slot vector and keeps each node's slot number, the
 * live count and the id index in step with it. Nodes enter through makeNode and adopt; single
 * nodes leave through takeOut, which detaches a node before it is destroyed, because destruction
 * can reach back into the same table. Reading appends nodes, indexes them once their ids are known
 * and then raises the next id. resolveLinks belongs after reading and, for save tables, also drops
 * records without a live target. At document end, forgetRefs has to run on every table before
 * clearAtDocumentEnd.
 */
#include "store/DataTable.h"

#include <algorithm>
#include <climits>
#include <new>

#include "base/IntToString.h"
#include "base/Log.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"
#include "store/FetchAhead.h"
#include "store/StoreNameIds.h"
#include "store/XmlFile.h"

TDataTable::TDataTable(int tableNameId, int tableIndex, const TTableDef& definition, int storeId,
                       TDataDocument* document)
    : index_(tableIndex),
      nameId_(tableNameId),
      layout_(std::make_unique<TRecordLayout>(definition)),
      storeId_(storeId),
      document_(document) {}

TDataTable::~TDataTable() {
    // Emptied here while all members are still alive. The indexes are declared after objects_ and
    // so would be gone before it, yet destroying a node may still remove others from this table,
    // which needs them.
    clear();
}

// Plain pointers without lifetime tracking: use the result only while nothing is deleted, and take
// refs() otherwise.
std::vector<TDataNode*> TDataTable::nodes() const {
    std::vector<TDataNode*> result;
    result.reserve(static_cast<size_t>(live_));
    for (const auto& node : objects_) {
        if (node) result.push_back(node.get());
    }
    return result;
}

std::vector<TDataRef> TDataTable::refs() const {
    std::vector<TDataRef> result;
    result.reserve(static_cast<size_t>(live_));
    for (const auto& node : objects_) {
        if (node) result.push_back(node->getSelf());
    }
    return result;
}

// Trims empty slots off the end as a side effect, so slotCount() may shrink. Live nodes keep their
// slot numbers, since only slots behind the last of them go.
TDataNode* TDataTable::lastNode() {
    while (!objects_.empty() && !objects_.back()) objects_.pop_back();
    return objects_.empty() ? nullptr : objects_.back().get();
}

// --- Index by id ---

void TDataTable::index(TDataNode& node) {
    // The index keeps one node per id, and insert reports false when the id is taken. The newcomer
    // then waits in duplicates_, so nodeById goes on returning the earlier object.
    const int id = node.getId().objectId;
    if (!byId_.insert(id, &node)) duplicates_.emplace(id, &node);
}

// Has to run while the node still has its id and the other nodes their slots, since both decide
// who takes over. With id 7 in slots 2, 5 and 9, removing the node in slot 2 makes slot 5 the
// indexed one and leaves slot 9 waiting.
void TDataTable::unindex(TDataNode& node) {
    const int id = node.getId().objectId;
    if (byId_.find(id) == &node) {
        byId_.erase(id);
        // The earliest duplicate in table order takes the place.
        auto range = duplicates_.equal_range(id);
        // range.second serves as "none found yet". The multimap does not keep equal ids in slot
        // order, so the whole range is compared.
        auto earliest = range.second;
        for (auto it = range.first; it != range.second; ++it) {
            if (earliest == range.second || it->second->getTableSlot() < earliest->second->getTableSlot())
                earliest = it;
        }
        if (earliest != range.second) {
            byId_.insert(id, earliest->second);
            duplicates_.erase(earliest);
        }
        return;
    }
    // The node was not the indexed one for its id, so at most its waiting entry has to go.
    // Matching by pointer leaves other objects with the same id alone.
    auto range = duplicates_.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == &node) {
            duplicates_.erase(it);
            return;
        }
    }
}

TDataNode* TDataTable::nodeById(int objectId) const {
    return byId_.find(objectId);
}

bool TDataTable::findById(int objectId, TDataRef& out, bool quiet) const {
    if (TDataNode* node = nodeById(objectId)) {
        out = node->getSelf();
        return true;
    }
    if (!quiet) {
        logLine("Error: can't find object " + intToString(objectId) + " in table " +
                TXmlFile::nameOfId(nameId_));
    }
    return false;
}

bool TDataTable::findBySavedObject(const TObjectId& id, TDataRef& out) const {
    if (layout_->slotOf(kNameIdSavedObject) < 0) return false;
    for (const auto& node : objects_) {
        if (!node) continue;
        const TData& value = node->getGroup()->getValue(kNameIdSavedObject);
        if (value.getType() != kDataLink) return false;
        const TDataRef& target = value.c_type<t_link>().getRef();
        if (!target.isNull() && target.getId() == id) {
            out = node->getSelf();
            return true;
        }
    }
    return false;
}

// --- Creation and removal ---

TPooledNode TDataTable::makeNode(int objectId, int order, const TDataRef& parent, int parentField) {
    // The node is built in place in pool memory, so it must be released through the deleter that
    // knows this pool, never by a plain delete.
    void* slot = pool_.allocate();
    return TPooledNode(new (slot) TDataNode(objectId, order, index_, storeId_, document_, *layout_, parent,
                                            parentField),
                       TNodeDeleter(&pool_));
}

// Takes ownership and gives the node the next slot at the end. The reference to the node is taken
// before the move, because the owning pointer is empty afterwards. Pass indexed as false only
// while the id is still unknown; the caller then has to call index() itself.
TDataRef TDataTable::adopt(TPooledNode node, bool indexed) {
    TDataNode& adopted = *node;
    adopted.setTableSlot(static_cast<int>(objects_.size()));
    objects_.push_back(std::move(node));
    ++live_;
    if (indexed) index(adopted);
    return adopted.getSelf();
}

// INT_MAX is never handed out: it marks an exhausted table, which keeps the increment from
// overflowing. The last id given is INT_MAX - 1. On failure objectId stays untouched and callers
// return a null reference.
bool TDataTable::takeNextId(int& objectId) {
    if (nextId_ == INT_MAX) {
        logLine("TDataTable::create: no object id left in table " + TXmlFile::nameOfId(nameId_));
        return false;
    }
    objectId = std::max(nextId_, 0);
    nextId_ = objectId + 1;
    return true;
}

TDataRef TDataTable::create(const TDataRef& parent, int parentField, bool runHook) {
    int id = 0;
    if (!takeNextId(id)) return TDataRef();
    TDataRef created = adopt(makeNode(id, id, parent, parentField), true);
    // The hook runs last, so it sees an object that already has its slot and can be found by id.
    if (runHook) getDefinition().callNewRecordCallback(created);
    return created;
}

TDataRef TDataTable::createWithId(const TDataRef& parent, int parentField, int objectId, int order) {
    if (TDataNode* existing = nodeById(objectId)) {
        // Held as a reference, since entering it under the parent can destroy the existing object;
        // the raw pointer must not be used after that. The order argument has no effect on this
        // path.
        const TDataRef found = existing->getSelf();
        if (TDataNode* parentNode = parent.getNode()) parentNode->setOwnedLink(parentField, found);
        return found;
    }
    TDataRef created = adopt(makeNode(objectId, order, parent, parentField), true);
    // Keeps the next id above any id chosen from outside: with next id 4, creating id 9 makes it
    // 10, while creating id 2 leaves it at 4. INT_MAX is capped rather than incremented.
    if (nextId_ <= objectId) nextId_ = objectId == INT_MAX ? INT_MAX : objectId + 1;
    return created;
}

TDataRef TDataTable::createForReading(const TDataRef& parent, int parentField) {
    // live_ is read before adopt raises it, so the first object read into an empty table gets
    // order 0. It stays out of the index because its id is still -1.
    return adopt(makeNode(-1, live_, parent, parentField), false);
}

TDataRef TDataTable::createSaved() {
    int id = 0;
    if (!takeNextId(id)) return TDataRef();
    return adopt(makeNode(id, id, TDataRef(), -1), true);
}

// Returns the node without destroying it, so the caller decides when its destructor runs. A node
// of another table, or one already taken out, fails the slot check and yields null with nothing
// changed.
TPooledNode TDataTable::takeOut(TDataNode& node) {
    const size_t slot = static_cast<size_t>(node.getTableSlot());
    if (node.getTableSlot() < 0 || slot >= objects_.size() || objects_[slot].get() != &node) return nullptr;
    unindex(node);
    TPooledNode taken = std::move(objects_[slot]);
    taken->setTableSlot(-1);
    --live_;
    // Compacts only when more than half of the slots are empty, which spreads the cost over many
    // removals. With 33 slots, 17 live nodes are left alone (34 is not below 33) and 16 trigger
    // it. Slot numbers held across a removal may therefore be stale.
    if (objects_.size() > 32 && static_cast<size_t>(live_) * 2 < objects_.size()) compact();
    return taken;
}

// Closes the gaps without changing the relative order, which choosing among duplicates relies on.
// kept never passes the slot being read, so no node still to be visited is overwritten.
void TDataTable::compact() {
    size_t kept = 0;
    for (auto& node : objects_) {
        if (!node) continue;
        node->setTableSlot(static_cast<int>(kept));
        objects_[kept++] = std::move(node);
    }
    objects_.resize(kept);
}

bool TDataTable::remove(TDataRef& ref) {
    TDataNode* node = ref.getNode();
    if (!node) return false;
    // Null also when the object belongs to another table; ref is then left as it was.
    TPooledNode taken = takeOut(*node);
    if (!taken) return false;
    // Destroyed only once it is out of the table, since destroying it may delete further
    // objects of this very table.
    taken.reset();
    ref.release();
    return true;
}

// Goes from the last node to the first and asks for the last one anew each time, because
// destroying a node may remove others, and takeOut may compact. An iterator over objects_ would
// not survive that.
void TDataTable::clear() {
    while (TDataNode* node = lastNode()) takeOut(*node).reset();
    objects_.clear();
    byId_.clear();
    duplicates_.clear();
    live_ = 0;
    nextId_ = 0;
}

void TDataTable::forgetRefs() {
    for (const auto& node : objects_) {
        if (node) node->forgetRefs();
    }
}

void TDataTable::clearAtDocumentEnd() {
    // Taken out first, so that the table is already empty while its objects go.
    std::vector<TPooledNode> doomed = std::move(objects_);
    // With the nodes moved away, this destroys nothing and only resets the indexes, the count and
    // the next id.
    clear();
    for (auto& node : doomed) {
        // Owned links are given up before the node goes, so that its destruction does not delete
        // objects that this or another table is about to destroy itself.
        if (node && node->getGroup()) node->getGroup()->disownLinks();
        node.reset();
    }
}

void TDataTable::getObjects(TDataRefList& out, bool sorted) const {
    out.clear();
    out.reserve(static_cast<int>(objects_.size()));
    for (const auto& node : objects_) {
        if (node) out.add(node->getSelf());
    }
    if (sorted) out.sort(1);
    out.rewind();
}

// --- Order among siblings ---

bool TDataTable::sameGroup(const TDataNode& a, const TDataNode& b) const {
    // -1 means the table has no grouping field, so all siblings form one group. Values that are
    // not both bools do not separate objects either.
    const int field = getDefinition().getOrderGroupFieldId();
    if (field == -1) return true;
    const TData& first = a.getGroup()->getValue(field);
    const TData& second = b.getGroup()->getValue(field);
    if (first.getType() != kDataBool || second.getType() != kDataBool) return true;
    return first.c_type<bool>() == second.c_type<bool>();
}

void TDataTable::collectSiblings(const TDataNode& object, std::vector<TDataNode*>& out) const {
    out.clear();
    out.reserve(static_cast<int>(objects_.size()));
    for (const auto& node : objects_) {
        if (!node || node->getParent() != object.getParent()) continue;
        if (node->getParentField() != object.getParentField() || !sameGroup(*node, object)) continue;
        out.push_back(node.get());
    }
}

namespace {

void exchangeOrder(TDataNode& a, TDataNode& b) {
    const int order = a.getId().order;
    a.setOrder(b.getId().order);
    b.setOrder(order);
}

}  // namespace

// Only the order numbers change places; slots and the index stay. Among siblings of order 0, 2 and
// 5, moving the last one up picks 2, giving 0, 5 and 2. The strict comparisons leave out the
// object itself and siblings of equal order, and among equally near candidates the first in table
// order wins. Null means no sibling was in range and nothing changed.
TDataNode* TDataTable::exchangeWithNearest(TDataNode& object, bool upwards) {
    std::vector<TDataNode*> siblings;
    collectSiblings(object, siblings);
    const int order = object.getId().order;
    TDataNode* best = nullptr;
    for (TDataNode* sibling : siblings) {
        const int candidate = sibling->getId().order;
        const bool inRange =
            upwards ? candidate < order && candidate > -1 : candidate > order && candidate < nextId_;
        const bool nearer =
            !best || (upwards ? candidate > best->getId().order : candidate < best->getId().order);
        if (inRange && nearer) best = sibling;
    }
    if (best) exchangeOrder(object, *best);
    return best;
}

TDataNode* TDataTable::moveUp(TDataNode& object) {
    return exchangeWithNearest(object, true);
}

TDataNode* TDataTable::moveDown(TDataNode& object) {
    return exchangeWithNearest(object, false);
}

// --- Links and save state ---

void TDataTable::resolveLinks(TDataStore& store) {
    // Resolving deletes no object, so plain pointers will do.
    const std::vector<TDataNode*> objects = nodes();
    for (size_t position = 0; position < objects.size(); ++position) {
        fetchAhead(objects, position);
        objects[position]->resolveLinks(store);
    }
    // Pruning has to wait until the links are resolved, since an unresolved link would look like
    // one to a missing target.
    if (getDefinition().getFileKind() == TFileKind::Save) pruneDeadSavedObjects();
}

void TDataTable::pruneDeadSavedObjects() {
    const bool hasField = layout_->slotOf(kNameIdSavedObject) >= 0;
    // Removing a record may delete others with it, so the walk repeats until nothing goes.
    for (bool removed = true; removed;) {
        removed = false;
        for (TDataRef record : refs()) {
            // The list is a snapshot, so a record may have gone along with one removed earlier in
            // this pass.
            if (record.isNull()) continue;
            const TDataGroup& group = *record.getNode()->getGroup();
            const TData& value = hasField ? group.getValue(kNameIdSavedObject) : TDataGroup::missingValue();
            if (value.getType() == kDataLink && !value.c_type<t_link>().getRef().isNull()) continue;
            // remove stands first so that it is called even when removed is already true. Another
            // pass follows only if this one removed something, so the loop ends.
            removed = remove(record) || removed;
        }
    }
}

void TDataTable::clearSaveState() {
    for (const TDataRef& object : refs()) {
        if (!object.isNull()) object.getNode()->clearSaveLinkLists();
    }
}

// --- Files ---

bool TDataTable::exchange(TXmlFile& stream, const TDataRef& root) {
    // A table that does not belong in this kind of file counts as success and leaves the stream
    // untouched.
    if (!getDefinition().isStoredIn(stream)) return true;
    return stream.IsWriting() ? write(stream) : read(stream, root);
}

bool TDataTable::write(TXmlFile& stream) {
    // Stored so that ids of deleted objects are not given out again after loading.
    stream.addAttribute(kNameIdNewId, TXmlValue(nextId_));
    stream.addAttribute(kNameIdTableId, TXmlValue(index_));
    stream.writeTag(nameId_, true);
    for (const auto& node : objects_) {
        if (node) node->exchange(stream);
    }
    stream.writeEndTag(nameId_);
    return true;
}

std::string TDataTable::readProblem() const {
    return "Problem reading from table " + intToString(index_) + " " + TXmlFile::nameOfId(nameId_);
}

void TDataTable::logReadProblem() const {
    logLine(readProblem());
}

bool TDataTable::readHeader(TXmlFile& stream) {
    if (!stream.beginTag(nameId_)) {
        logReadProblem();
        return false;
    }
    const int tableId = stream.getInt(kNameIdTableId, -1);
    if (tableId != index_) {
        // The index is the schema's; a file cannot renumber a table.
        logLine("TDataTable::exchange: table " + TXmlFile::nameOfId(nameId_) + " has index " +
                intToString(index_) + ", the file says " + intToString(tableId));
    }
    return true;
}

bool TDataTable::read(TXmlFile& stream, const TDataRef& root) {
    if (!readHeader(stream)) return false;
    const int newId = stream.getInt(kNameIdNewId, -1);
    const bool saveGame = stream.IsSaveGame();
    while (true) {
        stream.consumeTag();
        if (stream.atEnd(nameId_)) break;
        // In a saved game a record may update an object already loaded, so it is matched by id
        // first; otherwise each record becomes a new object.
        const bool read = saveGame ? readSavedRecord(stream, root) : readObject(stream, root);
        if (!read) {
            logReadProblem();
            return false;
        }
    }
    // Also runs for a table that was cut short, so the objects already read keep their ids to
    // themselves.
    raiseNextId(newId);
    // At the end of the file atEnd holds too: a table cut short has lost records.
    if (stream.IsEOF() || !stream.IsOpen()) {
        logReadProblem();
        return false;
    }
    stream.endTag(nameId_, true);
    return true;
}

bool TDataTable::readObject(TXmlFile& stream, const TDataRef& root) {
    TDataRef object = createForReading(root, nameId_);
    TDataNode& node = *object.getNode();
    const bool read = node.exchange(stream);
    // Indexed after the exchange, which supplies the real id, and even when reading failed,
    // because the node stays in the table either way.
    index(node);
    return read;
}

bool TDataTable::readSavedRecord(TXmlFile& stream, const TDataRef& root) {
    const int recordId = getDefinition().getRecordNameId();
    // A failed beginTag has closed the stream; the next atEnd ends the table.
    if (!stream.beginTag(recordId)) return true;
    const int id = stream.getInt(kNameIdId, -1);
    // A known id is filled in place. An unknown one becomes a new object only in a table of kind
    // Save; elsewhere the record is skipped and reading goes on.
    if (TDataNode* node = nodeById(id)) return node->exchange(stream);
    if (getDefinition().getFileKind() == TFileKind::Save) return readObject(stream, root);
    skipRecord(stream, recordId);
    return true;
}

void TDataTable::skipRecord(TXmlFile& stream, int recordId) {
    // The record's end tag is left pending for the table's loop to consume.
    int id = -1;
    bool isEnd = false;
    if (!stream.peekTag(id, isEnd) || isEnd) return;
    stream.consumeTag();
    while (stream.peekTag(id, isEnd)) {
        if (id == recordId && isEnd) return;
        stream.consumeTag();
    }
}

// Trusts the stored value only as a lower bound. With 5 in the file and objects 3 and 9, the next
// id becomes 10; with a missing value (-1) and no objects it becomes 0.
void TDataTable::raiseNextId(int newId) {
    int next = std::max(newId, 0);
    for (const auto& node : objects_) {
        if (!node) continue;
        const int id = node->getId().objectId;
        if (id >= next) next = id == INT_MAX ? INT_MAX : id + 1;
    }
    nextId_ = next;
}
