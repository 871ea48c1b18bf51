// libFuzzer entry: both decoders on the raw input, and encode-then-decode round trips of
// both variants. Built by scripts/fuzz with clang and the address and undefined sanitizers.
#include "archive/CodecProperties.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString broken = checkCodecProperties(input);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "codec property broken: %s\n", qPrintable(broken));
        std::abort();
    }
    return 0;
}
