#pragma once
// "Условия": the band conditions the operator trains under, in a dialog of its own beside the
// trainer's window (it does not hold the window up). A list of presets fills the controls; any
// control can then be changed, and the list shows "Свои" for settings that are no preset.
// Every change is told at once; the conditions last until the program ends.

#include "band/conditions.h"
#include "window/look.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace dashwin {

class ConditionsDialog : public QDialog {
    Q_OBJECT
  public:
    ConditionsDialog(QWidget* parent, const Scale& s);

    // Shows the conditions in the controls and marks their preset (or "Свои"); tells nobody.
    void showConditions(const band::Conditions& c);
    // The conditions the controls hold.
    band::Conditions conditions() const;
    // Told the controls' conditions after each change the operator makes.
    void onChange(std::function<void(const band::Conditions&)> changed);
    // The strength drawn for the station calling or being worked (none on a clean band).
    void showStationSnr(std::optional<double> snrDb);

    // The preset a set of conditions is (its row in the list), or none.
    static std::optional<int> presetOf(const band::Conditions& c);
    // The Rician K factors the depth control steps through, steady first, Rayleigh last.
    static const std::vector<double>& depthSteps();
    // How deep fading of that K is, in words and in dB ("средние: K = 5 (7,0 дБ)").
    static QString depthText(double ricianK);

    // The entry the list shows for settings that are no preset.
    static QString ownEntry() { return tr("Свои"); }

    QListWidget* presetList;
    QCheckBox* filterOn;
    QSpinBox* filterWidth;
    QCheckBox* synthNoise;
    QCheckBox* agcOn;
    QSpinBox* agcHang;
    QSpinBox* sidetone;
    QSpinBox* imperfectShare;
    QCheckBox* noiseBlanker;
    QCheckBox* qskListening;
    QCheckBox* snrOn;
    QDoubleSpinBox *snrMin, *snrMax;
    QLabel* snrNote;
    QSpinBox* qsbShare;
    QDoubleSpinBox *qsbSpreadMin, *qsbSpreadMax;
    QSlider* qsbDepth;
    QLabel* qsbDepthText;
    QSpinBox* flutterShare;
    QSpinBox *flutterSpreadMin, *flutterSpreadMax;
    QDoubleSpinBox* qrnPerMinute;
    QSpinBox* qrnLevel;
    QCheckBox* qrmOn;
    QSpinBox* qrmInterval;
    QSpinBox* carpet;
    QLabel* stationSnr;
    QPushButton* closeButton;
    // The column of setting groups; room is left at its end for more of them.
    QVBoxLayout* groups;

  protected:
    void changeEvent(QEvent* e) override;

  private:
    void changed();
    void presetChosen(int row);
    void enableDependents();
    void markPreset(const band::Conditions& c);

    std::function<void(const band::Conditions&)> changed_;
    bool showing_ = false;
    double depthK_ = 1.0; // the Rician K shown, kept as set until the depth control is moved
};

} // namespace dashwin
