#include "exchange/csv_table.h"

#include <csv.h>

#include <algorithm>

namespace veltro {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The header decides: the first line that is not blank.
char separatorOf(std::string_view bytes) {
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    bool started = false;
    for (const char c : bytes) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') {
            if (started) break;
            continue;
        }
        if (c != ' ' && c != '\t') started = true;
        if (c == ',') ++commas;
        if (c == ';') ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

bool isBlank(std::string_view chunk) {
    return std::all_of(chunk.begin(), chunk.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// The end of the line that starts at `from`: after its LF, after a lone CR, or the end of the text.
std::size_t lineEnd(std::string_view bytes, std::size_t from) {
    for (std::size_t i = from; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') return i + 1;
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return i + 1;
    }
    return bytes.size();
}

// What the parser's callbacks build. They run inside libcsv's C code, so nothing in them throws on
// purpose.
struct Building {
    CsvTable table;
    CsvRow row;
    int rowStart = 0;  // the line the row being read started on; 0 between rows
};

void takeField(void* data, std::size_t length, void* into) {
    auto& b = *static_cast<Building*>(into);
    b.row.cells.emplace_back(static_cast<const char*>(data), length);
}

void endRow(int, void* into) {
    auto& b = *static_cast<Building*>(into);
    b.row.line = b.rowStart;
    b.table.rows.push_back(std::move(b.row));
    b.row = CsvRow{};
    b.rowStart = 0;
}

class Parser {
public:
    Parser() { csv_init(&p_, CSV_STRICT | CSV_STRICT_FINI); }
    ~Parser() { csv_free(&p_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    csv_parser* operator->() { return &p_; }
    csv_parser* get() { return &p_; }

private:
    csv_parser p_{};
};

}  // namespace

CsvTable readCsv(std::string_view bytes) {
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark) bytes.remove_prefix(byteOrderMark.size());
    Building b;
    b.table.separator = separatorOf(bytes);
    Parser parser;
    csv_set_delim(parser.get(), static_cast<unsigned char>(b.table.separator));

    // Fed a line at a time, so that each row knows the line it starts on; a quoted field may carry a
    // row over several lines.
    int line = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = lineEnd(bytes, at);
        const std::string_view chunk = bytes.substr(at, end - at);
        ++line;
        if (b.rowStart == 0 && !isBlank(chunk)) b.rowStart = line;
        if (csv_parse(parser.get(), chunk.data(), chunk.size(), takeField, endRow, &b) != chunk.size()) {
            b.table.problem =
                "a quote is out of place (a quote inside a field is written as two quotes, "
                "and the whole field is quoted)";
            b.table.problemLine = line;
            return std::move(b.table);
        }
        at = end;
    }
    const int unfinished = b.rowStart;
    if (csv_fini(parser.get(), takeField, endRow, &b) != 0) {
        b.table.problem = "a quote is opened and never closed";
        b.table.problemLine = unfinished != 0 ? unfinished : line;
    }
    return std::move(b.table);
}

std::string csvField(std::string_view text) {
    std::string out(csv_write(nullptr, 0, text.data(), text.size()), '\0');
    csv_write(out.data(), out.size(), text.data(), text.size());
    return out;
}

}  // namespace veltro
