#pragma once

#include <functional>
#include <memory>
#include <string>

#include "store/DataRef.h"
#include "store/NodeBinding.h"

class TData;
class TDataRefList;
class TDataStore;
class TTableDef;

// Owns one object store and is the object every reference goes through. The game data store
// derives from it. Failures answer false or a null reference and are logged by the store.
class TDataDocument {
public:
    TDataDocument(const TTableDef& rootDefinition, int currentVersion);
    // Destroys the store with all objects; references that outlive it read as null and no
    // longer know this document.
    virtual ~TDataDocument();
    TDataDocument(const TDataDocument&) = delete;
    TDataDocument& operator=(const TDataDocument&) = delete;

    TDataStore& getStore() { return *store_; }
    const TDataStore& getStore() const { return *store_; }

    // Always true; a second table of an index is logged and left out by the store.
    bool addTable(int tableNameId, int tableIndex, const TTableDef& definition);
    TDataRef getRoot() const;
    // A new record with the table's next id under parent, after which the new-record hook runs.
    TDataRef createObject(int tableIndex, const TDataRef& parent, int parentField);
    bool getTableObjects(int tableIndex, TDataRefList& out, bool sorted);
    // -1 when the table does not exist.
    int getObjectCount(int tableIndex) const;
    TDataRef newSavedObject(int tableIndex, const TDataRef& source);
    TDataRef findSavedObject(int tableIndex, const TDataRef& source);
    void clearSaveState();
    // Called while a game file is read; removed when the read ends.
    void setProgressCallback(std::function<void()> hook);

    // Services of TDataRef.
    bool deleteObject(const TDataRef& object);
    bool setName(const TDataRef& object, const std::string& name);
    bool setValue(const TDataRef& object, int fieldId, const TData& value);
    // object must be bound.
    const TData& getValue(const TDataRef& object, int fieldId) const;
    bool getLinkList(const TDataRef& object, int fieldId, TDataRefList& out);
    bool link(const TDataRef& object, int fieldId, const TDataRef& target);
    bool unlink(const TDataRef& object, int fieldId, const TDataRef& target);
    TDataRef moveOrderUp(const TDataRef& object);
    TDataRef moveOrderDown(const TDataRef& object);
    void setOrder(const TDataRef& object, int order);
    // Empties both lists first.
    bool collectDependents(const TDataRef& object, TDataRefList& owned, TDataRefList& referrers, int depth,
                           bool& veto, std::string& message);

    // Files: game files are only read; key is the password ("" for plain files).
    bool loadGame(const std::string& path, int& fileVersion, const std::string& key, bool rootOnly);
    bool loadSaveGame(const std::string& path, int& fileVersion, const std::string& key, bool rootOnly);
    bool saveSaveGame(const std::string& path, const std::string& key);
    // Empties the store: the root back to its defaults, every table cleared. True.
    bool reset();

    // Copies with their owned sub-objects and remapped links; with bracket the operation is
    // one copy run of its own (run root the source, new ids). Null on failure.
    TDataRef copyObject(const TDataRef& source, bool bracket);
    TDataRef copyObjectUnder(const TDataRef& source, const TDataRef& parent, int fieldId, bool bracket);
    // Copies source under parent, points the single links to it and to the records it owns at
    // their copies and deletes it.
    TDataRef moveObject(const TDataRef& source, const TDataRef& parent, int fieldId, bool bracket);
    // A copy run without run root, for several operations; endCopy resolves what the run touched.
    void beginCopy(bool keepIds);
    void endCopy();
    void addCopySource(const TDataRef& object);

    // The references of this document that have no node (store-internal).
    TNodeBinding& unboundRefs() { return unboundRefs_; }
    // Store-internal, as the store ends: every reference to its objects has forgotten the
    // document but the held ones, which go with the objects that hold them.
    void markRefsForgotten() { refsForgotten_ = true; }
    bool refsForgotten() const { return refsForgotten_; }

private:
    template <typename Operation>
    TDataRef inRun(const TDataRef& source, bool bracket, Operation operation);

    // Declared first so that it outlives the store: references of deleted objects join it.
    TNodeBinding unboundRefs_;
    std::unique_ptr<TDataStore> store_;
    bool refsForgotten_ = false;
};
