#include "store/DataStore.h"

#include <unordered_set>
#include <utility>

#include "base/IntToString.h"
#include "base/Log.h"
#include "store/DataDocument.h"
#include "store/DataRefList.h"
#include "store/FetchAhead.h"
#include "store/NodeDepths.h"
#include "store/StoreNameIds.h"
#include "store/XmlFile.h"

namespace {

// The first line of every file the store writes.
const char* const kXmlHeader = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n";
// The progress hook runs before every fifth table of a game file, up to this one.
constexpr int kProgressStep = 5;
constexpr int kLastProgressTable = 20;

int nextStoreId() {
    static int counter = 0;
    return ++counter;
}

// Removes the progress hook whichever way a load ends.
class TProgressReset {
public:
    explicit TProgressReset(std::function<void()>& hook) : hook_(hook) {}
    ~TProgressReset() { hook_ = nullptr; }
    TProgressReset(const TProgressReset&) = delete;
    TProgressReset& operator=(const TProgressReset&) = delete;

private:
    std::function<void()>& hook_;
};

// The targets of the owned links of an object, in field order.
std::vector<TDataRef> ownedTargets(const TDataNode& node) {
    std::vector<TDataRef> targets;
    for (const TData& value : node.getGroup()->values()) {
        if (value.getType() == kDataLink) {
            const t_link& link = value.c_type<t_link>();
            if (link.isOwned() && !link.getRef().isNull()) targets.push_back(link.getRef());
        } else if (value.getType() == kDataLinkList) {
            for (const t_link& link : value.c_type<t_links>().links()) {
                if (link.isOwned() && !link.getRef().isNull()) targets.push_back(link.getRef());
            }
        }
    }
    return targets;
}

// Records the depths of node and of its owners up to the first one measured before; adds to
// cuts each object that starts a further kMaxOwnershipDepth levels. A walk longer than the
// store has objects (only a loop of owners makes one) ends early and counts from 0 where it
// stopped.
void measureChain(TNodeDepths& depths, TDataNode& node, size_t objects,
                  std::vector<std::pair<TDataNode*, int*>>& path, std::vector<TDataNode*>& cuts) {
    constexpr int kLimit = TDataStore::kMaxOwnershipDepth;
    path.clear();
    int depth = -1;
    for (TDataNode* walk = &node; walk; walk = walk->getParent().getNode()) {
        int& known = depths.at(walk);
        if (known != TNodeDepths::kUnknown || path.size() > objects) {
            if (known == TNodeDepths::kUnknown) known = 0;
            depth = known;
            break;
        }
        path.emplace_back(walk, &known);
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        ++depth;
        *it->second = depth;
        if (depth > kLimit && (depth - 1) % kLimit == 0) cuts.push_back(it->first);
    }
}

// Whether a link field holds a link to target (only referring ones when notOwned).
bool holdsLink(const TData& value, const TDataRef& target, bool notOwned) {
    if (value.getType() == kDataLink) {
        const t_link& link = value.c_type<t_link>();
        return link.getRef() == target && !(notOwned && link.isOwned());
    }
    if (value.getType() != kDataLinkList) return false;
    for (const t_link& link : value.c_type<t_links>().links()) {
        if (link.getRef() == target && !(notOwned && link.isOwned())) return true;
    }
    return false;
}

}  // namespace

TDataStore::TDataStore(TDataDocument* document, const TTableDef& rootDefinition, int currentVersion)
    : storeId_(nextStoreId()),
      currentVersion_(currentVersion),
      document_(document),
      rootLayout_(std::make_unique<TRecordLayout>(rootDefinition)),
      root_(std::make_unique<TDataNode>(1, 1, -1, storeId_, document, *rootLayout_, TDataRef(), -1)) {}

TDataStore::~TDataStore() {
    // Every object goes with the document (the only owner of a store). Once every reference
    // to them has forgotten the document (but the held ones, which go with their holders
    // unvisited), no object deletes another through an owned link and no reference held in
    // them has a list to leave, so each table destroys its own objects in one sweep instead
    // of walking every owned tree.
    for (auto& table : tables_) table->forgetRefs();
    root_->forgetRefs();
    document_->markRefsForgotten();
    for (auto& table : tables_) table->clearAtDocumentEnd();
    root_.reset();
    tables_.clear();
}

