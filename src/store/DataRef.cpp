/*
 * Keeps weak references in step with the objects they point to and passes field access on to the
 * document. A reference with a document sits in one list, its node's while bound and the
 * document's unbound list otherwise; copying, moving, release and destruction keep that list and
 * the fields in agreement. Reads run from a typed getter through find and lookup to the document's
 * getValue. Typed setters wrap the value and end in setValue, while links go through the
 * document's link and unlink.
 */
#include "store/DataRef.h"

#include "store/Data.h"
#include "store/DataDocument.h"
#include "store/DataNode.h"
#include "store/DataRefList.h"

namespace {

// The list getters' rule: a null reference answers 0 and a missing field keeps out as it is.
template <class List>
int copyList(bool isNull, const TData* value, List& out) {
    // find answers null both for a null reference and for a missing field, so the first case needs
    // its own flag. With three elements already in out, a null reference answers 0 and a missing
    // field 3.
    if (isNull) {
        return 0;
    }
    if (value != nullptr) {
        out = value->c_type<List>();
    }
    return static_cast<int>(out.size());
}

template <class List>
int sizeOf(const TData& value) {
    return static_cast<int>(value.c_type<List>().size());
}

}  // namespace

TDataRef::TDataRef() = default;

TDataRef::TDataRef(TDataDocument* document, TDataNode* node) {
    bind(document, node);
}

// The own id comes along so that a copy of an unresolved link can still be resolved. The list
// pointers start null, because bind gives the copy a place of its own.
TDataRef::TDataRef(const TDataRef& other)
    : ownObjectId_(other.ownObjectId_), ownTableIndex_(other.ownTableIndex_) {
    bind(other.document_, other.node_);
}

TDataRef& TDataRef::operator=(const TDataRef& other) {
    if (this == &other) {
        return *this;
    }
    // An unchanged target keeps its list place. Otherwise the old list is left first, since
    // leaveBinding finds it through the old document_ and node_.
    if (document_ != other.document_ || node_ != other.node_) {
        leaveBinding();
        bind(other.document_, other.node_);
    }
    // Needed even when the binding is equal: two null references of one document may wait for
    // different targets.
    ownObjectId_ = other.ownObjectId_;
    ownTableIndex_ = other.ownTableIndex_;
    return *this;
}

TDataRef::TDataRef(TDataRef&& other) noexcept {
    takeOver(other);
}

TDataRef& TDataRef::operator=(TDataRef&& other) noexcept {
    // Without this test a self-move would unbind the reference and then have takeOver clear its
    // fields.
    if (this != &other) {
        leaveBinding();
        takeOver(other);
    }
    return *this;
}

TDataRef::~TDataRef() {
    leaveBinding();
}

void TDataRef::assignHeld(const TDataRef& other, const TDataDocument* holder) {
    // The end of the holder's document does not visit held references, so null references and
    // those into another document need the ordinary lists to learn of their owner's end.
    if (other.node_ == nullptr || other.document_ != holder) {
        *this = other;
        return;
    }
    // There is no shortcut for an equal target as in operator=, since the reference may be bound
    // the ordinary way so far.
    leaveBinding();
    document_ = other.document_;
    node_ = other.node_;
    node_->registerHeldRef(*this);
    ownObjectId_ = other.ownObjectId_;
    ownTableIndex_ = other.ownTableIndex_;
}

// The reference must be in no list when this is called. A node must come with its document,
// because leaveBinding and takeOver read document_ unchecked while node_ is set.
void TDataRef::bind(TDataDocument* document, TDataNode* node) {
    document_ = document;
    node_ = node;
    if (node_ != nullptr) {
        node_->registerRef(*this);
    } else if (document_ != nullptr) {
        document_->unboundRefs().add(*this);
    }
}

// Leaves the list but not the fields: document_ and node_ keep their old values, on which release
// relies, so the caller must rebind or overwrite them unless the reference is dying.
void TDataRef::leaveBinding() {
    if (node_ != nullptr) {
        // Once the document's references are forgotten, one still bound is a held one whose
        // list went unvisited and whose node may be gone already.
        if (!document_->refsForgotten()) node_->unregisterRef(*this);
    } else if (document_ != nullptr) {
        document_->unboundRefs().remove(*this);
    }
}

