/*
 * Lists the schema's tables once, each as a name id with the function that answers its definition.
 * Filling the list calls none of these functions, so a table is built only when somebody calls its
 * entry.
 */
#include "schema/tables/GameTables.h"

#include "schema/XmlIds.h"

const std::vector<TGameTable>& gameTables() {
    // A position here is not a table index: Loadings, index 21, stands at position 0 and moves
    // Persons, index 0, to position 1, while Particles, index 22, stands at 22 again.
    static const std::vector<TGameTable> tables = {
        {XmlId::Loadings, loadingsDef},
        {XmlId::Persons, personsDef},
        {XmlId::Bags, bagsDef},
        {XmlId::Buttons, buttonsDef},
        {XmlId::Fonts, fontsDef},
        {XmlId::Screens, screensDef},
        {XmlId::Points, pointsDef},
        {XmlId::Objects, objectsDef},
        {XmlId::Actions, actionsDef},
        {XmlId::ActionParts, actionPartsDef},
        {XmlId::Animations, animationsDef},
        {XmlId::Conditions, conditionsDef},
        {XmlId::Dialogs, dialogsDef},
        {XmlId::DialogParts, dialogPartsDef},
        {XmlId::Sprites, spritesDef},
        {XmlId::Texts, textsDef},
        {XmlId::Cursors, cursorsDef},
        {XmlId::CommentSets, commentSetsDef},
        {XmlId::Outfits, outfitsDef},
        {XmlId::Languages, languagesDef},
        {XmlId::TextLanguages, textLanguagesDef},
        {XmlId::Values, valuesDef},
        {XmlId::Particles, particlesDef},
        {XmlId::ParticleContainers, particleContainersDef},
        {XmlId::TextsSave, textsSaveDef},
        {XmlId::ActionsSave, actionsSaveDef},
        {XmlId::AnimationsSave, animationsSaveDef},
    };
    return tables;
}
