/*
 * Reads the local clock and formats a save's description from the screen name and a given time.
 */
#include "engine/SaveGameName.h"

#include <cstdio>
#include <ctime>

TLocalTime systemLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return TLocalTime();
    // tm counts months from 0 and years from 1900.
    return TLocalTime{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min};
}

std::string saveGameName(const std::string& screenName, const TLocalTime& time) {
    char moment[64];
    // Hour 9 and minute 7 read "9:07h".
    std::snprintf(moment, sizeof moment, "%d.%d.%04d, %d:%02dh", time.day, time.month, time.year, time.hour,
                  time.minute);
    return screenName + " " + moment;
}
