#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The portable copy: the program file and a fresh settings archive copied to a folder on
// a removable medium, and the start of such a copy. The form asks for the folder and shows
// the messages; everything else happens here.
namespace PortableCopy {

enum class Icon
{
    Information,
    Critical
};

// A message box: text, title (empty: no title of its own) and icon, with an OK button.
struct Message
{
    QString text;
    QString title;
    Icon icon = Icon::Information;
    friend bool operator==(const Message &, const Message &) = default;
};

// An input box asking for the medium's folder.
struct Question
{
    QString prompt;
    QString title;
    QString defaultAnswer;
};

Question makeQuestion(const QString &defaultFolder);
Question readQuestion(const QString &defaultFolder);

// The first of mountPoints that lies below /media/<user>/ or /run/media/<user>/, where
// desktops mount removable media; empty when there is none.
QString pickMediumFolder(const QStringList &mountPoints, const QString &user);
// pickMediumFolder over the mounted volumes, for the current user.
QString defaultMediumFolder();

// The running program file, and its name.
QString programFile();
QString programName();

// Copies the program and a fresh settings archive into folder. The installation
// identifier is blanked for the copy and written back afterwards. Returns the message
// that ends the command.
Message makeCopy(const QString &folder);

// What reading a copy in folder does, in order: show the messages, then copy the program
// into the folder when copyProgram is set, then start startProgram (when not empty) and
// close this copy.
struct ReadPlan
{
    QList<Message> messages;
    bool copyProgram = false;
    QString startProgram;
};
ReadPlan planRead(const QString &folder);

// Copies the program file into folder, overwriting; a failure is recorded.
bool copyProgramTo(const QString &folder);

// Starts program detached, in its own folder; a failure is recorded and returns false.
bool startCopy(const QString &program);

} // namespace PortableCopy
