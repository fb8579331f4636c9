// SPDX-License-Identifier: MIT
#pragma once
// Texts and names as the trace and the messages show them: nothing the player did not mean to
// see reaches the terminal, not a control byte, not a flood of text.

#include <string>
#include <string_view>

namespace velt {

// A text as the trace quotes it: in double quotes, with \" \\ and \xNN for other bytes outside
// printable ASCII.
std::string QuoteText(std::string_view text);

// A word of the script as messages show it: quoted as the trace quotes texts, and cut short
// when long.
std::string QuotedWord(std::string_view word);

// A name the command line gave (a file, an option's value) as messages show it: as it is when
// it is printable ASCII, not empty and no longer than the longest path the system takes, else
// as QuotedWord shows a word, so that no message carries control bytes or a flood of text.
std::string ShownName(std::string_view name);

// Another program's message as part of one line of ours: its line breaks and runs of blanks
// one blank, other control bytes as \xNN, no blank, colon or full stop at its end.
std::string OneLine(std::string_view text);

}  // namespace velt
