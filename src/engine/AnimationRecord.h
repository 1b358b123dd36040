#pragma once

#include "base/Point.h"
#include "store/DataRef.h"

// Operations on an Animation record that instances, persons and the interpreter share.

// The position of the last picture of AnimationSprites; (0,0) when there is none.
TPoint lastFramePosition(const TDataRef& animation);

// Sets the mirrored flag of every picture; when set, also mirrors the pictures' positions and
// AnimationCenter about the vertical centre line of the first picture.
void mirrorAnimation(TDataRef& animation, bool mirrored);
