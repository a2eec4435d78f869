/*
 * Edits a point's look and draws its preview: PointPreview renders either the chosen picture file
 * or a shaded dot, and TPointLookEditor keeps the picture path and colour itself while the check
 * box and spin box hold the rest. Every change goes through UpdateControls, which enables the dot
 * controls, repaints the colour button and the preview and emits Changed. The file and colour
 * dialogs are reached only through the chooser functions, which callers may replace.
 */
#include "TPointLookEditor.h"

#include "core/Translation.h"
#include "map/MapColors.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

constexpr int kPreviewSide = 76;

QString DefaultChoosePicture(QWidget* parent)
{
    return QFileDialog::getOpenFileName(
        parent, QString(), QString(), TrText(QString::fromUtf8("Obrázky (*.png *.bmp *.jpg *.jpeg)")));
}

QColor DefaultChooseColor(QWidget* parent, const QColor& current)
{
    return QColorDialog::getColor(current, parent);
}

} // namespace

QImage PointPreview(const TMapPointStyle& style, const QColor& background)
{
    QImage preview(kPreviewSide, kPreviewSide, QImage::Format_ARGB32_Premultiplied);
    preview.fill(background);
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::Antialiasing);
    QImage picture;
    // A picture that fails to load falls back to drawing the dot.
    if (!style.ImagePath.isEmpty() && picture.load(style.ImagePath)) {
        // Only larger pictures are scaled, keeping their aspect: 100 x 50 becomes 76 x 38 and is
        // drawn at (0, 19); smaller ones are centred at their own size.
        const QImage shown = picture.width() > kPreviewSide || picture.height() > kPreviewSide
            ? picture.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : picture;
        painter.drawImage(QPoint((kPreviewSide - shown.width()) / 2, (kPreviewSide - shown.height()) / 2), shown);
        return preview;
    }
    const QPointF centre(kPreviewSide / 2.0, kPreviewSide / 2.0);
    // The dot's edge lies at radius Size, inside the gradient radius, so the reflected part of the
    // spread is never reached; at the maximum size of 30 the dot is 60 pixels across.
    QRadialGradient gradient(centre, style.Size + 2);
    gradient.setSpread(QGradient::ReflectSpread);
    gradient.setColorAt(0, LightenColor(style.Color, 40));
    gradient.setColorAt(1, style.Color);
    painter.setBrush(gradient);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(centre, style.Size, style.Size);
    return preview;
}

TPointLookEditor::TPointLookEditor(
    const TMapPointStyle& look, QWidget* parent, TPictureChooser choosePicture, TColorChooser chooseColor)
    : QWidget(parent)
    , imgNahled(new QLabel(this))
    , chkObrazek(new QCheckBox(TrText(QString::fromUtf8("obrázek bodu ze souboru")), this))
    , lblVelikost(new QLabel(TrText(QString::fromUtf8("Velikost bodu: ")), this))
    , speVelikost(new QSpinBox(this))
    , lblBarva(new QLabel(TrText(QString::fromUtf8("Barva bodu: ")), this))
    , btnBarva(new QPushButton(this))
    , FChoosePicture(choosePicture ? std::move(choosePicture) : DefaultChoosePicture)
    , FChooseColor(chooseColor ? std::move(chooseColor) : DefaultChooseColor)
    , FColor(look.Color.isValid() ? look.Color : QColor(0, 0, 255))
{
    setObjectName(QStringLiteral("pnlVzhledBodu"));
    imgNahled->setObjectName(QStringLiteral("imgNahled"));
    chkObrazek->setObjectName(QStringLiteral("chkObrazek"));
    lblVelikost->setObjectName(QStringLiteral("lblVelikost"));
    speVelikost->setObjectName(QStringLiteral("speVelikost"));
    lblBarva->setObjectName(QStringLiteral("lblBarva"));
    btnBarva->setObjectName(QStringLiteral("btnBarva"));
    imgNahled->setFixedSize(kPreviewSide, kPreviewSide);
    imgNahled->installEventFilter(this);
    speVelikost->setRange(1, 30);
    // Out-of-range sizes are clamped: 0 becomes 1 and 45 becomes 30.
    speVelikost->setValue(std::clamp(look.Size, 1, 30));
    btnBarva->setFixedWidth(40);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(imgNahled, 0, 0, 3, 1);
    grid->addWidget(chkObrazek, 0, 1, 1, 2);
    grid->addWidget(lblVelikost, 1, 1);
    grid->addWidget(speVelikost, 1, 2);
    grid->addWidget(lblBarva, 2, 1);
    grid->addWidget(btnBarva, 2, 2);

    // Ticked before the toggled connection exists, so restoring a saved picture opens no chooser.
    if (!look.ImagePath.isEmpty() && QFileInfo(look.ImagePath).isFile()) {
        FImagePath = look.ImagePath;
        chkObrazek->setChecked(true);
    }
    connect(chkObrazek, &QCheckBox::toggled, this, &TPointLookEditor::PictureBoxToggled);
    connect(speVelikost, &QSpinBox::valueChanged, this, &TPointLookEditor::UpdateControls);
    connect(btnBarva, &QPushButton::clicked, this, &TPointLookEditor::ChooseColor);
    // Builds the first preview; Changed has no listener yet at this point.
    UpdateControls();
}

TMapPointStyle TPointLookEditor::Style() const
{
    return { chkObrazek->isChecked() ? FImagePath : QString(), FColor, speVelikost->value() };
}

void TPointLookEditor::PictureBoxToggled(bool ticked)
{
    if (ticked && !ChoosePicture()) {
        // Cancelled: back to the dot.
        const QSignalBlocker block(chkObrazek);
        chkObrazek->setChecked(false);
    }
    // Covers both a manual untick and a cancelled choice.
    if (!chkObrazek->isChecked())
        FImagePath.clear();
    UpdateControls();
}

bool TPointLookEditor::ChoosePicture()
{
    const QString chosen = FChoosePicture(this);
    // On a failed choice FImagePath keeps its earlier picture, so a cancelled click on the preview
    // leaves the look unchanged.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return false;
    FImagePath = chosen;
    return true;
}

void TPointLookEditor::ChooseColor()
{
    const QColor chosen = FChooseColor(this, FColor);
    // A cancelled dialog gives an invalid colour, which keeps the old one; Changed is still
    // emitted.
    if (chosen.isValid())
        FColor = chosen;
    UpdateControls();
}

void TPointLookEditor::UpdateControls()
{
    const bool dot = !chkObrazek->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*> { lblVelikost, speVelikost, lblBarva, btnBarva })
        control->setEnabled(dot);
    btnBarva->setStyleSheet(QStringLiteral("background-color: %1").arg(FColor.name()));
    imgNahled->setPixmap(QPixmap::fromImage(PointPreview(Style(), palette().color(QPalette::Window))));
    // Emitted on every call, whether or not anything changed.
    emit Changed();
}

bool TPointLookEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Only releases on the preview while the box is ticked are consumed; everything else,
    // including clicks on a dot preview, goes on to QWidget.
    if (watched == imgNahled && event->type() == QEvent::MouseButtonRelease && chkObrazek->isChecked()) {
        ChoosePicture();
        UpdateControls();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
