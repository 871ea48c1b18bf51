#pragma once

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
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
    enum List
    {
        StartupOptions = 0,
        ExitOptions = 1,
        OtherSettings = 2
    };
    enum StartupEntry
    {
        LaunchOnStartup = 0,
        StartMinimized = 1,
        StartWithSystem = 2
    };
    enum ExitEntry
    {
        CloseAfterBatch = 0
    };
    enum OtherEntry
    {
        DisableMouseTracking = 0,
        PopupMenuForNoMouse = 1,
        SystraySupport = 2,
        HideToSystray = 3
    };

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

    // --- Behaviour ------------------------------------------------------------------------
    // Loading: the slider from Sl1, then the slider's preset as on a click; a whole number
    // already stored under D stays the default delay.
    void Form_Load();
    // The slider's click: caption, delay box and help text of the preset; Sl1 written.
    void Slider1_Click();
    // Every change of the delay box's text is stored under D at once.
    void Text2_Change();

    // The preset of a slider position 1..4 (caption, delay text, help text); empty outside.
    struct Preset
    {
        QString caption;
        QString delay;
        QString help;
    };
    static std::optional<Preset> preset(int position);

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
};
