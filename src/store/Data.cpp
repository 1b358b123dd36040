#include "store/Data.h"

#include <array>
#include <utility>

#include "base/Log.h"
#include "store/DataRef.h"
#include "store/LinkServices.h"
#include "store/FieldDefPool.h"
#include "store/XmlFile.h"
#include "store/XmlValueFormat.h"

namespace {

// The apostrophe is the ISO-8859-1 acute accent, byte 0xB4.
constexpr const char* kLinkListAssignment = "Don\xB4t use operator= with t_links!";

// Game files from version 1 on, no end, no default, no target table; one per type code.
const TFieldDef* anonymousDefinition(int32_t type) {
    static const std::array<const TFieldDef*, kDataLinkList + 1> definitions = [] {
        std::array<const TFieldDef*, kDataLinkList + 1> all{};
        for (int32_t code = 0; code <= kDataLinkList; ++code)
            all[code] = &TFieldDefPool::intern(TFieldDef(-1, code, 1, -1));
        return all;
    }();
    return definitions[static_cast<size_t>(type)];
}

template <class T>
bool equalValues(const T& a, const T& b) {
    return a == b;
}
bool equalValues(const TFilePath& a, const TFilePath& b) {
    return a.equals(b);
}
bool equalValues(const TPoint& a, const TPoint& b) {
    return pointEquals(a, b);
}
bool equalValues(const TRect& a, const TRect& b) {
    return rectEquals(a, b);
}
template <class T, bool kShared>
bool equalValues(const TBoxed<T, kShared>& a, const TBoxed<T, kShared>& b) {
    return equalValues(a.get(), b.get());
}
template <class T>
bool equalValues(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!equalValues(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// Whether a value read from a file is its type's default in every part, so that it needs no box.
bool isDefaultLink(const t_link& link) {
    return link == t_link() && link.getRef().getOwnId() == TObjectId() && link.getTargetId() == TObjectId();
}
bool samePath(const TFilePath& a, const TFilePath& b) {
    return a.hasSameParts(b);
}
bool isDefaultPath(const TFilePath& path) {
    return samePath(path, TFilePath());
}

// A path attribute into a box that shares equal values. Equal texts read against the same
// anchor give equal paths, so a text that the recent value was read from takes that value.
void readSharedPath(TXmlFile& stream, TBoxed<TFilePath, true>& path, int32_t id) {
    TXmlFile::TRecentPath& recent = stream.recentPath();
    stream.pathAnchor();  // taken anew where it changed, which makes recent's text stale
    const std::string_view text = stream.getText(id);
    if (!path.isChanged() && recent.path && recent.fromText && recent.text == text) {
        path.shareValue(recent.path);
        return;
    }
    TXmlValueFormat format(stream);
    path.readInto([&](TFilePath& read) { format.exchangePathAttribute(read, id); }, isDefaultPath);
    path.shareWith(recent.path, samePath);
    if (!path.isChanged()) return;
    recent.text.assign(text);
    recent.fromText = true;
}

// A float field takes an int converted and a float unchanged; anything else leaves it as it was.
void readFloat(const TXmlValue& value, float& out) {
    if (value.type == TXmlValue::kInt) {
        out = static_cast<float>(value.intValue);
    } else if (value.type == TXmlValue::kFloat) {
        out = value.number;
    }
}

// Reads or writes one element value; the field's start tag is pending while reading.
// Reading a value list replaces it, so that a second load into the same object does not
// append to what the first one read.
class TElementExchange {
public:
    TElementExchange(TXmlFile& stream, int32_t tagId)
        : stream_(stream), format_(stream), tagId_(tagId), reading_(!stream.IsWriting()) {}

    bool operator()(TRectList& list) { return exchangeList(list, &TXmlValueFormat::exchangeRectList); }
    bool operator()(TMotivList& list) { return exchangeList(list, &TXmlValueFormat::exchangeMotivList); }
    bool operator()(TSpriteList& list) { return exchangeList(list, &TXmlValueFormat::exchangeSpriteList); }
    bool operator()(TPointList& list) { return exchangeList(list, &TXmlValueFormat::exchangePointList); }
    bool operator()(TStringList& list) { return exchangeList(list, &TXmlValueFormat::exchangeStringList); }
    bool operator()(TIntList& list) { return exchangeList(list, &TXmlValueFormat::exchangeIntList); }
    bool operator()(TPathList& list) { return exchangeList(list, &TXmlValueFormat::exchangePathList); }
    bool operator()(TFloatList& list) { return exchangeList(list, &TXmlValueFormat::exchangeFloatList); }
    bool operator()(TPoint& point) { return format_.exchangePoint(point, tagId_); }
    bool operator()(TRect& rect) { return format_.exchangeRect(rect, tagId_); }
    bool operator()(TMotiv& motiv) { return format_.exchangeMotiv(motiv, tagId_); }
    bool operator()(TSpriteDef& sprite) { return format_.exchangeSprite(sprite, tagId_); }
    bool operator()(t_link& link) {
        link.exchange(stream_, tagId_);
        return true;
    }
    bool operator()(t_links& links) { return links.exchange(stream_, tagId_); }
    bool operator()(TBoxed<t_link>& boxed) {
        if (!reading_) return (*this)(boxed.get());
        boxed.readInto([this](t_link& link) { (*this)(link); }, isDefaultLink);
        return true;
    }
    template <class T, bool kShared>
    bool operator()(TBoxed<T, kShared>& boxed) {
        return (*this)(boxed.get());
    }
    // Scalars and value-less fields have no element.
    template <class T>
    bool operator()(T&) {
        return true;
    }

private:
    template <class L>
    bool exchangeList(L& list, bool (TXmlValueFormat::*exchange)(L&, int32_t)) {
        if (reading_) {
            list.clear();
        }
        return (format_.*exchange)(list, tagId_);
    }

    TXmlFile& stream_;
    TXmlValueFormat format_;
    int32_t tagId_;
    bool reading_;
};

}  // namespace

template <class T>
TData::TData(int32_t type, const T& value)
    : definition_(anonymousDefinition(type)), value_(std::in_place_type<TStored<T>>, value) {}

TData::TData(const TFieldDef& definition)
    : definition_(&TFieldDefPool::intern(definition)), value_(defaultValue(definition.getType())) {}
TData::TData(bool value) : TData(kDataBool, value) {}
TData::TData(int32_t value) : TData(kDataInt, value) {}
TData::TData(float value) : TData(kDataFloat, value) {}
TData::TData(const std::string& value) : TData(kDataString, value) {}
TData::TData(const TPoint& value) : TData(kDataPoint, value) {}
TData::TData(const TRect& value) : TData(kDataRect, value) {}
TData::TData(const TFilePath& value) : TData(kDataPath, value) {}
TData::TData(const TMotiv& value) : TData(kDataMotiv, value) {}
TData::TData(const TSpriteDef& value) : TData(kDataSprite, value) {}
TData::TData(const TRectList& value) : TData(kDataRectList, value) {}
TData::TData(const TMotivList& value) : TData(kDataMotivList, value) {}
TData::TData(const TSpriteList& value) : TData(kDataSpriteList, value) {}
TData::TData(const TPointList& value) : TData(kDataPointList, value) {}
TData::TData(const TIntList& value) : TData(kDataIntList, value) {}
TData::TData(const TFloatList& value) : TData(kDataFloatList, value) {}

TData::TData(const TData& other) : definition_(other.definition_) {
    *this = other;
}

TData::TData(TData&& other) noexcept : definition_(other.definition_), value_(std::move(other.value_)) {
    // The moved-from link must not delete the target that this TData now owns.
    other.value_.emplace<std::monostate>();
}

TData::~TData() {
    // The value itself goes with the variant.
    deleteOwnedTarget();
}

template <size_t I>
TData::TValue TData::makeDefault() {
    return TValue(std::in_place_index<I>, defaultOf<std::variant_alternative_t<I, TValue>>());
}

template <size_t... I>
TData::TValue TData::makeDefault(size_t index, std::index_sequence<I...>) {
    // One maker per alternative, picked by index rather than by a chain of tests.
    static constexpr TValue (*kMakers[])() = {&makeDefault<I>...};
    return kMakers[index]();
}

TData::TValue TData::defaultValue(int32_t type) {
    constexpr std::make_index_sequence<std::variant_size_v<TValue>> kAlternatives;
    if (type >= kDataBool && type < kDataNone) {
        return makeDefault(static_cast<size_t>(type) + 1, kAlternatives);
    }
    if (type > kDataNone && type <= kDataLinkList) {
        return makeDefault(static_cast<size_t>(type), kAlternatives);
    }
    return TValue();
}

void TData::reportProblem(const char* method) {
    logLine(std::string("Problem in TData::") + method);
}

void TData::deleteOwnedTarget() {
    const t_link* link = find<t_link>(std::as_const(value_));
    if (link != nullptr && link->isOwned() && !link->getRef().isNull()) {
        TDataRef target = link->getRef();
        target.deleteObject();
    }
}

void TData::releaseValue() {
    deleteOwnedTarget();
    value_.emplace<std::monostate>();
}

TData& TData::operator=(const TData& other) {
    if (this == &other || getType() != other.getType()) {
        return *this;
    }
    if (getType() == kDataLinkList) {
        releaseValue();
        logLine(kLinkListAssignment);
        return *this;
    }
    // Copied first: releasing may delete the object that other belongs to.
    TValue copy = other.value_;
    releaseValue();
    value_ = std::move(copy);
    auto* link = std::get_if<TStored<t_link>>(&value_);
    if (link != nullptr && link->isChanged()) {
        link->get().disown();
    }
    return *this;
}

bool TData::operator==(const TData& other) const {
    if (getType() != other.getType() || value_.index() != other.value_.index() || !hasValue()) {
        return false;
    }
    return std::visit(
        [&other](const auto& mine) {
            using T = std::decay_t<decltype(mine)>;
            return equalValues(mine, std::get<T>(other.value_));
        },
        value_);
}

void TData::reset() {
    value_ = defaultValue(getType());
}

void TData::copyFrom(TLinkServices& store, const TDataRef& owner, int32_t fieldId, const TData& source) {
    if (this == &source || getType() != source.getType()) {
        return;
    }
    if (getType() == kDataLink) {
        const t_link& link = source.c_type<t_link>();
        if (link.getRef().isNull() && link.getTargetId().objectId == -1) {
            return;
        }
        releaseValue();
        store.copyLink(value_.emplace<TStored<t_link>>().get(), link, owner, fieldId);
    } else if (getType() == kDataLinkList) {
        const t_links& links = source.c_type<t_links>();
        releaseValue();
        value_.emplace<t_links>().copyFrom(store, owner, fieldId, links);
    } else {
        *this = source;
    }
}

void TData::exchangeAttribute(TXmlFile& stream) {
    if (!isAttributeType(getType()) || !definition_->isStoredIn(stream)) {
        return;
    }
    const int32_t id = getFieldId();
    auto* path = std::get_if<TStored<TFilePath>>(&value_);
    if (path != nullptr && !stream.IsWriting()) {
        readSharedPath(stream, *path, id);
    } else if (getType() == kDataPath) {
        TXmlValueFormat(stream).exchangePathAttribute(v_type<TFilePath>(), id);
    } else if (stream.IsWriting()) {
        writeAttribute(stream, id);
    } else {
        readAttribute(stream, id);
    }
}

void TData::writeAttribute(TXmlFile& stream, int32_t id) const {
    switch (getType()) {
        case kDataBool:
            stream.addAttribute(id, TXmlValue(c_type<bool>()));
            break;
        case kDataInt:
            stream.addAttribute(id, TXmlValue(c_type<int32_t>()));
            break;
        case kDataString:
            stream.addAttribute(id, TXmlValue(c_type<std::string>()));
            break;
        default:
            stream.addAttribute(id, TXmlValue(c_type<float>()));
            break;
    }
}

void TData::readAttribute(TXmlFile& stream, int32_t id) {
    // Missing attributes read as false, 0 and "", not as the field's default.
    switch (getType()) {
        case kDataBool:
            v_type<bool>() = stream.getFlag(id, false);
            break;
        case kDataInt:
            v_type<int32_t>() = stream.getInt(id, 0);
            break;
        case kDataString:
            // The text whatever the value would type as: "42" and "T" are strings here too.
            readText(stream.getText(id));
            break;
        default:
            readFloat(stream.getAttribute(id, TXmlValue(0)), v_type<float>());
            break;
    }
}

void TData::readText(std::string_view text) {
    auto* stored = std::get_if<TStored<std::string>>(&value_);
    // An empty text read into a field never set keeps it without heap.
    if (stored == nullptr || stored->isChanged() || !text.empty()) v_type<std::string>() = text;
}

bool TData::exchangeElement(TXmlFile& stream) {
    const int32_t type = getType();
    if (!isElementType(type) || !definition_->isStoredIn(stream)) {
        return true;
    }
    const int32_t id = getFieldId();
    const bool open = isListType(type) || type == kDataMotiv || type == kDataSprite;
    bool valueRead = true;
    if (stream.beginTag(id)) {
        valueRead = exchangeValue(stream, id);
    }
    return stream.endTag(id, open) && valueRead;
}

bool TData::exchangeValue(TXmlFile& stream, int32_t id) {
    TElementExchange exchange(stream, id);
    if (!hasValue()) {
        // A refused link list: the element still has to be passed over, into a scratch value.
        reportProblem("v_type");
        TValue scratch = defaultValue(getType());
        return std::visit(exchange, scratch);
    }
    return std::visit(exchange, value_);
}

void TData::resolveLinks(TLinkServices& store, const TDataRef& owner) {
    if (auto* link = std::get_if<TStored<t_link>>(&value_)) {
        // A link never set has no target to bind.
        if (link->isChanged()) link->get().resolve(store, owner, getFieldId());
    } else if (t_links* links = std::get_if<t_links>(&value_)) {
        links->resolve(store, owner, getFieldId());
    }
}
