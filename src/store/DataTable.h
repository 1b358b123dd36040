#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/DataNode.h"
#include "store/DataRef.h"
#include "store/NodeDeleter.h"
#include "store/NodePool.h"
#include "store/ObjectIdIndex.h"
#include "store/RecordLayout.h"

class TDataDocument;
class TDataRefList;
class TDataStore;
class TXmlFile;

// The objects of one table definition, in table order (creation or reading order), with an
// index by object id. Used by the store only.
class TDataTable {
public:
    TDataTable(int tableNameId, int tableIndex, const TTableDef& definition, int storeId,
               TDataDocument* document);
    ~TDataTable();
    TDataTable(const TDataTable&) = delete;
    TDataTable& operator=(const TDataTable&) = delete;

    int getIndex() const { return index_; }
    int getNameId() const { return nameId_; }
    const TTableDef& getDefinition() const { return layout_->getDefinition(); }
    int getNextId() const { return nextId_; }
    int count() const { return live_; }
    // The slots of the table order, empty ones included: every object's slot lies below.
    size_t slotCount() const { return objects_.size(); }
    // The objects in table order.
    std::vector<TDataNode*> nodes() const;
    // References to the objects in table order: a snapshot that stays safe while objects are
    // deleted (their references turn null).
    std::vector<TDataRef> refs() const;
    // The last object in table order, or null.
    TDataNode* lastNode();

    // The first object in table order with that object id. A miss without quiet logs
    // "Error: can't find object " + id + " in table " + the table's name.
    bool findById(int objectId, TDataRef& out, bool quiet) const;
    TDataNode* nodeById(int objectId) const;
    // The first object whose "SavedObject" link targets an object with that id.
    bool findBySavedObject(const TObjectId& id, TDataRef& out) const;

    // A new object with the next id as id and order under parent (entered in its field);
    // the new-record hook runs when runHook is set.
    TDataRef create(const TDataRef& parent, int parentField, bool runHook);
    // With the wanted id: an existing object of that id is entered under parent (null when it
    // went with the sub-object that it replaced there); otherwise a new one is made with that
    // id and order. No hook.
    TDataRef createWithId(const TDataRef& parent, int parentField, int objectId, int order);
    // Object id -1, order = count, under parent but not entered there; for the reader to fill.
    TDataRef createForReading(const TDataRef& parent, int parentField);
    // A new object without parent and without hook.
    TDataRef createSaved();

    // Destroys the object of ref's node and takes it out of the table; ref becomes null.
    bool remove(TDataRef& ref);
    // Destroys every object; next id 0.
    void clear();
    // As the document ends, before any of its objects goes: every reference to an object of
    // the table turns null and forgets the document, but those held inside the store's own
    // objects, which go with them.
    void forgetRefs();
    // Destroys every object once every table has forgotten its references: each object gives
    // up its owned links and goes alone, and no reference held in it has a list to leave.
    void clearAtDocumentEnd();
    void getObjects(TDataRefList& out, bool sorted) const;
    // The objects with object's parent, parent field and order-group value (object included).
    void collectSiblings(const TDataNode& object, std::vector<TDataNode*>& out) const;
    // Exchange order numbers with the nearest sibling above or below; the sibling or null.
    TDataNode* moveUp(TDataNode& object);
    TDataNode* moveDown(TDataNode& object);

    void resolveLinks(TDataStore& store);
    void clearSaveState();
    // Reads or writes the table's element; root is the root object (parent of read objects).
    bool exchange(TXmlFile& stream, const TDataRef& root);
    // The line logged when reading the table fails.
    std::string readProblem() const;

private:
    TDataRef adopt(TPooledNode node, bool indexed);
    // Exchanges order numbers with the sibling of the nearest lower order (down to 0), or of
    // the nearest higher one (below the next id).
    TDataNode* exchangeWithNearest(TDataNode& object, bool upwards);
    TPooledNode makeNode(int objectId, int order, const TDataRef& parent, int parentField);
    void index(TDataNode& node);
    void unindex(TDataNode& node);
    TPooledNode takeOut(TDataNode& node);
    void compact();
    void skipRecord(TXmlFile& stream, int recordId);
    bool takeNextId(int& objectId);
    bool sameGroup(const TDataNode& a, const TDataNode& b) const;
    void pruneDeadSavedObjects();
    bool write(TXmlFile& stream);
    bool read(TXmlFile& stream, const TDataRef& root);
    bool readHeader(TXmlFile& stream);
    bool readObject(TXmlFile& stream, const TDataRef& root);
    bool readSavedRecord(TXmlFile& stream, const TDataRef& root);
    void raiseNextId(int newId);
    void logReadProblem() const;

    int index_;
    int nameId_;
    std::unique_ptr<TRecordLayout> layout_;
    // Declared before the objects, which it outlives.
    TNodePool pool_;
    // Table order; a removed object leaves an empty slot until the next compaction, so
    // removing costs no shift of the later objects. Each node knows its slot.
    std::vector<TPooledNode> objects_;
    int live_ = 0;
    // The first object of each id in table order; later objects of an id already held (only
    // damaged files have them) wait in duplicates_.
    TObjectIdIndex byId_;
    std::unordered_multimap<int, TDataNode*> duplicates_;
    int storeId_;
    int nextId_ = 0;
    TDataDocument* document_;
};
