#include "window/about_box.h"

#include "window/auto_size.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace dashwin {

namespace {

// Flat until the pointer is over it, then raised.
class PopupButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void enterEvent(QEnterEvent* e) override {
        setFlat(false);
        QPushButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        setFlat(true);
        QPushButton::leaveEvent(e);
    }
    // Flat, it would look like a label; with the focus (it always has it, and Enter or the
    // space bar press it) it shows a dotted frame inside its edge.
    void paintEvent(QPaintEvent* e) override {
        QPushButton::paintEvent(e);
        if (!hasFocus()) return;
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
};

// The texts here differ in length from the ones the layout was drawn for; each stays centred
// on the place the layout gives it.
QLabel* centredLabel(QWidget* parent, const Scale& s, const char* name, QRect box, const QString& text,
                     const QFont& f) {
    QLabel* l = autoLabel(parent, s, name, 0, 0, text, f);
    const QRect place = s.rect(box.x(), box.y(), box.width(), box.height());
    const int width = std::max(place.width(), l->sizeHint().width());
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setGeometry(place.center().x() - width / 2, place.y(), width,
                   std::max(place.height(), l->sizeHint().height()));
    return l;
}

} // namespace

AboutBox::AboutBox(QWidget* parent, const Scale& s) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("abtForm"));
    setWindowTitle(QStringLiteral("abtForm"));
    setModal(true);
    setFixedSize(s.px(739), s.px(370));
    setBackColor(this, QColor(173, 216, 230));
    setTextColor(this, Qt::black);

    pictureBox1 = new QLabel(this);
    pictureBox1->setObjectName(QStringLiteral("pictureBox1"));
    // The picture is drawn at its own size, one pixel of it on one pixel of the screen, whatever
    // Qt's pixel ratio: never blown up and blurred. Below 120 dpi its box shrinks with the layout
    // while the picture does not, so the box grows back to the picture's size rather than cut it.
    QPixmap picture(QStringLiteral(":/dashwell/about.png"));
    picture.setDevicePixelRatio(parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio());
    QRect pictureBox = s.rect(2, 10, 259, 274);
    pictureBox.setSize(pictureBox.size().expandedTo(picture.deviceIndependentSize().toSize()));
    pictureBox1->setGeometry(pictureBox);
    pictureBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pictureBox1->setPixmap(picture);

    label = centredLabel(this, s, "label", QRect(312, 18, 354, 43), QStringLiteral("Dashwell"),
                         faceFont(Face::Serif, 22.2, true));
    lblDate = centredLabel(this, s, "lblDate", QRect(371, 94, 207, 22),
                           QStringLiteral(DASHWELL_RELEASE_DATES), faceFont(Face::Serif, 12));
    label1 = centredLabel(this, s, "label1", QRect(413, 136, 114, 26),
                          QStringLiteral("Ver. ") + QStringLiteral(DASHWELL_VERSION),
                          faceFont(Face::Serif, 13.8, true));
    label2 = centredLabel(this, s, "label2", QRect(388, 178, 174, 32), tr("CW-тренажёр"),
                          faceFont(Face::Serif, 16.2, true));
    label3 = centredLabel(this, s, "label3", QRect(361, 233, 228, 27), tr("для тренировки в контестах"),
                          faceFont(Face::Serif, 13.8));

    button = new PopupButton(tr("Закрыть"), this);
    button->setObjectName(QStringLiteral("button"));
    button->setFont(faceFont(Face::Serif, 13.8));
    setTextColor(button, Qt::black);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(true);
    button->setDefault(true);
    button->setGeometry(s.rect(332, 311, 110, 39));
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    button->setFocus(Qt::OtherFocusReason);
}

void AboutBox::showEvent(QShowEvent* e) {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
    button->setFocus(Qt::OtherFocusReason);
}

void AboutBox::showModal(QWidget* parent, const Scale& s) {
    AboutBox box(parent, s);
    box.exec();
}

} // namespace dashwin
