#pragma once

#include "store/DataRef.h"
#include "store/ObjectId.h"

class TLinkServices;
class TXmlFile;

// The value of a link field: a target object that the link's object either owns (a sub-object,
// deleted and copied with it) or merely refers to (the target then records a back-link).
class t_link {
public:
    // No target, null target id, field -1, not owned.
    t_link();
    t_link(const TDataRef& target, int fieldId, int owned);
    // A target known only by its id (a link copied from another store).
    t_link(const TObjectId& targetId, int fieldId, int owned);

    // Copies target, target id, field and owned flag.
    t_link(const t_link& other) = default;
    t_link& operator=(const t_link& other) = default;
    // Moving keeps the target bound (see TDataRef).
    t_link(t_link&& other) noexcept = default;
    t_link& operator=(t_link&& other) noexcept = default;

    // Same target object, same field, same owned flag; target ids do not count.
    bool operator==(const t_link& other) const;
    bool operator!=(const t_link& other) const { return !(*this == other); }

    // Back to the default state.
    void reset();

    const TDataRef& getRef() const { return target_; }
    TDataRef& getRef() { return target_; }
    // Only the object id and the table index of a stored target id are kept.
    TObjectId getTargetId() const { return TObjectId(targetObjectId_, targetTableIndex_, -1, -1); }
    int getField() const { return fieldId_; }
    bool isOwned() const { return owned_ != 0; }

    // After a load or a copy: binds a target read as an id, then makes the owner the target's
    // parent (owned link) or records the owner as the target's referrer (other links).
    void resolve(TLinkServices& store, const TDataRef& owner, int fieldId);
    // Reads or writes the link as one self-closing element named elementId.
    void exchange(TXmlFile& stream, int elementId);

    // Gives up ownership (an owned link that would close an ownership loop).
    void disown() { owned_ = 0; }

private:
    void write(TXmlFile& stream, int elementId) const;
    void read(TXmlFile& stream, int elementId);

    void setTargetId(const TObjectId& id) {
        targetObjectId_ = id.objectId;
        targetTableIndex_ = id.tableIndex;
    }

    TDataRef target_;
    int targetObjectId_ = -1;
    int targetTableIndex_ = -1;
    int fieldId_ = -1;
    int owned_ = 0;
};
