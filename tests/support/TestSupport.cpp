#include "support/TestSupport.h"

#include "settings/ProgramFolder.h"
#include "settings/TextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

ProgramFolderFixture::ProgramFolderFixture()
{
    ProgramFolder::set(m_dir.path());
    m_logger = std::make_unique<clsErrorHandler>(m_dir.path());
    ErrorLog::install(m_logger.get());
}

ProgramFolderFixture::~ProgramFolderFixture()
{
    if (ErrorLog::current() == m_logger.get())
        ErrorLog::install(nullptr);
}

QString ProgramFolderFixture::file(const QString &name) const
{
    return m_dir.filePath(name);
}

QByteArray ProgramFolderFixture::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ProgramFolderFixture::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QString ProgramFolderFixture::log() const
{
    return TextCodec::decode(read(QStringLiteral("VMRA_ERROR.log")));
}
