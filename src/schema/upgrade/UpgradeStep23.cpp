/*
 * Converts old game records table by table into the layout with languages, a first person, picture
 * records and menu screens. The sub-steps hand results on through the records and through
 * context_, which holds the default language. Their order matters: addDefaultLanguage must come
 * before upgradeRoot, which links that language, and upgradeScreens must set ScreenMenu before
 * upgradeActions reads it. Records are edited in place, and a missing picture or link mostly means
 * that the value concerned is skipped.
 */
#include "schema/upgrade/UpgradeStep23.h"

#include <string>
#include <vector>

#include "base/Rect.h"
#include "files/FilePath.h"
#include "schema/KorvantineAdventure.h"
#include "schema/PictureHeaderService.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/Upgrade23Dialogs.h"
#include "schema/upgrade/Upgrade23Objects.h"
#include "schema/upgrade/Upgrade23Persons.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "store/DataRefList.h"
#include "store/Motiv.h"
#include "store/SpriteDef.h"

namespace {

const char* const kDefaultLanguageName = "default";
const char* const kButtonTextName = "##button";
constexpr int kLetterSpacing = 2;
constexpr int kAreaCommand = 10;
constexpr int kPathCommand = 24;
constexpr int kPathEnd = 100;
// Values of ActionExecutionType: upgradeActions turns 9 into 6, and 6 into 7 for actions on menu
// screens.
constexpr int kStandardExecution = 6;
constexpr int kMenuExecution = 7;
constexpr int kOldStandardExecution = 9;

// The letters of a font in the order of its picture: the printable ASCII characters, then the
// German umlauts and sharp s in ISO-8859-1.
std::string fontAlphabet() {
    // 94 characters from '!' to '~' and 7 German letters make 101. The blank (32) is left out, and
    // a letter's index here must match its rectangle in FontLetters.
    std::string alphabet;
    for (int code = 33; code <= 126; ++code) alphabet += static_cast<char>(code);
    alphabet += "\xDC\xC4\xD6\xFC\xE4\xF6\xDF";
    return alphabet;
}
}  // namespace

TUpgradeStep23::TUpgradeStep23(TKorvantineAdventure& game, TPictureHeaderService& headers)
    : context_(game, headers) {}

void TUpgradeStep23::run() {
    completeScreenPictures();
    addDefaultLanguage();
    upgradeFonts();
    upgradeRoot();
    chooseFirstPerson();
    upgradeBags();
    TUpgrade23Persons(context_).run();
    upgradeActionParts();
    TUpgrade23Dialogs(context_).run();
    showLoadingPicture();
    TUpgrade23Objects(context_).run();
    upgradeButtons();
    upgradeScreens();
    upgradeActions();
    upgradeTexts();
}

void TUpgradeStep23::completeScreenPictures() {
    context_.forEachRecord(TableIndex::Screens, [this](TDataRef& screen) {
        TSpriteDef picture = screen.getSprite(XmlId::ScreenSprite);
        // A width of 0 means that the size is still unknown. Unlike in upgradeFont, a header that
        // cannot be read leaves the stored picture untouched.
        if (picture.getWidth() != 0) return;
        if (context_.headers().fillDefFromPcx(picture)) screen.setSprite(XmlId::ScreenSprite, picture);
    });
}

void TUpgradeStep23::addDefaultLanguage() {
    TDataRef root = context_.root();
    TDataRef language = TUpgradeRecords::createOwned(root, TableIndex::Languages, XmlId::GameLanguages);
    language.setName(kDefaultLanguageName);
    // Kept in the context because later sub-steps need the same record again.
    context_.setDefaultLanguage(language);
}

void TUpgradeStep23::upgradeFonts() {
    context_.forEachRecord(TableIndex::Fonts, [this](TDataRef& font) { upgradeFont(font); });
}

void TUpgradeStep23::upgradeFont(TDataRef& font) {
    TSpriteDef picture(font.getMotiv(XmlId::FontMotiv));
    // Stored also when the header cannot be read: the picture is the font's all the same.
    if (picture.getWidth() == 0) context_.headers().fillDefFromPcx(picture);
    font.setSprite(XmlId::FontSprite, picture);
    font.setString(XmlId::FontAlphabet, fontAlphabet());
    font.setInt(XmlId::FontLetterSpacing, kLetterSpacing);
    std::vector<TRect> letters;
    // The first rectangle is dropped, so that the former second one moves to index 0, where the
    // alphabet has '!'. A list of 102 leaves 101, one for each letter. The count test keeps erase
    // away from an empty list.
    if (font.getRects(XmlId::FontLetters, letters) > 0) {
        letters.erase(letters.begin());
        font.setRects(XmlId::FontLetters, letters);
    }
}

void TUpgradeStep23::upgradeRoot() {
    TDataRef root = context_.root();
    root.setLink(XmlId::GameStandardLanguage, context_.defaultLanguage());
    root.setBool(XmlId::GameDragableObjects, true);
}

void TUpgradeStep23::chooseFirstPerson() {
    TDataRef root = context_.root();
    TDataRef person = root.getLink(XmlId::FirstScreen).getLink(XmlId::ScreenPerson);
    // The person of the first screen is preferred. A missing link, or one to a record of another
    // table, falls back to the first record of the persons table.
    if (!TUpgradeRecords::isRecordOf(person, TableIndex::Persons))
        person = context_.records(TableIndex::Persons).at(0);
    root.setLink(XmlId::GameFirstPerson, person);
}