void TDataRef::takeOver(TDataRef& other) noexcept {
    document_ = other.document_;
    node_ = other.node_;
    ownObjectId_ = other.ownObjectId_;
    ownTableIndex_ = other.ownTableIndex_;
    if (node_ != nullptr) {
        // As in leaveBinding: once the document's references are forgotten, the list is gone.
        if (!document_->refsForgotten()) node_->takeOverRef(other, *this);
    } else if (document_ != nullptr) {
        document_->unboundRefs().takeOver(other, *this);
    }
    // Cleared directly, without leaving a list, because other has no place of its own any more.
    // Its destructor then finds neither node nor document and touches no list.
    other.document_ = nullptr;
    other.node_ = nullptr;
    other.ownObjectId_ = -1;
    other.ownTableIndex_ = -1;
}

void TDataRef::release() {
    if (node_ != nullptr) {
        leaveBinding();
        bind(document_, nullptr);
    }
    // TDataStore::resolve takes object id -1 as nothing to look up, so the table index can stay.
    ownObjectId_ = -1;
}

void TDataRef::objectDeleted() {
    if (node_ != nullptr) {
        // The calling list has already unlinked this reference, so bind follows without
        // leaveBinding.
        bind(document_, nullptr);
    } else {
        document_ = nullptr;
    }
}

// Own ids are not compared, so two unresolved references of one document are equal even when they
// wait for different objects.
bool TDataRef::operator==(const TDataRef& other) const {
    return document_ == other.document_ && node_ == other.node_;
}

TObjectId TDataRef::getId() const {
    return node_ != nullptr ? node_->getId() : TObjectId();
}

TDataRef TDataRef::getParent() const {
    return node_ != nullptr ? node_->getParent() : TDataRef();
}

int TDataRef::getParentField() const {
    return node_ != nullptr ? node_->getParentField() : -1;
}

std::string TDataRef::getName() const {
    return node_ != nullptr ? node_->getName() : std::string();
}

bool TDataRef::setName(const std::string& name) {
    return document_ != nullptr && document_->setName(*this, name);
}

int TDataRef::getOrder() const {
    return node_ != nullptr ? node_->getId().order : -1;
}

void TDataRef::setOrder(int order) {
    if (node_ != nullptr && document_ != nullptr) {
        document_->setOrder(*this, order);
    }
}

TDataRef TDataRef::moveOrderUp() {
    return node_ != nullptr && document_ != nullptr ? document_->moveOrderUp(*this) : TDataRef();
}

TDataRef TDataRef::moveOrderDown() {
    return node_ != nullptr && document_ != nullptr ? document_->moveOrderDown(*this) : TDataRef();
}

// The pointer leads to the value getValue refers to, not to a copy made here, so use it before the
// field or the object changes.
const TData* TDataRef::lookup(int fieldId) const {
    return node_ != nullptr && document_ != nullptr ? &document_->getValue(*this, fieldId) : nullptr;
}

const TData* TDataRef::find(int fieldId, int typeCode, int otherTypeCode) const {
    const TData* value = lookup(fieldId);
    if (value == nullptr || !value->hasValue()) {
        return nullptr;
    }
    return value->getType() == typeCode || value->getType() == otherTypeCode ? value : nullptr;
}

int TDataRef::getInt(int fieldId) const {
    const TData* value = find(fieldId, kDataInt);
    return value != nullptr ? value->c_type<int32_t>() : -1;
}

float TDataRef::getFloat(int fieldId) const {
    const TData* value = find(fieldId, kDataFloat, kDataInt);
    if (value == nullptr) {
        return -1.0f;
    }
    // The stored type decides how the value is read: an int 7 becomes 7.0. Ints beyond 2^24 may be
    // rounded, so 16777217 comes out as 16777216.
    return value->getType() == kDataInt ? static_cast<float>(value->c_type<int32_t>())
                                        : value->c_type<float>();
}

bool TDataRef::getBool(int fieldId) const {
    const TData* value = find(fieldId, kDataBool);
    return value != nullptr && value->c_type<bool>();
}

std::string TDataRef::getString(int fieldId) const {
    const TData* value = find(fieldId, kDataString);
    return value != nullptr ? value->c_type<std::string>() : std::string();
}

TFilePath TDataRef::getPath(int fieldId) const {
    const TData* value = find(fieldId, kDataPath);
    return value != nullptr ? value->c_type<TFilePath>() : TFilePath();
}

