/*
 * Translates paths, points, rectangles, pictures and lists to and from the tags and attributes of
 * one stream. When writing, attributes are added first and the next writeTag puts out the tag that
 * carries them; when reading, the tag must have been begun before its attributes are fetched. The
 * list operations all go through exchangeEntries, which owns the loop and the choice of direction,
 * while small lambdas supply what one entry holds. Since writer and reader share no description of
 * the format, a change to the order of tags or attributes on one side needs its match on the
 * other.
 */
#include "store/XmlValueFormat.h"

#include <utility>

#include "store/XmlFile.h"

namespace {

// Built-in names of the stream.
constexpr int32_t kX = 1;
constexpr int32_t kY = 2;
constexpr int32_t kTop = 3;
constexpr int32_t kLeft = 4;
constexpr int32_t kBottom = 5;
constexpr int32_t kRight = 6;
constexpr int32_t kPath = 7;
constexpr int32_t kPosition = 8;
constexpr int32_t kCutting = 9;
constexpr int32_t kTransparent = 10;
constexpr int32_t kAreaInFront = 11;
constexpr int32_t kName = 12;
constexpr int32_t kRectEntry = 22;
constexpr int32_t kMotiv = 23;
constexpr int32_t kPointEntry = 24;
constexpr int32_t kStringEntry = 25;
constexpr int32_t kText = 26;
constexpr int32_t kInt = 27;
constexpr int32_t kStanding = 28;
constexpr int32_t kSpriteEntry = 29;
constexpr int32_t kSpritePart = 30;
constexpr int32_t kSpriteParts = 31;
constexpr int32_t kPause = 32;
constexpr int32_t kFloat = 34;

// Pictures of files before this version carry a fourth child, "areaInFront".
constexpr int32_t kFirstVersionWithoutAreaInFront = 24;
// Before this version a picture's standing flag marks the standing frame of an animation.
constexpr int32_t kFirstVersionWithoutStanding = 27;

// readMotiv sets this for a cutting that is all zero, and writeMotiv stores it as the
// "areaInFront" of older versions.
const TRect kWholePicture{-1, -1, -1, -1};

}  // namespace

std::string TXmlValueFormat::fileName() const {
    TFilePath name;
    return stream_.GetFileName(name).getFullName();
}

void TXmlValueFormat::writePath(const TFilePath& path, int32_t attributeId) {
    // Works on a copy, so the caller's path keeps its form. It is made absolute before it is
    // expressed relative to the XML file, so both names start from the same footing.
    TFilePath stored(path);
    stored.makeAbsolute();
    stored.makeRelativeTo(fileName());
    stream_.addAttribute(attributeId, TXmlValue(stored.getRelativeName()));
}

void TXmlValueFormat::readPath(TFilePath& path, int32_t attributeId) {
    const std::string_view text = stream_.getText(attributeId);
    // The stored text is relative, so the path first takes the stream's anchor and then has the
    // text applied to it; the order cannot be turned round, as the assignment replaces the whole
    // path.
    path = stream_.pathAnchor();
    path.setRelativePath(std::string(text));
}

void TXmlValueFormat::writePathAttribute(const TFilePath& path) {
    writePath(path, kPath);
}

void TXmlValueFormat::readPathAttribute(TFilePath& path) {
    readPath(path, kPath);
}

void TXmlValueFormat::exchangePathAttribute(TFilePath& path, int32_t attributeId) {
    if (stream_.IsWriting()) {
        writePath(path, attributeId);
    } else {
        readPath(path, attributeId);
    }
}

void TXmlValueFormat::writePointAttributes(const TPoint& point) {
    stream_.addAttribute(kX, TXmlValue(point.x));
    stream_.addAttribute(kY, TXmlValue(point.y));
}

void TXmlValueFormat::readPointAttributes(TPoint& point) {
    point.x = stream_.getInt(kX, 0);
    point.y = stream_.getInt(kY, 0);
}

void TXmlValueFormat::writeRectAttributes(const TRect& rect) {
    stream_.addAttribute(kTop, TXmlValue(rect.top));
    stream_.addAttribute(kLeft, TXmlValue(rect.left));
    stream_.addAttribute(kBottom, TXmlValue(rect.bottom));
    stream_.addAttribute(kRight, TXmlValue(rect.right));
}