// --- Tables ---

bool TDataStore::addTable(int tableNameId, int tableIndex, const TTableDef& definition) {
    if (hasTable(tableIndex)) {
        logLine("TDataStore::addTable: table is already existing");
        return false;
    }
    positions_.add(tableIndex, static_cast<int>(tables_.size()));
    tables_.push_back(std::make_unique<TDataTable>(tableNameId, tableIndex, definition, storeId_, document_));
    return true;
}

TDataTable* TDataStore::findTable(int index) const {
    const int position = positions_.find(index);
    return position < 0 ? nullptr : tables_[static_cast<size_t>(position)].get();
}

bool TDataStore::hasTable(int index) const {
    return findTable(index) != nullptr;
}

bool TDataStore::getTable(int index, TDataTable*& out) {
    out = findTable(index);
    if (!out) logLine("TDataStore::getTable: table is not existing");
    return out != nullptr;
}

bool TDataStore::getTableConst(int index, const TDataTable*& out) const {
    out = findTable(index);
    if (!out) logLine("TDataStore::getTableConst: table is not existing");
    return out != nullptr;
}

// --- Checks ---

bool TDataStore::testObject(const TDataRef& ref) const {
    if (ref.isNull() || !ref.getNode()->getGroup()) {
        logLine("TDataStore::testObject: the object is invalid");
        return false;
    }
    return true;
}

bool TDataStore::testObject(const TDataRef& ref, bool withParent) const {
    if (!testObject(ref)) return false;
    if (!withParent) return true;
    const TDataRef& parent = ref.getNode()->getParent();
    if (parent.isNull() || !parent.getNode()->getGroup()) {
        logLine("TDataStore::testObject: the parent of the object is invalid");
        return false;
    }
    return true;
}

// --- Objects ---

TDataRef TDataStore::createObject(int tableIndex, const TDataRef& parent, int parentField, int wantedId,
                                  int wantedOrder, TIdChoice ids, TRecordHook hook) {
    TDataTable* table = nullptr;
    if (!getTable(tableIndex, table)) return TDataRef();
    if (ids == TIdChoice::Wanted && wantedId != -1)
        return table->createWithId(parent, parentField, wantedId, wantedOrder);
    return table->create(parent, parentField, hook == TRecordHook::Run);
}

TDataRef TDataStore::newSavedObject(int tableIndex, const TDataRef& source) {
    TDataTable* table = nullptr;
    if (!getTable(tableIndex, table)) return TDataRef();
    TDataRef record = table->createSaved();
    record.setLink(kNameIdSavedObject, source);
    return record;
}

TDataRef TDataStore::findSavedObject(int tableIndex, const TDataRef& source) {
    TDataRef found;
    if (const TDataTable* table = findTable(tableIndex)) table->findBySavedObject(source.getId(), found);
    return found;
}

bool TDataStore::getTableObjects(int tableIndex, TDataRefList& out, bool sorted) {
    TDataTable* table = nullptr;
    if (!getTable(tableIndex, table)) return false;
    table->getObjects(out, sorted);
    return true;
}

int TDataStore::getObjectCount(int tableIndex) const {
    const TDataTable* table = nullptr;
    return getTableConst(tableIndex, table) ? table->count() : -1;
}

bool TDataStore::setValue(const TDataRef& object, int fieldId, const TData& value) {
    return testObject(object) && object.getNode()->getGroup()->set(fieldId, value);
}

bool TDataStore::setName(const TDataRef& object, const std::string& name) {
    return testObject(object) && object.getNode()->getGroup()->setName(name);
}

const TData& TDataStore::getValue(const TDataRef& object, int fieldId) const {
    if (object.isNull() || !object.getNode()->getGroup()) return TDataGroup::missingValue();
    return object.getNode()->getGroup()->getValue(fieldId);
}

bool TDataStore::getLinkList(const TDataRef& object, int fieldId, TDataRefList& out) {
    return testObject(object) && object.getNode()->getGroup()->getLinkList(fieldId, out);
}

// --- Deleting ---

