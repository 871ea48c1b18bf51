#pragma once

#include <QString>

// The maker's web site: help pages, error reports, update requests and downloads.
// The address is http://www.velmora.example unless the environment variable VELMORA_SITE
// names another one (tests point it at a server on loopback).
namespace MakerSite {
// The site root: scheme, host (and port) and a single "/" ("http://www.velmora.example/").
QString root();
// root() followed by path, which must not start with "/" ("Help/" -> ".../Help/").
QString address(const QString &path);
// The host (and ":port" when not the default), as it appears in the root address.
QString authority();
} // namespace MakerSite
