#pragma once

#include <QDialog>

class QLineEdit;

// "Add Favorite": the name of the new Internet shortcut, prefilled with the page's title,
// for an address that goes into the Favorites folder. Accepting asks before a shortcut
// of the same name is replaced; the caller writes the file.
class AddFavoriteDialog final : public QDialog
{
    Q_OBJECT

public:
    AddFavoriteDialog(const QString &title, const QString &address, const QString &folder,
                      QWidget *parent = nullptr);

    QString name() const;
    QLineEdit *nameEdit() const { return m_name; }
    // The shortcut file accepting would write.
    QString targetPath() const;

    void accept() override;

private:
    QString m_address;
    QString m_folder;
    QLineEdit *m_name = nullptr;
};