bool TDataStore::isPlaceholderParent(const TDataNode& node) const {
    // Objects read from a game file hang under the root through their table's name id until
    // an owned link claims them.
    const TDataTable* table = findTable(node.getId().tableIndex);
    return table && node.getParent().getNode() == root_.get() && node.getParentField() == table->getNameId();
}

void TDataStore::unlinkFromParent(TDataNode& node) {
    TDataNode* parent = node.getParent().getNode();
    if (!parent || isPlaceholderParent(node)) return;
    TDataGroup* group = parent->getGroup();
    // Only a link that still names this object goes: the field may hold another by now.
    const int slot = group->getLayout().slotOf(node.getParentField());
    if (slot < 0) return;
    const TData& value = group->values()[static_cast<size_t>(slot)];
    if (holdsLink(value, node.getSelf(), false)) group->removeLink(node.getParentField(), node.getSelf());
}

bool TDataStore::removeFromTable(const TDataRef& object) {
    TDataTable* table = findTable(object.getId().tableIndex);
    TDataRef removed = object;
    return table && table->remove(removed);
}

void TDataStore::deleteTree(const TDataRef& top, bool unlinkParents) {
    // Post-order over the owned tree with an explicit stack, so that deep trees cannot
    // exhaust the call stack and every sub-object is gone before its owner's values die.
    std::vector<TDataRef> order;
    std::vector<std::pair<TDataRef, bool>> stack{{top, false}};
    std::unordered_set<const TDataNode*> seen{top.getNode()};
    while (!stack.empty()) {
        auto [object, expanded] = stack.back();
        stack.pop_back();
        if (object.isNull()) continue;
        if (expanded) {
            order.push_back(object);
            continue;
        }
        stack.emplace_back(object, true);
        const std::vector<TDataRef> targets = ownedTargets(*object.getNode());
        for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
            if (seen.insert(target->getNode()).second) stack.emplace_back(*target, false);
        }
    }
    for (const TDataRef& object : order) {
        if (object.isNull()) continue;
        if (unlinkParents && object != top) unlinkFromParent(*object.getNode());
        removeFromTable(object);
    }
}

bool TDataStore::deleteObject(const TDataRef& object) {
    TDataTable* table = nullptr;
    if (!getTable(object.getId().tableIndex, table) || !testObject(object)) return false;
    const TDataRef& parent = object.getNode()->getParent();
    if (!parent.isNull()) {
        if (!testObject(parent)) return false;
        unlinkFromParent(*object.getNode());
    }
    TDataRef doomed = object;
    deleteTree(doomed, true);
    return doomed.isNull();
}

void TDataStore::collectOwned(const TDataRef& object, TDataRefList& owned, int depth, int level) {
    // Ownership from files is at most kMaxOwnershipDepth deep; the bound also ends loops
    // that links made at run time could build.
    if (level > kMaxOwnershipDepth) return;
    for (const TDataRef& target : ownedTargets(*object.getNode())) {
        owned.add(target);
        if (depth > 1 || depth < -9) collectOwned(target, owned, depth - 1, level + 1);
    }
}

bool TDataStore::collectDependents(const TDataRef& object, TDataRefList& owned, TDataRefList& referrers,
                                   int depth, bool& veto, std::string& message) {
    veto = false;
    if (!testObject(object)) return false;
    collectOwned(object, owned, depth, 1);
    object.getNode()->getGroup()->collectReferrers(referrers);
    TDataRef asked = object;
    veto = object.getNode()->getGroup()->getDefinition().callDeleteVetoCallback(asked, message);
    return owned.count() == 0 && referrers.count() == 0;
}

// --- Order ---

TDataNode* TDataStore::moveOrderUp(const TDataRef& object) {
    if (!testObject(object)) return nullptr;
    TDataNode& node = *object.getNode();
    if (node.getId().order <= 0) {
        logLine("TDataStore::moveOrderUp: Already at top");
        return nullptr;
    }
    TDataTable* table = nullptr;
    return getTable(node.getId().tableIndex, table) ? table->moveUp(node) : nullptr;
}

TDataNode* TDataStore::moveOrderDown(const TDataRef& object) {
    if (!testObject(object, true)) return nullptr;
    TDataNode& node = *object.getNode();
    TDataTable* table = nullptr;
    return getTable(node.getId().tableIndex, table) ? table->moveDown(node) : nullptr;
}

