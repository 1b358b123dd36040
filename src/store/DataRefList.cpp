/*
 * Holds references with their names in a vector and walks them with a single cursor made of
 * index_, atEnd_ and reverse_. Adding and sorting leave the cursor as it is, so a list that was
 * empty still reports its end after add until rewind is called. The searches, eraseCurrent and
 * renumberOrder move that same cursor, so calling them inside a walk disturbs the walk.
 */
#include "store/DataRefList.h"

#include <algorithm>

namespace {

const TDataRef& nullRef() {
    // current and at answer by reference, so the null they hand out must outlive the call.
    static const TDataRef null;
    return null;
}

// Letter case folded for ASCII letters only; every other byte compares as it is.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto fold = [](char c) {
            // Unsigned, so that bytes above 127 sort after the ASCII letters whether or not char
            // is signed.
            return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        };
        return fold(x) < fold(y);
    });
}

bool sortsByOrder(int mode) {
    return mode == 1 || mode == 3;
}

}  // namespace

TDataRefList& TDataRefList::operator=(const TDataRefList& other) {
    if (this == &other) return *this;
    clear();
    addAll(other);
    reverse_ = other.reverse_;
    if (other.atEnd_) {
        // The end position depends on the direction: -1 when reversed, count when forward.
        index_ = reverse_ ? -1 : count();
        atEnd_ = true;
    } else {
        index_ = other.index_;
        atEnd_ = false;
    }
    return *this;
}

void TDataRefList::clear() {
    entries_.clear();
    reverse_ = false;
    rewind();
}

void TDataRefList::add(const TDataRef& ref) {
    entries_.emplace_back(ref.getName(), ref);
}

void TDataRefList::addAll(const TDataRefList& other) {
    entries_.reserve(entries_.size() + other.entries_.size());
    for (const TDataRefEntry& entry : other.entries_) add(entry.getRef());
}

void TDataRefList::rewind() {
    index_ = reverse_ ? count() - 1 : 0;
    atEnd_ = entries_.empty();
}

void TDataRefList::next() {
    if (atEnd_) return;
    if (reverse_) {
        --index_;
        atEnd_ = index_ < 0;
    } else {
        ++index_;
        atEnd_ = index_ >= count();
    }
}

const TDataRef& TDataRefList::current() const {
    return atEnd_ ? nullRef() : entries_[static_cast<size_t>(index_)].getRef();
}

const TDataRef& TDataRefList::at(int index) const {
    if (index < 0 || index >= count()) return nullRef();
    return entries_[static_cast<size_t>(index)].getRef();
}

bool TDataRefList::seekIndex(int n) {
    // Steps count in the list's direction: with five entries reversed, n = 1 lands on index 3.
    rewind();
    for (int step = 0; step < n && !atEnd_; ++step) next();
    return !atEnd_;
}

bool TDataRefList::seekRef(const TDataRef& ref) {
    for (rewind(); !atEnd_; next()) {
        if (current() == ref) return true;
    }
    return false;
}

void TDataRefList::setReverse(bool reverse) {
    reverse_ = reverse;
    rewind();
}

void TDataRefList::eraseCurrent() {
    if (atEnd_) return;
    entries_.erase(entries_.begin() + index_);
    rewind();
}

void TDataRefList::sort(int mode) {
    if (sortsByOrder(mode)) {
        sortBy([](const TDataRefEntry& a, const TDataRefEntry& b) {
            // Null references have order -1 and so come before objects numbered from 0.
            return a.getRef().getOrder() < b.getRef().getOrder();
        });
    } else {
        sortBy([](const TDataRefEntry& a, const TDataRefEntry& b) {
            return lessIgnoringCase(a.getName(), b.getName());
        });
    }
}

void TDataRefList::sortBy(const TLess& less) {
    // Lists mostly come in order already; a sort would copy every entry, rebinding its reference.
    if (std::is_sorted(entries_.begin(), entries_.end(), less)) return;
    std::stable_sort(entries_.begin(), entries_.end(), less);
}

void TDataRefList::renumberOrder() {
    int highest = -1;
    // Orders 0, 3, 3, 2 become 0, 3, 4, 5. A null entry uses up a number although nothing is
    // stored for it.
    for (rewind(); !atEnd_; next()) {
        TDataRef ref = current();
        const int order = ref.getOrder();
        if (order > highest) {
            highest = order;
        } else {
            ++highest;
            ref.setOrder(highest);
        }
    }
}
