// Whole files as bytes, for fixtures that put damaged or foreign files in a
// database's place and compare what is kept.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace tarimon::notdienst::test::Dateiinhalt {

// Creates the folder when missing; fails the test when the file cannot be written.
inline void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
    ASSERT_EQ(f.write(inhalt), inhalt.size());
}

// Empty when the file cannot be read.
inline QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tarimon::notdienst::test::Dateiinhalt
