#pragma once

#include "archive/cls357File.h"
#include "diagnostics/RuntimeError.h"

#include <QByteArray>
#include <QString>

// The codec's promises on one input, shared by the fuzzer and the test that replays its
// corpus. Returns what broke, or the empty text:
// - each decoder either succeeds or throws RuntimeError and leaves the array as it was
//   (any other exception, a crash or an out-of-bounds access is a finding of its own);
// - a decoded array never holds more than eight bytes per input byte;
// - the first variant gives the input back, the second gives the first's output back;
// - a coded form with one byte changed decodes or fails cleanly.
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

    // Coded with the first variant and that again with the second, as the settings
    // archive is: each step decodes back.
    QByteArray first = input;
    run(&cls357File::EncodeByte_First, first);
    QByteArray second = first;
    run(&cls357File::EncodeByte, second);
    run(&cls357File::DecodeByte, second);
    if (second != first)
        return QStringLiteral("the second variant changed its input");
    // A coded form with one byte changed (where and how, from the input's first three
    // bytes) reaches the deeper checks of the decoder.
    if (input.size() >= 3 && first.size() > 4) {
        QByteArray damaged = first;
        const qsizetype at = 4 + (uchar(input[0]) | uchar(input[1]) << 8) % (damaged.size() - 4);
        damaged[at] = char(damaged[at] ^ (input[2] ? input[2] : 1));
        const QByteArray before = damaged;
        try {
            run(&cls357File::DecodeByte_First, damaged);
        } catch (const RuntimeError &) {
            if (damaged != before)
                return QStringLiteral("a failed decoding changed the damaged array");
        }
    }
    run(&cls357File::DecodeByte_First, first);
    if (first != input)
        return QStringLiteral("the first variant changed its input");
    return {};
}
