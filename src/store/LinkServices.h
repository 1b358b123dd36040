#pragma once

class TDataRef;
class t_link;

// What the stored values need of their store while their links are copied or resolved: the
// store implements it, and the values, groups, nodes and references reach the store through
// it alone.
class TLinkServices {
public:
    // Binds a reference that carries an id read from a file; false when no object has it.
    virtual bool resolve(TDataRef& ref) = 0;
    // Whether target may become an owned sub-object of owner through fieldId.
    virtual bool mayOwn(const TDataRef& owner, int fieldId, const TDataRef& target) const = 0;
    // Logs that the link of fieldId to target is taken as not owned.
    virtual void logDisowned(const TDataRef& target, int fieldId) const = 0;
    // The owned link's target gets owner as parent and fieldId as parent field.
    virtual void setParent(const t_link& ownedLink, const TDataRef& owner, int fieldId) = 0;
    // Within a copy run: a copy of source and its owned sub-objects under parent.
    virtual TDataRef copyObjectUnder(const TDataRef& source, const TDataRef& parent, int fieldId) = 0;
    // Within a copy run: destination becomes source's link, remapped into the run's copies.
    virtual void copyLink(t_link& destination, const t_link& source, const TDataRef& owner, int fieldId) = 0;

protected:
    ~TLinkServices() = default;
};
