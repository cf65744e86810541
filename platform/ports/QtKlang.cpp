#include "platform/ports/QtKlang.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace tarimon {

QtKlang::QtKlang(std::function<bool()> ausgabeVorhanden) : m_ausgabeVorhanden(std::move(ausgabeVorhanden))
{
    if (!m_ausgabeVorhanden)
        m_ausgabeVorhanden = [] { return !QMediaDevices::audioOutputs().isEmpty(); };
}

QtKlang::~QtKlang() = default;

void QtKlang::abspielen(const QString& datei)
{
    const QFileInfo info(datei);
    if (!info.isFile() || !info.isReadable())
        return;
    // Without an output every new effect would log its failure.
    if (!m_ausgabeVorhanden())
        return;

    std::unique_ptr<QSoundEffect>& effekt = m_effekte[info.absoluteFilePath()];
    if (effekt && effekt->status() == QSoundEffect::Error)
        effekt.reset();
    if (!effekt) {
        effekt = std::make_unique<QSoundEffect>();
        effekt->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    // Played while it is still loading, it starts once the file is read.
    effekt->play();
}

} // namespace tarimon
