// Callbook files: one station per line, the station record first, anything after the first
// white space ignored and not kept. Read as UTF-8 unless the file opens with the byte-order
// mark of UTF-16 or UTF-32 (as an editor's "Unicode" saves it); a mark is skipped. Lines end
// with LF, CR or CRLF; every white-space character ends the record. A record is kept to its
// first CallbookRecords::maxRecord characters, and the rest of a line, however long, is read
// past without being kept.

#include "contest/data_files.h"
#include "contest/main_form.h"
#include "contests/contests.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

using namespace contest;

namespace {

// Cuts decoded text into lines and keeps each line's station record. Text arrives in pieces;
// a line may span pieces, and so may a CR LF pair.
class RecordReader {
  public:
    explicit RecordReader(CallbookRecords& rows) : rows(rows) {}

    void feed(QStringView text) {
        const QChar* p = text.data();
        const qsizetype n = text.size();
        qsizetype i = 0;
        if (afterCr && n > 0) {
            afterCr = false;
            if (p[0] == u'\n') i = 1; // the LF of a CR LF split between two pieces
        }
        while (i < n) {
            // A run of empty lines, as a file of nothing else has them, is taken at once.
            if (!open && p[i] == u'\n') {
                qsizetype run = i;
                while (run < n && p[run] == u'\n')
                    ++run;
                rows.appendEmpty(std::size_t(run - i));
                i = run;
                continue;
            }
            const qsizetype start = i;
            if (inRecord) {
                while (i < n && !lineEnd(p[i]) && !p[i].isSpace())
                    ++i;
                // One more than is kept, so that the cut can see a split pair of halves.
                const qsizetype room = CallbookRecords::maxRecord + 1 - record.size();
                if (room > 0) record.append(QStringView(p + start, std::min(i - start, room)));
                if (i < n && !lineEnd(p[i])) inRecord = false; // white space: the record is complete
            } else {
                while (i < n && !lineEnd(p[i]))
                    ++i;
            }
            if (i > start) open = true;
            if (i == n || !lineEnd(p[i])) continue;
            const bool cr = p[i] == u'\r';
            endLine();
            ++i;
            if (cr && i < n && p[i] == u'\n')
                ++i;
            else if (cr && i == n)
                afterCr = true;
        }
    }

    // A last line without an ending is a line too.
    void finish() {
        if (open) endLine();
    }

  private:
    static bool lineEnd(QChar c) { return c == u'\n' || c == u'\r'; }

    void endLine() {
        rows.append(record);
        record.resize(0); // keeps its room for the next line
        inRecord = true;
        open = false;
    }

    CallbookRecords& rows;
    QString record;       // the record of the line being read, so far
    bool inRecord = true; // no white space yet on this line
    bool open = false;    // a line has begun and not ended
    bool afterCr = false;
};

// A decoder that can tell whether the text stopped inside a character.
class Decoder : public QStringDecoder {
  public:
    explicit Decoder(QStringConverter::Encoding e) : QStringDecoder(e) {} // skips a byte-order mark
    bool insideCharacter() const { return state.remainingChars != 0; }
};

// The encoding the file's first bytes announce by their byte-order mark; UTF-8 without one.
QStringConverter::Encoding encodingOf(QByteArrayView start) {
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(start);
    return marked.value_or(QStringConverter::Utf8);
}

// Reads every record of the file at path. A read that breaks off keeps the lines completed so
// far.
CallbookRecords readRecords(const QString& path) {
    CallbookRecords rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return rows;
    RecordReader lines(rows);
    std::optional<Decoder> decoder;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got < 0) return rows;
        if (got == 0) break;
        const QByteArrayView bytes(buffer.constData(), got);
        if (!decoder) decoder.emplace(encodingOf(bytes));
        const QString text = (*decoder)(bytes);
        lines.feed(text);
    }
    // A file that ends inside a character keeps that line, with the broken character
    // replaced as anywhere else in the file.
    if (decoder && decoder->insideCharacter()) lines.feed(QStringView(u"\uFFFD"));
    lines.finish();
    return rows;
}

} // namespace

void mainForm::loadFile(const QString& name) {
    {
        std::lock_guard lock(mtx);
        callBook.clear();
        stringFile = 0;
        callbookFound = false;
    }
    const QString path = findDataFile(name);
    if (path.isNull()) {
        if (ports.messageBox)
            ports.messageBox->show(name, QCoreApplication::translate("mainForm", "Файл не найден!!!"));
        return;
    }
    CallbookRecords rows = readRecords(path);
    std::lock_guard lock(mtx);
    callBook = std::move(rows);
    stringFile = static_cast<std::int32_t>(callBook.size());
    callbookFound = true;
}

// ---- the mode menu ----------------------------------------------------------------------------

void mainForm::chooseContest(int mode, std::size_t book) {
    const contests::Contest* row = contests::byMode(mode);
    if (!row || book >= row->books.size()) return;
    const contests::Book& b = row->books[book];
    // A book with a caption shows it and sets its own CQ (the warm-up's regions) before it loads.
    if (b.caption && b.cq) {
        std::lock_guard lock(mtx);
        lbl_File.color = {b.colour.r, b.colour.g, b.colour.b};
        lbl_File.text = contests::text(b.caption);
        contestChoice.cq = contests::text(b.cq);
    }
    if (b.callers != contests::Callers::File)
        loadWorldBook(b);
    else if (!row->booksLoadOnModeChange)
        loadFile(QString::fromUtf8(b.file));
    if (!b.cq || !b.caption) {
        std::lock_guard lock(mtx);
        if (b.caption) {
            lbl_File.color = {b.colour.r, b.colour.g, b.colour.b};
            lbl_File.text = contests::text(b.caption);
        }
        if (row->cq && !row->cqOnModeChange) contestChoice.cq = contests::text(row->cq);
    }
    modes(mode);
}

void mainForm::россияToolStripMenuItem_Click() {
    chooseContest(1, 0);
}

void mainForm::европаToolStripMenuItem_Click() {
    chooseContest(1, 1);
}

void mainForm::весьМирToolStripMenuItem_Click() {
    chooseContest(1, 2);
}

void mainForm::userToolStripMenuItem_Click() {
    chooseContest(1, 3);
}

void mainForm::CQmToolStripMenuItem_Click() {
    chooseContest(2);
}

void mainForm::rDXCToolStripMenuItem_Click() {
    chooseContest(3);
}

void mainForm::россияToolStripMenuItem1_Click() {
    chooseContest(4, 0);
}

void mainForm::весьМирToolStripMenuItem1_Click() {
    chooseContest(4, 1);
}

void mainForm::rAEMToolStripMenuItem_Click() {
    chooseContest(5);
}

void mainForm::rFCupToolStripMenuItem_Click() {
    chooseContest(6);
}

void mainForm::eURASIAHFCHAMPToolStripMenuItem_Click() {
    chooseContest(7);
}

void mainForm::cWTМиниТестToolStripMenuItem_Click() {
    chooseContest(8);
}
