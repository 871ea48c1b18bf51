#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The static Huffman coder of the settings archive. Two variants share every rule of
// coding and differ only in their identification bytes and the words of their failures:
// the first variant (members ending in _First, "HE3" CR compressed, "HE0" CR stored) and
// the second ("357" CR compressed, "555" CR stored).
//
// Compressed form, numbers little-endian: identification (4), checksum = XOR of the
// uncoded bytes (1), uncoded length (int32), count n of distinct byte values (int16),
// n pairs (byte value, code length) in increasing byte value, the code table (the codes
// in the same order, bits packed from the least significant bit up, running on across
// codes, zero-filled), then the data (the codes of the bytes, packed the same way from a
// fresh byte, zero-filled). Stored form: identification, then the bytes unchanged.
//
// Every call works afresh; the object keeps no state between calls. Failures throw
// CodecError (number -2147221504) or RuntimeError and leave the array and the
// destination file as they were. Hostile input is checked before anything is read from
// it or allocated for it.
class cls357File final : public QObject
{
    Q_OBJECT

public:
    explicit cls357File(QObject *parent = nullptr);

    // Codes the first ByteLen bytes of ByteArray and replaces the array by the coded form.
    void EncodeByte(QByteArray &ByteArray, qint32 ByteLen);
    void EncodeByte_First(QByteArray &ByteArray, qint32 ByteLen);
    // Replaces the coded form in the first ByteLen bytes of ByteArray by the decoded bytes.
    void DecodeByte(QByteArray &ByteArray, qint32 ByteLen);
    void DecodeByte_First(QByteArray &ByteArray, qint32 ByteLen);

    // Writes the coded (decoded) bytes of SourceFile as the whole new DestFile, replacing
    // it atomically; DestFile is untouched when anything fails.
    void EncodeFile(const QString &SourceFile, const QString &DestFile);
    void EncodeFile_First(const QString &SourceFile, const QString &DestFile);
    void DecodeFile(const QString &SourceFile, const QString &DestFile);
    void DecodeFile_First(const QString &SourceFile, const QString &DestFile);

    // Text through the Windows-1252 code page (every byte maps to one character, so coded
    // text survives the trip), coded, and back through the same code page.
    QString EncodeString(const QString &Text);
    QString EncodeString_First(const QString &Text);
    QString DecodeString(const QString &Text);
    QString DecodeString_First(const QString &Text);

signals:
    // The percentage done while a byte array is coded; raised only when it changes.
    void Progress(qint16 Procent);

private:
    enum class Variant
    {
        First,
        Second
    };
    void encodeBytes(QByteArray &bytes, qint32 byteLen, Variant variant);
    void decodeBytes(QByteArray &bytes, qint32 byteLen, Variant variant);
    void encodeFile(const QString &source, const QString &dest, Variant variant);
    void decodeFile(const QString &source, const QString &dest, Variant variant);
};
