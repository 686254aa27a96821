/*
 * Holds the Morse table and times a text from it. A character's place in mix is the place of its
 * pattern in codeMix, so the two must change together.
 */
#include "morse/morse.h"

namespace morse {

const char mix[43] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/?=.,*";
const char* const codeMix[42] = {
    ".-",    "-...",  "-.-.",  "-..",   ".",      "..-.",  "--.",    "....",   "..",    ".---",  "-.-",
    ".-..",  "--",    "-.",    "---",   ".--.",   "--.-",  ".-.",    "...",    "-",     "..-",   "...-",
    ".--",   "-..-",  "-.--",  "--..",  "-----",  ".----", "..---",  "...--",  "....-", ".....", "-....",
    "--...", "---..", "----.", "-..-.", "..--..", "-...-", ".-.-.-", "--..--", ".-.-.",
};

int tableIndex(char16_t c) {
    // Stops before mix's closing zero, so a zero character gives -1.
    for (int k = 0; k < 42; ++k)
        if (c == static_cast<unsigned char>(mix[k])) return k;
    return -1;
}

// "E E" counts 4 for the first E with its gap, 4 more for the blank, 4 for the second E, less 3: 9
// dots, which is 1 + 7 + 1.
std::int64_t lengthInDots(std::string_view text) {
    std::int64_t units = 0;
    bool afterChar = false;
    for (char c : text) {
        if (c == ' ') {
            // Leading blanks and repeated ones add nothing.
            if (afterChar) units += 4; // 3 already counted after the character
            afterChar = false;
            continue;
        }
        const int k = tableIndex(static_cast<unsigned char>(c));
        if (k < 0) continue;
        for (const char* e = codeMix[k]; *e; ++e)
            units += (*e == '-' ? 3 : 1) + 1;
        units += 2; // the last element's gap grows to the character's 3
        afterChar = true;
    }
    if (afterChar) units -= 3; // no gap after the last character
    return units;
}

} // namespace morse
