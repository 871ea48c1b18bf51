#pragma once

#include <QString>

namespace modNetAPI {

// The host part of an address: what follows the first "://" (the whole text when there is
// none), up to the first "/" after it. Nothing else is removed: user information, a port,
// a query without a "/" before it, blanks at either end and letter case all stay.
// "http://user@host:8080/a/b" -> "user@host:8080"; "/path" -> "".
QString clean_URL(QString address);

} // namespace modNetAPI
