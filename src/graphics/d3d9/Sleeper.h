#pragma once

// Waits on the calling thread; the fades sleep through it, so that tests count the waits.
class TSleeper {
public:
    virtual ~TSleeper() = default;
    // Waits about milliseconds (nothing for 0 or less).
    virtual void sleep(int milliseconds) = 0;
};

// The sleeper of the running game: the thread really waits.
class TThreadSleeper : public TSleeper {
public:
    void sleep(int milliseconds) override;
};
