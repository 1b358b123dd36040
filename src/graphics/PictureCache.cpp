/*
 * Looks up decoded pictures by key and decodes on a miss or when the file time no longer matches.
 * The map owns the pictures, while the list holds iterators into it in order of entry, so both
 * must change together. A new picture is counted and trim runs before it is inserted, so its own
 * arrival cannot evict it.
 */
#include "graphics/PictureCache.h"

#include <algorithm>
#include <tuple>

#include "base/Log.h"
#include "files/File.h"
#include "graphics/GraphicsContext.h"
#include "graphics/GraphicsPictureLoader.h"
#include "graphics/RendererGuard.h"
#include "graphics/Sprite.h"

namespace {

constexpr std::int64_t kTrimAboveBytes = 41943040;  // 40 MiB
constexpr int kTrimAtCount = 300;
constexpr std::int64_t kKeepBytes = 31457280;  // 30 MiB
constexpr int kKeepBelowCount = 250;

// ASCII case-insensitive order, independent of the locale.
int compareIgnoringCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] - 'A' + 'a' : (unsigned char)a[i];
        const int cb = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] - 'A' + 'a' : (unsigned char)b[i];
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool TPictureCache::TKeyLess::operator()(const TKey& a, const TKey& b) const {
    const int names = compareIgnoringCase(a.name, b.name);
    if (names != 0) return names < 0;
    // The same file with another transparent point is a separate entry.
    return std::tie(a.transparent.x, a.transparent.y) < std::tie(b.transparent.x, b.transparent.y);
}

TPictureCache::TPictureCache() = default;

TPictureCache::~TPictureCache() = default;

TSprite* TPictureCache::get(const TSpriteDef& description) {
    const TFilePath& path = description.getPath();
    if (path.getName().empty()) return nullptr;
    const TKey key{path.getFullName(), description.getTransparent()};
    // Read before the decode, so a file that gets a new time meanwhile shows a mismatch on the
    // next call.
    const std::int32_t fileTime = std::int32_t(getFileTime(path));
    const auto found = pictures_.find(key);
    if (found != pictures_.end()) {
        if (found->second->getSourceFileTime() == fileTime) return found->second.get();
        // This deletes the stale picture, so pointers returned earlier for it dangle, even if the
        // new decode fails.
        erase(found);
    }
    std::unique_ptr<TSprite> picture = decode(description);
    if (!picture) {
        logPrintf("Error: could not load picture %s!\n", key.name.c_str());
        return nullptr;
    }
    totalBytes_ += picture->getByteSize();
    picture->setSourceFileTime(fileTime);
    trim();
    const auto inserted = pictures_.emplace(key, std::move(picture));
    firstInFirstOut_.push_front(inserted.first);
    return inserted.first->second.get();
}

void TPictureCache::setFormat(bool redFirst, bool bottomUp) {
    redFirst_ = redFirst;
    bottomUp_ = bottomUp;
}

std::unique_ptr<TSprite> TPictureCache::decode(const TSpriteDef& description) const {
    // The guard has to live until decodeFile returns, since the loader must be current throughout
    // the decode.
    const auto decoding = TRendererGuard::pictureLoader();
    TGraphicsContext::get().getPictureLoader().setFormat(redFirst_, bottomUp_);
    auto picture = std::make_unique<TSprite>();
    picture->setPath(description.getPath());
    picture->setTransparent(description.getTransparent());
    picture->setRect(TRect{-1, -1, -1, -1});
    if (!picture->decodeFile()) picture.reset();
    return picture;
}

bool TPictureCache::trim() {
    // Runs just before a new picture goes in, whose bytes are already counted: it counts here too.
    if (totalBytes_ <= kTrimAboveBytes && count() + 1 < kTrimAtCount) return false;
    // Stopping well below the starting limits makes room for many insertions: with small pictures,
    // 299 held entries and a new one trigger trimming down to 249.
    while (totalBytes_ > kKeepBytes || count() >= kKeepBelowCount) {
        // totalBytes_ includes the picture about to enter, so one above 30 MiB empties the cache
        // with the loop condition still true.
        if (firstInFirstOut_.empty()) {
            logPrintf("WARNING: Picture cache still holds %lld bytes with no picture left to remove!\n",
                      (long long)totalBytes_);
            break;
        }
        if (!firstInFirstOut_.back()->second) logPrintf("WARNING: Cache contains empty entry!\n");
        erase(firstInFirstOut_.back());
    }
    return true;
}

void TPictureCache::erase(TMap::iterator entry) {
    // totalBytes_ stays right only if getByteSize still gives the value that get added.
    if (entry->second) totalBytes_ -= entry->second->getByteSize();
    // The list node goes first, because erasing the map entry invalidates the iterator searched
    // for.
    firstInFirstOut_.erase(std::find(firstInFirstOut_.begin(), firstInFirstOut_.end(), entry));
    pictures_.erase(entry);
}
