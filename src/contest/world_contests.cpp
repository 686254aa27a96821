// The world's contests (CQ WW DX, CQ WPX, IARU HF, WAG): their stations come from Debian's
// hamradio-files rather than a callbook of the program's own, and CQ WW and the IARU
// Championship send the operator's own zone, which the operator's callsign gives through the
// country file.

#include "contest/main_form.h"
#include "contest/zone_notes.h"

#include "contests/contests.h"
#include "pileup/real_calls.h"
#include "pileup/world_calls.h"

#include <QCoreApplication>
#include <QFile>

using namespace contest;

// Works in three steps: the paths and the shared country file are copied under mtx, the data files
// are read without it, and the finished book is put in place under it again. In between callBook
// is empty and callbookFound false, so whoever takes the lock meanwhile finds no book rather than
// half of one.
void mainForm::loadWorldBook(const contests::Book& b) {
    QString calls, countries, doks;
    std::shared_ptr<const score::CountryFile> cty;
    {
        std::lock_guard lock(mtx);
        callBook.clear();
        stringFile = 0;
        callbookFound = false;
        calls = realCalls.callsFile;
        countries = realCalls.countryFile;
        doks = wagCallsFile;
        cty = worldCountries;
    }
    // A country file already loaded is used again; a null or empty one is read anew, so a file
    // that gave nothing gets another try at the next load.
    if (!cty || cty->empty())
        cty = std::make_shared<const score::CountryFile>(score::CountryFile::load(countries));
    QStringList records;
    QString file = calls;
    switch (b.callers) {
    case contests::Callers::GermanDoks: {
        file = doks;
        QFile f(doks);
        // A file that cannot be opened leaves records empty, which the check after the switch
        // reports.
        if (f.open(QIODevice::ReadOnly)) records = pileup::wagRecords(f.readAll());
        break;
    }
    case contests::Callers::WorldCq:
    case contests::Callers::WorldItu:
    case contests::Callers::World: {
        const pileup::WorldRecord kind = b.callers == contests::Callers::WorldCq ? pileup::WorldRecord::CqZone
                                         : b.callers == contests::Callers::WorldItu
                                             ? pileup::WorldRecord::ItuZone
                                             : pileup::WorldRecord::Call;
        records = pileup::worldRecords(pileup::RealCalls::load(calls), *cty, kind);
        break;
    }
    case contests::Callers::File:
        break;
    }
    // Also reached when the file is there but gave no record. The message is shown between the two
    // locks, so this function does not hold mtx while it is up.
    if (records.isEmpty() && ports.messageBox)
        ports.messageBox->show(file, QCoreApplication::translate("mainForm", "Файл не найден!!!"));
    CallbookRecords rows;
    for (const QString& r : records)
        rows.append(r);
    // Book, count and flag change under one lock and so agree: three records give stringFile 3 and
    // callbookFound true.
    std::lock_guard lock(mtx);
    callBook = std::move(rows);
    stringFile = static_cast<std::int32_t>(callBook.size());
    callbookFound = stringFile > 0;
    worldCountries = std::move(cty);
}

// Tests only that the files exist, so loadWorldBook may still end with an empty book after true.
bool mainForm::worldBookFound(const contests::Book& b) const {
    QString calls, countries, doks;
    {
        std::lock_guard lock(mtx);
        calls = realCalls.callsFile;
        countries = realCalls.countryFile;
        doks = wagCallsFile;
    }
    if (b.callers == contests::Callers::GermanDoks) return QFile::exists(doks);
    return QFile::exists(calls) && QFile::exists(countries);
}

// Needs worldCountries from an earlier loadWorldBook: without it, a callsign that is set gets the
// unknown-call note.
void mainForm::showOwnZone() {
    const contests::Contest* row = contests::byMode(contestChoice.mode);
    if (!row || row->ownZone == contests::OwnZone::None) return;
    const bool cq = row->ownZone == contests::OwnZone::Cq;
    const std::optional<score::Country> c = worldCountries && !ownStation.myCall.isEmpty()
                                                ? worldCountries->lookup(ownStation.myCall)
                                                : std::nullopt;
    // Emptied before the result is looked at, so that the zone of an earlier callsign does not
    // outlive a failed lookup; ownZoneUnknown reads this emptiness.
    ownSending.txNum_2_Fix = QString("");
    if (c) {
        ownSending.txNum_2_Fix = QString::number(cq ? c->cqZone : c->ituZone);
        lbl_File.color = colors::black;
        lbl_File.text =
            QString::fromUtf8((cq ? cqZoneNote : ituZoneNote).russian).arg(ownSending.txNum_2_Fix);
    } else if (ownStation.myCall.isEmpty()) {
        lbl_File.color = colors::red;
        lbl_File.text = QString::fromUtf8(noCallNote.russian);
    } else {
        lbl_File.color = colors::red;
        lbl_File.text = QString::fromUtf8(unknownCallNote.russian).arg(ownStation.myCall);
    }
}

// Goes by what showOwnZone left behind, so it must run after that for the same mode and callsign.
bool mainForm::ownZoneUnknown() const {
    const contests::Contest* row = contests::byMode(contestChoice.mode);
    return row && row->ownZone != contests::OwnZone::None && ownSending.txNum_2_Fix.isEmpty();
}
