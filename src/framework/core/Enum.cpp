// Enum: splitting the stringised member list of GAMEFRAME_ENUM_NAMES.
#include "framework/core/Enum.h"

namespace GameFrame::detail {

// Cuts text at every comma and trims spaces, tabs and newlines around each piece; empty pieces are
// kept, since EnumInfo pairs names with values by position.
std::vector<std::string> SplitEnumNames(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    // The bound includes size(), so "A," gives "A" and "", and empty text gives one empty string.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view piece = text.substr(start, comma - start);
        while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\n' || piece.front() == '\t'))
            piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\n' || piece.back() == '\t'))
            piece.remove_suffix(1);
        out.emplace_back(piece);
        start = comma + 1;
    }
    return out;
}

}  // namespace GameFrame::detail
