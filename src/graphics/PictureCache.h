#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "base/Point.h"

class TSprite;
class TSpriteDef;

// Whole decoded picture files of one renderer, so that the sprites cut from one file decode it
// once. A picture is keyed by its file name (letter case ignored) and the transparency it was
// decoded for, and decoded again when the file's time changes. Eviction is first in, first
// out: the order in which pictures entered, oldest first (a hit does not renew a picture), once
// the bytes or the count pass their limits.
class TPictureCache {
public:
    TPictureCache();
    ~TPictureCache();
    TPictureCache(const TPictureCache&) = delete;
    TPictureCache& operator=(const TPictureCache&) = delete;

    // The whole picture of the description's path and transparent point, decoded through the
    // picture loader on a miss. Owned by the cache; null (and a log line) when it cannot be
    // decoded, null without a line for a path without file name.
    TSprite* get(const TSpriteDef& description);
    // Before a new picture goes in (its bytes already counted): over 40 MiB or at 300 pictures
    // with the new one, drops the oldest until at most 30 MiB and 249 pictures are left; true then.
    bool trim();

    // The format the picture loader decodes this cache's pictures in (red-first, top-down at start).
    void setFormat(bool redFirst, bool bottomUp);

    int count() const { return int(firstInFirstOut_.size()); }
    std::int64_t totalBytes() const { return totalBytes_; }

private:
    struct TKey {
        std::string name;
        TPoint transparent;
    };
    struct TKeyLess {
        bool operator()(const TKey& a, const TKey& b) const;
    };
    using TMap = std::map<TKey, std::unique_ptr<TSprite>, TKeyLess>;

    void erase(TMap::iterator entry);
    std::unique_ptr<TSprite> decode(const TSpriteDef& description) const;

    TMap pictures_;
    std::list<TMap::iterator> firstInFirstOut_;  // newest at the front, evicted from the back
    std::int64_t totalBytes_ = 0;
    bool redFirst_ = true;
    bool bottomUp_ = false;
};
