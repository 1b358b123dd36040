#pragma once

#include <string>
#include <utility>

#include "store/Motiv.h"

// A named picture value: a TMotiv (whose accessors apply to the picture part) and a name.
class TSpriteDef : public TMotiv {
public:
    TSpriteDef() = default;
    explicit TSpriteDef(const TMotiv& motiv) : TMotiv(motiv) {}

    // Replaces the picture part only; the name stays.
    void assignMotiv(TMotiv motiv) { TMotiv::operator=(std::move(motiv)); }
    const TMotiv& getMotiv() const { return *this; }
    void reset() { *this = TSpriteDef(); }

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // The pictures' equality and equal names (case-sensitive).
    bool operator==(const TSpriteDef& other) const {
        return TMotiv::operator==(other) && name_ == other.name_;
    }
    bool operator!=(const TSpriteDef& other) const { return !(*this == other); }

private:
    std::string name_;
};
