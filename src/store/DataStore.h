#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/CopyRun.h"
#include "store/DataNode.h"
#include "store/DataRef.h"
#include "store/DataTable.h"
#include "store/LinkServices.h"
#include "store/LoadResult.h"
#include "store/RecordLayout.h"
#include "store/TablePositions.h"

class TData;
class TDataDocument;

// Which id a created object gets: the table's next, or the wanted one (copy runs that keep ids).
enum class TIdChoice { Next, Wanted };
// Whether the table's new-record hook runs for a created object.
enum class TRecordHook { Skip, Run };
class TDataRefList;
class TTableDef;
class TXmlFile;
class t_link;

// The object database behind a document: one root object and the tables in the order they
// were added (the store order). Creates, finds, orders, links and deletes objects, reads game
// and save files and writes save files. Every failure answers false, null or -1 and is logged.
class TDataStore final : public TLinkServices {
public:
    // The deepest ownership chain that links read from a file may build.
    static constexpr int kMaxOwnershipDepth = 1000;

    TDataStore(TDataDocument* document, const TTableDef& rootDefinition, int currentVersion);
    ~TDataStore();
    TDataStore(const TDataStore&) = delete;
    TDataStore& operator=(const TDataStore&) = delete;

    int getStoreId() const { return storeId_; }
    int getCurrentVersion() const { return currentVersion_; }
    TDataDocument* getDocument() const { return document_; }

    // Tables. A second table of one index is logged and left out.
    bool addTable(int tableNameId, int tableIndex, const TTableDef& definition);
    bool getTable(int index, TDataTable*& out);
    bool getTableConst(int index, const TDataTable*& out) const;
    bool hasTable(int index) const;
    int tableCount() const { return static_cast<int>(tables_.size()); }
    TDataTable& tableAt(int position) { return *tables_[static_cast<size_t>(position)]; }
    TDataRef getRoot() const { return root_->getSelf(); }
    TDataNode& getRootNode() { return *root_; }

    // True when ref is bound to an object with a group (logged otherwise); the second form
    // also requires a valid parent.
    bool testObject(const TDataRef& ref) const;
    bool testObject(const TDataRef& ref, bool withParent) const;

    // Objects.
    TDataRef createObject(int tableIndex, const TDataRef& parent, int parentField, int wantedId,
                          int wantedOrder, TIdChoice ids, TRecordHook hook);
    TDataRef newSavedObject(int tableIndex, const TDataRef& source);
    TDataRef findSavedObject(int tableIndex, const TDataRef& source);
    bool getTableObjects(int tableIndex, TDataRefList& out, bool sorted);
    int getObjectCount(int tableIndex) const;
    bool setValue(const TDataRef& object, int fieldId, const TData& value);
    bool setName(const TDataRef& object, const std::string& name);
    // object must be bound.
    const TData& getValue(const TDataRef& object, int fieldId) const;
    bool getLinkList(const TDataRef& object, int fieldId, TDataRefList& out);
    // Deletes the object with its owned sub-objects (the delete veto is not asked).
    bool deleteObject(const TDataRef& object);
    bool collectDependents(const TDataRef& object, TDataRefList& owned, TDataRefList& referrers, int depth,
                           bool& veto, std::string& message);
    TDataNode* moveOrderUp(const TDataRef& object);
    TDataNode* moveOrderDown(const TDataRef& object);
    void setOrder(const TDataRef& object, int order);

    // Links.
    bool link(const TDataRef& object, int fieldId, const TDataRef& target);
    bool unlink(const TDataRef& object, int fieldId, const TDataRef& target);
    // The owned link's target gets owner as parent and fieldId as parent field.
    void setParent(const t_link& ownedLink, const TDataRef& owner, int fieldId) override;
    // Binds a reference that carries an id read from a file; false when no object has it.
    bool resolve(TDataRef& ref) override;
    void resolveAllLinks();
    // Whether target may become an owned sub-object of owner: not owner itself or one of its
    // ancestors, not already owned elsewhere, and not deeper than kMaxOwnershipDepth.
    bool mayOwn(const TDataRef& owner, int fieldId, const TDataRef& target) const override;
    // Logs that the link of fieldId to target is taken as not owned.
    void logDisowned(const TDataRef& target, int fieldId) const override;

    // Files; key is the password ("" for plain files).
    // A game file is refused when its version lies outside kOldestFileVersion..current version.
    TLoadResult load(const std::string& path, const std::string& key, TFileRole role, TReadExtent extent);
    bool save(const std::string& path, const std::string& key);
    void clear();
    void clearSaveState();
    void setProgressCallback(std::function<void()> hook) { progress_ = std::move(hook); }

    // Copy runs (see TCopyRun).
    void beginCopy(const TDataRef& runRoot, bool keepIds) { copyRun_.beginCopy(runRoot, keepIds); }
    void endCopy() { copyRun_.endCopy(); }
    void addCopySource(const TDataRef& object) { copyRun_.addCopySource(object); }
    void addCopyPair(const TDataRef& source, const TDataRef& copy) { copyRun_.addCopyPair(source, copy); }
    bool isInCopyRun(const TDataRef& object) const { return copyRun_.isInCopyRun(object); }
    bool keepIds() const { return copyRun_.keepIds(); }
    TDataRef copyObjectUnder(const TDataRef& source, const TDataRef& parent, int fieldId) override {
        return copyRun_.copyObjectUnder(source, parent, fieldId);
    }
    TDataRef copyObject(const TDataRef& source) { return copyRun_.copyObject(source); }
    TDataRef moveObject(TDataStore& sourceStore, const TDataRef& source, const TDataRef& parent,
                        int fieldId) {
        return copyRun_.moveObject(sourceStore, source, parent, fieldId);
    }
    void copyLink(t_link& destination, const t_link& source, const TDataRef& owner, int fieldId) override {
        copyRun_.copyLink(destination, source, owner, fieldId);
    }

private:
    // The table of that index, or null (no log).
    TDataTable* findTable(int index) const;
    static std::string openFailure(const TXmlFile& stream, const std::string& path, int rootId);
    bool read(TXmlFile& stream, TFileRole role, TReadExtent extent, TLoadResult& result);
    bool readVersion(TXmlFile& stream, TFileRole role, TLoadResult& result);
    bool readVersionAndRoot(TXmlFile& stream, TFileRole role, TLoadResult& result);
    bool readTables(TXmlFile& stream, TFileRole role, TLoadResult& result);
    bool readRootEnd(TXmlFile& stream, int rootId, TLoadResult& result);
    bool writeSave(TXmlFile& stream);
    // Deletes top's owned tree bottom-up; unlinkParents also empties the owners' links.
    void deleteTree(const TDataRef& top, bool unlinkParents);
    void unlinkFromParent(TDataNode& node);
    bool removeFromTable(const TDataRef& object);
    void clearTable(TDataTable& table, bool unlinkParents);
    void limitOwnershipDepth();
    void cutOwnership(TDataNode& node);
    bool isPlaceholderParent(const TDataNode& node) const;
    void collectOwned(const TDataRef& object, TDataRefList& owned, int depth, int level);

    int storeId_;
    int currentVersion_;
    TDataDocument* document_;
    std::unique_ptr<TRecordLayout> rootLayout_;
    std::vector<std::unique_ptr<TDataTable>> tables_;
    TTablePositions positions_;
    std::unique_ptr<TDataNode> root_;
    std::function<void()> progress_;
    TCopyRun copyRun_{*this};
};