void TDataStore::setOrder(const TDataRef& object, int order) {
    if (!object.isNull()) object.getNode()->setOrder(order);
}

// --- Links ---

bool TDataStore::link(const TDataRef& object, int fieldId, const TDataRef& target) {
    if (!testObject(object) || !testObject(target)) return false;
    TDataGroup& group = *object.getNode()->getGroup();
    const TData* value = nullptr;
    if (!group.find_const(fieldId, value)) return false;
    if (value->getType() == kDataLink) {
        const TDataRef current = value->c_type<t_link>().getRef();
        const bool owned = value->c_type<t_link>().isOwned();
        if (!current.isNull() && current != target) {
            if (owned) {
                TDataRef doomed = current;
                doomed.deleteObject();
            } else {
                current.getNode()->getGroup()->removeReferrer(object, fieldId);
            }
        }
    }
    // Already linked is decided by the field itself, so a stale back-link cannot block it.
    if (holdsLink(*value, target, true)) return false;
    if (!group.setLink(fieldId, target, 0)) return false;
    target.getNode()->getGroup()->addReferrer(object, fieldId);
    return true;
}

bool TDataStore::unlink(const TDataRef& object, int fieldId, const TDataRef& target) {
    if (object.isNull() || target.isNull() || !object.getNode()->getGroup() ||
        !target.getNode()->getGroup()) {
        return false;
    }
    return target.getNode()->getGroup()->removeReferrer(object, fieldId) &&
           object.getNode()->getGroup()->removeLink(fieldId, target);
}

void TDataStore::setParent(const t_link& ownedLink, const TDataRef& owner, int fieldId) {
    if (TDataNode* target = ownedLink.getRef().getNode()) target->setParent(owner, fieldId);
}

bool TDataStore::resolve(TDataRef& ref) {
    if (!ref.isNull()) return true;
    const TObjectId wanted = ref.getOwnId();
    if (wanted.objectId == -1) return true;
    // A miss is reported once; the reference then simply has no target.
    ref.setOwnId(TObjectId());
    TDataTable* table = nullptr;
    if (!getTable(wanted.tableIndex, table)) return false;
    return table->findById(wanted.objectId, ref, false);
}

bool TDataStore::mayOwn(const TDataRef& owner, int fieldId, const TDataRef& target) const {
    const TDataNode* claimed = target.getNode();
    const TDataNode* parent = claimed->getParent().getNode();
    const bool free = !parent || isPlaceholderParent(*claimed) ||
                      (parent == owner.getNode() && claimed->getParentField() == fieldId);
    int depth = 0;
    bool loop = false;
    for (const TDataNode* node = owner.getNode(); node && depth <= kMaxOwnershipDepth; ++depth) {
        if (node == claimed) loop = true;
        node = node->getParent().getNode();
    }
    if (free && !loop && depth <= kMaxOwnershipDepth) return true;
    logDisowned(target, fieldId);
    return false;
}

void TDataStore::logDisowned(const TDataRef& target, int fieldId) const {
    const TObjectId id = target.getId();
    logLine("TDataStore::resolve: object " + intToString(id.objectId) + " of table " +
            intToString(id.tableIndex) + " cannot be owned through field " + TXmlFile::nameOfId(fieldId) +
            "; the link is taken as not owned");
}

void TDataStore::resolveAllLinks() {
    for (auto& table : tables_) table->resolveLinks(*this);
    root_->resolveLinks(*this);
}

