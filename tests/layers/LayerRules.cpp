// LayerRules: reading the includes, the layer and platform rules, folder cycles.
#include "layers/LayerRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

namespace layers {

namespace fs = std::filesystem;

namespace {

// Scans the C++ files under a root and reports platform headers used outside the host, includes
// and forward declarations that reach up the layers, and folder cycles in src/. The order of this
// array is the rule: a layer's rank is its index, and a file may use its own rank or lower ones.
// Check first collects the type names of src/, then goes through the includes of the sorted files,
// and last hands the folder graph to FindCycles. The reading is plain text scanning: includes come
// from the raw lines, type names from code that CodeOf has blanked.
constexpr std::array<std::string_view, 5> kLayers = {"host", "framework", "sdk", "game", "app"};
// Larger than the real ranks, so it has to be ruled out by name before ranks are compared.
constexpr int kAnyLayer = 100;  // tests/common: shared fakes, linked with the whole game
// Sorts below the real ranks: a target without a layer never counts as a higher one.
constexpr int kNoLayer = -1;

int Rank(std::string_view layer) {
    for (size_t i = 0; i < kLayers.size(); ++i) {
        if (kLayers[i] == layer) return static_cast<int>(i);
    }
    return kNoLayer;
}

std::vector<std::string> Parts(const fs::path& relative) {
    std::vector<std::string> parts;
    for (const fs::path& p : relative) parts.push_back(p.string());
    return parts;
}

// The layer a file of the tree belongs to: src/<layer>/... and tests/<layer>/...
int LayerOf(const fs::path& relative) {
    const std::vector<std::string> parts = Parts(relative);
    // At least area, layer folder and file name are needed: src/game/A.h has rank 3, while
    // src/main.cpp belongs to no layer.
    if (parts.size() < 3) return kNoLayer;
    if (parts[0] == "tests" && parts[1] == "common") return kAnyLayer;
    if (parts[0] == "src" || parts[0] == "tests") return Rank(parts[1]);
    return kNoLayer;
}

std::string LayerName(int rank) {
    // The range check catches both special ranks, which would index outside the array.
    return rank >= 0 && rank < static_cast<int>(kLayers.size()) ? std::string(kLayers[rank]) : "?";
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr stops at the end of s, so a string shorter than the prefix simply compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

bool InHost(const fs::path& relative) {
    const std::vector<std::string> parts = Parts(relative);
    // Host tests are exempt from the platform rule as well as the host itself.
    return parts.size() >= 2 && (parts[0] == "src" || parts[0] == "tests") && parts[1] == "host";
}

// SDL, OpenGL, EGL and Dear ImGui headers; in src/ also the other libraries
// only the host touches.
bool IsPlatformHeader(std::string_view include, bool inSrc) {
    // These are prefixes, so "SDL" covers SDL.h as well as SDL2/SDL.h.
    static constexpr std::string_view kEverywhere[] = {"SDL",  "imgui", "backends/imgui", "GL/", "GLES",
                                                       "EGL/", "KHR/"};
    // Checked for files of src/ alone: a test may include sqlite3.h directly.
    static constexpr std::string_view kInSrc[] = {"sqlite3", "curl/",    "Recast",   "Detour",
                                                  "stb_",    "ft2build", "freetype/"};
    for (std::string_view p : kEverywhere) {
        if (StartsWith(include, p)) return true;
    }
    if (inSrc) {
        for (std::string_view p : kInSrc) {
            if (StartsWith(include, p)) return true;
        }
    }
    return false;
}

struct Include {
    int line = 0;
    bool quoted = false;
    std::string name;
};

// The #include lines of a file (a line that starts with "#include", blanks allowed).
std::vector<Include> ReadIncludes(const fs::path& file) {
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Counted before the early exits below, so the reported number matches the file.
        ++line;
        std::string_view rest(text);
        auto skipBlanks = [&] {
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        };
        skipBlanks();
        if (rest.empty() || rest.front() != '#') continue;
        rest.remove_prefix(1);
        skipBlanks();
        if (!StartsWith(rest, "include")) continue;
        rest.remove_prefix(7);
        skipBlanks();
        // Skips an include whose name comes from a macro, and also words that merely begin with
        // "include", such as include_next.
        if (rest.empty() || (rest.front() != '"' && rest.front() != '<')) continue;
        const char close = rest.front() == '"' ? '"' : '>';
        const bool quoted = close == '"';
        rest.remove_prefix(1);
        const size_t end = rest.find(close);
        if (end == std::string_view::npos) continue;
        out.push_back({line, quoted, std::string(rest.substr(0, end))});
    }
    return out;
}

// The file's code with comments, string and character literals blanked out
// (newlines kept, so line numbers hold).
std::string CodeOf(const std::string& text) {
    // The copy keeps its length and the scan reads the untouched text, so an index means the same
    // place in both.
    std::string out = text;
    size_t i = 0;
    const size_t n = text.size();
    auto blank = [&](size_t from, size_t to) {
        // The bound on n lets callers pass an end beyond the text, as happens with a quote that is
        // never closed.
        for (size_t k = from; k < to && k < n; ++k) {
            if (out[k] != '\n') out[k] = ' ';
        }
    };
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            const size_t end = text.find('\n', i);
            blank(i, end == std::string::npos ? n : end);
            i = end == std::string::npos ? n : end;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? n : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' &&
                   (i == 0 ||
                    !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            const size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            // The closing mark repeats the delimiter: for R"x(a"b)x" it is )x" and the quote
            // inside does not end the literal.
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open + 1);
            const size_t stop = end == std::string::npos ? n : end + close.size();
            blank(i, stop);
            i = stop;
        } else if (c == '"' || c == '\'') {
            // A backslash skips the character after it, so \" does not close the string. Stopping
            // at the newline keeps a lone quote, such as the digit separator in 1'000, from
            // blanking the lines below.
            size_t k = i + 1;
            while (k < n && text[k] != c && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

struct TypeName {
    std::string name;
    int line = 0;
    bool definition = false;  // "class X {" or "class X : ..." rather than "class X;"
};

// The classes and structs a file defines or declares ahead at namespace
// scope (types nested in a class are the class's own business).
std::vector<TypeName> ReadTypeNames(const std::string& code) {
    std::vector<TypeName> out;
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    int line = 1;
    size_t i = 0;
    const size_t n = code.size();
    std::string previous;          // the word before, to leave "enum class" out
    std::vector<bool> namespaces;  // per open brace: whether it opened a namespace
    bool namespaceNext = false;    // "namespace X" seen, its brace not yet
    auto atNamespaceScope = [&] {
        // An empty stack passes too, which makes global scope count. One class or function brace
        // on the stack is enough to fail.
        return std::all_of(namespaces.begin(), namespaces.end(), [](bool b) { return b; });
    };
    while (i < n) {
        const char c = code[i];
        if (!isWord(c)) {
            if (c == '\n') ++line;
            if (c == '{') {
                // "namespace a::b {" pushes a single entry, matching its single closing brace.
                namespaces.push_back(namespaceNext);
                namespaceNext = false;
            } else if (c == '}') {
                if (!namespaces.empty()) namespaces.pop_back();
            } else if (c == ';') {
                // Ends "using namespace x;" and "namespace fs = ...;", which open no brace.
                // Otherwise the next class body would be taken for a namespace.
                namespaceNext = false;
            }
            ++i;
            continue;
        }
        size_t end = i;
        while (end < n && isWord(code[end])) ++end;
        const std::string word = code.substr(i, end - i);
        i = end;
        if (word == "namespace") namespaceNext = true;
        if ((word == "class" || word == "struct") && previous != "enum" && atNamespaceScope()) {
            // Looks ahead with its own indexes and leaves i just after the keyword, so the main
            // loop still counts the newlines and braces that follow.
            size_t k = i;
            while (k < n && (code[k] == ' ' || code[k] == '\t')) ++k;
            size_t nameEnd = k;
            while (nameEnd < n && isWord(code[nameEnd])) ++nameEnd;
            if (nameEnd > k) {
                const std::string name = code.substr(k, nameEnd - k);
                size_t m = nameEnd;
                while (m < n && std::isspace(static_cast<unsigned char>(code[m]))) ++m;
                // m may equal n here, which compare accepts: it then sees an empty string and
                // finds no match.
                const bool qualified = code.compare(m, 2, "::") == 0;  // "struct Outer::Inner {"
                // What follows the name decides. In "template <class T>" it is '>' and in "struct
                // X* p" it is '*', so neither is recorded.
                if (!qualified && m < n && code[m] == ';') {
                    out.push_back({name, line, false});
                } else if (!qualified && m < n &&
                           (code[m] == '{' || code[m] == ':' || code.compare(m, 5, "final") == 0)) {
                    out.push_back({name, line, true});
                }
            }
        }
        previous = word;
    }
    return out;
}

// Where the compiler finds a quoted include: next to the file, then the roots.
std::optional<fs::path> Resolve(const fs::path& root, const fs::path& relative, const std::string& name) {
    const fs::path candidates[] = {root / relative.parent_path() / name, root / "src" / name,
                                   root / "tests" / name};
    for (const fs::path& c : candidates) {
        // With an error code a path that cannot be examined counts as not found instead of
        // throwing.
        std::error_code ec;
        // Normalising folds "..": src/game/../host/A.h becomes src/host/A.h, so the layer is read
        // from the real folder.
        if (fs::is_regular_file(c, ec)) return c.lexically_normal().lexically_relative(root);
    }
    return std::nullopt;
}

// The include that stands for a link between two folders, kept so that a cycle can be reported
// with a place to look.
struct Edge {
    std::string file;
    int line = 0;
    std::string target;
};

// Folder cycles of src/: each strongly connected group of more than one folder.
// (Tarjan's algorithm; the message shows one shortest way round the group.)
void FindCycles(const std::map<std::string, std::map<std::string, Edge>>& graph,
                std::vector<Violation>& out) {
    // index is the order of the first visit; low is the smallest index known to be reachable among
    // folders still on the stack.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> groups;
    int next = 0;
    // A std::function, because the lambda calls itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto it = graph.find(v); it != graph.end()) {
            for (const auto& [w, edge] : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        // Nothing earlier can be reached from v, so v and what lies above it on the stack form one
        // group.
        if (low[v] == index[v]) {
            std::vector<std::string> group;
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                group.push_back(w);
            } while (w != v);
            if (group.size() > 1) groups.push_back(group);
        }
    };
    for (const auto& [v, edges] : graph) {
        if (!index.count(v)) visit(v);
    }
    for (std::vector<std::string>& group : groups) {
        // Sorting fixes the starting folder, so the message does not depend on the order of the
        // visit.
        std::sort(group.begin(), group.end());
        const std::set<std::string> members(group.begin(), group.end());
        // The shortest way from the first folder back to itself inside the group.
        const std::string& start = group.front();
        // Each folder's predecessor in a breadth-first search. The start is caught before it could
        // be entered, which is what ends the walk back below.
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> frontier = {start};
        bool closed = false;
        std::string last;
        while (!frontier.empty() && !closed) {
            std::vector<std::string> following;
            for (const std::string& v : frontier) {
                for (const auto& [w, edge] : graph.at(v)) {
                    if (!members.count(w)) continue;
                    if (w == start) {
                        closed = true;
                        last = v;
                        break;
                    }
                    // The first way to reach a folder is a shortest one, so later ones are
                    // ignored.
                    if (cameFrom.emplace(w, v).second) following.push_back(w);
                }
                if (closed) break;
            }
            frontier = std::move(following);
        }
        std::vector<std::string> path = {start};
        // Walks back from the last folder and inserts right behind the start, which restores
        // forward order: for a -> b -> c -> a, {a} becomes {a, c} and then {a, b, c}.
        for (std::string v = last; v != start; v = cameFrom.at(v)) path.insert(path.begin() + 1, v);
        std::string message = "folder cycle: ";
        for (const std::string& v : path) message += v + " -> ";
        message += start + " (";
        for (size_t i = 0; i < path.size(); ++i) {
            // The last folder on the path pairs with the start, closing the ring.
            const Edge& e = graph.at(path[i]).at(i + 1 < path.size() ? path[i + 1] : start);
            if (i) message += "; ";
            message += e.file + ":" + std::to_string(e.line) + " includes " + e.target;
        }
        message += ")";
        const Edge& first = graph.at(path[0]).at(path.size() > 1 ? path[1] : start);
        out.push_back({first.file, first.line, message});
    }
}

}  // namespace

std::vector<Violation> Check(const fs::path& root) {
    std::vector<fs::path> files;
    for (const char* area : {"src", "tests", "bench", "tools"}) {
        std::error_code ec;
        if (!fs::is_directory(root / area, ec)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / area)) {
            const fs::path ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
                files.push_back(e.path().lexically_relative(root));
            }
        }
    }
    // Directory iteration has no fixed order. Sorting keeps the report stable and decides which
    // include stands for a folder link.
    std::sort(files.begin(), files.end());

