#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpSocket>

#include <optional>

// For the tests' small HTTP servers: gathers a request from the socket's readyRead calls
// and gives its path (with the query) once, when the request's head is complete.
inline std::optional<QString> completeRequestPath(QTcpSocket *socket)
{
    if (socket->property("answered").toBool())
        return std::nullopt;
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return std::nullopt;
    socket->setProperty("answered", true);
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    return words.size() > 1 ? QString::fromLatin1(words[1]) : QStringLiteral("/");
}