void TDataStore::cutOwnership(TDataNode& node) {
    TDataNode* parent = node.getParent().getNode();
    const int field = node.getParentField();
    const TObjectId id = node.getId();
    logLine("TDataStore::resolveAllLinks: object " + intToString(id.objectId) + " of table " +
            intToString(id.tableIndex) + " lies deeper than " + intToString(kMaxOwnershipDepth) +
            " owners; its owner's link is taken as not owned");
    TDataGroup& group = *parent->getGroup();
    const int slot = group.getLayout().slotOf(field);
    if (slot >= 0) {
        TData& value = group.values()[static_cast<size_t>(slot)];
        if (value.getType() == kDataLink && value.v_type<t_link>().getRef() == node.getSelf()) {
            value.v_type<t_link>().disown();
        } else if (value.getType() == kDataLinkList) {
            for (t_link& link : value.v_type<t_links>().links()) {
                if (link.getRef() == node.getSelf() && link.isOwned()) link.disown();
            }
        }
    }
    node.getGroup()->addReferrer(parent->getSelf(), field);
    // Back to the placeholder parent of objects that no owned link claims.
    if (const TDataTable* table = findTable(id.tableIndex)) {
        node.setParent(getRoot(), table->getNameId());
    } else {
        node.setParent(TDataRef(), -1);
    }
}

void TDataStore::limitOwnershipDepth() {
    // Owned links are checked one by one while they resolve, so a chain read from its far end
    // can still grow too deep; such chains are cut every kMaxOwnershipDepth levels. Copies
    // have their parents from the start, so the check at resolve already holds for them.
    TNodeDepths depths(storeId_, tables_, positions_);
    depths.at(root_.get()) = 0;
    std::vector<TDataNode*> cuts;
    std::vector<std::pair<TDataNode*, int*>> path;
    size_t objects = 1;
    for (auto& table : tables_) objects += static_cast<size_t>(table->count());
    for (auto& table : tables_) {
        const std::vector<TDataNode*> nodes = table->nodes();
        for (size_t position = 0; position < nodes.size(); ++position) {
            fetchAhead(nodes, position);
            measureChain(depths, *nodes[position], objects, path, cuts);
        }
    }
    for (TDataNode* node : cuts) cutOwnership(*node);
}

// --- Files ---

namespace {

// The line that says why a read failed: the stream's error, already logged; else, when the
// file ended where a tag was expected, the stream's note of it, logged now; else stepLine,
// which the step that failed has logged.
std::string failureOf(const TXmlFile& stream, const std::string& stepLine) {
    if (!stream.errorLine().empty()) return stream.errorLine();
    if (stream.endNote().empty()) return stepLine;
    logLine(stream.endNote());
    return stream.endNote();
}

// Logs stepLine and answers the reason of the failure (see failureOf).
std::string logFailure(const TXmlFile& stream, const std::string& stepLine) {
    logLine(stepLine);
    return failureOf(stream, stepLine);
}

int rootIdOf(TFileRole role) {
    return role == TFileRole::Save ? kNameIdSaveGame : kNameIdGameRoot;
}

std::string versionText(const TXmlValue& version) {
    return version.type == TXmlValue::kNone ? "(none)" : version.toText();
}

}  // namespace

bool TDataStore::readVersion(TXmlFile& stream, TFileRole role, TLoadResult& result) {
    const TXmlValue missing;
    const TXmlValue& version = stream.getAttribute(kNameIdVersion, missing);
    result.version = version.type == TXmlValue::kNone ? -1 : version.intValue;
    const bool supported = version.type == TXmlValue::kInt && version.intValue >= kOldestFileVersion &&
                           version.intValue <= currentVersion_;
    // Save files are read at any version they declare.
    if (supported || role == TFileRole::Save) {
        stream.SetVersions(result.version, currentVersion_);
        return true;
    }
    result.failure = "TDataStore::load: unsupported format version " + versionText(version) + " in " +
                     stream.getFilePath().getFullName();
    logLine(result.failure);
    return false;
}

bool TDataStore::readVersionAndRoot(TXmlFile& stream, TFileRole role, TLoadResult& result) {
    const int rootId = rootIdOf(role);
    if (!stream.beginTag(rootId)) {
        result.failure =
            logFailure(stream, "TDataStore::load: the file holds no element " + TXmlFile::nameOfId(rootId));
        return false;
    }
    if (!readVersion(stream, role, result)) return false;
    if (root_->exchange(stream)) return true;
    result.failure =
        logFailure(stream, "TDataStore::load: cannot read the root record " +
                               TXmlFile::nameOfId(rootLayout_->getDefinition().getRecordNameId()));
    return false;
}

