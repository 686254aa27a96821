// Fuzzes the callbook loader with whatever bytes a callbook file may hold. Besides surviving
// every input, the rows must follow the file: one row per line (LF, CR or CRLF; a last line
// without an ending counts, no row after a final ending), and a row's fields must be its line
// cut at every white-space character, with nothing lost, added or trimmed.

#include "contest/main_form.h"

#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The fuzzer runs everything on its one thread, which is therefore the window thread.
class OneThread : public contest::WindowThreadPort {
  public:
    bool isWindowThread() const override { return true; }
    void post(std::function<void()> fn) override { fn(); }
};

class NoMessages : public contest::MessageBoxPort {
  public:
    void show(const QString&, const QString&) override { ++shown; }
    int shown = 0;
};

struct Harness {
    OneThread thread;
    NoMessages messages;
    std::unique_ptr<mainForm> form;
    std::string path;
};

Harness* harness = nullptr;

// The file's lines as byte strings, cut as the loader must cut them.
std::vector<std::string> linesOf(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Valid to its last byte: a character cut off at the end of the file counts as invalid.
bool validUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    (void)text;
    return !decoder.hasError();
}

[[noreturn]] void fail(const char* what, std::size_t row) {
    std::fprintf(stderr, "callbook fuzz: %s (row %zu)\n", what, row);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The form loads its start-up callbook from the top of the repository.
    if (chdir(DASHWELL_SOURCE_DIR) != 0) std::abort();
    harness = new Harness;
    contest::Ports ports;
    ports.windowThread = &harness->thread;
    ports.messageBox = &harness->messages;
    ports.seed = 1;
    harness->form = std::make_unique<mainForm>(ports);
    const char* tmp = std::getenv("TMPDIR");
    harness->path =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/dashwell-fuzz-callbook-" + std::to_string(getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(harness->path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    mainForm& form = *harness->form;
    form.loadFile(QString::fromStdString(harness->path));
    if (harness->messages.shown != 0) fail("a file that exists was reported missing", 0);

    const std::vector<std::string> lines = linesOf(bytes);
    std::lock_guard lock(form.mtx);
    if (form.callBook.size() != lines.size() || form.stringFile != static_cast<std::int32_t>(lines.size()))
        fail("row count differs from the file's lines", form.callBook.size());
    const bool exact = validUtf8(bytes);
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const QStringList& fields = form.callBook[r];
        if (fields.isEmpty()) fail("a row without its station record", r);
        for (const QString& f : fields)
            for (QChar c : f)
                if (c.isSpace()) fail("white space left inside a field", r);
        if (!exact) continue;
        // Put the separators back: the fields and the line's white space, in order, are the line.
        // A byte-order mark is skipped at the start of the file only; elsewhere it is a character.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString line =
            decoder(QByteArrayView(lines[r].data(), static_cast<qsizetype>(lines[r].size())));
        QString rebuilt;
        qsizetype field = 0;
        rebuilt += fields[0];
        for (QChar c : line) {
            if (!c.isSpace()) continue;
            if (++field >= fields.size()) fail("fewer fields than white-space cuts", r);
            rebuilt += c;
            rebuilt += fields[field];
        }
        if (field + 1 != fields.size() || rebuilt != line) fail("fields do not rebuild the line", r);
    }
    return 0;
}
