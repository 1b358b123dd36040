#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Point.h"
#include "base/Rect.h"
#include "files/FilePath.h"
#include "store/Motiv.h"
#include "store/SpriteDef.h"
#include "store/ValueLists.h"

class TXmlFile;

// A part of an older named picture; read and discarded, never kept in a TSpriteDef.
struct TSpritePart {
    TFilePath path;
    int32_t x = 0;
    int32_t y = 0;
};

// The encodings of structured values in the XML stream: paths (stored relative to the XML
// file), points, rectangles, pictures, named pictures and the eight kinds of lists. Each
// exchange operation writes or reads by the stream's mode, so one call site serves both.
// Missing attributes never fail; they read as 0, "", an empty path or the stated defaults.
class TXmlValueFormat {
public:
    explicit TXmlValueFormat(TXmlFile& stream) : stream_(stream) {}

    // The attribute "path" of the next tag written / of the tag read last.
    void writePathAttribute(const TFilePath& path);
    void readPathAttribute(TFilePath& path);
    // The same with the caller's attribute id, in either direction.
    void exchangePathAttribute(TFilePath& path, int32_t attributeId);

    void writePointAttributes(const TPoint& point);
    void readPointAttributes(TPoint& point);
    void writeRectAttributes(const TRect& rect);
    void readRectAttributes(TRect& rect);

    // Writing: one self-closing tag. Reading: expects the tag (false when it is not there) and
    // leaves it pending for the caller's endTag(tagId, false).
    bool exchangePoint(TPoint& point, int32_t tagId);
    bool exchangeRect(TRect& rect, int32_t tagId);

    // A picture element whose start tag is tagId (pending while reading); the caller closes it
    // with endTag(tagId, true). Always true: a missing child is a stream error.
    bool exchangeMotiv(TMotiv& motiv, int32_t tagId);
    // A named picture element; false when its "motiv" or "spriteparts" child is missing or
    // malformed, and the picture is then left unchanged. The caller closes it.
    bool exchangeSprite(TSpriteDef& sprite, int32_t tagId);
    // One self-closing sprite part / the self-contained list of them (start and end tags).
    bool exchangeSpritePart(TSpritePart& part, int32_t tagId);
    bool exchangeSpriteParts(std::vector<TSpritePart>& parts, int32_t tagId);

    // Writing: the list's start tag and its entries; the caller writes the end tag. Reading:
    // with the list's start tag pending, appends the entries; false at the first entry element
    // of the wrong kind. The caller then expects and consumes the list's end tag.
    bool exchangeRectList(TRectList& list, int32_t tagId);
    bool exchangeMotivList(TMotivList& list, int32_t tagId);
    bool exchangeSpriteList(TSpriteList& list, int32_t tagId);
    bool exchangePointList(TPointList& list, int32_t tagId);
    bool exchangeStringList(TStringList& list, int32_t tagId);
    bool exchangeIntList(TIntList& list, int32_t tagId);
    bool exchangePathList(TPathList& list, int32_t tagId);
    bool exchangeFloatList(TFloatList& list, int32_t tagId);

private:
    // The full name of the XML file, against which paths are stored.
    std::string fileName() const;
    void writePath(const TFilePath& path, int32_t attributeId);
    void readPath(TFilePath& path, int32_t attributeId);
    void writeMotiv(const TMotiv& motiv, int32_t tagId);
    void readMotiv(TMotiv& motiv);
    // A value held in the attributes of one self-closing tag.
    template <class T>
    bool exchangeSelfClosing(T& value, int32_t tagId, void (TXmlValueFormat::*write)(const T&),
                             void (TXmlValueFormat::*read)(T&));
    // Writing: the list's start tag and every entry. Reading: while the list goes on, expects
    // an entry tag, reads an entry (false when it is incomplete) and appends it.
    template <class T, class Exchange>
    bool exchangeEntries(std::vector<T>& list, int32_t tagId, int32_t entryTag, Exchange exchangeEntry);
    // Lists whose entries are self-closing tags with attributes.
    template <class T, class Write, class Read>
    bool exchangeSimpleList(std::vector<T>& list, int32_t tagId, int32_t entryTag, Write write, Read read);

    TXmlFile& stream_;
};
