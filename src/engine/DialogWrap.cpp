#include "engine/DialogWrap.h"

namespace {

// The length of the line end at index i (CR LF and LF CR count as one); 0 when none.
size_t lineEndLength(const std::string& text, size_t i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') return 0;
    const char partner = c == '\r' ? '\n' : '\r';
    return i + 1 < text.size() && text[i + 1] == partner ? 2 : 1;
}

// Moves the first count characters of text to out and drops skip more.
void take(std::string& out, std::string& text, size_t count, size_t skip) {
    out += text.substr(0, count);
    text.erase(0, count + skip);
}

}  // namespace

std::string wrapChoiceText(std::string text, int maxWidth, const std::function<int(char)>& advance) {
    std::string out;
    size_t i = 0;
    size_t lastSpace = 0;
    int sum = 0;
    do {
        const char c = i < text.size() ? text[i] : '\0';
        if (c == ' ') {
            if (sum <= maxWidth) {
                lastSpace = i;
            } else {
                take(out, text, lastSpace == 0 ? i : lastSpace, 1);
                out += '\n';
                i = lastSpace = 0;
                sum = 0;
            }
        } else if (const size_t end = i < text.size() ? lineEndLength(text, i) : 0; end > 0) {
            take(out, text, i + end, 0);
            i = lastSpace = 0;
            sum = 0;
        }
        sum += advance(c);
        ++i;
    } while (i < text.size());
    if (sum > maxWidth && lastSpace > 0) {
        take(out, text, lastSpace, 1);
        out += '\n';
    }
    return out + text;
}
