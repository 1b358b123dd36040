/*
 * Finds the executing part's record by its index in the action's ActionActionParts list and turns
 * its path into a full name; an index outside the list gives "".
 */
#include "engine/commands/PartPath.h"

#include "engine/ActionStep.h"
#include "engine/RunningAction.h"
#include "files/FilePath.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

std::string partPath(TActionStep& step) {
    TDataRefList parts;
    step.action().action.getLinkList(XmlId::ActionActionParts, parts);
    if (step.partIndex() < 0 || step.partIndex() >= parts.count()) return "";
    const TFilePath path = parts.at(step.partIndex()).getPath(XmlId::ActionPartPath);
    return path.isEmpty() ? "" : path.getFullName();
}
