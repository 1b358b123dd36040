/*
 * Gives the movie a message only while moviePlaying is set, and ignores what MovieWndProc returns.
 */
#include "shell/MovieMessageHook.h"

#include "media/Movie.h"

bool TMovieMessageHook::offer(const TMessage& message) {
    if (!movie_ || moviePlaying == 0) return false;
    movie_->MovieWndProc(message.window, message.message, message.wParam, message.lParam);
    return true;
}
