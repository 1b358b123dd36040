#pragma once

class TDataRef;

// The references bound to one object, as intrusive doubly linked lists through the
// references themselves, so binding and releasing cost O(1) however many references exist.
// References held inside other objects of the object's document wait in a list of their own.
class TNodeBinding {
public:
    TNodeBinding() = default;
    ~TNodeBinding() { nullAll(); }
    TNodeBinding(const TNodeBinding&) = delete;
    TNodeBinding& operator=(const TNodeBinding&) = delete;

    // Links the reference in; it must not be in any list.
    void add(TDataRef& ref) { link(head_, ref); }
    // The same for a reference held inside another object of the same document, which goes
    // with that document's store.
    void addHeld(TDataRef& ref) { link(heldHead_, ref); }
    // Unlinks the reference; harmless when it is not in this binding.
    void remove(TDataRef& ref);
    // Puts to in from's place, in whichever of the two lists from is; to must be in none.
    // Both end with their neighbours mended: from in no list.
    void takeOver(TDataRef& from, TDataRef& to) noexcept;
    // Unlinks every reference and tells each that its object is gone.
    void nullAll();
    // Unlinks every reference as its object and its document end together: each turns null
    // and forgets the document at once, instead of waiting in the document's list for that.
    // The held ones are let go unvisited, since they go with the store anyway.
    void forgetAll();
    bool empty() const { return head_ == nullptr && heldHead_ == nullptr; }
    // The number of references held (a walk: for checks and tests).
    int count() const;

private:
    static void link(TDataRef*& head, TDataRef& ref);

    TDataRef* head_ = nullptr;
    TDataRef* heldHead_ = nullptr;
};
