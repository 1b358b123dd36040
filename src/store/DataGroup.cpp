/*
 * Keeps a record's name and field values and reads, changes, copies and streams them. Lookups turn
 * a field id into a slot of the values through the record layout, and a miss is logged on the way.
 * Back-links are kept apart from the values, in an index that the link setters here do not touch.
 * The holding object sets its reference after construction, and this must happen before copying,
 * streaming or collecting referrers, which use it to say who holds the group.
 */
#include "store/DataGroup.h"

#include "base/IntToString.h"
#include "base/Log.h"
#include "store/DataNode.h"
#include "store/DataRefList.h"
#include "store/LinkServices.h"
#include "store/StoreNameIds.h"
#include "store/XmlFile.h"

namespace {

// The reference of a group that no object holds. Never destroyed, like the groups that may
// still read it at exit.
const TDataRef& nullRef() {
    static const TDataRef* const none = new TDataRef();
    return *none;
}

}  // namespace

TDataGroup::TDataGroup(const TRecordLayout& layout)
    : layout_(layout), name_(defaultName()), ref_(&nullRef()) {
    // Values are stored in the order of pooledFields(), so the slots the layout hands out later
    // index values_ directly. Reordering one without the other would mix up fields.
    const std::vector<const TFieldDef*>& fields = layout_.pooledFields();
    values_.reserve(fields.size());
    for (const TFieldDef* field : fields) {
        values_.emplace_back(*field);
        if (field->hasDefault()) values_.back() = *field->getDefault();
    }
}

// values_ is declared after referrers_ and so dies first: the back-links still exist while owned
// links delete their targets.
TDataGroup::~TDataGroup() = default;

const std::string& TDataGroup::defaultName() {
    static const std::string name = "Unbenannt";
    return name;
}

const TData& TDataGroup::missingValue() {
    static const TData missing(TFieldDef(-1, -1, 1, -1));
    return missing;
}

void TDataGroup::logMiss(const char* method, int fieldId) const {
    logLine(std::string("TDataGroup::") + method + " - field not found " + intToString(fieldId) + " " +
            TXmlFile::nameOfId(fieldId));
}

// On a miss out keeps its old value, so the result must be checked. The pointer stays good because
// no method here resizes values_ after construction.
bool TDataGroup::find(int fieldId, TData*& out) {
    const int slot = layout_.slotOf(fieldId);
    if (slot < 0) {
        logMiss("find", fieldId);
        return false;
    }
    out = &values_[static_cast<size_t>(slot)];
    return true;
}

bool TDataGroup::find_const(int fieldId, const TData*& out) const {
    const int slot = layout_.slotOf(fieldId);
    if (slot < 0) {
        logMiss("find_const", fieldId);
        return false;
    }
    out = &values_[static_cast<size_t>(slot)];
    return true;
}

const TData& TDataGroup::getValue(int fieldId) const {
    const TData* value = nullptr;
    return find_const(fieldId, value) ? *value : missingValue();
}

// False does not tell a missing field from an unchanged one: storing 5 over 5 answers false just
// as an unknown id does.
bool TDataGroup::set(int fieldId, const TData& value) {
    TData* stored = nullptr;
    if (!find(fieldId, stored)) return false;
    // A value of another type code cannot be stored, so it does not count as a change.
    if (stored->getType() != value.getType() || *stored == value) return false;
    *stored = value;
    return true;
}

bool TDataGroup::setLink(int fieldId, const TDataRef& target, int owned) {
    TData* stored = nullptr;
    if (!find(fieldId, stored)) return false;
    if (!stored->hasValue()) {
        logLine("TDataGroup::setLink value is NULL " + intToString(fieldId) + " " +
                TXmlFile::nameOfId(fieldId));
        return false;
    }
    const t_link link(target, fieldId, owned);
    if (stored->getType() == kDataLink) {
        t_link& current = stored->v_type<t_link>();
        if (current == link) return false;
        // An owned target replaced here would be orphaned, which is why TDataNode::setOwnedLink
        // deletes it before calling.
        current = link;
        return true;
    }
    if (stored->getType() == kDataLinkList) {
        stored->v_type<t_links>().add(link);
        return true;
    }
    return false;
}

bool TDataGroup::removeLink(int fieldId, const TDataRef& target) {
    TData* stored = nullptr;
    if (!find(fieldId, stored)) return false;
    if (stored->getType() == kDataLink) {
        stored->v_type<t_link>().reset();
    } else if (stored->getType() == kDataLinkList) {
        stored->v_type<t_links>().remove(target);
    }
    return true;
}

