/*
 * Defines the tables for texts, their language variants, languages, particles and particle
 * containers, and supplies the defaults for the last two. Each definition is created on the first
 * call of its function and returned by reference afterwards. Where a table needs a callback, a
 * lambda builds a modifiable local table, registers the callback and returns the table to
 * initialise the const static. Texts and languages need no defaults; languages instead carry a
 * callback that can refuse a deletion. The particle defaults are built around lists of
 * kCurveLength entries, so curves and control-point lists have the same length.
 */
#include <vector>

#include "files/FilePath.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/tables/FieldRow.h"
#include "schema/tables/GameTables.h"
#include "store/DataRef.h"

namespace {

// Particle curves have one entry per percent of a particle's life.
constexpr size_t kCurveLength = 100;
constexpr float kCameraZ = -3.0f;
// Two thirds, written with as many digits as a float needs.
constexpr float kCameraZoom = 0.6666667f;

// A control-point list whose only control points are the curve's two ends.
std::vector<int> endPointsOnly() {
    // All entries start at 0, then the first and the last are set to 1. With 100 entries that
    // marks indices 0 and 99 and leaves the 98 between them at 0. The length must be at least 1,
    // since front and back on an empty vector are undefined.
    std::vector<int> points(kCurveLength, 0);
    points.front() = 1;
    points.back() = 1;
    return points;
}

// Hook registered by particlesDef. It writes every row of that table, in the same order as the
// rows, so the two lists can be compared side by side. A row added there needs a default here to
// keep this complete, with the setter that matches its data type.
void initParticleRecord(TDataRef& particle) {
    // The three lists are built once and reused for all curve fields below. Curves are float lists
    // and control points are integer lists, so they go through setFloats and setInts.
    const std::vector<float> zeroCurve(kCurveLength, 0.0f);
    const std::vector<float> unitCurve(kCurveLength, 1.0f);
    const std::vector<int> endPoints = endPointsOnly();
    // A default-constructed path, so a new particle names no particular texture file.
    particle.setPath(XmlId::PartTexture, TFilePath());
    particle.setInt(XmlId::PartMaterialMode, 2);
    particle.setInt(XmlId::PartTilesX, 1);
    particle.setInt(XmlId::PartTilesY, 1);
    particle.setInt(XmlId::PartType, 1);
    particle.setFloat(XmlId::PartXPos, 0.0f);
    particle.setFloat(XmlId::PartYPos, 0.0f);
    particle.setInt(XmlId::PartEmitterType, 0);
    particle.setFloat(XmlId::PartEmitterWidth, 1.0f);
    particle.setFloat(XmlId::PartEmitterHeight, 1.0f);
    particle.setFloat(XmlId::PartEmitterDepth, 0.0f);
    particle.setInt(XmlId::PartMaxParticles, 250);
    particle.setFloat(XmlId::PartPerTime, 1.0f);
    particle.setInt(XmlId::PartPhiX, 22);
    particle.setInt(XmlId::PartPhiY, 22);
    // Here and for the velocity the minimum lies below the maximum, so a new particle starts with
    // a real range: 0.03 to 0.3 for the size and 0.01 to 0.02 for the velocity.
    particle.setFloat(XmlId::PartMinSize, 0.03f);
    particle.setFloat(XmlId::PartMaxSize, 0.3f);
    particle.setFloat(XmlId::PartMinVelocity, 0.01f);
    particle.setFloat(XmlId::PartMaxVelocity, 0.02f);
    // Minimum and maximum are equal, so the lifetime range of a new particle is the single value
    // 60.
    particle.setInt(XmlId::PartMinLife, 60);
    particle.setInt(XmlId::PartMaxLife, 60);
    // In both colours the three bytes are equal, 127 each here and 255 each in the maximum. The
    // range therefore runs from a mid grey to white, whichever byte holds red or blue.
    particle.setInt(XmlId::PartMinColor, 0x7F7F7F);
    particle.setInt(XmlId::PartMaxColor, 0xFFFFFF);
    particle.setInt(XmlId::PartRotationX, 0);
    particle.setInt(XmlId::PartRotationZ, 0);
    particle.setInt(XmlId::PartActiveStages, 1);
    // Four blend colours follow, numbered 0 to 3. Each has a colour, a curve and a control-point
    // list under the same number, and all four sets get identical defaults. Keep the three fields
    // of a number together when changing one.
    particle.setInt(XmlId::PartBlendColor0, 0);
    particle.setInt(XmlId::PartBlendColor1, 0);
    particle.setInt(XmlId::PartBlendColor2, 0);
    particle.setInt(XmlId::PartBlendColor3, 0);
    particle.setFloats(XmlId::PartBlendColorCurve0, zeroCurve);
    particle.setFloats(XmlId::PartBlendColorCurve1, zeroCurve);
    particle.setFloats(XmlId::PartBlendColorCurve2, zeroCurve);
    particle.setFloats(XmlId::PartBlendColorCurve3, zeroCurve);
    particle.setInts(XmlId::PartColorControlPoints0, endPoints);
    particle.setInts(XmlId::PartColorControlPoints1, endPoints);
    particle.setInts(XmlId::PartColorControlPoints2, endPoints);
    particle.setInts(XmlId::PartColorControlPoints3, endPoints);
    particle.setInt(XmlId::PartForceType, 0);
    particle.setFloat(XmlId::PartForceStrength, 0.0f);
    particle.setInt(XmlId::PartForceRotationX, 0);
    particle.setInt(XmlId::PartForceRotationZ, 0);
    particle.setFloat(XmlId::PartForceXPos, 0.0f);
    particle.setFloat(XmlId::PartForceYPos, 0.0f);
    particle.setFloat(XmlId::PartForceZPos, 0.0f);
    particle.setFloat(XmlId::PartForceBlend, 0.999f);
    // The size curve is the only one that starts at 1 throughout; the colour and tile curves are 0
    // throughout. Its control points still mark just the two ends.
    particle.setFloats(XmlId::PartBlendSizeCurve, unitCurve);
    particle.setInts(XmlId::PartSizeControlPoints, endPoints);
    particle.setInt(XmlId::PartBlendMaxTile, -1);
    particle.setFloats(XmlId::PartBlendTilesCurve, zeroCurve);
    particle.setInts(XmlId::PartBlendTilesControlPoints, endPoints);
}

// Hook registered by particleContainersDef. It writes the lead time and the two camera values, but
// not ParticleSystemsLinks, so linking particles to a new container is left to whoever creates it.
void initParticleContainerRecord(TDataRef& container) {
    container.setInt(XmlId::PartLeadTime, 0);
    container.setFloat(XmlId::PartCameraZPos, kCameraZ);
    container.setFloat(XmlId::PartCameraZoom, kCameraZoom);
}

}  // namespace