TPoint TDataRef::getPoint(int fieldId) const {
    const TData* value = find(fieldId, kDataPoint);
    return value != nullptr ? value->c_type<TPoint>() : TPoint{-1, -1};
}

TRect TDataRef::getRect(int fieldId) const {
    const TData* value = find(fieldId, kDataRect);
    return value != nullptr ? value->c_type<TRect>() : TRect{-1, -1, -1, -1};
}

TMotiv TDataRef::getMotiv(int fieldId) const {
    const TData* value = find(fieldId, kDataMotiv);
    return value != nullptr ? value->c_type<TMotiv>() : TMotiv();
}

TSpriteDef TDataRef::getSprite(int fieldId) const {
    const TData* value = find(fieldId, kDataSprite);
    return value != nullptr ? value->c_type<TSpriteDef>() : TSpriteDef();
}

TDataRef TDataRef::getLink(int fieldId) const {
    const TData* value = find(fieldId, kDataLink);
    return value != nullptr ? value->c_type<t_link>().getRef() : TDataRef();
}

int TDataRef::getRects(int fieldId, std::vector<TRect>& out) const {
    return copyList(isNull(), find(fieldId, kDataRectList), out);
}

int TDataRef::getPoints(int fieldId, std::vector<TPoint>& out) const {
    return copyList(isNull(), find(fieldId, kDataPointList), out);
}

int TDataRef::getMotivs(int fieldId, std::vector<TMotiv>& out) const {
    return copyList(isNull(), find(fieldId, kDataMotivList), out);
}

int TDataRef::getSprites(int fieldId, std::vector<TSpriteDef>& out) const {
    return copyList(isNull(), find(fieldId, kDataSpriteList), out);
}

int TDataRef::getStrings(int fieldId, std::vector<std::string>& out) const {
    return copyList(isNull(), find(fieldId, kDataStringList), out);
}

int TDataRef::getInts(int fieldId, std::vector<int>& out) const {
    return copyList(isNull(), find(fieldId, kDataIntList), out);
}

int TDataRef::getInts(int fieldId, std::vector<float>& out) const {
    // Only a float list is accepted; unlike getFloat, this converts nothing, so an int list field
    // leaves out as it is.
    return copyList(isNull(), find(fieldId, kDataFloatList), out);
}

bool TDataRef::getLinks(int fieldId, int sortMode, TDataRefList& out) const {
    if (isNull()) {
        return false;
    }
    const TData* value = find(fieldId, kDataLinkList);
    if (value == nullptr) {
        out.clear();
        return false;
    }
    value->c_type<t_links>().fillList(out, sortMode);
    // Null entries of deleted targets count too, so true does not promise a live target.
    return out.count() > 0;
}

bool TDataRef::getLinkList(int fieldId, TDataRefList& out) const {
    return node_ != nullptr && document_ != nullptr && document_->getLinkList(*this, fieldId, out);
}

int TDataRef::getCount(int fieldId) const {
    const TData* value = lookup(fieldId);
    if (value == nullptr || !value->hasValue()) {
        return 0;
    }
    // A list type without a case here counts as 0. A single link also answers 0, even when it has
    // a target.
    switch (value->getType()) {
        case kDataRectList:
            return sizeOf<TRectList>(*value);
        case kDataMotivList:
            return sizeOf<TMotivList>(*value);
        case kDataSpriteList:
            return sizeOf<TSpriteList>(*value);
        case kDataPointList:
            return sizeOf<TPointList>(*value);
        case kDataStringList:
            return sizeOf<TStringList>(*value);
        case kDataIntList:
            return sizeOf<TIntList>(*value);
        case kDataPathList:
            return sizeOf<TPathList>(*value);
        case kDataFloatList:
            return sizeOf<TFloatList>(*value);
        case kDataLinkList:
            return value->c_type<t_links>().count();
        default:
            return 0;
    }
}

