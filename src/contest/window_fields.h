#pragma once
// The properties of the window's controls that the trainer reads and writes (mainForm holds them
// as its own members, contest::WindowState), and the colours it paints them with.

#include <QString>
#include <QStringList>

#include <vector>

namespace contest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

namespace colors {
inline constexpr Rgb blue{0, 0, 255};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb green{0, 128, 0};
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb purple{128, 0, 128};
inline constexpr Rgb stripe{200, 210, 255};
inline constexpr Rgb logRowGrey{240, 240, 240};
inline constexpr Rgb exchangeField{220, 255, 255};
} // namespace colors

// Which of the three entry fields has the input focus; None when another control has it.
enum class Focus { None, Call, Box2, Box3 };

struct EntryField {
    QString text;
    bool readOnly = false;
    Rgb back;
    int caret = 0; // caret position in text
};

struct Label {
    QString text;
    Rgb color;
    bool visible = true;
};

struct CheckBox {
    QString caption;
    bool checked = false;
    bool enabled = false;
};

struct Selector {
    int index = 0; // the chosen item
    Rgb color;
    bool visible = true;
};

struct LogRow {
    QStringList cells;
    Rgb back;
};

struct LogList {
    std::vector<LogRow> rows;
    int scrolledTo = -1; // the row brought into view last (-1: none)
};

// The properties of the window's controls that the trainer reads and writes. mainForm holds
// them as its own plain members; the window copies them in one snapshot to show them (the
// controls apart from the log list, which it copies from the first row it does not show yet).
struct WindowControls {
    EntryField textBoxCall, textBox2, textBox3;
    Focus focus = Focus::Call;
    Label lblNum1, lblNum2, lbl_R, lbl_File, lbl_Lev, lblRnd, lblHelp, lblCall;
    QString columnHeader4, columnHeader5, columnHeader6, columnHeader7;
    bool radioFix = false;
    Selector comboBoxRx, comboBoxNoise, comboBoxTone;
    CheckBox checkBoxCall, checkBoxQTH, checkBoxLoc, checkBoxRDA;
    QString toolStripTextBox1, toolStripTextBox2, toolStripTextBox3, toolStripTextBox4;
};

struct WindowState : WindowControls {
    LogList listView;
};

} // namespace contest
