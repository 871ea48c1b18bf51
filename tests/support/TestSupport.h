#pragma once

#include "diagnostics/clsErrorHandler.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A fresh program folder for one test: the program folder is set to it and a logger
// writing "VMRA_ERROR.log" there is installed; both are undone at destruction.
class ProgramFolderFixture
{
public:
    ProgramFolderFixture();
    ~ProgramFolderFixture();
    ProgramFolderFixture(const ProgramFolderFixture &) = delete;
    ProgramFolderFixture &operator=(const ProgramFolderFixture &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;
    QByteArray read(const QString &name) const;
    void write(const QString &name, const QByteArray &bytes) const;
    // The error log's content ("" when there is none).
    QString log() const;
    clsErrorHandler &logger() { return *m_logger; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<clsErrorHandler> m_logger;
};
