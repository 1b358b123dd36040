#pragma once

class TDataRef;

// The references bound to one object, as an intrusive doubly linked list through the
// references themselves, so binding and releasing cost O(1) however many references exist.
class TNodeBinding {
public:
    TNodeBinding() = default;
    ~TNodeBinding() { nullAll(); }
    TNodeBinding(const TNodeBinding&) = delete;
    TNodeBinding& operator=(const TNodeBinding&) = delete;

    // Links the reference in; it must not be in any list.
    void add(TDataRef& ref);
    // Unlinks the reference; harmless when it is not in this list.
    void remove(TDataRef& ref);
    // Puts to in from's place; from must be in this list and to in none. Both end with their
    // neighbours mended: from in no list.
    void takeOver(TDataRef& from, TDataRef& to) noexcept;
    // Unlinks every reference and tells each that its object is gone.
    void nullAll();
    // Unlinks every reference as its object and its document end together: each turns null
    // and forgets the document at once, instead of waiting in the document's list for that.
    void forgetAll();
    bool empty() const { return head_ == nullptr; }
    // The number of references held (a walk: for checks and tests).
    int count() const;

private:
    TDataRef* head_ = nullptr;
};