    std::vector<Violation> out;
    // A lower layer may not name a higher layer's type by declaring it ahead
    // (that needs no include): the layers where each class of src/ is defined.
    std::map<std::string, std::set<int>> definedIn;
    std::map<std::string, std::vector<TypeName>> declared;  // src/ file -> its type names
    for (const fs::path& relative : files) {
        if (Parts(relative).front() != "src") continue;
        std::ifstream in(root / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<TypeName>& names = declared[relative.generic_string()];
        names = ReadTypeNames(CodeOf(text.str()));
        for (const TypeName& t : names) {
            // A set, because the same type name may be defined in several layers.
            if (t.definition) definedIn[t.name].insert(LayerOf(relative));
        }
    }
    for (const auto& [file, names] : declared) {
        const int layer = LayerOf(file);
        if (layer == kNoLayer) continue;
        for (const TypeName& t : names) {
            auto it = definedIn.find(t.name);
            // The lowest defining layer counts. With definitions in sdk and game, a declaration in
            // framework is reported against sdk; one more definition in host would clear it, since
            // the name may mean that one. Types not defined in src/ are skipped.
            if (t.definition || it == definedIn.end() || *it->second.begin() <= layer) continue;
            out.push_back({file, t.line,
                           "the " + LayerName(layer) + " layer declares " + t.name + ", a type of the " +
                               LayerName(*it->second.begin()) + " layer above it (reach it through a hook)"});
        }
    }

    std::map<std::string, std::map<std::string, Edge>> folders;  // src/ folder -> folder it includes
    for (const fs::path& relative : files) {
        const std::string file = relative.generic_string();
        const bool inSrc = Parts(relative).front() == "src";
        const int layer = LayerOf(relative);
        for (const Include& inc : ReadIncludes(root / relative)) {
            // Comes before the quoted check because platform headers are usually included with
            // angle brackets. A hit ends the checks for this include.
            if (!InHost(relative) && IsPlatformHeader(inc.name, inSrc)) {
                out.push_back({file, inc.line,
                               "includes the platform header " + inc.name +
                                   "; only src/host may (reach it through a host API)"});
                continue;
            }
            if (!inc.quoted) continue;
            const std::optional<fs::path> target = Resolve(root, relative, inc.name);
            // A quoted name found in none of the three places is not from this tree, so no layer
            // rule applies.
            if (!target) continue;
            const std::string targetName = target->generic_string();
            const std::vector<std::string> targetParts = Parts(*target);
            if (inSrc && targetParts.front() != "src") {
                out.push_back({file, inc.line, "includes " + targetName + ", which is not part of src/"});
                continue;
            }
            const int targetLayer = LayerOf(*target);
            // Files of bench/ and tools/ have no layer and tests/common may reach anything, so
            // both pass here. Example: src/host at 0 including src/game at 3 is reported, while
            // tests/game including src/sdk at 2 is fine.
            if (layer != kNoLayer && layer != kAnyLayer && targetLayer != kAnyLayer && targetLayer > layer) {
                out.push_back({file, inc.line,
                               "the " + LayerName(layer) + " layer includes " + targetName + " of the " +
                                   LayerName(targetLayer) +
                                   " layer above it (host <- framework <- sdk <- game <- app)"});
            }
            // Folders of one layer must not form a cycle; across layers the layer rule holds.
            if (inSrc && targetLayer == layer) {
                const std::string from = relative.parent_path().lexically_relative("src").generic_string();
                const std::string to = target->parent_path().lexically_relative("src").generic_string();
                // emplace keeps the first include between two folders, which is the one a cycle
                // message names. Leaving out from == to means the graph has no self-links.
                if (from != to) folders[from].emplace(to, Edge{file, inc.line, targetName});
            }
        }
    }
    std::set<std::string> targets;  // every folder is a node of the graph
    for (const auto& [from, edges] : folders) {
        for (const auto& [to, edge] : edges) targets.insert(to);
    }
    // A folder that is included but has no outgoing links gets an empty entry here. The names are
    // gathered first so that the map is not changed while it is walked.
    for (const std::string& t : targets) folders[t];
    FindCycles(folders, out);
    return out;
}

std::string Describe(const Violation& v) {
    // Gives the file:line: message form, for example src/host/A.cpp:12: followed by the text.
    return v.file + ":" + std::to_string(v.line) + ": " + v.message;
}

}  // namespace layers