void TXmlValueFormat::readRectAttributes(TRect& rect) {
    rect.top = stream_.getInt(kTop, 0);
    rect.left = stream_.getInt(kLeft, 0);
    rect.bottom = stream_.getInt(kBottom, 0);
    rect.right = stream_.getInt(kRight, 0);
}

bool TXmlValueFormat::exchangePoint(TPoint& point, int32_t tagId) {
    return exchangeSelfClosing(point, tagId, &TXmlValueFormat::writePointAttributes,
                               &TXmlValueFormat::readPointAttributes);
}

bool TXmlValueFormat::exchangeRect(TRect& rect, int32_t tagId) {
    return exchangeSelfClosing(rect, tagId, &TXmlValueFormat::writeRectAttributes,
                               &TXmlValueFormat::readRectAttributes);
}

// The member pointers let points and rectangles share one protocol. When the expected tag is not
// there, value keeps what it held before the call. This template and the two at the end are
// defined in this source file alone, so they can be instantiated only from here.
template <class T>
bool TXmlValueFormat::exchangeSelfClosing(T& value, int32_t tagId, void (TXmlValueFormat::*write)(const T&),
                                          void (TXmlValueFormat::*read)(T&)) {
    if (stream_.IsWriting()) {
        (this->*write)(value);
        // Comes after the attributes, because it puts out the tag they belong to.
        stream_.writeTag(tagId, false);
        return true;
    }
    if (!stream_.beginTag(tagId)) {
        return false;
    }
    (this->*read)(value);
    return true;
}

bool TXmlValueFormat::exchangeMotiv(TMotiv& motiv, int32_t tagId) {
    if (stream_.IsWriting()) {
        writeMotiv(motiv, tagId);
    } else {
        // Reading makes no use of tagId: the caller has already begun the element, and its
        // attributes are the first thing readMotiv fetches.
        readMotiv(motiv);
    }
    return true;
}

// The element's own attributes precede its start tag, and each child's attributes precede that
// child's tag. The children must keep the order position, cutting, transparent, areaInFront, in
// which readMotiv looks for them.
void TXmlValueFormat::writeMotiv(const TMotiv& motiv, int32_t tagId) {
    // Scale, mirrored and has-alpha are not stored. Current files carry neither the standing
    // flag nor "areaInFront"; files written at an older version (test games) carry what
    // the reader of that version expects.
    stream_.addAttribute(kPause, TXmlValue(motiv.getPause()));
    // A picture that does not stand gets no attribute at all; readMotiv takes a missing one as
    // false.
    if (motiv.isStanding() && stream_.IsVersion(-1, kFirstVersionWithoutStanding))
        stream_.addAttribute(kStanding, TXmlValue(true));
    writePathAttribute(motiv.getPath());
    stream_.writeTag(tagId, true);
    writePointAttributes(motiv.getPosition());
    stream_.writeTag(kPosition, false);
    writeRectAttributes(motiv.getRect());
    stream_.writeTag(kCutting, false);
    writePointAttributes(motiv.getTransparent());
    stream_.writeTag(kTransparent, false);
    if (stream_.IsVersion(-1, kFirstVersionWithoutAreaInFront)) {
        writeRectAttributes(kWholePicture);
        stream_.writeTag(kAreaInFront, false);
    }
}

// Pause, standing and path belong to the element itself and must be fetched before the first
// beginTag, which moves the stream on to a child.
void TXmlValueFormat::readMotiv(TMotiv& motiv) {
    motiv.setPause(stream_.getInt(kPause, -1));
    motiv.setStanding(stream_.getFlag(kStanding, false));
    TFilePath path;
    readPathAttribute(path);
    motiv.setPath(std::move(path));
    // Each child is found after the previous one, which the stream skips; a missing child is
    // a stream error and leaves the picture as far as it was read.
    TPoint point;
    if (!stream_.beginTag(kPosition)) {
        return;
    }
    readPointAttributes(point);
    motiv.setPosition(point, 0);
    if (!stream_.beginTag(kCutting)) {
        return;
    }
    TRect rect;
    readRectAttributes(rect);
    // Missing sides read as 0, so a cutting tag without attributes gives four zeros and becomes
    // the whole picture. One side other than 0 is enough to keep the rectangle as it was read.
    motiv.setRect(rectEquals(rect, TRect{0, 0, 0, 0}) ? kWholePicture : rect);
    if (!stream_.beginTag(kTransparent)) {
        return;
    }
    // The variable still holds the position here, but both coordinates are overwritten, a missing
    // one with 0, so nothing of the position carries over.
    readPointAttributes(point);
    motiv.setTransparent(point);
    if (stream_.IsVersion(-1, kFirstVersionWithoutAreaInFront)) {
        // Nothing is taken from this child and the result is not needed, as the picture already
        // has all its values.
        stream_.beginTag(kAreaInFront);
    }
}

