#pragma once

#include <functional>
#include <string>

// A moment of the local calendar, as a save's description shows it.
struct TLocalTime {
    int day = 1;
    int month = 1;
    int year = 1970;
    int hour = 0;
    int minute = 0;
};

using TLocalTimeSource = std::function<TLocalTime()>;

// The system's local time now.
TLocalTime systemLocalTime();

// "<screen name> d.m.yyyy, h:mmh": day, month and hour without leading zeros.
std::string saveGameName(const std::string& screenName, const TLocalTime& time);
