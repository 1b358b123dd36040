#pragma once

#include <string>
#include <vector>

#include "schema/KorvantineAdventure.h"
#include "schema/PictureHeaderService.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/GameUpgrade.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"
#include "store/SpriteDef.h"

// Answers every picture as a 32x16 picture without alpha, as a PCX header would.
class TStubPictureHeaders : public TPictureHeaderService {
public:
    bool fillDefFromPcx(TSpriteDef& description) override {
        if (description.getTransparentMode() == TMotiv::kModeAutomatic)
            description.setTransparentMode(-1, {});
        description.setHasAlphaChannel(false);
        if (description.getWidth() == 0) description.setRect(TRect{0, 0, 31, 15});
        ++calls;
        return true;
    }
    int calls = 0;
};

// An empty store that records are added to as a file read adds them: without new-record
// hooks, every field at its type default until set. Old fields are set by the test.
class TUpgradeTestGame {
public:
    TUpgradeTestGame() { game.reset(); }

    TDataRef root() const { return game.getRoot(); }
    TDataRef add(int tableIndex, const TDataRef& parent, int fieldId, const std::string& name = "") {
        TDataRef record = game.getStore().createObject(tableIndex, parent, fieldId, -1, -1, TIdChoice::Next,
                                                       TRecordHook::Skip);
        if (!name.empty()) record.setName(name);
        return record;
    }
    TDataRef addScreen(const std::string& name = "screen") {
        return add(TableIndex::Screens, root(), XmlId::ScreenLinks, name);
    }
    TDataRef addPoint(const TDataRef& owner, int fieldId, TPoint position) {
        TDataRef point = add(TableIndex::Points, owner, fieldId);
        point.setPoint(XmlId::PointPosition, position);
        return point;
    }
    static void relate(TDataRef& a, TDataRef& b) {
        a.setLink(XmlId::PointRelations, b);
        b.setLink(XmlId::PointRelations, a);
    }
    // Runs the chain as a load of a file of that version does.
    bool upgrade(int version) { return TGameUpgrade(game, headers).run(version); }

    static std::vector<TDataRef> entries(const TDataRef& record, int fieldId) {
        TDataRefList list;
        record.getLinkList(fieldId, list);
        std::vector<TDataRef> out;
        for (int index = 0; index < list.count(); ++index) out.push_back(list.at(index));
        return out;
    }
    std::vector<TDataRef> records(int tableIndex) {
        TDataRefList list;
        game.getTableObjects(tableIndex, list, false);
        std::vector<TDataRef> out;
        for (int index = 0; index < list.count(); ++index) out.push_back(list.at(index));
        return out;
    }
    static TSpriteDef picture(const std::string& path, TRect cutting, TPoint position = {0, 0}) {
        TSpriteDef sprite;
        sprite.setPath(TFilePath(path));
        sprite.setRect(cutting);
        sprite.setPosition(position, 0);
        return sprite;
    }

    TKorvantineAdventure game;
    TStubPictureHeaders headers;
};