bool TXmlValueFormat::exchangeSprite(TSpriteDef& sprite, int32_t tagId) {
    if (stream_.IsWriting()) {
        stream_.addAttribute(kName, TXmlValue(sprite.getName()));
        stream_.writeTag(tagId, true);
        exchangeMotiv(sprite, kMotiv);
        stream_.endTag(kMotiv, true);
        std::vector<TSpritePart> noParts;
        return exchangeSpriteParts(noParts, kSpriteParts);
    }
    sprite.setName(std::string(stream_.getText(kName)));
    if (!stream_.beginTag(kMotiv)) {
        return false;
    }
    // Read into a local and handed over only once the list of parts has been read too, so a
    // failure on the way does not leave the sprite with half of a new picture.
    TMotiv motiv;
    exchangeMotiv(motiv, kMotiv);
    if (!stream_.endTag(kMotiv, true)) {
        return false;
    }
    // The parts have to be read although they are thrown away: they stand between the picture and
    // the end of the sprite, and malformed ones make the sprite fail.
    std::vector<TSpritePart> discarded;
    if (!exchangeSpriteParts(discarded, kSpriteParts)) {
        return false;
    }
    sprite.assignMotiv(std::move(motiv));
    return true;
}

bool TXmlValueFormat::exchangeSpritePart(TSpritePart& part, int32_t tagId) {
    if (stream_.IsWriting()) {
        writePathAttribute(part.path);
        stream_.addAttribute(kX, TXmlValue(part.x));
        stream_.addAttribute(kY, TXmlValue(part.y));
        stream_.writeTag(tagId, false);
        return true;
    }
    if (!stream_.beginTag(tagId)) {
        return false;
    }
    readPathAttribute(part.path);
    part.x = stream_.getInt(kX, 0);
    part.y = stream_.getInt(kY, 0);
    return true;
}

bool TXmlValueFormat::exchangeSpriteParts(std::vector<TSpritePart>& parts, int32_t tagId) {
    if (!stream_.beginTag(tagId)) {
        return false;
    }
    const bool complete = exchangeEntries(parts, tagId, kSpritePart, [this](TSpritePart& part) {
        // The result is kept until the end tag has been dealt with, so that step takes place for
        // an unreadable part as well.
        const bool read = exchangeSpritePart(part, kSpritePart);
        stream_.endTag(kSpritePart, false);
        return read;
    });
    return complete && stream_.endTag(tagId, true);
}

bool TXmlValueFormat::exchangeRectList(TRectList& list, int32_t tagId) {
    return exchangeSimpleList(
        list, tagId, kRectEntry, [this](const TRect& rect) { writeRectAttributes(rect); },
        [this](TRect& rect) { readRectAttributes(rect); });
}

bool TXmlValueFormat::exchangeMotivList(TMotivList& list, int32_t tagId) {
    return exchangeEntries(list, tagId, kMotiv, [this](TMotiv& motiv) {
        exchangeMotiv(motiv, kMotiv);
        // exchangeMotiv leaves the element open in both directions, so it is closed here, once per
        // entry.
        return stream_.endTag(kMotiv, true);
    });
}

bool TXmlValueFormat::exchangeSpriteList(TSpriteList& list, int32_t tagId) {
    return exchangeEntries(list, tagId, kSpriteEntry, [this](TSpriteDef& sprite) {
        const bool read = exchangeSprite(sprite, kSpriteEntry);
        // endTag stands first in the condition so that it runs even when the sprite could not be
        // read; with the operands swapped, a failed read would skip it.
        return stream_.endTag(kSpriteEntry, true) && read;
    });
}

