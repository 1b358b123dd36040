#pragma once

#include <optional>
#include <string>

#include "store/DataGroup.h"
#include "store/DataRef.h"
#include "store/NodeBinding.h"
#include "store/ObjectId.h"

class TDataDocument;
class TLinkServices;
class TRecordLayout;
class TXmlFile;

// One stored object: its identity, its place in the ownership tree and the registry of every
// reference bound to it. Its group holds the name and field values.
class TDataNode {
public:
    // Enters itself in the parent's field as an owned link when the parent has a group and
    // objectId is not -1 (objects being read from a file are entered nowhere).
    TDataNode(int objectId, int order, int tableIndex, int storeId, TDataDocument* document,
              const TRecordLayout& layout, const TDataRef& parent, int parentField);
    // Nulls every bound reference first, then destroys the group (deleting owned targets).
    ~TDataNode();
    TDataNode(const TDataNode&) = delete;
    TDataNode& operator=(const TDataNode&) = delete;

    const TObjectId& getId() const { return id_; }
    const TDataRef& getParent() const { return parent_; }
    int getParentField() const { return parentField_; }
    void setParent(const TDataRef& parent, int parentField);
    void setOrder(int order) { id_.order = order; }
    // The group's name; "Fehler" without group.
    std::string getName() const;
    TDataGroup* getGroup() { return group_ ? &*group_ : nullptr; }
    const TDataGroup* getGroup() const { return group_ ? &*group_ : nullptr; }
    // Kept by the node's own reference, which is bound for as long as the node lives.
    TDataDocument* getDocument() const { return self_.getDocument(); }
    // The node's place in its table's list (kept by the table; -1 outside a table).
    int getTableSlot() const { return tableSlot_; }
    void setTableSlot(int slot) { tableSlot_ = slot; }
    // A reference bound to this node.
    const TDataRef& getSelf() const { return self_; }

    void registerRef(TDataRef& ref) { binding_.add(ref); }
    void registerHeldRef(TDataRef& ref) { binding_.addHeld(ref); }
    void unregisterRef(TDataRef& ref) { binding_.remove(ref); }
    void takeOverRef(TDataRef& from, TDataRef& to) noexcept { binding_.takeOver(from, to); }
    int refCount() const { return binding_.count(); }
    // Before the node dies with its document: every reference to it turns null and forgets
    // the document.
    void forgetRefs() { binding_.forgetAll(); }

    // Enters target in the field as an owned link.
    void setOwnedLink(int fieldId, const TDataRef& target);
    void addReferrer(const TDataRef& referrer, int fieldId);

    // Reads or writes the object's element.
    bool exchange(TXmlFile& stream);
    // The "id" and "order" attributes.
    void exchangeId(TXmlFile& stream);
    void copyFrom(TLinkServices& store, const TDataNode& source);
    void resolveLinks(TLinkServices& store);
    void reset();
    // Empties every save-only link-list field of its referring links.
    void clearSaveLinkLists();

private:
    void deleteReplacedOwnedTarget(int fieldId, const TDataRef& target);

    TNodeBinding binding_;
    TObjectId id_;
    int parentField_;
    int tableSlot_ = -1;
    TDataRef parent_;
    // Held in place: one allocation per object.
    std::optional<TDataGroup> group_;
    TDataRef self_;
};
