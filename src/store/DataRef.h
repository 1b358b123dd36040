#pragma once

#include <string>
#include <vector>

#include "base/Point.h"
#include "base/Rect.h"
#include "store/ObjectId.h"

class TData;
class TDataDocument;
class TDataNode;
class TDataRefList;
class TLinkServices;
class TFilePath;
class TMotiv;
class TNodeBinding;
class TSpriteDef;

// The weak handle through which everything outside the store reads and writes one stored
// object by field id (the field's XML id). It never keeps its object alive and never dangles:
// it turns null when the object is deleted, and forgets its document when that is destroyed.
// Getters never fail: a null reference or a missing field gives the fixed defaults below.
class TDataRef {
public:
    // Null: no document, no node, null own id.
    TDataRef();
    // Bound to node (registered with it); node may be null for a null reference of document.
    TDataRef(TDataDocument* document, TDataNode* node);
    TDataRef(const TDataRef& other);
    TDataRef& operator=(const TDataRef& other);
    // Moving takes over the source's place in its binding list, so containers of references
    // grow and sort without unbinding and rebinding them; the source is left null, without
    // document, own id or list.
    TDataRef(TDataRef&& other) noexcept;
    TDataRef& operator=(TDataRef&& other) noexcept;
    ~TDataRef();
    // The same as operator= for a reference held inside an object of holder's store, where it
    // goes with the store. While it refers to an object of that same document it is bound
    // as held, so that the document's end need not visit it.
    void assignHeld(const TDataRef& other, const TDataDocument* holder);

    // Unbinds: the node becomes none and the own id's object id -1; the document stays.
    void release();
    bool isNull() const { return node_ == nullptr; }
    // Same document and same node (two null references of one document are equal).
    bool operator==(const TDataRef& other) const;
    bool operator!=(const TDataRef& other) const { return !(*this == other); }

    TDataDocument* getDocument() const { return document_; }
    TDataNode* getNode() const { return node_; }
    // The node's id; the null id for a null reference.
    TObjectId getId() const;
    // The id of a link target read from a file and not yet bound; null otherwise. Only its
    // object id and table index are kept: they are all that binds it.
    TObjectId getOwnId() const { return TObjectId(ownObjectId_, ownTableIndex_, -1, -1); }
    void setOwnId(const TObjectId& id) {
        ownObjectId_ = id.objectId;
        ownTableIndex_ = id.tableIndex;
    }
    // The parent object; null when there is none or this reference is null.
    TDataRef getParent() const;
    // The parent's field that holds this object; -1 when null.
    int getParentField() const;

    // "" for a null reference, "Fehler" for an object without group.
    std::string getName() const;
    // True when the name changed.
    bool setName(const std::string& name);
    // -1 when null.
    int getOrder() const;
    // The order calls do nothing on a null reference; the moves answer the sibling that
    // exchanged order numbers, null when none.
    void setOrder(int order);
    TDataRef moveOrderUp();
    TDataRef moveOrderDown();

    // Typed getters; a null reference, a missing field (logged by the object) or a field of
    // another type gives: int -1, float -1.0, bool false, "", empty path, point (-1,-1),
    // rectangle (-1,-1,-1,-1), default picture values, null link. getFloat also reads int fields.
    int getInt(int fieldId) const;
    float getFloat(int fieldId) const;
    bool getBool(int fieldId) const;
    std::string getString(int fieldId) const;
    TFilePath getPath(int fieldId) const;
    TPoint getPoint(int fieldId) const;
    TRect getRect(int fieldId) const;
    TMotiv getMotiv(int fieldId) const;
    TSpriteDef getSprite(int fieldId) const;
    // The target of a single-link field; null for a link list or no target.
    TDataRef getLink(int fieldId) const;

    // List getters: out becomes a copy of the field's list and the answer is its size. A null
    // reference answers 0 and leaves out alone; a missing field leaves out alone and answers
    // its current size. getInts with a float list reads float list fields.
    int getRects(int fieldId, std::vector<TRect>& out) const;
    int getPoints(int fieldId, std::vector<TPoint>& out) const;
    int getMotivs(int fieldId, std::vector<TMotiv>& out) const;
    int getSprites(int fieldId, std::vector<TSpriteDef>& out) const;
    int getStrings(int fieldId, std::vector<std::string>& out) const;
    int getInts(int fieldId, std::vector<int>& out) const;
    int getInts(int fieldId, std::vector<float>& out) const;

