/*
 * Checks speech texts from their start to their end: splitting into pages and lines, turning pages
 * by click, time or sound, placing the text by its speaker, and storing and restoring it. A text
 * is started from a record in the current language; after that the clock, update() and nextPage()
 * move it on. The fake services log what speakers and sounds are told to do. Background texts also
 * register with the engine, which pauses and resumes them together, while main texts do not.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "FakeSpeechTextServices.h"
#include "engine/CurrentLanguage.h"
#include "engine/SpeechText.h"
#include "engine/SpeechTextList.h"
#include "graphics/ViewRecord.h"
#include "schema/TableIndex.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class SpeechTextTest : public ::testing::Test {
protected:
    SpeechTextTest() {
        english = h.build.language("English");
        // The language must be set before a text starts, since it chooses which of the record's
        // strings is shown.
        h.engine.setLanguage(english.getId());
        font = h.build.addFont("font.png", TPoint{8, 10});
        speech.fontList.load({font});
        speech.fontList.setDefaultFont(font);
        speech.screen = h.screen;
        hero = h.person("Hero");
        hero.setLink(XmlId::PersonFont, font);
        // The speaker's area on screen. Its top edge at 200 leaves room for a text above it, which
        // the placement test relies on.
        speech.rects["Hero"] = TRect{300, 200, 340, 300};
        // The view is global, so each test starts it afresh: 640 x 480, unscrolled, with the scene
        // no larger than the view.
        currentView.reset();
        currentView.scrollX = currentView.scrollY = 0;
        currentView.width = currentView.sceneWidth = 640;
        currentView.height = currentView.sceneHeight = 480;
    }

    TDataRef text(const std::string& string, const std::string& sound = "") {
        TDataRef record = h.build.addText(h.screen, XmlId::ScreenTexts, {});
        h.build.setText(record, {string}, sound);
        return record;
    }
    // A main text without a speaker, which is why the font and the position have to be given.
    void say(TSpeechText& shown, const std::string& string, const std::string& sound = "") {
        shown.start(text(string, sound), TDataRef(), font, TPoint{10, 20}, false);
    }

    TEngineHarness h;
    TFakeSpeechTextServices speech;
    TDataRef english;
    TDataRef font;
    TDataRef hero;
};

TEST_F(SpeechTextTest, ClicksTurnThePagesUntilTheTextEnds) {
    TSpeechText shown(h.engine, speech);
    say(shown, "Hello<p>World");
    EXPECT_TRUE(shown.isActive());
    EXPECT_EQ(shown.getCurrentPage(), "Hello");
    // A plain <p> page has no time limit, so even 100 seconds do not turn it; only a click does.
    h.clock.advance(100000);
    shown.update();
    EXPECT_EQ(shown.getCurrentPage(), "Hello");
    shown.nextPage();
    EXPECT_EQ(shown.getCurrentPage(), "World");
    EXPECT_TRUE(shown.isActive());
    // A click on the last page ends the text.
    shown.nextPage();
    EXPECT_FALSE(shown.isActive());
    EXPECT_EQ(shown.getPosition().x, 10);
    EXPECT_EQ(shown.getPosition().y, 20);
}

TEST_F(SpeechTextTest, TimedPagesTurnWhenTheirTimeIsUp) {
    struct TRow {
        const char* text;
        uint32_t time;
    };
    // A bare number counts seconds and "ms" milliseconds. <pt> without a number gives this page
    // 1000 ms, and "ms" without a number gives 0, so that page turns at the first update.
    const TRow rows[] = {
        {"Hello<pt>World", 1000}, {"A<p2>World", 2000}, {"A<p250ms>World", 250}, {"A<pms>World", 0}};
    for (const TRow& row : rows) {
        TSpeechText shown(h.engine, speech);
        say(shown, row.text);
        // The page must hold until one millisecond before its time and turn exactly on it. A time
        // of 0 skips this part, as the unsigned 0 - 1 would wrap to a huge advance.
        if (row.time > 0) {
            h.clock.advance(row.time - 1);
            shown.update();
            EXPECT_NE(shown.getCurrentPage(), "World") << row.text;
            h.clock.advance(1);
        }
        shown.update();
        EXPECT_EQ(shown.getCurrentPage(), "World") << row.text;
    }
}

TEST_F(SpeechTextTest, AnAudioPageWaitsForItsSoundOrForAClick) {
    TSpeechText shown(h.engine, speech);
    say(shown, "Hi<p500ms>there<pa>", "hi.ogg");
    ASSERT_FALSE(speech.calls.empty());
    const std::string played = speech.calls.back();
    EXPECT_EQ(played.substr(0, 5), "play ");
    const std::string sound = played.substr(5);
    EXPECT_NE(sound.find("hi.ogg"), std::string::npos);
    h.clock.advance(500);
    shown.update();
    EXPECT_EQ(shown.getCurrentPage(), "there");
    EXPECT_TRUE(shown.isWaitingForAudio());
    h.clock.advance(60000);
    // Time alone does not end an audio page, however long it is.
    shown.update();
    EXPECT_TRUE(shown.isActive());
    // An empty set of playing sounds stands for the sound having ended, which the next update
    // notices.
    speech.playing.clear();
    shown.update();
    EXPECT_FALSE(shown.isActive());

    // Without a sound there is nothing to wait for. The page then behaves like a plain one: a wait
    // of -1 means no time limit, and it stays until a click.
    say(shown, "there<pa>");
    EXPECT_FALSE(shown.isWaitingForAudio());
    EXPECT_EQ(shown.getTimeToWait(), -1);
    shown.update();
    EXPECT_TRUE(shown.isActive());
}

TEST_F(SpeechTextTest, AnInvalidTagIsLoggedAsAnArgumentAndStopsTheText) {
    TLogCapture log;
    TSpeechText shown(h.engine, speech);
    // The text before the bad tag is still shown as the page. The %s%n must appear unchanged in
    // the log: the text is passed as an argument and never serves as the format.
    say(shown, "A<p2x>%s%n");
    EXPECT_FALSE(shown.isActive());
    EXPECT_EQ(shown.getCurrentPage(), "A");
    EXPECT_EQ(log.text(), "Warning: Invalid tag in text: 'A<p2x>%s%n'");
    log.clear();
    // A tag that is not closed before the end of the text counts as invalid too.
    say(shown, "Score <v=points");
    EXPECT_FALSE(shown.isActive());
    EXPECT_EQ(log.text(), "Warning: Invalid tag in text: 'Score <v=points'");
}

TEST_F(SpeechTextTest, ValuesComeFromTheStoreByExactName) {
    h.value("points", 12);
    // Two values share the name, and the first one, 12, is used. Names are case-sensitive, so
    // Points is not found and shows as '?'.
    h.value("points", 99);
    TSpeechText shown(h.engine, speech);
    say(shown, "Score: <v=points> <v=Points>");
    EXPECT_EQ(shown.getCurrentPage(), "Score: 12 '?'");
}

TEST_F(SpeechTextTest, TheCurrentLanguageChoosesTheString) {
    TDataRef german = h.build.addLanguage("Deutsch");
    // The strings follow the order of the languages: the first belongs to English, the second to
    // the language added after it.
    TDataRef record = h.build.addText(h.screen, XmlId::ScreenTexts, {"Hello", "Hallo"});
    TCurrentLanguage language(h.engine);
    EXPECT_EQ(language.textOf(record), "Hello");
    language.setCurrentLanguage(german);
    EXPECT_EQ(language.textOf(record), "Hallo");
    // A null language is ignored and the current one stays.
    language.setCurrentLanguage(TDataRef());
    EXPECT_EQ(language.getCurrentLanguage(), german.getId());
    TSpeechText shown(h.engine, speech);
    shown.start(record, TDataRef(), font, TPoint{0, 0}, false);
    EXPECT_EQ(shown.getCurrentPage(), "Hallo");
    // The third language has no string in this record, so its text is empty and ends as soon as it
    // starts.
    language.setCurrentLanguage(h.build.addLanguage("Nowhere"));
    shown.start(record, TDataRef(), font, TPoint{0, 0}, false);
    EXPECT_FALSE(shown.isActive());
    EXPECT_EQ(language.textOf(record), "");
}

TEST_F(SpeechTextTest, TheSpeakerTalksWithTheTextAboveItOrBesideIt) {
    TSpeechText shown(h.engine, speech);
    // No font is given, so the one linked to the speaker applies. A walking speaker is stopped
    // before it begins to talk.
    shown.start(text("ab\ncd"), hero, TDataRef(), TPoint{0, 0}, false);
    EXPECT_EQ(speech.calls, (std::vector<std::string>{"stopWalking Hero", "talk Hero"}));
    ASSERT_EQ(shown.getLines().size(), 2u);
    // Measuring uses the current font, so it has to be the speaker's for the expected sizes to
    // match.
    speech.fontList.setCurrentFont(font);
    // Centred over the speaker, (300 + 340) / 2 = 320, with the lower edge of the text on the top
    // edge of the speaker at 200.
    EXPECT_EQ(shown.getPosition().x, 320);
    EXPECT_EQ(shown.getPosition().y, 200 - speech.fontList.measureText("ab\ncd").height);
    // With the top at 5 the text no longer fits above. It moves beside the speaker: x is the
    // middle of the text, so half its width is added to the right edge at 60, and y is the
    // speaker's top.
    speech.rects["Hero"] = TRect{20, 5, 60, 100};
    shown.start(text("ab"), hero, TDataRef(), TPoint{0, 0}, false);
    EXPECT_EQ(shown.getPosition().x, 60 + (speech.fontList.measureText("ab").width >> 1));
    EXPECT_EQ(shown.getPosition().y, 5);
    shown.stop();
    EXPECT_EQ(speech.calls.back(), "endTalk Hero");
    EXPECT_TRUE(shown.getSpeaker().isNull());
}

TEST_F(SpeechTextTest, AMenuPausesTheBackgroundTextsButNotTheMainText) {
    TSpeechText main(h.engine, speech);
    say(main, "M<p1>N");
    TSpeechText background(h.engine, speech, text("B<p1>C"), TDataRef(), font, TPoint{0, 0}, true);
    // Only the background text is in the engine's list, which is why pausing all texts leaves the
    // main text running.
    ASSERT_EQ(h.engine.texts().texts().size(), 1u);
    h.engine.texts().pauseAllTexts();
    h.clock.advance(5000);
    main.update();
    background.update();
    EXPECT_EQ(main.getCurrentPage(), "N");
    EXPECT_EQ(background.getCurrentPage(), "B");
    h.engine.texts().resumeAllTexts();
    // The pause came before any of the page's 1000 ms had passed, and the 5000 ms spent paused do
    // not count. The full second is still to run.
    h.clock.advance(999);
    background.update();
    EXPECT_EQ(background.getCurrentPage(), "B");
    h.clock.advance(1);
    background.update();
    EXPECT_EQ(background.getCurrentPage(), "C");
}

TEST_F(SpeechTextTest, StandingSpeakersOnAnEnteredScreenTalkAgain) {
    TSpeechText background(h.engine, speech, text("B"), hero, TDataRef(), TPoint{0, 0}, true);
    speech.calls.clear();
    h.engine.texts().resumeTalkingOnScreen(h.screen);
    EXPECT_EQ(speech.calls, (std::vector<std::string>{"talk Hero"}));
    // A walking speaker must not be set talking, neither on entering the screen nor on resuming,
    // so the log keeps its single entry.
    speech.walking.insert("Hero");
    h.engine.texts().resumeTalkingOnScreen(h.screen);
    h.engine.texts().pauseAllTexts();
    h.engine.texts().resumeAllTexts();
    EXPECT_EQ(speech.calls.size(), 1u);
}

TEST_F(SpeechTextTest, ARestoredTextKeepsItsPageTimeAndLines) {
    TSpeechText shown(h.engine, speech);
    TDataRef record = text("one\ntwo<p2>three<pa>", "s.wav");
    shown.start(record, hero, TDataRef(), TPoint{0, 0}, false);
    h.clock.advance(1500);
    // Stored after 1500 of the page's 2000 ms, so the restored text has 500 left: 499 are too few
    // and one more turns the page.
    shown.store();
    TSpeechText restored(h.engine, speech);
    restored.restore(record);
    EXPECT_EQ(restored.getCurrentPage(), "one\ntwo");
    EXPECT_EQ(restored.getLines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(restored.getSpeaker(), hero);
    EXPECT_TRUE(restored.isActive());
    h.clock.advance(499);
    restored.update();
    EXPECT_EQ(restored.getCurrentPage(), "one\ntwo");
    h.clock.advance(1);
    restored.update();
    EXPECT_EQ(restored.getCurrentPage(), "three");
    // The restored text has no sound of its own playing, so its audio page does not wait for one.
    EXPECT_FALSE(restored.isWaitingForAudio());
    h.clock.advance(500);
    shown.update();
    ASSERT_TRUE(shown.isWaitingForAudio());
    // The first saved state is removed, so that the restore below reads the one stored during the
    // audio page.
    record.findSavedObject(TableIndex::TextsSave).deleteObject();
    shown.store();
    TSpeechText again(h.engine, speech);
    again.restore(record);
    EXPECT_TRUE(again.isWaitingForAudio());
    // The sound is not started again, so the page ends at once.
    again.update();
    EXPECT_FALSE(again.isActive());
}

TEST_F(SpeechTextTest, ASavedTextComesBackWithItsLineEnds) {
    TSpeechText shown(h.engine, speech);
    TDataRef record = text("one\ntwo<p>three\r\nfour");
    shown.start(record, hero, TDataRef(), TPoint{0, 0}, false);
    shown.store();
    TTempDir directory;
    const std::string path = directory.file("savegame01.dat");
    ASSERT_TRUE(h.game.saveSaveGame(path, "key"));
    // Without its saved object in memory, the text can only come back from the file.
    record.findSavedObject(TableIndex::TextsSave).deleteObject();
    ASSERT_TRUE(h.game.loadSaveGame(path, nullptr, "key", false));
    TSpeechText restored(h.engine, speech);
    restored.restore(record);
    EXPECT_EQ(restored.getLines(), (std::vector<std::string>{"one", "two"}));
    restored.nextPage();
    // A restored text can still turn to its later pages, and \r\n splits lines just as \n does.
    EXPECT_EQ(restored.getLines(), (std::vector<std::string>{"three", "four"}));
}

TEST_F(SpeechTextTest, TheListKeepsOneTextPerSpeaker) {
    TSpeechTextList texts(h.engine, speech);
    texts.addBackgroundText(text("first"), hero, TDataRef(), TPoint{0, 0});
    texts.addBackgroundText(text("second"), hero, TDataRef(), TPoint{0, 0});
    texts.addBackgroundText(text("free<p1>x"), TDataRef(), font, TPoint{0, 0});
    texts.addBackgroundText(text("free too"), TDataRef(), font, TPoint{0, 0});
    // The second text of the speaker replaced the first, while texts without a speaker do not
    // displace each other: 1 + 2 = 3.
    EXPECT_EQ(texts.backgroundTexts().size(), 3u);
    const TDataRef said = text("main");
    texts.showMainText(said, hero, TDataRef(), TPoint{0, 0});
    // A main text takes its speaker over and removes that speaker's background text. As long as it
    // is shown, a new background text for the same speaker is refused, as the next count shows.
    EXPECT_EQ(texts.backgroundTexts().size(), 2u);
    EXPECT_TRUE(texts.isMainTextOf(said));
    texts.addBackgroundText(text("third"), hero, TDataRef(), TPoint{0, 0});
    EXPECT_EQ(texts.backgroundTexts().size(), 2u);
    texts.backgroundTexts()[1]->stop();
    // Drawing also removes background texts that have ended, so the list shrinks here and not at
    // stop().
    EXPECT_TRUE(texts.drawTexts());
    EXPECT_EQ(texts.backgroundTexts().size(), 1u);
    texts.nextMainTextPage();
    EXPECT_FALSE(texts.isMainTextShown());
    // The result tells whether a main text is shown: it is false although one background text is
    // still there.
    EXPECT_FALSE(texts.drawTexts());
    texts.stopAllTexts();
    EXPECT_TRUE(texts.backgroundTexts().empty());
    // Stopping the list must also clear the engine's own list of background texts, which would
    // otherwise keep pointers to texts that are gone.
    EXPECT_TRUE(h.engine.texts().texts().empty());
}

}  // namespace
