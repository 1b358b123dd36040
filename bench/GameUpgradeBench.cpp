// The format upgrade of a generated version-22 game, as a file read leaves it: screens with
// border points, objects with texts and actions whose parts say those texts, and objects whose
// dialogs, which go to the person with the links into them, have choices that their actions
// name. Measured at 20 000, 40 000 and 80 000 action parts; the time should grow linearly (at
// most 2.2 times for twice the size).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/Log.h"
#include "schema/UpgradeTestGame.h"

namespace {

constexpr int kObjectsPerScreen = 10;
constexpr int kPartsPerAction = 4;
constexpr int kChoicesPerDialog = 5;

class TQuietLog : public TLogSink {
public:
    void write(const std::string&) override {}
};

void addBorder(TUpgradeTestGame& test, TDataRef& screen) {
    TDataRef corners[4];
    const TPoint positions[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int i = 0; i < 4; ++i) corners[i] = test.addPoint(screen, XmlId::ScreenBorders, positions[i]);
    for (int i = 0; i < 4; ++i) TUpgradeTestGame::relate(corners[i], corners[(i + 1) % 4]);
}

// An object with a text and one action: say the text, play a sound, walk, play music.
void addObject(TUpgradeTestGame& test, TDataRef& screen, int number) {
    TDataRef object =
        test.add(TableIndex::Objects, screen, XmlId::ScreenObjects, "object" + std::to_string(number));
    object.setRect(XmlId::ObjectArea, {number, 10, number + 20, 40});
    TDataRef sprite = test.add(TableIndex::Sprites, object, XmlId::ObjectSprite);
    sprite.setSprite(XmlId::SpriteSprite, TUpgradeTestGame::picture("object.png", {0, 0, 19, 29}));
    TDataRef text = test.add(TableIndex::Texts, object, XmlId::ObjectTexts, "text");
    text.setString(XmlId::TextLang1, "Nothing special.");
    TDataRef action = test.add(TableIndex::Actions, object, XmlId::ObjectActions);
    const int commands[kPartsPerAction] = {1, 10, 24, 20};
    for (const int command : commands) {
        TDataRef part = test.add(TableIndex::ActionParts, action, XmlId::ActionActionParts);
        part.setInt(XmlId::ActionPartCommand, command);
        if (command == 1) part.setLink(XmlId::ActionPartLink, text);
    }
}

// The object's first dialog, whose last choice the object's action names.
void addDialog(TUpgradeTestGame& test, TDataRef& object) {
    TDataRef dialog = test.add(TableIndex::Dialogs, object, XmlId::ObjectDialogs);
    TDataRef choice;
    for (int i = 0; i < kChoicesPerDialog; ++i) {
        choice = test.add(TableIndex::DialogParts, dialog, XmlId::DialogDialogParts);
        TDataRef text = test.add(TableIndex::Texts, object, XmlId::ObjectTexts, "choice");
        text.setString(XmlId::TextLang1, "Tell me more.");
        choice.setLink(XmlId::DialogPartText, text);
    }
    TDataRef action = TUpgradeTestGame::entries(object, XmlId::ObjectActions).at(0);
    test.add(TableIndex::ActionParts, action, XmlId::ActionActionParts)
        .setLink(XmlId::ActionPartLink, choice);
}

// A game of about parts action parts (each object brings kPartsPerAction).
std::unique_ptr<TUpgradeTestGame> generate(int parts) {
    auto test = std::make_unique<TUpgradeTestGame>();
    test->add(TableIndex::Persons, test->root(), XmlId::PersonLinks, "hero");
    const int objects = parts / kPartsPerAction;
    TDataRef screen;
    for (int number = 0; number < objects; ++number) {
        if (number % kObjectsPerScreen == 0) {
            screen = test->addScreen("screen" + std::to_string(number));
            addBorder(*test, screen);
            test->add(TableIndex::Points, screen, XmlId::ScreenPoints)
                .setPoint(XmlId::PointPosition, {50, 50});
        }
        addObject(*test, screen, number);
        TDataRefList screenObjects;
        screen.getLinkList(XmlId::ScreenObjects, screenObjects);
        TDataRef object = screenObjects.at(screenObjects.count() - 1);
        if (number % kObjectsPerScreen == 0) addDialog(*test, object);
    }
    return test;
}

void BM_UpgradeVersion22(benchmark::State& state) {
    TQuietLog quiet;
    TLogSink* previous = setLogSink(&quiet);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TUpgradeTestGame> test = generate(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        test->upgrade(22);
        state.PauseTiming();
        test.reset();
        state.ResumeTiming();
    }
    setLogSink(previous);
    state.counters["parts"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_UpgradeVersion22)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