bool TDataGroup::setName(const std::string& name) {
    if (name == name_) return false;
    name_ = name;
    return true;
}

// The back-links stay, since other objects still link to this one after its content is emptied.
void TDataGroup::reset() {
    name_ = defaultName();
    for (TData& value : values_) value.reset();
}

void TDataGroup::disownLinks() {
    for (TData& value : values_) value.disownLinks();
}

bool TDataGroup::addReferrer(const TDataRef& referrer, int fieldId) {
    if (!referrers_) referrers_ = std::make_unique<TReferrerIndex>();
    return referrers_->add(referrer, fieldId);
}

bool TDataGroup::removeReferrer(const TDataRef& referrer, int fieldId) {
    return referrers_ && referrers_->remove(referrer, fieldId);
}

bool TDataGroup::hasReferrer(const TDataRef& referrer, int fieldId) const {
    return referrers_ && referrers_->contains(referrer, fieldId);
}

std::vector<t_link> TDataGroup::getReferrerLinks() const {
    return referrers_ ? referrers_->live() : std::vector<t_link>();
}

bool TDataGroup::collectReferrers(TDataRefList& out) const {
    out.clear();
    for (const t_link& link : getReferrerLinks()) {
        const TDataRef& referrer = link.getRef();
        // A referrer whose parent is this object is left out. If A owns B, and both B and an
        // unrelated C link to A, the result holds C alone. The node can be read without a check
        // because only live back-links are returned.
        if (referrer.getNode()->getParent() == *ref_) continue;
        out.add(referrer);
    }
    out.rewind();
    return out.count() > 0;
}

bool TDataGroup::getLinkList(int fieldId, TDataRefList& out) const {
    const TData* value = nullptr;
    if (!find_const(fieldId, value)) return false;
    if (value->getType() == kDataLinkList) {
        value->c_type<t_links>().fillList(out, 3);
    } else if (value->getType() == kDataLink) {
        t_links single;
        single.add(value->c_type<t_link>());
        single.fillList(out, 3);
    } else {
        // A field that holds no links still counts as found: the list comes back empty and the
        // answer is true.
        out.clear();
    }
    return true;
}

void TDataGroup::copyFrom(TLinkServices& store, const TDataGroup& source) {
    name_ = source.name_;
    // Fields are matched by id, not by slot, so the source may have another layout. A field it
    // lacks is logged and copied from missingValue().
    for (TData& value : values_) {
        const int fieldId = value.getFieldId();
        value.copyFrom(store, *ref_, fieldId, source.getValue(fieldId));
    }
}

bool TDataGroup::exchangeElement(TData& value, TXmlFile& stream) {
    // A single link read over a bound referring link must not leave the old target believing
    // that this object still links to it.
    if (stream.IsWriting() || value.getType() != kDataLink) return value.exchangeElement(stream);
    const t_link& current = value.c_type<t_link>();
    if (current.isOwned() || current.getRef().isNull()) return value.exchangeElement(stream);
    // A copy is needed, because current refers into the value that the read is about to overwrite.
    const TDataRef before = current.getRef();
    const bool exchanged = value.exchangeElement(stream);
    // If the link pointed to A and the file brings B, A loses its back-link for this field;
    // reading A again keeps it. This happens even when the read failed, and is skipped if A itself
    // has gone meanwhile.
    if (!before.isNull() && value.c_type<t_link>().getRef() != before) {
        before.getNode()->getGroup()->removeReferrer(*ref_, value.getFieldId());
    }
    return exchanged;
}

bool TDataGroup::exchange(TXmlFile& stream) {
    const bool writing = stream.IsWriting();
    if (writing) {
        if (stream.getWriteObjectNames()) stream.addAttribute(kNameIdName, TXmlValue(name_));
    } else {
        name_ = stream.getText(kNameIdName);
    }
    // Each value has its field's type code: the layout knows which of them take part.
    for (size_t slot : layout_.attributeSlots()) values_[slot].exchangeAttribute(stream);
    // The start tag can be written only after the name and scalar attributes, and before the child
    // elements that go inside it.
    if (writing) stream.writeTag(getDefinition().getRecordNameId(), true);
    for (size_t slot : layout_.elementSlots()) {
        if (!exchangeElement(values_[slot], stream)) return false;
    }
    return true;
}

void TDataGroup::resolveLinks(TLinkServices& store, const TDataRef& own) {
    for (TData& value : values_) value.resolveLinks(store, own);
}
