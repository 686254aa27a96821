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
    bool on = false;
    QString book, scp;
    QStringList bookCalls;
    {
        std::lock_guard lock(f.mtx);
        on = f.partialCheck;
        book = QString::number(f.mode) + QChar('|') + f.lbl_File.text;
        scp = f.realCallsFile;
        if (on && book != builtFor_)
            for (std::size_t i = 0; i < f.callBook.size(); ++i)
                bookCalls << f.callBook.at(i).section(QChar(';'), 0, 0);
    }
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
        shownFor_ = typed.isNull() ? QString("") : typed;
    }
    list->show();
    list->raise();
}

} // namespace dashwin
