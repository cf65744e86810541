/*
 * Builds the advanced InfoBar behaviour dialog from a copy of the given settings, fills its boxes
 * and slider from that copy, and lets werte() read the controls back. Settings this dialog does
 * not show pass through unchanged, because werte() starts from the stored copy. The animation box
 * and the transparency slider are usable only while escaping or transparency is checked, both when
 * the dialog opens and whenever those boxes are toggled.
 */
#include "service/infobar/gui/frmOptionenInfoBarVerhalten.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarimon {

frmOptionenInfoBarVerhalten::frmOptionenInfoBarVerhalten(const Infobareinstellungen& werte, QWidget* eltern)
    : QDialog(eltern), m_werte(werte)
{
    setWindowTitle(QStringLiteral("Erweiterte InfoBar-Optionen"));
    auto* v = new QVBoxLayout(this);
    chkFliehen = new QCheckBox(QStringLiteral("Vor der Maus fliehen"));
    chkAnimieren = new QCheckBox(QStringLiteral("Flucht vor der Maus animieren"));
    chkVollbild = new QCheckBox(QStringLiteral("Bei Browser-Vollbild automatisch einblenden"));
    chkVordergrund = new QCheckBox(QStringLiteral("Immer im Vordergrund"));
    chkTransparent = new QCheckBox(QStringLiteral("InfoBar-Fenster transparent darstellen"));
    sldTransparenz = new QSlider(Qt::Horizontal);
    // The slider runs from little to much transparency: 255 − opacity.
    sldTransparenz->setRange(0, 255);
    // The boxes appear top to bottom in the order of this list.
    for (QCheckBox* c : {chkFliehen, chkAnimieren, chkVollbild, chkVordergrund, chkTransparent})
        v->addWidget(c);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Transparenzgrad:")));
    zeile->addWidget(new QLabel(QStringLiteral("weniger")));
    zeile->addWidget(sldTransparenz, 1);
    zeile->addWidget(new QLabel(QStringLiteral("stärker")));
    v->addLayout(zeile);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    v->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    chkFliehen->setChecked(werte.fliehen);
    chkAnimieren->setChecked(werte.fluchtAnimieren);
    // The toggled connections below are made only after the initial values are set, so the
    // starting enabled state has to be set here by hand.
    chkAnimieren->setEnabled(werte.fliehen);
    chkVollbild->setChecked(werte.beiVollbild);
    chkVordergrund->setChecked(werte.immerVorn);
    chkTransparent->setChecked(werte.transparent);
    // The slider shows transparency, the inverse of opacity. For example, deckkraft 200 puts the
    // slider at 55, and deckkraft 255 puts it at 0 ("weniger").
    sldTransparenz->setValue(255 - werte.deckkraft);
    sldTransparenz->setEnabled(werte.transparent);
    connect(chkFliehen, &QCheckBox::toggled, chkAnimieren, &QWidget::setEnabled);
    connect(chkTransparent, &QCheckBox::toggled, sldTransparenz, &QWidget::setEnabled);
}

Infobareinstellungen frmOptionenInfoBarVerhalten::werte() const
{
    // The copy keeps every field this dialog has no control for.
    Infobareinstellungen w = m_werte;
    w.fliehen = chkFliehen->isChecked();
    w.fluchtAnimieren = chkAnimieren->isChecked();
    w.beiVollbild = chkVollbild->isChecked();
    w.immerVorn = chkVordergrund->isChecked();
    w.transparent = chkTransparent->isChecked();
    // The inverse of the constructor's mapping, so an untouched slider gives back the same value:
    // slider 55 gives deckkraft 200.
    w.deckkraft = 255 - sldTransparenz->value();
    return w;
}

} // namespace tarimon