bool TDataRef::setBool(int fieldId, bool value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setInt(int fieldId, int value) {
    return setValue(fieldId, TData(static_cast<int32_t>(value)));
}

bool TDataRef::setFloat(int fieldId, float value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setString(int fieldId, const std::string& value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setPoint(int fieldId, const TPoint& value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setRect(int fieldId, const TRect& value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setPath(int fieldId, const TFilePath& value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setMotiv(int fieldId, const TMotiv& value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setSprite(int fieldId, const TSpriteDef& value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setRects(int fieldId, const std::vector<TRect>& value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setMotivs(int fieldId, const std::vector<TMotiv>& value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setSprites(int fieldId, const std::vector<TSpriteDef>& value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setPoints(int fieldId, const std::vector<TPoint>& value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setInts(int fieldId, const std::vector<int>& value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setFloats(int fieldId, const std::vector<float>& value) {
    return setValue(fieldId, TData(value));
}

bool TDataRef::setValue(int fieldId, const TData& value) {
    return node_ != nullptr && document_ != nullptr && document_->setValue(*this, fieldId, value);
}

bool TDataRef::setLink(int fieldId, const TDataRef& target) {
    if (node_ == nullptr || document_ == nullptr) {
        return false;
    }
    // On a link list a null target changes nothing: getLink is null there, and removeLink answers
    // true for it. When a single link gets another target, TDataStore::link deletes the old one if
    // it was owned and otherwise drops its referrer record.
    return target.isNull() ? clearLink(fieldId) : document_->link(*this, fieldId, target);
}

void TDataRef::setLink(int fieldId, const TDataRef* target) {
    setLink(fieldId, target != nullptr ? *target : TDataRef());
}

bool TDataRef::clearLink(int fieldId) {
    // getLink answers by value, so the target handed on does not depend on the field from which
    // its link is being removed.
    return !isNull() && removeLink(fieldId, getLink(fieldId));
}

bool TDataRef::removeLink(int fieldId, const TDataRef& target) {
    if (node_ == nullptr || document_ == nullptr) {
        return false;
    }
    // TDataStore::unlink first removes the target's referrer record and stops when there is none;
    // owned links are entered without one and therefore stay.
    return target.isNull() || document_->unlink(*this, fieldId, target);
}

bool TDataRef::setLinks(int fieldId, const TDataRefList& list) {
    if (isNull()) {
        return false;
    }
    TDataRefList current;
    // Removal changes the field, so the loop walks a separate list. Example: a field with owned O
    // and referring A and B, set to B and C, first shrinks to O and then becomes O, B, C.
    getLinkList(fieldId, current);
    for (int index = 0; index < current.count(); ++index) {
        const TDataRef& target = current.at(index);
        if (!target.isNull()) {
            removeLink(fieldId, target);
        }
    }
    // The copy leaves the caller's cursor alone but takes over its direction, so a reversed list
    // is entered from its last entry to its first.
    TDataRefList wanted(list);
    for (wanted.rewind(); !wanted.atEnd(); wanted.next()) {
        if (!wanted.current().isNull()) {
            // TDataStore::link refuses a target the field already refers to, so a target listed
            // twice is entered once.
            setLink(fieldId, wanted.current());
        }
    }
    return true;
}

void TDataRef::setOwnedLink(int fieldId, const TDataRef& target) {
    if (node_ != nullptr) {
        node_->setOwnedLink(fieldId, target);
    }
}

void TDataRef::deleteObject() {
    if (node_ != nullptr && document_ != nullptr) {
        // The copy has a binding of its own, so a change to this reference during the deletion
        // does not reach the argument.
        const TDataRef object(*this);
        document_->deleteObject(object);
    }
    // Runs whatever the deletion answered, so this reference ends null even if the object was not
    // deleted.
    release();
}

bool TDataRef::collectDependents(TDataRefList& owned, TDataRefList& referrers, int depth, bool& veto) {
    // Set first, because without a document the call below is skipped. The answer is then false
    // too, so false alone does not prove that dependents exist.
    veto = false;
    std::string message;
    return document_ != nullptr &&
           document_->collectDependents(*this, owned, referrers, depth, veto, message);
}

TDataRef TDataRef::newSavedObject(int tableIndex) {
    return document_ != nullptr ? document_->newSavedObject(tableIndex, *this) : TDataRef();
}

TDataRef TDataRef::findSavedObject(int tableIndex) {
    return document_ != nullptr ? document_->findSavedObject(tableIndex, *this) : TDataRef();
}

void TDataRef::copyFrom(TLinkServices& store, const TDataRef& source) {
    if (node_ != nullptr && source.node_ != nullptr) {
        node_->copyFrom(store, *source.node_);
    }
}

void TDataRef::addReferrer(const TDataRef& owner, int fieldId) const {
    if (node_ != nullptr) {
        node_->addReferrer(owner, fieldId);
    }
}
