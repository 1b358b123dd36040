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

// The service the game loads use; without one installed, a service that reads no header.
TPictureHeaderService& currentPictureHeaders();
// Installs service (borrowed: it must outlive its use); nullptr restores the one that reads none.
void setPictureHeaders(TPictureHeaderService* service);
