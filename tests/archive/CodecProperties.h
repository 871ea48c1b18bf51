#pragma once

#include "archive/cls357File.h"
#include "diagnostics/RuntimeError.h"

#include <QByteArray>
#include <QString>

#include <utility>

// The codec's promises on one input, shared by the fuzzer and the test that replays its
// corpus. Returns what broke, or the empty text:
// - each decoder either succeeds or throws RuntimeError and leaves the array as it was
//   (any other exception, a crash or an out-of-bounds access is a finding of its own);
// - a decoded array never holds more than eight bytes per input byte;
// - each variant, and both in a row as the settings archive uses them, give the input back.
inline QString checkCodecProperties(const QByteArray &input)
{
    using Member = void (cls357File::*)(QByteArray &, qint32);
    cls357File codec;
    const auto run = [&](Member member, QByteArray &bytes) {
        (codec.*member)(bytes, qint32(bytes.size()));
    };

    for (const Member decoder : {&cls357File::DecodeByte_First, &cls357File::DecodeByte}) {
        QByteArray bytes = input;
        try {
            run(decoder, bytes);
            if (bytes.size() > 8 * input.size())
                return QStringLiteral("decoded %1 bytes from %2")
                    .arg(bytes.size())
                    .arg(input.size());
        } catch (const RuntimeError &) {
            if (bytes != input)
                return QStringLiteral("a failed decoding changed the array");
        }
    }

    const std::pair<Member, Member> variants[] = {
        {&cls357File::EncodeByte_First, &cls357File::DecodeByte_First},
        {&cls357File::EncodeByte, &cls357File::DecodeByte}};
    for (const auto &[encoder, decoder] : variants) {
        QByteArray bytes = input;
        run(encoder, bytes);
        run(decoder, bytes);
        if (bytes != input)
            return QStringLiteral("a round trip changed the input");
    }
    QByteArray bytes = input;
    run(&cls357File::EncodeByte_First, bytes);
    run(&cls357File::EncodeByte, bytes);
    run(&cls357File::DecodeByte, bytes);
    run(&cls357File::DecodeByte_First, bytes);
    if (bytes != input)
        return QStringLiteral("the double coding changed the input");
    return {};
}
