/*
 * Cuts an address down to its host in two numbered Routine steps: first drop everything through
 * the first "://", then everything from the first "/" after it.
 */
#include "webtools/CleanUrl.h"

#include "diagnostics/Routine.h"

namespace modNetAPI {

QString clean_URL(QString address)
{
    Routine r{u"modNetAPI", u"clean_URL"};
    r(10, [&] {
        const qsizetype scheme = address.indexOf(u"://");
        if (scheme >= 0)
            address.remove(0, scheme + 3);
    });
    r(20, [&] {
        const qsizetype slash = address.indexOf(u'/');
        if (slash >= 0)
            address.truncate(slash);
    });
    return address;
}

} // namespace modNetAPI
