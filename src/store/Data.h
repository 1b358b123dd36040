#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/Point.h"
#include "base/Rect.h"
#include "files/FilePath.h"
#include "store/Boxed.h"
#include "store/DataType.h"
#include "store/FieldDef.h"
#include "store/Link.h"
#include "store/Links.h"
#include "store/Motiv.h"
#include "store/SpriteDef.h"
#include "store/ValueLists.h"

class TDataRef;
class TLinkServices;
class TXmlFile;

// One field value: the field's definition (shared through TFieldDefPool) and the value of its
// type code.
//
// Typed access is checked: asking for another type than the one held (or asking a value-less
// TData: code 5, codes outside 0 to 19, a refused link-list assignment) logs "Problem in
// TData::v_type" or "Problem in TData::c_type" and hands back a scratch default that is not
// stored. A copy of a value never owns the target of an owned link: only the object store
// makes owned links, so no two values delete one sub-object.
class TData {
public:
    // The default of the definition's type code; a default value the definition carries is
    // applied by the object's constructor, not here.
    explicit TData(const TFieldDef& definition);
    // Values with an anonymous definition (id -1, game files from version 1), to hand a new
    // value to a setter.
    explicit TData(bool value);
    explicit TData(int32_t value);
    explicit TData(float value);
    explicit TData(const std::string& value);
    TData(const char* value) = delete;  // would silently become a bool
    explicit TData(const TPoint& value);
    explicit TData(const TRect& value);
    explicit TData(const TFilePath& value);
    explicit TData(const TMotiv& value);
    explicit TData(const TSpriteDef& value);
    explicit TData(const TRectList& value);
    explicit TData(const TMotivList& value);
    explicit TData(const TSpriteList& value);
    explicit TData(const TPointList& value);
    explicit TData(const TIntList& value);
    explicit TData(const TFloatList& value);
    // The definition, then the value by operator= (so an owned link arrives not owned).
    TData(const TData& other);
    // Takes the value over unchanged, owned links included; the source is left without value.
    TData(TData&& other) noexcept;
    // Releases the value: the target of an owned link is deleted first.
    ~TData();

    // Nothing when the type codes differ. Otherwise the old value is released and the other's
    // copied; a link copy is never owned. A link list is refused: the value is released, the
    // refusal logged, and this TData is left without value (copyFrom duplicates link lists).
    TData& operator=(const TData& other);
    // False for different type codes and for value-less TData; paths ignore letter case.
    bool operator==(const TData& other) const;
    bool operator!=(const TData& other) const { return !(*this == other); }

    const TFieldDef& getDefinition() const { return *definition_; }
    int32_t getType() const { return definition_->getType(); }
    // The field id (the definition's name id).
    int32_t getFieldId() const { return definition_->getNameId(); }
    bool hasValue() const { return !std::holds_alternative<std::monostate>(value_); }

    // The held value of type T: bool, int32_t, float, std::string, TFilePath, TPoint, TRect,
    // TMotiv, TSpriteDef, t_link, t_links or one of the lists of ValueLists.h.
    template <class T>
    T& v_type();
    template <class T>
    const T& c_type() const;

    // The default of the type code (lists emptied, link without target). Deletes nothing.
    void reset();
    // Gives up the ownership of every owned link target (which is then no longer deleted
    // with this value).
    void disownLinks();

    // Copies source into this field of the new object owner while the store remaps links:
    // single links through TLinkServices::copyLink, link lists through t_links::copyFrom.
    void copyFrom(TLinkServices& store, const TDataRef& owner, int32_t fieldId, const TData& source);

    // Scalar fields (codes 0 to 4) as an attribute of the object's element being read or
    // written; nothing for other codes or when the definition is not stored in the stream.
    void exchangeAttribute(TXmlFile& stream);
    // Other fields (codes 6 to 19) as a child element; true when there is nothing to do.
    bool exchangeElement(TXmlFile& stream);
    // Binds links after a load or copy run (codes 18 and 19).
    void resolveLinks(TLinkServices& store, const TDataRef& owner);

private:
    template <class T>
    static constexpr bool kBoxed = std::is_same_v<T, std::string> || std::is_same_v<T, TFilePath> ||
                                   std::is_same_v<T, TMotiv> || std::is_same_v<T, TSpriteDef> ||
                                   std::is_same_v<T, t_link>;
    // How a value of type T is held.
    // Paths repeat so often in a game that equal ones read from a file share one value.
    template <class T>
    using TStored = std::conditional_t<kBoxed<T>, TBoxed<T, std::is_same_v<T, TFilePath>>, T>;

    // Alternative index = type code + 1 for codes 0 to 4, the type code for 6 to 19.
    using TValue =
        std::variant<std::monostate, bool, int32_t, TStored<std::string>, TStored<TFilePath>, float, TRectList,
                     TMotivList, TSpriteList, TPointList, TStringList, TIntList, TPathList, TFloatList,
                     TPoint, TRect, TStored<TMotiv>, TStored<TSpriteDef>, TStored<t_link>, t_links>;

    template <class T>
    TData(int32_t type, const T& value);
    template <class T>
    static T defaultOf();
    // The value of type T held in value (TValue, const or not), or nullptr.
    template <class T, class V>
    static auto* find(V& value);
    template <size_t I>
    static TValue makeDefault();
    template <size_t... I>
    static TValue makeDefault(size_t index, std::index_sequence<I...>);
    static TValue defaultValue(int32_t type);
    static void reportProblem(const char* method);

    void deleteOwnedTarget();
    // Deletes the target of an owned link, then drops the value.
    void releaseValue();
    void writeAttribute(TXmlFile& stream, int32_t id) const;
    void readAttribute(TXmlFile& stream, int32_t id);
    void readText(std::string_view text);
    bool exchangeValue(TXmlFile& stream, int32_t id);

    const TFieldDef* definition_;
    TValue value_;
};

// Inline: a store that ends runs it over every value it holds.
inline void TData::disownLinks() {
    if (auto* link = std::get_if<TStored<t_link>>(&value_)) {
        if (link->isChanged()) link->get().disown();
    } else if (t_links* links = std::get_if<t_links>(&value_)) {
        for (t_link& entry : links->links()) entry.disown();
    }
}

template <class T>
T TData::defaultOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return false;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return -1;
    } else if constexpr (std::is_same_v<T, float>) {
        return -1.0f;
    } else if constexpr (std::is_same_v<T, TPoint>) {
        return TPoint{-1, -1};
    } else if constexpr (std::is_same_v<T, TRect>) {
        return TRect{-1, -1, -1, -1};
    } else {
        return T();
    }
}

template <class T, class V>
auto* TData::find(V& value) {
    auto* stored = std::get_if<TStored<T>>(&value);
    if constexpr (kBoxed<T>) {
        return stored != nullptr ? &stored->get() : nullptr;
    } else {
        return stored;
    }
}

template <class T>
T& TData::v_type() {
    if (T* value = find<T>(value_)) {
        return *value;
    }
    reportProblem("v_type");
    static T scratch;
    scratch = defaultOf<T>();
    return scratch;
}

template <class T>
const T& TData::c_type() const {
    if (const T* value = find<T>(value_)) {
        return *value;
    }
    reportProblem("c_type");
    static const T scratch = defaultOf<T>();
    return scratch;
}
