/*
 * Goes through mount, load and root in that order and returns at the first that fails. Since
 * loaded is set last, a result without it carries neither languages nor text.
 */
#include "shell/GameLoadData.h"

#include "files/ComposedFiles.h"
#include "files/FilePath.h"
#include "files/FileSecrets.h"
#include "schema/KorvantineAdventure.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

constexpr const char* kLoadDataMember = "load.dat";

}  // namespace

TGameLoadData TGameLoadData::read(const std::string& archive) {
    TGameLoadData data;
    if (!mountComposedFile(TFilePath(archive), gameArchivePassword())) return data;
    TKorvantineAdventure game;
    if (!game.loadGame(kLoadDataMember, dataMemberPassword())) return data;
    const TDataRef root = game.getRoot();
    if (root.isNull()) return data;
    TDataRefList languages;
    root.getLinkList(XmlId::GameLanguages, languages);
    // Names are appended as they come, without sorting or dropping duplicates. An empty list still
    // counts as loaded.
    for (languages.rewind(); !languages.atEnd(); languages.next())
        data.languages.push_back(languages.current().getName());
    data.about = root.getString(XmlId::About);
    data.loaded = true;
    return data;
}