bool TDataStore::readTables(TXmlFile& stream, TFileRole role, TLoadResult& result) {
    for (size_t position = 0; position < tables_.size(); ++position) {
        const bool progressHere = position % kProgressStep == 0 && position <= kLastProgressTable;
        if (role == TFileRole::Game && progressHere && progress_) progress_();
        if (!tables_[position]->exchange(stream, getRoot())) {
            // The table has logged its line.
            result.failure = failureOf(stream, tables_[position]->readProblem());
            return false;
        }
    }
    return true;
}

bool TDataStore::readRootEnd(TXmlFile& stream, int rootId, TLoadResult& result) {
    if (stream.endTag(rootId, true)) return true;
    result.failure = logFailure(
        stream, "TDataStore::load: the file ends before its last element " + TXmlFile::nameOfId(rootId));
    return false;
}

bool TDataStore::read(TXmlFile& stream, TFileRole role, TReadExtent extent, TLoadResult& result) {
    if (role == TFileRole::Save) {
        stream.SetSaveGame(true);
        clearSaveState();
    } else {
        clear();
    }
    if (!readVersionAndRoot(stream, role, result)) return false;
    if (extent == TReadExtent::RootOnly) return true;
    const int rootId = rootIdOf(role);
    return readTables(stream, role, result) && readRootEnd(stream, rootId, result);
}

std::string TDataStore::openFailure(const TXmlFile& stream, const std::string& path, int rootId) {
    if (!stream.errorLine().empty()) return stream.errorLine();
    const std::string line =
        stream.IsOpen()
            ? "TDataStore::load: " + path + " does not begin with the element " + TXmlFile::nameOfId(rootId)
            : "TDataStore::load: cannot read " + path;
    logLine(line);
    return line;
}

TLoadResult TDataStore::load(const std::string& path, const std::string& key, TFileRole role,
                             TReadExtent extent) {
    TProgressReset progressReset(progress_);
    TLoadResult result;
    TXmlFile stream;
    const int rootId = rootIdOf(role);
    if (!stream.openForReading(path, key, rootId)) {
        result.failure = openFailure(stream, path, rootId);
        return result;
    }
    const bool read = this->read(stream, role, extent, result);
    stream.Close();
    if (!read) return result;
    if (extent == TReadExtent::Whole) {
        resolveAllLinks();
        limitOwnershipDepth();
    }
    result.loaded = true;
    return result;
}

bool TDataStore::writeSave(TXmlFile& stream) {
    stream.SetSaveGame(true);
    stream.writeRaw(kXmlHeader);
    stream.SetVersions(currentVersion_, currentVersion_);
    stream.addAttribute(kNameIdVersion, TXmlValue(currentVersion_));
    stream.writeTag(kNameIdSaveGame, true);
    if (!root_->exchange(stream)) return false;
    const TDataRef root = getRoot();
    for (auto& table : tables_) {
        if (!table->exchange(stream, root)) return false;
    }
    stream.writeEndTag(kNameIdSaveGame);
    return true;
}

bool TDataStore::save(const std::string& path, const std::string& key) {
    TXmlFile stream;
    // Written beside the old file and renamed over it only when complete.
    if (!stream.Create(path, key, TFile::kReplace)) {
        logLine("TDataStore::save: cannot create " + path);
        return false;
    }
    if (!writeSave(stream)) {
        stream.Discard();
        logLine("TDataStore::save: cannot write " + path);
        return false;
    }
    if (!stream.Close()) {
        logLine("TDataStore::save: writing " + path + " failed");
        return false;
    }
    return true;
}

// --- Clearing ---

void TDataStore::clearTable(TDataTable& table, bool unlinkParents) {
    while (TDataNode* node = table.lastNode()) deleteTree(node->getSelf(), unlinkParents);
    table.clear();
}

void TDataStore::clear() {
    root_->reset();
    // Every owner goes too, so their links need not be emptied one by one.
    for (auto& table : tables_) clearTable(*table, false);
}

void TDataStore::clearSaveState() {
    for (auto& table : tables_) {
        if (table->getDefinition().getFileKind() == TFileKind::Save) {
            clearTable(*table, true);
        } else {
            table->clearSaveState();
        }
    }
    // The root lives in no table, yet its save-only lists are save state as well.
    root_->clearSaveLinkLists();
}
