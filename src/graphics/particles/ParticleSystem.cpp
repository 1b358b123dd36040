/*
 * Builds a particle effect from a container record and steps its emitters. load empties the
 * system, takes the camera values and walks the linked records, and addEmitter appends one emitter
 * and one sprite for each. The two lists grow and empty together, which keeps their indices
 * paired.
 */
#include "graphics/particles/ParticleSystem.h"

#include "files/FilePath.h"
#include "graphics/Sprite.h"
#include "graphics/particles/ParticleEmitter.h"
#include "graphics/particles/ParticleFieldReader.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

// Defined here, where TParticleEmitter and TSprite are complete types, because the unique_ptr
// members need that to delete them.
TParticleSystem::TParticleSystem() = default;

TParticleSystem::~TParticleSystem() {
    clear();
}

void TParticleSystem::clear() {
    emitters_.clear();
    textures_.clear();
}

bool TParticleSystem::load(const TDataRef& container) {
    clear();
    if (container.isNull()) return false;
    const TParticleFieldReader fields(container);
    cameraZ = fields.getFloat(XmlId::PartCameraZPos);
    zoom = fields.getFloat(XmlId::PartCameraZoom);
    TDataRefList records;
    container.getLinkList(XmlId::ParticleSystemsLinks, records);
    for (records.rewind(); !records.atEnd(); records.next()) addEmitter(records.current(), container);
    return true;
}

// The container's lead time applies to every record it lists, whichever record owns it.
void TParticleSystem::addEmitter(const TDataRef& record, const TDataRef& container) {
    emitters_.push_back(std::make_unique<TParticleEmitter>());
    emitters_.back()->load(record, container);
    textures_.push_back(std::make_unique<TSprite>());
    TSprite& texture = *textures_.back();
    texture.setOwnTexture(true);
    texture.load(record.getPath(XmlId::PartTexture).getFullName());
}

bool TParticleSystem::step() {
    for (const auto& emitter : emitters_) {
        // The first emitter to return false ends the step; those after it are not stepped in this
        // call.
        if (!emitter->step()) return false;
    }
    return true;
}