bool TXmlValueFormat::exchangePointList(TPointList& list, int32_t tagId) {
    return exchangeSimpleList(
        list, tagId, kPointEntry, [this](const TPoint& point) { writePointAttributes(point); },
        [this](TPoint& point) { readPointAttributes(point); });
}

bool TXmlValueFormat::exchangeStringList(TStringList& list, int32_t tagId) {
    return exchangeSimpleList(
        list, tagId, kStringEntry,
        [this](const std::string& text) { stream_.addAttribute(kText, TXmlValue(text)); },
        [this](std::string& text) { text = stream_.getText(kText); });
}

bool TXmlValueFormat::exchangeIntList(TIntList& list, int32_t tagId) {
    // An entry that is not typed int still takes the leading number of its text.
    return exchangeSimpleList(
        list, tagId, kInt, [this](int32_t value) { stream_.addAttribute(kInt, TXmlValue(value)); },
        [this](int32_t& value) { value = stream_.getInt(kInt, -1); });
}

// The id kPath serves twice, as the tag of an entry and as the attribute inside it. The int and
// float lists use their ids the same way.
bool TXmlValueFormat::exchangePathList(TPathList& list, int32_t tagId) {
    return exchangeSimpleList(
        list, tagId, kPath, [this](const TFilePath& path) { writePathAttribute(path); },
        [this](TFilePath& path) { readPathAttribute(path); });
}

bool TXmlValueFormat::exchangeFloatList(TFloatList& list, int32_t tagId) {
    // An entry typed neither int nor float (a text such as "1.5") repeats the entry before it;
    // the first one takes the missing value -1.0.
    float last = -1.0f;
    // The variable last lives outside the lambda and is captured by reference, so it survives from
    // one entry to the next. Entries "2.500000", "1.5" and "3" give 2.5, 2.5 and 3.0: the second
    // is typed as a string and leaves last alone, the third is an int and is converted.
    return exchangeSimpleList(
        list, tagId, kFloat, [this](float value) { stream_.addAttribute(kFloat, TXmlValue(value)); },
        [this, &last](float& value) {
            // The fallback is itself typed float, so an entry without the attribute sets last to
            // -1.0 instead of repeating the entry before it, and later string entries then repeat
            // that -1.0.
            const TXmlValue read = stream_.getAttribute(kFloat, TXmlValue(-1.0f));
            if (read.type == TXmlValue::kInt) {
                last = static_cast<float>(read.intValue);
            } else if (read.type == TXmlValue::kFloat) {
                last = read.number;
            }
            value = last;
        });
}

// Entries are added behind those already in the list, which is not cleared. The callback must
// finish its entry in the current direction, closing tag included, because the loop goes straight
// on to the next one.
template <class T, class Exchange>
bool TXmlValueFormat::exchangeEntries(std::vector<T>& list, int32_t tagId, int32_t entryTag,
                                      Exchange exchangeEntry) {
    if (stream_.IsWriting()) {
        stream_.writeTag(tagId, true);
        for (T& entry : list) {
            // The result counts only while reading; a list being written runs through all its
            // entries.
            exchangeEntry(entry);
        }
        return true;
    }
    while (stream_.hasMore(tagId)) {
        if (!stream_.beginTag(entryTag)) {
            return false;
        }
        // The braces matter for the int and float lists, whose entries would otherwise start out
        // indeterminate.
        T entry{};
        const bool complete = exchangeEntry(entry);
        // Appended before the check, so an incomplete entry stays as the last element when the
        // result is false. A wrong entry tag, by contrast, returns earlier and adds nothing.
        list.push_back(std::move(entry));
        if (!complete) {
            return false;
        }
    }
    return true;
}

template <class T, class Write, class Read>
bool TXmlValueFormat::exchangeSimpleList(std::vector<T>& list, int32_t tagId, int32_t entryTag, Write write,
                                         Read read) {
    return exchangeEntries(list, tagId, entryTag, [&](T& entry) {
        // The callbacks deal with attributes only. Writing adds them before the tag is put out;
        // reading must fetch them before consumeTag gives the tag up.
        if (stream_.IsWriting()) {
            write(entry);
            stream_.writeTag(entryTag, false);
        } else {
            read(entry);
            stream_.consumeTag();
        }
        return true;
    });
}