    // The targets of a link-list field, sorted by sortMode (1 and 3 by order
    // number, others by name). Null reference: false, out untouched. Missing field: out
    // cleared, false. Otherwise true when out is not empty. Deleted targets stay as null entries.
    bool getLinks(int fieldId, int sortMode, TDataRefList& out) const;
    // The link list sorted by order number. Null reference: false; missing field: false
    // (logged), out untouched; otherwise true, also when empty.
    bool getLinkList(int fieldId, TDataRefList& out) const;
    // Elements of a list field of any list type; 0 for anything else.
    int getCount(int fieldId) const;

    // Setters answer true only when the stored value changed; false for a null reference, a
    // missing field (logged) or a value of another type than the field's (nothing stored).
    bool setBool(int fieldId, bool value);
    bool setInt(int fieldId, int value);
    bool setFloat(int fieldId, float value);
    bool setString(int fieldId, const std::string& value);
    bool setPoint(int fieldId, const TPoint& value);
    bool setRect(int fieldId, const TRect& value);
    bool setPath(int fieldId, const TFilePath& value);
    bool setMotiv(int fieldId, const TMotiv& value);
    bool setSprite(int fieldId, const TSpriteDef& value);
    bool setRects(int fieldId, const std::vector<TRect>& value);
    bool setMotivs(int fieldId, const std::vector<TMotiv>& value);
    bool setSprites(int fieldId, const std::vector<TSpriteDef>& value);
    bool setPoints(int fieldId, const std::vector<TPoint>& value);
    bool setInts(int fieldId, const std::vector<int>& value);
    bool setFloats(int fieldId, const std::vector<float>& value);
    bool setValue(int fieldId, const TData& value);

    // A referring (not owned) link to target: a single link is replaced, a list appended, and
    // target records this object as referrer. A null target clears a single link.
    bool setLink(int fieldId, const TDataRef& target);
    // The same without result; a missing pointer counts as a null target.
    void setLink(int fieldId, const TDataRef* target);
    // Removes the current target of a single-link field.
    bool clearLink(int fieldId);
    // Unlinks target (true and no change for a null target); owned links cannot be unlinked.
    bool removeLink(int fieldId, const TDataRef& target);
    // Replaces the referring links of a list by those of list (owned and dead links stay).
    bool setLinks(int fieldId, const TDataRefList& list);
    // Enters target as an owned link of this object, without referrer record.
    void setOwnedLink(int fieldId, const TDataRef& target);

    // Deletes the object with its owned sub-objects; this reference becomes null.
    void deleteObject();
    // Owned sub-objects (to depth; below -9 no limit) and referrers of this object; veto is the
    // table's delete veto. True when both lists are empty.
    bool collectDependents(TDataRefList& owned, TDataRefList& referrers, int depth, bool& veto);
    // A new save-state record of tableIndex whose "SavedObject" link points here.
    TDataRef newSavedObject(int tableIndex);
    // The first save-state record of tableIndex that describes this object; null when none.
    TDataRef findSavedObject(int tableIndex);

    // Store-internal: copies source's name and fields into this object (links remapped), and
    // records owner as a referrer through fieldId.
    void copyFrom(TLinkServices& store, const TDataRef& source);
    void addReferrer(const TDataRef& owner, int fieldId) const;

private:
    friend class TNodeBinding;

    // The value of fieldId (a missing field is logged by the object: a value of type -1);
    // null for a null reference.
    const TData* lookup(int fieldId) const;
    // The same, and null unless the value holds one of the wanted type codes.
    const TData* find(int fieldId, int typeCode, int otherTypeCode = -2) const;
    // Joins the binding list of node, or of document when node is null.
    void bind(TDataDocument* document, TDataNode* node);
    void leaveBinding();
    // Takes other's document, node, own id and list place; other ends as a default reference.
    void takeOver(TDataRef& other) noexcept;
    // Called by a binding list that has unlinked this reference because its owner dies: for
    // a node, the reference turns null (and joins its document's list); for a document, the
    // reference forgets the document.
    void objectDeleted();
    // Called by a binding list whose object dies with its document: the reference turns
    // null and forgets the document, joining no list.
    void documentEnded() {
        node_ = nullptr;
        document_ = nullptr;
    }

    TDataDocument* document_ = nullptr;
    TDataNode* node_ = nullptr;
    int ownObjectId_ = -1;
    int ownTableIndex_ = -1;
    // Links of the one binding list this reference is in: its node's while bound, its
    // document's while it has a document but no node, none without a document.
    TDataRef* bindPrev_ = nullptr;
    TDataRef* bindNext_ = nullptr;
};
