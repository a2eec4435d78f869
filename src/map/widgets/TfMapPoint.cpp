#include "TfMapPoint.h"

#include "core/Translation.h"
#include "core/ValueText.h"
#include "map/MapColors.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewSide = 76;

QString DefaultChoosePicture(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
        TrText(QStringLiteral("Obrázky (*.png *.bmp *.jpg *.jpeg)")));
}

QColor DefaultChooseColor(QWidget* parent, const QColor& current)
{
    return QColorDialog::getColor(current, parent);
}

void PaintSwatch(QPushButton* swatch, const QColor& color)
{
    swatch->setStyleSheet(QStringLiteral("background-color: %1").arg(color.name()));
}

} // namespace

QImage PointPreview(const TMapPointStyle& style, const QColor& background)
{
    QImage preview(kPreviewSide, kPreviewSide, QImage::Format_ARGB32_Premultiplied);
    preview.fill(background);
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::Antialiasing);
    QImage picture;
    if (!style.ImagePath.isEmpty() && picture.load(style.ImagePath)) {
        const QImage shown = picture.width() > kPreviewSide || picture.height() > kPreviewSide
            ? picture.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : picture;
        painter.drawImage(QPoint((kPreviewSide - shown.width()) / 2, (kPreviewSide - shown.height()) / 2), shown);
        return preview;
    }
    const QPointF centre(kPreviewSide / 2.0, kPreviewSide / 2.0);
    QRadialGradient gradient(centre, style.Size + 2);
    gradient.setSpread(QGradient::ReflectSpread);
    gradient.setColorAt(0, LightenColor(style.Color, 40));
    gradient.setColorAt(1, style.Color);
    painter.setBrush(gradient);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(centre, style.Size, style.Size);
    return preview;
}

TfMapPoint::TfMapPoint(
    const TMapPointStyle& stored, QWidget* parent, TPictureChooser choosePicture, TColorChooser chooseColor)
    : QDialog(parent)
    , imgNahled(new QLabel(this))
    , chkObrazek(new QCheckBox(TrText(QString::fromUtf8("obrázek bodu ze souboru")), this))
    , speVelikost(new QSpinBox(this))
    , btnBarva(new QPushButton(this))
    , btnZrusit(new QPushButton(TrText(QString::fromUtf8("Zrušit")), this))
    , btnPridat(new QPushButton(TrText(QString::fromUtf8("Přidat do mapy")), this))
    , FChoosePicture(choosePicture ? std::move(choosePicture) : DefaultChoosePicture)
    , FChooseColor(chooseColor ? std::move(chooseColor) : DefaultChooseColor)
    , FColor(stored.Color.isValid() ? stored.Color : QColor(0, 0, 255))
    , lblVelikost(new QLabel(TrText(QString::fromUtf8("Velikost bodu: ")), this))
    , lblBarva(new QLabel(TrText(QString::fromUtf8("Barva bodu: ")), this))
{
    setObjectName(QStringLiteral("TfMapPoint"));
    setWindowTitle(TrText(QString::fromUtf8("Přidání bodů do mapy")));
    imgNahled->setObjectName(QStringLiteral("imgNahled"));
    chkObrazek->setObjectName(QStringLiteral("chkObrazek"));
    speVelikost->setObjectName(QStringLiteral("speVelikost"));
    btnBarva->setObjectName(QStringLiteral("btnBarva"));
    btnZrusit->setObjectName(QStringLiteral("btnZrusit"));
    btnPridat->setObjectName(QStringLiteral("btnPridat"));
    lblVelikost->setObjectName(QStringLiteral("lblVelikost"));
    lblBarva->setObjectName(QStringLiteral("lblBarva"));

    auto* text = new QLabel(TrText(QString::fromUtf8("Zadej parametry a klikni na \"Přidat do mapy\".")), this);
    text->setObjectName(QStringLiteral("lblText"));
    auto* note = new QLabel(
        TrText(QString::fromUtf8(
            "Pokud nezvolíš obrázek ze souboru, bude bod zobrazen jako\r\nkružnice o definované velikosti a barvě.")),
        this);
    note->setObjectName(QStringLiteral("lblPoznamka"));
    imgNahled->setFixedSize(kPreviewSide, kPreviewSide);
    imgNahled->installEventFilter(this);
    speVelikost->setRange(1, 30);
    speVelikost->setValue(std::clamp(stored.Size, 1, 30));
    btnBarva->setFixedWidth(40);
    btnPridat->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(imgNahled, 0, 0, 3, 1);
    grid->addWidget(chkObrazek, 0, 1, 1, 2);
    grid->addWidget(lblVelikost, 1, 1);
    grid->addWidget(speVelikost, 1, 2);
    grid->addWidget(lblBarva, 2, 1);
    grid->addWidget(btnBarva, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZrusit);
    buttons->addWidget(btnPridat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(note);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    if (!stored.ImagePath.isEmpty() && QFileInfo(stored.ImagePath).isFile()) {
        FImagePath = stored.ImagePath;
        chkObrazek->setChecked(true);
    }
    connect(chkObrazek, &QCheckBox::toggled, this, &TfMapPoint::PictureBoxToggled);
    connect(speVelikost, &QSpinBox::valueChanged, this, &TfMapPoint::UpdateControls);
    connect(btnBarva, &QPushButton::clicked, this, &TfMapPoint::ChooseColor);
    connect(btnZrusit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPridat, &QPushButton::clicked, this, &QDialog::accept);
    UpdateControls();
}

TMapPointStyle TfMapPoint::Style() const
{
    return { chkObrazek->isChecked() ? FImagePath : QString(), FColor, speVelikost->value() };
}

void TfMapPoint::PictureBoxToggled(bool ticked)
{
    if (ticked && !ChoosePicture()) {
        // Cancelled: back to the dot.
        const QSignalBlocker block(chkObrazek);
        chkObrazek->setChecked(false);
    }
    UpdateControls();
}

bool TfMapPoint::ChoosePicture()
{
    const QString chosen = FChoosePicture(this);
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return false;
    FImagePath = chosen;
    return true;
}

void TfMapPoint::ChooseColor()
{
    const QColor chosen = FChooseColor(this, FColor);
    if (chosen.isValid())
        FColor = chosen;
    UpdateControls();
}

void TfMapPoint::UpdateControls()
{
    const bool dot = !chkObrazek->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*> { lblVelikost, speVelikost, lblBarva, btnBarva })
        control->setEnabled(dot);
    PaintSwatch(btnBarva, FColor);
    imgNahled->setPixmap(QPixmap::fromImage(PointPreview(Style(), palette().color(QPalette::Window))));
}

bool TfMapPoint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgNahled && event->type() == QEvent::MouseButtonRelease && chkObrazek->isChecked()) {
        ChoosePicture();
        UpdateControls();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
