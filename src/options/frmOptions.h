#pragma once

#include "options/OptionSettings.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

// The options dialog: loaded hidden at start-up and kept until the program ends. Its check
// lists are the live state of the start-up, exit and other options that other parts read.
class frmOptions final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ListCount = 3;
    static constexpr int GroupCount = 5;

    // Lists and their entries.
    using List = OptionSettings::List;
    using enum OptionSettings::List;
    using enum OptionSettings::StartupEntry;
    using enum OptionSettings::ExitEntry;
    using enum OptionSettings::OtherEntry;

    explicit frmOptions(QWidget *parent = nullptr);
    ~frmOptions() override;

    // --- Controls -------------------------------------------------------------------------
    QListWidget *List1(int index) const { return m_list1.at(std::size_t(index)); }
    QGroupBox *Frame1(int index) const { return m_frame1.at(std::size_t(index)); }
    QLineEdit *Text2() const { return m_text2; }         // default delay in seconds
    QSlider *Slider1() const { return m_slider1; }       // connection-speed preset 1..4
    QLabel *Label3() const { return m_label3; }          // the preset's caption above the slider
    QPushButton *Command3() const { return m_command3; } // "Apply this delay to ALL URLs"
    QLineEdit *Text1(int index) const { return m_text1.at(std::size_t(index)); } // group names
    QGroupBox *Frame2() const { return m_frame2; }                               // "Group Names"
    QCheckBox *Check1() const { return m_check1; }                               // "Disable Groups"
    QGroupBox *Frame3() const { return m_frame3; }                               // bottom bar
    QPushButton *Command2() const { return m_command2; } // "Restore Defaults"
    QPushButton *Command1() const { return m_command1; } // "EXIT"
    QLabel *Label2() const { return m_label2; }          // help area

    // --- Check lists ----------------------------------------------------------------------
    // Adds an unchecked entry to a list.
    void AddItem(int list, const QString &text);
    bool isChecked(int list, int entry) const;
    void setChecked(int list, int entry, bool checked);

    // The check marks of the three lists.
    OptionSettings::CheckMarks checkMarks() const;
    void setCheckMarks(const OptionSettings::CheckMarks &marks);

    // --- Behaviour ------------------------------------------------------------------------
    // Loading: the slider from Sl1, then its preset as on a click, except that a whole number
    // stored under D stays the default delay.
    void Form_Load();
    // The slider's click (any move of it by the user): caption and help text of the preset,
    // the preset's delay into the delay box unless keepDelay; Sl1 written.
    void Slider1_Click(bool keepDelay = false);
    // Every change of the delay box's text is stored under D at once.
    void Text2_Change();

    // Escape closes the window as its close box does.
    void reject() override;

    // The preset of a slider position 1..4 (caption, delay text, help text); empty outside.
    using Preset = OptionSettings::Preset;
    static std::optional<Preset> preset(int position) { return OptionSettings::preset(position); }

signals:
    // The user changed the check box of an entry (changes made through setChecked, AddItem
    // and setCheckMarks are not reported).
    void entryToggled(int list, int entry);
    // The window is about to close; ignoring the event keeps it open.
    void queryUnload(QCloseEvent *event);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();

    std::array<QGroupBox *, ListCount> m_frame1{};
    std::array<QListWidget *, ListCount> m_list1{};
    QLabel *m_delayLabel = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLabel *m_secondsLabel = nullptr;
    QLabel *m_label3 = nullptr;
    QSlider *m_slider1 = nullptr;
    QPushButton *m_command3 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    std::array<QLineEdit *, GroupCount> m_text1{};
    QCheckBox *m_check1 = nullptr;
    QGroupBox *m_frame3 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command1 = nullptr;
    QLabel *m_label2 = nullptr;
    int m_settingChecks = 0; // > 0 while code sets check marks
};