void TUpgradeStep23::upgradeBags() {
    const TDataRef root = context_.root();
    // The command and font that the root held once for the whole game are now given to each bag.
    context_.forEachRecord(TableIndex::Bags, [&root](TDataRef& bag) {
        bag.setLink(XmlId::BagStandardCommand, root.getLink(XmlId::StandardCommand));
        bag.setLink(XmlId::BagTextFont, root.getLink(XmlId::CurrentFont));
        bag.setInt(XmlId::BagDisplacement, 1);
    });
}

void TUpgradeStep23::upgradeActionParts() {
    context_.forEachRecord(TableIndex::ActionParts, [](TDataRef& part) {
        // Only two commands get new values: 10 gets ActionPartInt 1, and 24 gets the pair 0 and
        // 100. Parts with other commands keep theirs.
        const int command = part.getInt(XmlId::ActionPartCommand);
        if (command == kAreaCommand) part.setInt(XmlId::ActionPartInt, 1);
        if (command == kPathCommand) {
            part.setInt(XmlId::ActionPartInt, 0);
            part.setInt(XmlId::ActionPartAltInt, kPathEnd);
        }
    });
}

void TUpgradeStep23::showLoadingPicture() {
    const TDataRef screen = context_.root().getLink(XmlId::LoadingScreen);
    // The first picture of the loading screen's first object becomes its ObjectSprite, the link
    // through which TUpgradeOperations::getLoadingScreenSprite finds the picture.
    TDataRef object = TUpgradeRecords::entries(screen, XmlId::ScreenObjects).at(0);
    const TDataRef sprite = TUpgradeRecords::entries(object, XmlId::ObjectSprites).at(0);
    if (!sprite.isNull()) context_.linkReplacing(object, XmlId::ObjectSprite, sprite);
}

void TUpgradeStep23::upgradeButtons() {
    context_.forEachRecord(TableIndex::Buttons, [this](TDataRef& button) {
        context_.addNameText(button, XmlId::ButtonName, button.getName(), kButtonTextName);
        const TMotiv active = button.getMotiv(XmlId::ButtonImageActive);
        // An empty old picture is not copied, so whatever the linked picture record already holds
        // survives.
        if (!active.isEmpty())
            button.getLink(XmlId::ButtonActiveSprite).setSprite(XmlId::SpriteSprite, TSpriteDef(active));
        const TMotiv inactive = button.getMotiv(XmlId::ButtonImageInActive);
        if (!inactive.isEmpty())
            button.getLink(XmlId::ButtonInActiveSprite).setSprite(XmlId::SpriteSprite, TSpriteDef(inactive));
    });
}

void TUpgradeStep23::upgradeScreens() {
    const TDataRef cursor = context_.standardCursor();
    context_.forEachRecord(TableIndex::Screens, [&cursor](TDataRef& screen) {
        // Reverses the order of the objects: for a, b, c the loop gives c 0, b 1 and a 2. The list
        // is read once beforehand, so the new numbers do not affect which object comes next.
        TDataRefList objects = TUpgradeRecords::entries(screen, XmlId::ScreenObjects);
        const int count = objects.count();
        for (int index = 0; index < count; ++index) {
            TDataRef object = objects.at(count - 1 - index);
            object.setOrder(index);
        }
        // A screen without a person counts as a menu. Only these get the standard cursor; the
        // others keep their own.
        const bool menu = screen.getLink(XmlId::ScreenPerson).isNull();
        if (menu) screen.setLink(XmlId::ScreenCursor, cursor);
        screen.setBool(XmlId::ScreenMenu, menu);
    });
}

void TUpgradeStep23::upgradeActions() {
    const TDataRef command = context_.root().getLink(XmlId::StandardCommand);
    context_.forEachRecord(TableIndex::Actions, [this, &command](TDataRef& action) {
        if (action.getInt(XmlId::ActionExecutionType) == kOldStandardExecution) {
            action.setInt(XmlId::ActionExecutionType, kStandardExecution);
            action.setLink(XmlId::ActionCommand, command);
        }
        // The type is read again on purpose, so an action can pass through both changes: on a menu
        // screen 9 becomes 6 and then 7, and it keeps the command link set above.
        if (action.getInt(XmlId::ActionExecutionType) == kStandardExecution && isOnMenuScreen(action))
            action.setInt(XmlId::ActionExecutionType, kMenuExecution);
    });
}

// Follows the owners upwards from action to object to screen, so an action that belongs to
// anything but an object gives false. The fixture screen is excluded even when it is marked as a
// menu.
bool TUpgradeStep23::isOnMenuScreen(const TDataRef& action) const {
    const TDataRef object = action.getParent();
    if (!TUpgradeRecords::isRecordOf(object, TableIndex::Objects)) return false;
    const TDataRef screen = object.getParent();
    return TUpgradeRecords::isRecordOf(screen, TableIndex::Screens) && screen.getBool(XmlId::ScreenMenu) &&
           screen != context_.root().getLink(XmlId::FixtureScreen);
}

void TUpgradeStep23::upgradeTexts() {
    context_.forEachRecord(TableIndex::Texts, [this](TDataRef& text) {
        const std::string string = text.getString(XmlId::TextLang1);
        const TFilePath sound = text.getPath(XmlId::TextSound1);
        // Either a string or a sound is enough; a text with neither gets no language record.
        if (!string.empty() || !sound.isEmpty())
            context_.addTextLanguage(text, string, sound, text.getName());
    });
}
