/*
 * Fills the caller's description from one Loading record, deriving the bar's place from the status
 * sprite: a rectangle 0,0,200,20 at position 30,400 becomes 30,400,230,420.
 */
#include "engine/LoadingDescription.h"

#include "schema/XmlIds.h"

void readLoadingDescription(TLoadingDescription& out, const TDataRef& loading) {
    out.statusPicture = loading.getLink(XmlId::LoadingStatusSpriteLink).getSprite(XmlId::SpriteSprite);
    TRect status = out.statusPicture.getRect();
    status.offset(out.statusPicture.getPosition());
    out.statusRect = status;
    out.picture = loading.getSprite(XmlId::LoadingSprite);
    out.statusUncovered = !loading.getBool(XmlId::LoadingStatusCover);
    out.music = loading.getPath(XmlId::LoadingMusic);
}
