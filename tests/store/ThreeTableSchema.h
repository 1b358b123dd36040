#pragma once

#include <string>

#include "store/Data.h"
#include "store/DataDocument.h"
#include "store/DataStore.h"
#include "store/FieldDef.h"
#include "store/TableDef.h"
#include "store/XmlFile.h"

// A small schema for the store's tests: a root record "Game", rooms that own items, items that
// own a part, refer to a room and hold a field of every other value kind, and a save-only table
// whose records describe other objects.
namespace three {

constexpr int kVersion = 42;

// Names; the game root element must be id 50.
constexpr int kGameRoot = 50;
constexpr int kGame = 51;
constexpr int kRooms = 52;
constexpr int kRoom = 53;
constexpr int kItems = 54;
constexpr int kItem = 55;
constexpr int kSaves = 56;
constexpr int kSave = 57;
// Fields.
constexpr int kTitle = 58;            // root: string, game files
constexpr int kCurrentRoom = 59;      // root: link, save files only
constexpr int kBackgroundItems = 60;  // root: link list, save files only
constexpr int kRoomWidth = 61;        // room: int, both
constexpr int kVisited = 62;          // room: bool, both
constexpr int kRoomItems = 63;        // room: link list of owned items, game files
constexpr int kRoomExit = 64;         // room: referring link to a room, game files
constexpr int kRoomLit = 65;          // room: bool with the default true (never stored)
constexpr int kItemValue = 66;        // item: int, both
constexpr int kInBag = 67;            // item: bool, both; the items' order group
constexpr int kItemPart = 68;         // item: owned link to an item, game files
constexpr int kItemRoom = 69;         // item: referring link to a room, both
constexpr int kItemScale = 70;        // item: float, game files
constexpr int kItemSpot = 71;         // item: point, game files
constexpr int kSaveCounter = 72;      // save record: int
// More item fields, one per remaining value kind (game files).
constexpr int kItemLabel = 73;     // string
constexpr int kItemFile = 74;      // path
constexpr int kItemBox = 75;       // rectangle
constexpr int kItemPicture = 76;   // picture
constexpr int kItemSprite = 77;    // named picture
constexpr int kItemPictures = 78;  // picture list
constexpr int kItemFiles = 79;     // path list
constexpr int kItemNumbers = 80;   // int list
constexpr int kItemWeights = 81;   // float list
constexpr int kItemFriends = 82;   // referring link list to items
constexpr int kSavedObject = 35;   // save record: the described object

constexpr int kRoomTable = 0;
constexpr int kItemTable = 1;
constexpr int kSaveTable = 2;

inline void registerNames() {
    if (!TXmlFile::nameOfId(kGameRoot).empty()) return;
    const char* const names[] = {"KorvantineAdventure",
                                 "Game",
                                 "Rooms",
                                 "Room",
                                 "Items",
                                 "Item",
                                 "Saves",
                                 "Save",
                                 "Title",
                                 "CurrentRoom",
                                 "BackgroundItems",
                                 "RoomWidth",
                                 "Visited",
                                 "RoomItems",
                                 "RoomExit",
                                 "RoomLit",
                                 "ItemValue",
                                 "InBag",
                                 "ItemPart",
                                 "ItemRoom",
                                 "ItemScale",
                                 "ItemSpot",
                                 "SaveCounter",
                                 "ItemLabel",
                                 "ItemFile",
                                 "ItemBox",
                                 "ItemPicture",
                                 "ItemSprite",
                                 "ItemPictures",
                                 "ItemFiles",
                                 "ItemNumbers",
                                 "ItemWeights",
                                 "ItemFriends"};
    int id = kGameRoot;
    for (const char* name : names) TXmlFile::registerName(name, id++);
}

inline TTableDef rootDefinition() {
    TTableDef root(kGame, -1, 1, -1);
    root.addField(TFieldDef(kTitle, kDataString, 1, -1));
    root.addField(TFieldDef(kCurrentRoom, kDataLink, TFileKind::Save, 1, -1));
    root.addField(TFieldDef(kBackgroundItems, kDataLinkList, TFileKind::Save, 1, -1));
    return root;
}

inline TTableDef roomDefinition() {
    TTableDef room(kRoom, kRoomTable, 1, -1);
    room.addField(TFieldDef(kRoomWidth, kDataInt, TFileKind::Both, 1, -1));
    room.addField(TFieldDef(kVisited, kDataBool, TFileKind::Both, 1, -1));
    room.addField(TFieldDef(kRoomItems, kDataLinkList, kItemTable, 1, -1));
    room.addField(TFieldDef(kRoomExit, kDataLink, kRoomTable, 1, -1));
    room.addField(TFieldDef(kRoomLit, kDataBool, TData(true), 1, -1));
    return room;
}

inline TTableDef itemDefinition() {
    TTableDef item(kItem, kItemTable, 1, -1);
    item.addField(TFieldDef(kItemValue, kDataInt, TFileKind::Both, 1, -1));
    item.addField(TFieldDef(kInBag, kDataBool, TFileKind::Both, 1, -1));
    item.addField(TFieldDef(kItemPart, kDataLink, kItemTable, 1, -1));
    item.addField(TFieldDef(kItemRoom, kDataLink, TFileKind::Both, 1, -1));
    item.addField(TFieldDef(kItemScale, kDataFloat, 1, -1));
    item.addField(TFieldDef(kItemSpot, kDataPoint, 1, -1));
    item.addField(TFieldDef(kItemLabel, kDataString, 1, -1));
    item.addField(TFieldDef(kItemFile, kDataPath, 1, -1));
    item.addField(TFieldDef(kItemBox, kDataRect, 1, -1));
    item.addField(TFieldDef(kItemPicture, kDataMotiv, 1, -1));
    item.addField(TFieldDef(kItemSprite, kDataSprite, 1, -1));
    item.addField(TFieldDef(kItemPictures, kDataMotivList, 1, -1));
    item.addField(TFieldDef(kItemFiles, kDataPathList, 1, -1));
    item.addField(TFieldDef(kItemNumbers, kDataIntList, 1, -1));
    item.addField(TFieldDef(kItemWeights, kDataFloatList, 1, -1));
    item.addField(TFieldDef(kItemFriends, kDataLinkList, kItemTable, 1, -1));
    item.setOrderGroupField(kInBag);
    return item;
}

inline TTableDef saveDefinition() {
    TTableDef save(kSave, kSaveTable, TFileKind::Save, 1, -1, -1, -1);
    save.addField(TFieldDef(kSavedObject, kDataLink, TFileKind::Save, 1, -1));
    save.addField(TFieldDef(kSaveCounter, kDataInt, TFileKind::Save, 1, -1));
    return save;
}

// A document of the three tables, in the store order rooms, items, saves.
class TDocument : public TDataDocument {
public:
    TDocument() : TDataDocument((registerNames(), rootDefinition()), kVersion) {
        addTable(kRooms, kRoomTable, roomDefinition());
        addTable(kItems, kItemTable, itemDefinition());
        addTable(kSaves, kSaveTable, saveDefinition());
    }
};

// Writes the store as a game file, the way the authoring tool does (the player only reads them).
inline bool writeGameFile(TDataStore& store, const std::string& path, const std::string& key = "") {
    TXmlFile stream;
    if (!stream.Create(path, key)) return false;
    stream.SetVersions(kVersion, kVersion);
    stream.writeRaw("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n");
    stream.addAttribute(17, TXmlValue(kVersion));
    stream.writeTag(kGameRoot, true);
    store.getRootNode().exchange(stream);
    const TDataRef root = store.getRoot();
    for (int position = 0; position < store.tableCount(); ++position)
        store.tableAt(position).exchange(stream, root);
    stream.writeEndTag(kGameRoot);
    return stream.Close();
}

}  // namespace three
