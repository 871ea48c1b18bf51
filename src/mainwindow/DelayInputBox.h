#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The input box that asks for a slot's delay. "OK" takes only a whole number of seconds
// (0 to 32767) or an empty field; an empty field, like "Cancel", gives no answer.
class DelayInputBox final : public QDialog
{
    Q_OBJECT

public:
    DelayInputBox(QWidget *parent, const QString &title, const QString &prompt,
                  const QString &defaultAnswer);

    QLabel *prompt() const { return m_prompt; }
    QLineEdit *answerBox() const { return m_answer; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // The accepted answer without blanks around; nothing after Cancel or an empty field.
    std::optional<QString> answer() const;

    // Shows the box modally with its top-left corner at topLeft and returns the answer.
    static std::optional<QString> ask(QWidget *parent, const QString &title, const QString &prompt,
                                      const QString &defaultAnswer, QPoint topLeft);

private:
    void updateOk();

    QLabel *m_prompt = nullptr;
    QLineEdit *m_answer = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
