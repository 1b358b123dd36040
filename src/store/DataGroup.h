#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/Data.h"
#include "store/DataRef.h"
#include "store/RecordLayout.h"
#include "store/ReferrerIndex.h"

class TDataNode;
class TDataRefList;
class TLinkServices;
class TXmlFile;

// The content of one stored object: its name, one value per field of its table in field
// order, and the back-links of the objects that link here.
class TDataGroup {
public:
    // Every field holds the default of its type code, or the definition's default value.
    explicit TDataGroup(const TRecordLayout& layout);
    // Destroys the values in field order (owned links delete their targets).
    ~TDataGroup();
    TDataGroup(const TDataGroup&) = delete;
    TDataGroup& operator=(const TDataGroup&) = delete;

    const TTableDef& getDefinition() const { return layout_.getDefinition(); }
    const TRecordLayout& getLayout() const { return layout_; }

    // The value of the field; a miss is logged and answers false.
    bool find(int fieldId, TData*& out);
    bool find_const(int fieldId, const TData*& out) const;
    // The value of the field; for a missing field (logged) a shared value of type code -1.
    const TData& getValue(int fieldId) const;
    // All values in field order.
    std::vector<TData>& values() { return values_; }
    const std::vector<TData>& values() const { return values_; }

    // True when the value changed; a value of another type code stores nothing and is false.
    bool set(int fieldId, const TData& value);
    // Single link: replaced when different (the old target is not deleted here); link list:
    // appended. False for a missing field, a value-less field or another type.
    bool setLink(int fieldId, const TDataRef& target, int owned);
    // Single link: emptied whatever target is given; link list: the first link to target
    // goes. True whenever the field exists.
    bool removeLink(int fieldId, const TDataRef& target);
    // True when the name changed (compared byte for byte).
    bool setName(const std::string& name);
    const std::string& getName() const { return name_; }
    // Name "Unbenannt", every value the default of its type code (definition defaults are not
    // applied again).
    void reset();
    void disownLinks();
    // The name of every new object.
    static const std::string& defaultName();
    // The value of type code -1 that stands for a missing field.
    static const TData& missingValue();

    // Back-links: each (referrer, field) pair once.
    bool addReferrer(const TDataRef& referrer, int fieldId);
    bool removeReferrer(const TDataRef& referrer, int fieldId);
    bool hasReferrer(const TDataRef& referrer, int fieldId) const;
    // The referrers that still exist, except this object's own sub-objects; true when any.
    bool collectReferrers(TDataRefList& out) const;
    // The live back-links in recording order (a copy).
    std::vector<t_link> getReferrerLinks() const;
    // The targets of a link list sorted by order number, keeping out's cursor index; false
    // only for a missing field (logged).
    bool getLinkList(int fieldId, TDataRefList& out) const;

    // Name and every field from source, field by field through TData::copyFrom.
    void copyFrom(TLinkServices& store, const TDataGroup& source);
    // The name attribute, the scalar attributes, the start tag (writing) and the child
    // elements; the first failing child ends it with false.
    bool exchange(TXmlFile& stream);
    void resolveLinks(TLinkServices& store, const TDataRef& own);

    // The reference of the object holding the group (null until set). The group keeps the
    // reference itself, not a copy: it must outlive the group, as the object's own does.
    const TDataRef& getRef() const { return *ref_; }
    void setRef(const TDataRef& ref) { ref_ = &ref; }

private:
    void logMiss(const char* method, int fieldId) const;
    bool exchangeElement(TData& value, TXmlFile& stream);

    const TRecordLayout& layout_;
    std::string name_;
    // Made with the first back-link: most objects never get one.
    std::unique_ptr<TReferrerIndex> referrers_;
    std::vector<TData> values_;
    const TDataRef* ref_;
};
