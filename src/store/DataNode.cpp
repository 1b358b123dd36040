/*
 * Ties a stored object into the ownership tree and keeps its identity, while its group carries the
 * content. Construction binds the object's own reference, enters it in the parent and then hands
 * it to the group. Entering an owned link may delete the sub-object it replaces, so references are
 * held apart across that step. When streaming, the id and order come before the group's content.
 */
#include "store/DataNode.h"

#include "store/DataRefList.h"
#include "store/LinkServices.h"
#include "store/StoreNameIds.h"
#include "store/XmlFile.h"

TDataNode::TDataNode(int objectId, int order, int tableIndex, int storeId, TDataDocument* document,
                     const TRecordLayout& layout, const TDataRef& parent, int parentField)
    : id_(objectId, tableIndex, storeId, order),
      parentField_(parentField),
      group_(std::in_place, layout),
      self_(document, this) {
    parent_.assignHeld(parent, document);
    TDataNode* parentNode = parent_.getNode();
    // May delete the parent's previous sub-object: if a single-link field owns X, X is gone before
    // this object is entered.
    if (parentNode && parentNode->getGroup() && objectId != -1) parentNode->setOwnedLink(parentField, self_);
    group_->setRef(self_);
}

TDataNode::~TDataNode() {
    // References go first, so that the sub-objects deleted with the group no longer see this
    // object as their parent.
    binding_.nullAll();
    group_.reset();
    id_ = TObjectId();
}

// Records the new parent only; the owned link in the parent's field has to be entered separately.
void TDataNode::setParent(const TDataRef& parent, int parentField) {
    parent_.assignHeld(parent, getDocument());
    parentField_ = parentField;
}

std::string TDataNode::getName() const {
    return group_ ? group_->getName() : "Fehler";
}

void TDataNode::deleteReplacedOwnedTarget(int fieldId, const TDataRef& target) {
    const TData* value = nullptr;
    if (!group_->find_const(fieldId, value) || value->getType() != kDataLink) return;
    const t_link& current = value->c_type<t_link>();
    // Entering the current target again must not delete it.
    if (!current.isOwned() || current.getRef().isNull() || current.getRef() == target) return;
    // A replaced sub-object would stay behind as an orphan that still names this object as
    // its parent.
    TDataRef old = current.getRef();
    old.deleteObject();
}

void TDataNode::setOwnedLink(int fieldId, const TDataRef& target) {
    if (!group_) return;
    // Held apart from the caller's reference: the replaced sub-object may hold that reference,
    // or the target itself, and take it along.
    const TDataRef entered = target;
    const bool bound = !entered.isNull();
    deleteReplacedOwnedTarget(fieldId, entered);
    // The target may have died with the replaced object: if the field owns X and X owns Y,
    // entering Y deletes both and nothing is left to link. A target that was null from the start
    // goes on and is stored as a null link.
    if (bound && entered.isNull()) return;
    group_->setLink(fieldId, entered, 1);
}

void TDataNode::addReferrer(const TDataRef& referrer, int fieldId) {
    if (group_) group_->addReferrer(referrer, fieldId);
}

bool TDataNode::exchange(TXmlFile& stream) {
    const int recordId = group_->getDefinition().getRecordNameId();
    if (!stream.beginTag(recordId)) return false;
    exchangeId(stream);
    if (!group_->exchange(stream)) return false;
    return stream.endTag(recordId, true);
}

void TDataNode::exchangeId(TXmlFile& stream) {
    if (stream.IsWriting()) {
        stream.addAttribute(kNameIdId, TXmlValue(id_.objectId));
        stream.addAttribute(kNameIdOrder, TXmlValue(id_.order));
        return;
    }
    id_.objectId = stream.getInt(kNameIdId, -1);
    id_.order = stream.getInt(kNameIdOrder, -1);
}

void TDataNode::copyFrom(TLinkServices& store, const TDataNode& source) {
    // Only the content is copied; id, order and parent remain those of this object.
    if (group_ && source.group_) group_->copyFrom(store, *source.group_);
}

void TDataNode::resolveLinks(TLinkServices& store) {
    store.resolve(parent_);
    group_->resolveLinks(store, self_);
    group_->setRef(self_);
}

void TDataNode::reset() {
    if (group_) group_->reset();
}

void TDataNode::clearSaveLinkLists() {
    const TDataRefList none;
    for (const TData& value : group_->values()) {
        const TFieldDef& field = value.getDefinition();
        // Single links and lists that are not save-only keep their targets.
        if (field.getType() != kDataLinkList || field.getFileKind() != TFileKind::Save) continue;
        TDataRef self = self_;
        self.setLinks(field.getNameId(), none);
    }
}
