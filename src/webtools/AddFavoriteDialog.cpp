/*
 * A modal form for naming a new shortcut, with the address and the target folder shown read-only
 * but selectable. It only reports the chosen name and the file path that name leads to. Its
 * override of accept asks before an existing file of that name would be replaced.
 */
#include "webtools/AddFavoriteDialog.h"

#include "webtools/InternetShortcut.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

AddFavoriteDialog::AddFavoriteDialog(const QString &title, const QString &address,
                                     const QString &folder, QWidget *parent)
    : QDialog(parent), m_address(address), m_folder(folder)
{
    setObjectName(QStringLiteral("AddFavoriteDialog"));
    setWindowTitle(QStringLiteral("Add Favorite"));

    m_name = new QLineEdit(title, this);
    m_name->setObjectName(QStringLiteral("name"));
    // Selecting the prefilled title lets the first keystroke replace it.
    m_name->selectAll();
    auto *addressLabel = new QLabel(address, this);
    addressLabel->setObjectName(QStringLiteral("address"));
    addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addressLabel->setWordWrap(true);
    auto *folderLabel = new QLabel(folder, this);
    folderLabel->setObjectName(QStringLiteral("folder"));
    folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderLabel->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("Address:"), addressLabel);
    form->addRow(QStringLiteral("Create in:"), folderLabel);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accepted goes to the override so the replace check runs; rejected closes the dialog
    // directly.
    connect(buttons, &QDialogButtonBox::accepted, this, &AddFavoriteDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

QString AddFavoriteDialog::name() const
{
    return m_name->text();
}

QString AddFavoriteDialog::targetPath() const
{
    // Derived from the current name text on every call. fileNameFor cleans the name and falls back
    // to the host or "Favorite", so an empty box still yields a path.
    return QDir(m_folder).filePath(InternetShortcut::fileNameFor(name(), m_address));
}

void AddFavoriteDialog::accept()
{
    const QString path = targetPath();
    // Answering anything but Yes returns without closing, so the user can choose another name. The
    // question shows the file name without its ".url".
    if (QFileInfo::exists(path) &&
        QMessageBox::question(this, windowTitle(),
                              QStringLiteral("A favorite named \"%1\" already exists. Replace it?")
                                  .arg(QFileInfo(path).completeBaseName())) != QMessageBox::Yes)
        return;
    QDialog::accept();
}
