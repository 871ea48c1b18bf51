#pragma once

#include "diagnostics/RuntimeError.h"

#include <QString>

#include <utility>

// A failure raised by the archive codec: number -2147221504, a description and the source
// that raised it. The error log records the number and the description only.
class CodecError final : public RuntimeError
{
public:
    CodecError(QString source, QString description)
        : RuntimeError(ErrorNumber::CodecFailure, std::move(description)),
          m_source(std::move(source))
    {}

    const QString &source() const noexcept { return m_source; }

private:
    QString m_source;
};
