/*
 * Gives a link its two forms and moves it between memory and file. target_ refers to an object
 * that resolve can look up; the separate target id names an object of another store and is only
 * kept. Reading fills one form and empties the other, and resolve afterwards connects target_ and
 * registers the link with its target, as parent or as referrer.
 */
#include "store/Link.h"

#include "store/LinkServices.h"
#include "store/StoreNameIds.h"
#include "store/XmlFile.h"

namespace {

// "version" of a link that carries only the id of a target in another store.
constexpr int kStoredIdVersion = -2;

}  // namespace

t_link::t_link() = default;

t_link::t_link(const TDataRef& target, int fieldId, int owned)
    : target_(target), fieldId_(fieldId), owned_(owned) {}

t_link::t_link(const TObjectId& targetId, int fieldId, int owned)
    : fieldId_(fieldId), owned_(owned) {
    setTargetId(targetId);
}

bool t_link::operator==(const t_link& other) const {
    return target_ == other.target_ && fieldId_ == other.fieldId_ && owned_ == other.owned_;
}

void t_link::reset() {
    // Both forms are emptied, the id kept inside the reference included; otherwise a later resolve
    // could find the old target again.
    target_.release();
    target_.setOwnId(TObjectId());
    setTargetId(TObjectId());
    fieldId_ = -1;
    owned_ = 0;
}

void t_link::resolve(TLinkServices& store, const TDataRef& owner, int fieldId) {
    store.resolve(target_);
    if (target_.isNull()) return;
    // Ownership is settled before it is used: a link that may not own its target is demoted here,
    // and the second check then registers it as an ordinary referrer. A link without a live target
    // registers nowhere.
    if (isOwned() && !store.mayOwn(owner, fieldId, target_)) disown();
    if (isOwned()) {
        store.setParent(*this, owner, fieldId);
    } else {
        target_.addReferrer(owner, fieldId);
    }
}

void t_link::exchange(TXmlFile& stream, int elementId) {
    if (stream.IsWriting()) {
        write(stream, elementId);
    } else {
        read(stream, elementId);
    }
}

void t_link::write(TXmlFile& stream, int elementId) const {
    stream.addAttribute(kNameIdParentLink, TXmlValue(owned_ == 1));
    // The foreign form is written only when there is no live target. In every other case the
    // reference's own id goes out, so a link that has not been resolved yet keeps its id through a
    // save.
    if (target_.isNull() && targetObjectId_ != -1) {
        stream.addAttribute(kNameIdVersion, TXmlValue(kStoredIdVersion));
        stream.addAttribute(kNameIdTableId, TXmlValue(targetTableIndex_));
        stream.addAttribute(kNameIdId, TXmlValue(targetObjectId_));
    } else {
        const TObjectId id = target_.getId();
        stream.addAttribute(kNameIdId, TXmlValue(id.objectId));
        stream.addAttribute(kNameIdTableId, TXmlValue(id.tableIndex));
    }
    stream.writeTag(elementId, false);
}

void t_link::read(TXmlFile& stream, int elementId) {
    // On a missing element the link keeps its previous state.
    if (!stream.beginTag(elementId)) return;
    owned_ = stream.getFlag(kNameIdParentLink, false) ? 1 : 0;
    const int tableIndex = stream.getInt(kNameIdTableId, -1);
    const int version = stream.getInt(kNameIdVersion, -1);
    const int objectId = stream.getInt(kNameIdId, -1);
    // The old target is let go before new ids are set, so the link does not stay tied to the
    // earlier object. The new one is connected only by resolve.
    target_.release();
    if (version == kStoredIdVersion) {
        target_.setOwnId(TObjectId());
        // Files carry just the object id and the table index; the remaining two parts of the id
        // are set to -1.
        setTargetId(TObjectId(objectId, tableIndex, -1, -1));
    } else {
        setTargetId(TObjectId());
        target_.setOwnId(TObjectId(objectId, tableIndex, -1, -1));
    }
    stream.endTag(elementId, false);
}
