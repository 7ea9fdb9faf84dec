// The translator the application installs, and the arguments put into its texts.
#include "Words.h"

#include <string>

namespace {

Translator installed = nullptr;

} // namespace

void SetTranslator(Translator translator) noexcept {
    installed = translator;
}

String Translate(const char* context, const char* text) {
    return installed != nullptr ? installed(context, text) : String(text);
}

String Substitute(const String& pattern, std::initializer_list<String> arguments) {
    // One pass, so that an argument holding "%2" is never read as a place for another.
    String result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            result += *(arguments.begin() + static_cast<std::ptrdiff_t>(index));
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}
