/*
 * Keeps a list of known calls that match the text being typed, doing the costly steps only when
 * their input changes. The master calls are loaded once, the matcher is rebuilt when the contest
 * mode or callbook changes, and the rows are refilled when the text or the matcher does.
 */
#include "window/partial_check_view.h"

#include "contest/main_form.h"
#include "pileup/real_calls.h"

#include <QCoreApplication>
#include <QListWidget>

namespace dashwin {

PartialCheckView::PartialCheckView(QWidget* window, const Scale& s) {
    list = new QListWidget(window);
    list->setObjectName(QStringLiteral("partialCheck"));
    list->setAccessibleName(QCoreApplication::translate("PartialCheck", "Проверка по базе"));
    list->setFocusPolicy(Qt::NoFocus);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setGeometry(s.rect(966, 300, 150, 190));
    list->hide();
}

void PartialCheckView::show(mainForm& f, const QString& typed) {
    struct Seen {
        bool on;
        QString book, scp;
        QStringList bookCalls;
    };
    // Everything needed is copied out in one snapshot, the callbook only when a rebuild is due. An
    // entry "A;B" contributes just "A".
    const Seen seen = f.snapshot([this](const mainForm& m) {
        Seen s{m.partialCheck,
               QString::number(m.contestChoice.mode) + QChar('|') + m.lbl_File.text,
               m.realCalls.callsFile,
               {}};
        if (s.on && s.book != builtFor_)
            for (std::size_t i = 0; i < m.callBook.size(); ++i)
                s.bookCalls << m.callBook.at(i).section(QChar(';'), 0, 0);
        return s;
    });
    const bool on = seen.on;
    const QString& book = seen.book;
    const QString& scp = seen.scp;
    const QStringList& bookCalls = seen.bookCalls;
    if (!on) {
        list->hide();
        return;
    }
    if (!masterRead_) {
        masterCalls_ = pileup::RealCalls::load(scp).all();
        masterRead_ = true;
        builtFor_.clear();
    }
    if (book != builtFor_) {
        check_.setCalls(masterCalls_ + bookCalls);
        builtFor_ = book;
        shownFor_ = QString(); // a null text: shown anew
    }
    if (typed != shownFor_ || shownFor_.isNull()) {
        list->clear();
        list->addItems(check_.matches(typed));
        // Null in shownFor_ means a refill is due, so a null text is stored as a non-null one;
        // otherwise each call would refill the list.
        shownFor_ = typed.isNull() ? QString("") : typed;
    }
    list->show();
    list->raise();
}

} // namespace dashwin
