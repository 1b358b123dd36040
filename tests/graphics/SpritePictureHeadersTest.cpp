/*
 * Checks that loading a game file of version 22 completes its screens' picture descriptions from
 * the headers of the picture files. The fixture builds a small game, writes it to a temporary
 * directory and loads it into a second game object with TSpritePictureHeaders as the service. The
 * test then finds each screen by name and compares the cut and transparency mode of its sprite.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/GameBuilder.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsContext.h"
#include "graphics/PcxPicture.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/RendererGuard.h"
#include "graphics/SpritePictureHeaders.h"
#include "schema/GameFileWriter.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"
#include "support/TempDir.h"

namespace {

// A picture of an old game: its file alone, no cutting, transparency left automatic.
TSpriteDef uncutPicture(const std::string& path) {
    TSpriteDef picture;
    picture.setPath(TFilePath(path));
    return picture;
}

// A linear search in which the first match wins; an unknown name gives a default TDataRef.
TDataRef screenNamed(TKorvantineAdventure& game, const std::string& name) {
    TDataRefList screens;
    game.getTableObjects(TableIndex::Screens, screens, false);
    for (int index = 0; index < screens.count(); ++index) {
        if (screens.at(index).getName() == name) return screens.at(index);
    }
    return TDataRef();
}

class SpritePictureHeadersTest : public testing::Test {
protected:
    // A version-22 game whose screens show the pictures named, loaded with the service.
    void loadOldGame(const std::vector<std::pair<std::string, std::string>>& screens) {
        // The game is built in its own object, so whatever the test reads from the member game has
        // come through the file.
        TKorvantineAdventure old;
        buildTinyGame(old);
        TGameBuilder build(old);
        for (const auto& [name, picture] : screens)
            build.addScreen(name, "", TPoint{1, 1}).setSprite(XmlId::ScreenSprite, uncutPicture(picture));
        TGameFileOptions options;
        // An older version in the file is what makes the load run the step to version 23.
        options.version = 22;
        const std::string path = dir.file("old.kvd");
        ASSERT_TRUE(writeGameFile(old, path, options));
        TSpritePictureHeaders headers;
        ASSERT_TRUE(game.loadGame(path, "", headers));
    }

    TRecordingGraphics renderer;
    // Declared after renderer, so it is destroyed first and never leaves a dead renderer current.
    TRendererGuard current{&renderer};
    TTempDir dir;
    TKorvantineAdventure game;
};

TEST_F(SpritePictureHeadersTest, TheStepToVersion23CompletesScreenPicturesFromTheirFiles) {
    const std::string pcx =
        dir.write("room.pcx", pcxPicture(32, 16, [](int x, int y) { return makeColour(x, y, 7); }));
    const std::string png = dir.file("glass.png");
    // Needs ImageMagick's convert on the path. The PNG32 prefix forces an alpha channel into the
    // file, and the quotes keep the shell from reading the brackets.
    const std::string convert = "convert -size 20x10 xc:'rgba(255,0,0,0.5)' PNG32:'" + png + "'";
    ASSERT_EQ(std::system(convert.c_str()), 0);
    // One screen for each outcome: a file without alpha, one with alpha, and a path where no file
    // was written.
    loadOldGame({{"Pcx", pcx}, {"Png", png}, {"Lost", dir.file("missing.pcx")}});

    const TSpriteDef room = screenNamed(game, "Pcx").getSprite(XmlId::ScreenSprite);
    // Right and bottom name the last pixel, so 32 by 16 becomes 0 to 31 and 0 to 15.
    EXPECT_TRUE(rectEquals(room.getRect(), TRect{0, 0, 31, 15}));
    EXPECT_EQ(room.getTransparentMode(), TMotiv::kModeOpaque);
    EXPECT_FALSE(room.hasAlphaChannel());
    const TSpriteDef glass = screenNamed(game, "Png").getSprite(XmlId::ScreenSprite);
    EXPECT_TRUE(rectEquals(glass.getRect(), TRect{0, 0, 19, 9}));
    EXPECT_EQ(glass.getTransparentMode(), TMotiv::kModeAlpha);
    EXPECT_TRUE(glass.hasAlphaChannel());
    // A picture whose file is gone keeps what the old file stored.
    const TSpriteDef lost = screenNamed(game, "Lost").getSprite(XmlId::ScreenSprite);
    EXPECT_EQ(lost.getWidth(), 0);
    EXPECT_EQ(lost.getTransparentMode(), TMotiv::kModeAutomatic);
    // The headers are read with the picture loader current; the renderer is current again after.
    EXPECT_EQ(TGraphicsContext::get().getCurrent(), &renderer);
}

}  // namespace
