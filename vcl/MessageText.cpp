// Middle elision by code points of UTF-8.
#include "MessageText.h"

namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// Where the character after the one starting at i begins: past its continuation bytes, at most
// three of them, so that stray continuation bytes count one each.
std::size_t NextStart(std::string_view text, std::size_t i) {
    std::size_t next = i + 1;
    const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0U) == 0xC0U;
    while (lead && next < text.size() && next - i < 4 && IsContinuation(text[next])) {
        ++next;
    }
    return next;
}

} // namespace

String ElideMiddle(std::string_view text, std::size_t keep) {
    // The start of every character, then the end of the text.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); i = NextStart(text, i)) {
        ++characters;
    }
    if (characters <= keep) {
        return String(text);
    }
    const std::size_t head = keep / 2;
    const std::size_t tail = keep - head;
    std::size_t headEnd = 0;
    std::size_t tailStart = 0;
    std::size_t index = 0;
    for (std::size_t i = 0; i < text.size(); i = NextStart(text, i), ++index) {
        if (index == head) {
            headEnd = i;
        }
        if (index == characters - tail) {
            tailStart = i;
        }
    }
    if (tail == 0) {
        tailStart = text.size();
    }
    String shortened(text.substr(0, headEnd));
    shortened += kEllipsis;
    shortened += text.substr(tailStart);
    return shortened;
}
