/*
 * Forwards the work on references to the one object store the document owns and adds what the
 * store leaves to it: bare nodes become references, result lists start empty, and a load result is
 * split into a flag and a version. Copies and moves run between the store's beginCopy and endCopy.
 * With bracket a call opens and closes that run itself; without it the caller must have opened
 * one.
 */
#include "store/DataDocument.h"

#include "base/Log.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"

// The store receives this while store_ is still unset, so its constructor may keep the pointer but
// must not come back through getStore(). unboundRefs_ is already usable by then.
TDataDocument::TDataDocument(const TTableDef& rootDefinition, int currentVersion)
    : store_(std::make_unique<TDataStore>(this, rootDefinition, currentVersion)) {}

TDataDocument::~TDataDocument() {
    // Owned links released while the store dies find no store to delete through; the store
    // destroys those objects itself.
    store_.reset();
}

bool TDataDocument::addTable(int tableNameId, int tableIndex, const TTableDef& definition) {
    store_->addTable(tableNameId, tableIndex, definition);
    return true;
}

TDataRef TDataDocument::getRoot() const {
    return store_->getRoot();
}

TDataRef TDataDocument::createObject(int tableIndex, const TDataRef& parent, int parentField) {
    return store_->createObject(tableIndex, parent, parentField, -1, -1, TIdChoice::Next, TRecordHook::Run);
}

bool TDataDocument::getTableObjects(int tableIndex, TDataRefList& out, bool sorted) {
    return store_->getTableObjects(tableIndex, out, sorted);
}

int TDataDocument::getObjectCount(int tableIndex) const {
    return store_->getObjectCount(tableIndex);
}

TDataRef TDataDocument::newSavedObject(int tableIndex, const TDataRef& source) {
    return store_->newSavedObject(tableIndex, source);
}

TDataRef TDataDocument::findSavedObject(int tableIndex, const TDataRef& source) {
    return store_->findSavedObject(tableIndex, source);
}

void TDataDocument::clearSaveState() {
    store_->clearSaveState();
}

void TDataDocument::setProgressCallback(std::function<void()> hook) {
    store_->setProgressCallback(std::move(hook));
}

bool TDataDocument::deleteObject(const TDataRef& object) {
    // unique_ptr::reset() empties the pointer before it destroys the store, so a delete requested
    // by an owned link during teardown finds null here and answers false. Relying on the member's
    // own destructor would not guarantee that.
    return store_ != nullptr && store_->deleteObject(object);
}

bool TDataDocument::setName(const TDataRef& object, const std::string& name) {
    return store_->setName(object, name);
}

bool TDataDocument::setValue(const TDataRef& object, int fieldId, const TData& value) {
    return store_->setValue(object, fieldId, value);
}

const TData& TDataDocument::getValue(const TDataRef& object, int fieldId) const {
    return store_->getValue(object, fieldId);
}

bool TDataDocument::getLinkList(const TDataRef& object, int fieldId, TDataRefList& out) {
    return store_->getLinkList(object, fieldId, out);
}

bool TDataDocument::link(const TDataRef& object, int fieldId, const TDataRef& target) {
    return store_->link(object, fieldId, target);
}

bool TDataDocument::unlink(const TDataRef& object, int fieldId, const TDataRef& target) {
    return store_->unlink(object, fieldId, target);
}

TDataRef TDataDocument::moveOrderUp(const TDataRef& object) {
    TDataNode* sibling = store_->moveOrderUp(object);
    return sibling != nullptr ? TDataRef(this, sibling) : TDataRef();
}

TDataRef TDataDocument::moveOrderDown(const TDataRef& object) {
    TDataNode* sibling = store_->moveOrderDown(object);
    return sibling != nullptr ? TDataRef(this, sibling) : TDataRef();
}

void TDataDocument::setOrder(const TDataRef& object, int order) {
    store_->setOrder(object, order);
}

bool TDataDocument::collectDependents(const TDataRef& object, TDataRefList& owned, TDataRefList& referrers,
                                      int depth, bool& veto, std::string& message) {
    owned.clear();
    referrers.clear();
    // veto and message go down as the caller left them, so their starting values are the caller's
    // to set.
    return store_->collectDependents(object, owned, referrers, depth, veto, message);
}

bool TDataDocument::loadGame(const std::string& path, int& fileVersion, const std::string& key,
                             bool rootOnly) {
    const TLoadResult result =
        store_->load(path, key, TFileRole::Game, rootOnly ? TReadExtent::RootOnly : TReadExtent::Whole);
    // The version is handed out even when loading failed; the returned flag tells whether the load
    // succeeded.
    fileVersion = result.version;
    return result.loaded;
}

bool TDataDocument::loadSaveGame(const std::string& path, int& fileVersion, const std::string& key,
                                 bool rootOnly) {
    const TLoadResult result =
        store_->load(path, key, TFileRole::Save, rootOnly ? TReadExtent::RootOnly : TReadExtent::Whole);
    fileVersion = result.version;
    return result.loaded;
}

bool TDataDocument::saveSaveGame(const std::string& path, const std::string& key) {
    return store_->save(path, key);
}

bool TDataDocument::reset() {
    store_->clear();
    return true;
}

template <typename Operation>
TDataRef TDataDocument::inRun(const TDataRef& source, bool bracket, Operation operation) {
    // Without bracket the operation joins the run that is already open, and its links are settled
    // by that run's endCopy, not on return.
    if (!bracket) {
        return operation();
    }
    // endCopy follows even when the operation returns null, so a failed copy leaves no open run
    // behind. For copyObject(x, true) the store sees beginCopy(x, false), copyObject(x),
    // endCopy().
    store_->beginCopy(source, false);
    TDataRef result = operation();
    store_->endCopy();
    return result;
}

TDataRef TDataDocument::copyObject(const TDataRef& source, bool bracket) {
    return inRun(source, bracket, [&] { return store_->copyObject(source); });
}

TDataRef TDataDocument::copyObjectUnder(const TDataRef& source, const TDataRef& parent, int fieldId,
                                        bool bracket) {
    return inRun(source, bracket, [&] { return store_->copyObjectUnder(source, parent, fieldId); });
}

TDataRef TDataDocument::moveObject(const TDataRef& source, const TDataRef& parent, int fieldId,
                                   bool bracket) {
    TDataDocument* sourceDocument = source.getDocument();
    // Checked before the run begins, so a refused move opens none. The document is needed as well
    // as the node, because its store is passed along as the one the source lives in, which may
    // differ from this document's.
    if (sourceDocument == nullptr || source.isNull()) {
        logLine("TDataDocument::moveObject: the object is invalid");
        return TDataRef();
    }
    return inRun(source, bracket,
                 [&] { return store_->moveObject(sourceDocument->getStore(), source, parent, fieldId); });
}

void TDataDocument::beginCopy(bool keepIds) {
    // Operations inside this run pass bracket as false, otherwise inRun would begin another run
    // within it.
    store_->beginCopy(TDataRef(), keepIds);
}

void TDataDocument::endCopy() {
    store_->endCopy();
}

void TDataDocument::addCopySource(const TDataRef& object) {
    store_->addCopySource(object);
}
