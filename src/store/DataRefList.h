#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "store/DataRef.h"

// One entry of a reference list: the object's name when it was added, and the reference.
class TDataRefEntry {
public:
    TDataRefEntry(std::string name, const TDataRef& ref) : name_(std::move(name)), ref_(ref) {}
    const std::string& getName() const { return name_; }
    const TDataRef& getRef() const { return ref_; }

private:
    std::string name_;
    TDataRef ref_;
};

// A list of object references with a cursor that walks it forward or, when reversed,
// from the last entry to the first. Every component walks link lists and tables with it.
class TDataRefList {
public:
    using TLess = std::function<bool(const TDataRefEntry&, const TDataRefEntry&)>;

    // Empty, forward, rewound.
    TDataRefList() = default;
    // Copies the references (names taken anew), the direction and the cursor index.
    TDataRefList(const TDataRefList& other) { *this = other; }
    TDataRefList& operator=(const TDataRefList& other);
    // Moving keeps the entries where they are, so their references stay bound.
    TDataRefList(TDataRefList&& other) noexcept = default;
    TDataRefList& operator=(TDataRefList&& other) noexcept = default;

    // No entries, forward, rewound.
    void clear();
    // Appends the reference under the object's current name ("" for a null reference).
    void add(const TDataRef& ref);
    // Appends every reference of the other list.
    void addAll(const TDataRefList& other);
    // Makes room for count entries, so that filling the list moves no bound reference.
    void reserve(int count) { entries_.reserve(static_cast<size_t>(count)); }

    // Forward: first entry, index 0; reverse: last entry, index count - 1 (at the end when empty).
    void rewind();
    // One step in the list's direction; nothing at the end.
    void next();
    bool atEnd() const { return atEnd_; }
    // The reference at the cursor; a shared null reference at the end.
    const TDataRef& current() const;
    int currentIndex() const { return index_; }
    int count() const { return static_cast<int>(entries_.size()); }
    // The reference of an entry; a shared null reference outside the list.
    const TDataRef& at(int index) const;
    const TDataRefEntry& entryAt(int index) const { return entries_[static_cast<size_t>(index)]; }

    // Rewinds, then steps n times; true when the cursor is on an entry.
    bool seekIndex(int n);
    // Rewinds, then steps until the current reference equals ref; true when found.
    bool seekRef(const TDataRef& ref);
    // Sets the direction and rewinds.
    void setReverse(bool reverse);
    bool isReverse() const { return reverse_; }
    // Removes the entry at the cursor and rewinds; nothing at the end.
    void eraseCurrent();

    // Modes 1 and 3: ascending order number; others: names, ignoring letter case. Stable; the
    // cursor keeps its index, not its entry.
    void sort(int mode);
    void sortBy(const TLess& less);
    // Raises order numbers along the list where needed so that they strictly increase.
    void renumberOrder();

private:
    std::vector<TDataRefEntry> entries_;
    int index_ = 0;
    bool atEnd_ = true;
    bool reverse_ = false;
};
