// Callbook files: one station per line, the station record first, anything after the first
// white space ignored. Read as UTF-8 (an initial byte-order mark is skipped); lines end with
// LF, CR or CRLF; every white-space character splits a line, and empty fields are kept.

#include "contest/data_files.h"
#include "contest/main_form.h"

#include <QFile>
#include <QStringDecoder>

using namespace contest;

namespace {

// Splits one line at every white-space character; empty fields stay, nothing is trimmed.
void appendRow(QStringView line, std::vector<QStringList>& rows) {
    QStringList row;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i].isSpace()) {
            row.append(line.sliced(start, i - start).toString());
            start = i + 1;
        }
    }
    row.append(line.sliced(start).toString());
    rows.push_back(std::move(row));
}

// Cuts decoded text into lines. Text arrives in pieces; a line may span pieces, and so may a
// CR LF pair.
class LineSplitter {
  public:
    explicit LineSplitter(std::vector<QStringList>& rows) : rows(rows) {}

    void feed(QStringView text) {
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c == u'\n' && afterCr) {
                afterCr = false;
                start = i + 1;
                continue;
            }
            afterCr = false;
            if (c != u'\n' && c != u'\r') continue;
            endLine(text.sliced(start, i - start));
            afterCr = c == u'\r';
            start = i + 1;
        }
        if (start < text.size()) {
            partial.append(text.sliced(start));
            open = true;
        }
    }

    // A last line without an ending is a line too.
    void finish() {
        if (open) endLine({});
    }

  private:
    void endLine(QStringView tail) {
        if (open) {
            partial.append(tail);
            appendRow(partial, rows);
            partial.clear();
            open = false;
        } else {
            appendRow(tail, rows);
        }
    }

    std::vector<QStringList>& rows;
    QString partial;
    bool open = false; // partial holds the start of a line
    bool afterCr = false;
};

// The UTF-8 decoder that can tell whether the text stopped inside a character.
class Utf8Decoder : public QStringDecoder {
  public:
    Utf8Decoder() : QStringDecoder(QStringDecoder::Utf8) {} // skips an initial byte-order mark
    bool insideCharacter() const { return state.remainingChars != 0; }
};

// Reads every row of the file at path. A read that breaks off keeps the lines completed so far.
std::vector<QStringList> readRows(const QString& path) {
    std::vector<QStringList> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return rows;
    Utf8Decoder utf8;
    LineSplitter lines(rows);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got < 0) return rows;
        if (got == 0) break;
        const QString text = utf8(QByteArrayView(buffer.constData(), got));
        lines.feed(text);
    }
    // A file that ends inside a character keeps that line, with the broken character
    // replaced as anywhere else in the file.
    if (utf8.insideCharacter()) lines.feed(QStringView(u"\uFFFD"));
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
        if (ports.messageBox) ports.messageBox->show(name, QStringLiteral("Файл не найден!!!"));
        return;
    }
    std::vector<QStringList> rows = readRows(path);
    std::lock_guard lock(mtx);
    callBook = std::move(rows);
    stringFile = static_cast<std::int32_t>(callBook.size());
    callbookFound = true;
}

// ---- the mode menu ----------------------------------------------------------------------------

namespace {

void warmUp(mainForm& f, const QString& region, Rgb color, const QString& calling, const QString& file) {
    {
        std::lock_guard lock(f.mtx);
        f.lbl_File.color = color;
        f.lbl_File.text = region;
        f.cq = calling;
    }
    f.loadFile(file);
    f.modes(1);
}

void rdaContest(mainForm& f, const QString& file, const QString& region, Rgb color) {
    f.loadFile(file);
    {
        std::lock_guard lock(f.mtx);
        f.lbl_File.color = color;
        f.lbl_File.text = region;
    }
    f.modes(4);
}

void contestWithBook(mainForm& f, const QString& file, const QString& calling, int m) {
    f.loadFile(file);
    {
        std::lock_guard lock(f.mtx);
        f.cq = calling;
    }
    f.modes(m);
}

} // namespace

void mainForm::россияToolStripMenuItem_Click() {
    warmUp(*this, QStringLiteral("Россия"), colors::red, QStringLiteral("WSEM "),
           QStringLiteral("Data/Russia"));
}

void mainForm::европаToolStripMenuItem_Click() {
    warmUp(*this, QStringLiteral("Европа"), colors::blue, QStringLiteral("CQ "),
           QStringLiteral("Data/Europe"));
}

void mainForm::весьМирToolStripMenuItem_Click() {
    warmUp(*this, QStringLiteral("Весь Мир"), colors::black, QStringLiteral("CQ "),
           QStringLiteral("Data/All"));
}

void mainForm::userToolStripMenuItem_Click() {
    warmUp(*this, QStringLiteral("Пользовательский"), colors::green, QStringLiteral("CQ "),
           QStringLiteral("User.txt"));
}

void mainForm::CQmToolStripMenuItem_Click() {
    modes(2);
}

void mainForm::rDXCToolStripMenuItem_Click() {
    modes(3);
}

void mainForm::россияToolStripMenuItem1_Click() {
    rdaContest(*this, QStringLiteral("Data/rdacru"), QStringLiteral("Россия"), colors::red);
}

void mainForm::весьМирToolStripMenuItem1_Click() {
    rdaContest(*this, QStringLiteral("Data/rdacall"), QStringLiteral("Весь Мир"), colors::black);
}

void mainForm::rAEMToolStripMenuItem_Click() {
    contestWithBook(*this, QStringLiteral("Data/raem"), QStringLiteral("TEST "), 5);
}

void mainForm::rFCupToolStripMenuItem_Click() {
    contestWithBook(*this, QStringLiteral("Data/rfcup"), QStringLiteral("WSEM "), 6);
}

void mainForm::eURASIAHFCHAMPToolStripMenuItem_Click() {
    contestWithBook(*this, QStringLiteral("Data/euasc"), QStringLiteral("TEST "), 7);
}

void mainForm::cWTМиниТестToolStripMenuItem_Click() {
    contestWithBook(*this, QStringLiteral("Data/cwt"), QStringLiteral("CQ CWT "), 8);
}