const TTableDef& textsDef() {
    // Text and sound change form at the same numbers. TextLang2 and TextSound2 have 1 and 8, the
    // lists TextLangAll and TextSoundAll have 8 and 23, and TextAll takes over from 23 as one link
    // list for both. TextLang1 and TextSound1 run up to 23 as well. A change to one of these
    // numbers has to be made in both chains.
    static const TTableDef definition = makeTableDef(XmlId::Text, TableIndex::Texts, kGame, -1,
                                                     {
                                                         {XmlId::TextLang1, kDataString, kGame, -1, 23},
                                                         {XmlId::TextLang2, kDataString, kGame, 1, 8},
                                                         {XmlId::TextLangAll, kDataStringList, kGame, 8, 23},
                                                         {XmlId::TextSound1, kDataPath, kGame, -1, 23},
                                                         {XmlId::TextSound2, kDataPath, kGame, 1, 8},
                                                         {XmlId::TextSoundAll, kDataPathList, kGame, 8, 23},
                                                         {XmlId::TextAll, kDataLinkList, kGame, 23, -1},
                                                     });
    return definition;
}

const TTableDef& textLanguagesDef() {
    // The table itself carries 23, the number at which TextAll replaces the separate text and
    // sound rows of a text. Its own rows can therefore stay at -1. Each record joins one string,
    // one sound path and a link to the language they belong to.
    static const TTableDef definition =
        makeTableDef(XmlId::TextLanguage, TableIndex::TextLanguages, kGame, 23,
                     {
                         {XmlId::TextLanguageText, kDataString, kGame, -1, -1},
                         {XmlId::TextLanguageSound, kDataPath, kGame, -1, -1},
                         {XmlId::TextLanguageLanguage, kDataLink, kGame, -1, -1},
                     });
    return definition;
}

// A language has no fields: it is known by its record name.
const TTableDef& languagesDef() {
    // The field list is empty, yet the lambda is still needed, because the callback must be set
    // before the table becomes const.
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(XmlId::Language, TableIndex::Languages, kGame, 23, {});
        // The callback is a static member function, passed without an object, so it cannot depend
        // on a particular adventure instance except through its arguments or shared state.
        table.setDeleteVetoCallback(TKorvantineAdventure::vetoLanguageDelete);
        return table;
    }();
    return definition;
}

