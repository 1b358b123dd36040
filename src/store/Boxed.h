#pragma once

#include <memory>
#include <type_traits>
#include <utility>

// A value kept on the heap with value semantics, so that the large values (texts, paths,
// pictures and single links) do not widen every field value. The default value takes no heap
// until it is first changed: most objects leave some of these fields as they were made.
//
// A shared box (kShared) may hold one value together with other boxes, as the values read
// from a file repeat (one empty sound path in every text); a change copies it first.
template <class T, bool kShared = false>
class TBoxed {
public:
    using TPointer = std::conditional_t<kShared, std::shared_ptr<T>, std::unique_ptr<T>>;

    TBoxed() = default;
    explicit TBoxed(const T& value) : value_(make(value)) {}
    TBoxed(const TBoxed& other) : value_(copyOf(other)) {}
    TBoxed(TBoxed&& other) noexcept = default;
    TBoxed& operator=(const TBoxed& other) {
        value_ = copyOf(other);
        return *this;
    }
    TBoxed& operator=(TBoxed&& other) noexcept = default;
    ~TBoxed() = default;

    T& get() {
        if (!value_) {
            value_ = make(T());
        } else if (isShared()) {
            value_ = make(*value_);
        }
        return *value_;
    }
    const T& get() const { return value_ ? *value_ : defaultValue(); }
    // Reads a value through read(T&) into the box. A value that reads as the default
    // (isDefault) leaves an unchanged box without heap: most single links and paths in a
    // game file are empty.
    template <class Read, class IsDefault>
    void readInto(Read read, IsDefault isDefault) {
        if (value_) {
            read(get());
            return;
        }
        T value;
        read(value);
        if (!isDefault(value)) value_ = make(std::move(value));
    }
    // Takes recent's value in place of an equal one (same), or else leaves its value in
    // recent for the next box to share.
    template <class Same>
    void shareWith(TPointer& recent, Same same) {
        static_assert(kShared, "only a shared box shares its value");
        if (!value_) return;
        if (recent && same(*recent, *value_)) {
            value_ = recent;
        } else {
            recent = value_;
        }
    }
    // Holds value (not null) together with the boxes that hold it, as shareWith would after
    // reading an equal value.
    void shareValue(const TPointer& value) {
        static_assert(kShared, "only a shared box shares its value");
        value_ = value;
    }
    // False while the box holds the default value it was made with.
    bool isChanged() const { return value_ != nullptr; }

private:
    template <class V>
    static TPointer make(V&& value) {
        if constexpr (kShared) {
            return std::make_shared<T>(std::forward<V>(value));
        } else {
            return std::make_unique<T>(std::forward<V>(value));
        }
    }
    static TPointer copyOf(const TBoxed& other) { return other.value_ ? make(*other.value_) : nullptr; }
    bool isShared() const {
        if constexpr (kShared) {
            return value_.use_count() > 1;
        } else {
            return false;
        }
    }
    // Never destroyed, so that values in static storage may still read it at exit.
    static const T& defaultValue() {
        static const T* const value = new T();
        return *value;
    }

    TPointer value_;
};
