#pragma once

class TSpriteDef;

// Reads what the header of a named picture's file tells (size, alpha channel) for the format
// upgrade of old games, whose pictures lack it. The graphics layer implements it with its
// runtime sprites; the schema only asks.
class TPictureHeaderService {
public:
    virtual ~TPictureHeaderService() = default;
    // Completes description from its file's header: the resolved transparent mode when it was
    // automatic, the has-alpha-channel flag, and the whole picture as cutting rectangle when
    // none was set. False, description untouched, when the header cannot be read.
    virtual bool fillDefFromPcx(TSpriteDef& description) = 0;
};

// A service that reads no header: old pictures keep what their files stored.
TPictureHeaderService& noPictureHeaders();
