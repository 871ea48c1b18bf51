#pragma once

#include <QString>

// How an address typed into a slot becomes one the browsers are given.
namespace AddressRule {

// True when text is a URL scheme: a letter, then letters, digits, "+", "-" or ".".
bool isScheme(QStringView text);

// The address with "http://" put in front when it holds no "://", when its first "://"
// starts it, or when the text before that "://" is no URL scheme. Every address that
// comes out therefore begins with a scheme, never with "-" or a blank.
QString withScheme(const QString &address);

} // namespace AddressRule