const TTableDef& particlesDef() {
    // The table and each of its rows carry 41, as do the root's list of particles and the particle
    // links of screens and objects. The curves are kDataFloatList rows and the control points
    // kDataIntList rows; initParticleRecord relies on that split.
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(XmlId::Particle, TableIndex::Particles, kGame, 41,
                                       {
                                           {XmlId::PartTexture, kDataPath, kGame, 41, -1},
                                           {XmlId::PartMaterialMode, kDataInt, kGame, 41, -1},
                                           {XmlId::PartTilesX, kDataInt, kGame, 41, -1},
                                           {XmlId::PartTilesY, kDataInt, kGame, 41, -1},
                                           {XmlId::PartType, kDataInt, kGame, 41, -1},
                                           {XmlId::PartXPos, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartYPos, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartEmitterType, kDataInt, kGame, 41, -1},
                                           {XmlId::PartEmitterWidth, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartEmitterHeight, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartEmitterDepth, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartMaxParticles, kDataInt, kGame, 41, -1},
                                           {XmlId::PartPerTime, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartPhiX, kDataInt, kGame, 41, -1},
                                           {XmlId::PartPhiY, kDataInt, kGame, 41, -1},
                                           {XmlId::PartMinSize, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartMaxSize, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartMinVelocity, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartMaxVelocity, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartMinLife, kDataInt, kGame, 41, -1},
                                           {XmlId::PartMaxLife, kDataInt, kGame, 41, -1},
                                           {XmlId::PartMinColor, kDataInt, kGame, 41, -1},
                                           {XmlId::PartMaxColor, kDataInt, kGame, 41, -1},
                                           {XmlId::PartRotationX, kDataInt, kGame, 41, -1},
                                           {XmlId::PartRotationZ, kDataInt, kGame, 41, -1},
                                           {XmlId::PartActiveStages, kDataInt, kGame, 41, -1},
                                           {XmlId::PartBlendColor0, kDataInt, kGame, 41, -1},
                                           {XmlId::PartBlendColor1, kDataInt, kGame, 41, -1},
                                           {XmlId::PartBlendColor2, kDataInt, kGame, 41, -1},
                                           {XmlId::PartBlendColor3, kDataInt, kGame, 41, -1},
                                           {XmlId::PartBlendColorCurve0, kDataFloatList, kGame, 41, -1},
                                           {XmlId::PartBlendColorCurve1, kDataFloatList, kGame, 41, -1},
                                           {XmlId::PartBlendColorCurve2, kDataFloatList, kGame, 41, -1},
                                           {XmlId::PartBlendColorCurve3, kDataFloatList, kGame, 41, -1},
                                           {XmlId::PartColorControlPoints0, kDataIntList, kGame, 41, -1},
                                           {XmlId::PartColorControlPoints1, kDataIntList, kGame, 41, -1},
                                           {XmlId::PartColorControlPoints2, kDataIntList, kGame, 41, -1},
                                           {XmlId::PartColorControlPoints3, kDataIntList, kGame, 41, -1},
                                           {XmlId::PartForceType, kDataInt, kGame, 41, -1},
                                           {XmlId::PartForceStrength, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartForceRotationX, kDataInt, kGame, 41, -1},
                                           {XmlId::PartForceRotationZ, kDataInt, kGame, 41, -1},
                                           {XmlId::PartForceXPos, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartForceYPos, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartForceZPos, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartForceBlend, kDataFloat, kGame, 41, -1},
                                           {XmlId::PartBlendSizeCurve, kDataFloatList, kGame, 41, -1},
                                           {XmlId::PartSizeControlPoints, kDataIntList, kGame, 41, -1},
                                           {XmlId::PartBlendMaxTile, kDataInt, kGame, 41, -1},
                                           {XmlId::PartBlendTilesCurve, kDataFloatList, kGame, 41, -1},
                                           {XmlId::PartBlendTilesControlPoints, kDataIntList, kGame, 41, -1},
                                       });
        // Without this hook a new particle would lack the curves and control-point lists of
        // kCurveLength entries that initParticleRecord stores.
        table.setNewRecordCallback(initParticleRecord);
        return table;
    }();
    return definition;
}

const TTableDef& particleContainersDef() {
    // Only ParticleSystemsLinks names a target table, Particles, which makes a container a group
    // of particle records sharing one camera setting and lead time. That row has -1 as its first
    // number, while the other three repeat the table's 41.
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(
            XmlId::ParticleContainer, TableIndex::ParticleContainers, kGame, 41,
            {
                {XmlId::ParticleSystemsLinks, kDataLinkList, kGame, -1, -1, TableIndex::Particles},
                {XmlId::PartCameraZPos, kDataFloat, kGame, 41, -1},
                {XmlId::PartCameraZoom, kDataFloat, kGame, 41, -1},
                {XmlId::PartLeadTime, kDataInt, kGame, 41, -1},
            });
        // The hook depends on the two camera rows being kDataFloat and the lead time being
        // kDataInt; change a type in the list and the setter has to change with it.
        table.setNewRecordCallback(initParticleContainerRecord);
        return table;
    }();
    return definition;
}
