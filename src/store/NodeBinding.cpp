#include "store/NodeBinding.h"

#include "store/DataRef.h"

void TNodeBinding::link(TDataRef*& head, TDataRef& ref) {
    ref.bindPrev_ = nullptr;
    ref.bindNext_ = head;
    if (head) head->bindPrev_ = &ref;
    head = &ref;
}

void TNodeBinding::remove(TDataRef& ref) {
    if (ref.bindPrev_) {
        ref.bindPrev_->bindNext_ = ref.bindNext_;
    } else if (head_ == &ref) {
        head_ = ref.bindNext_;
    } else if (heldHead_ == &ref) {
        heldHead_ = ref.bindNext_;
    } else {
        return;
    }
    if (ref.bindNext_) ref.bindNext_->bindPrev_ = ref.bindPrev_;
    ref.bindPrev_ = nullptr;
    ref.bindNext_ = nullptr;
}

void TNodeBinding::takeOver(TDataRef& from, TDataRef& to) noexcept {
    to.bindPrev_ = from.bindPrev_;
    to.bindNext_ = from.bindNext_;
    if (to.bindPrev_) {
        to.bindPrev_->bindNext_ = &to;
    } else {
        // from heads one of the two lists; to stays in that one.
        (head_ == &from ? head_ : heldHead_) = &to;
    }
    if (to.bindNext_) to.bindNext_->bindPrev_ = &to;
    from.bindPrev_ = nullptr;
    from.bindNext_ = nullptr;
}

void TNodeBinding::nullAll() {
    // Each reference is unlinked before it is told, since objectDeleted may put it into
    // another list.
    while (head_ || heldHead_) {
        TDataRef& ref = head_ ? *head_ : *heldHead_;
        remove(ref);
        ref.objectDeleted();
    }
}

void TNodeBinding::forgetAll() {
    // The whole list goes, so each reference is let go without mending its neighbours' links:
    // a teardown touches every reference of the document once, except the held ones, which
    // are not touched at all.
    TDataRef* ref = head_;
    head_ = nullptr;
    heldHead_ = nullptr;
    while (ref) {
        TDataRef* next = ref->bindNext_;
        ref->bindPrev_ = nullptr;
        ref->bindNext_ = nullptr;
        ref->documentEnded();
        ref = next;
    }
}

int TNodeBinding::count() const {
    int n = 0;
    for (const TDataRef* ref = head_; ref; ref = ref->bindNext_) ++n;
    for (const TDataRef* ref = heldHead_; ref; ref = ref->bindNext_) ++n;
    return n;
}
