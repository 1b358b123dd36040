#pragma once

#include <utility>
#include <vector>

#include "store/DataRef.h"

// The mirrored copies of Animation records: an Animation listed with an AnimationMirror shows
// a mirrored copy of that mirror record. One copy is made per listed record and reused, so
// that repeated plays do not fill the game data with copies.
class TMirroredAnimations {
public:
    // The record to play for the listed one: itself without AnimationMirror, else its copy.
    TDataRef recordToPlay(const TDataRef& listed);
    // The listed record a copy was made for; any other record is its own.
    TDataRef listedRecordOf(const TDataRef& record) const;
    // The element record that shows the record: the parent of the listed record.
    TDataRef ownerOf(const TDataRef& record) const { return listedRecordOf(record).getParent(); }

private:
    // (listed record, its copy).
    std::vector<std::pair<TDataRef, TDataRef>> copies_;
};
