/*
 * Collects the settings for exporting the visible map area to an MBTiles file: a zoom range, a
 * target path and whether missing tiles are downloaded. Each change of either zoom box or of the
 * path runs Update. Update recounts the tiles of Area() and enables export only for an ordered
 * range, a non-empty path and a defined viewport. The caller reads Area, FilePath and
 * DownloadMissing after acceptance; the dialog itself writes nothing.
 */
#include "map/widgets/TfMbTilesExport.h"

#include "core/Geodesy.h"
#include "core/NamedObject.h"
#include "core/Translation.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// How many levels above the starting zoom the upper box begins.
constexpr int kDefaultZoomDepth = 2;

QSpinBox* ZoomBox(QWidget* parent, const char* name, int value)
{
    auto* box = Named(new QSpinBox(parent), name);
    // Both boxes accept only 0 to kMaxZoom, so AreaOnScreen never receives a zoom outside that
    // range from them.
    box->setRange(0, kMaxZoom);
    box->setValue(value);
    return box;
}
} // namespace

TfMbTilesExport::TfMbTilesExport(const TMapViewport& view, QWidget* parent)
    : QDialog(parent)
    , FView(view)
{
    setObjectName(QStringLiteral("fMbTilesExport"));
    setWindowTitle(TrText(QString::fromUtf8("Export výřezu mapy do MBTiles")));
    // An invalid map zoom seeds the boxes with 0 instead.
    const int zoom = IsValidZoom(view.Zoom) ? view.Zoom : 0;
    spnZoomFrom = ZoomBox(this, "spnZoomFrom", zoom);
    // Clamped to the top: a map at kMaxZoom - 1 would give kMaxZoom + 1, which becomes kMaxZoom.
    spnZoomTo = ZoomBox(this, "spnZoomTo", std::min(zoom + kDefaultZoomDepth, kMaxZoom));
    lblTileCount = Named(new QLabel(this), "lblTileCount");
    edtMbTilesFile = Named(new QLineEdit(this), "edtMbTilesFile");
    btnMbTilesFile = Named(new QPushButton(QStringLiteral("..."), this), "btnMbTilesFile");
    chkDownloadMissing = Named(
        new QCheckBox(TrText(QString::fromUtf8("stáhnout chybějící dlaždice (jako kešování mapy)")), this),
        "chkDownloadMissing");
    chkDownloadMissing->setChecked(true);
    btnExport = Named(new QPushButton(TrText(QStringLiteral("Exportovat")), this), "btnExport");
    btnCancel = Named(new QPushButton(TrText(QString::fromUtf8("Zrušit")), this), "btnCancel");
    btnExport->setDefault(true);

    auto* zooms = new QHBoxLayout;
    zooms->addWidget(spnZoomFrom);
    zooms->addWidget(new QLabel(QStringLiteral("–"), this));
    zooms->addWidget(spnZoomTo);
    zooms->addStretch();
    auto* file = new QHBoxLayout;
    file->addWidget(edtMbTilesFile, 1);
    file->addWidget(btnMbTilesFile);
    auto* form = new QFormLayout;
    form->addRow(TrText(QString::fromUtf8("Přiblížení od – do:")), zooms);
    form->addRow(QString(), lblTileCount);
    form->addRow(TrText(QStringLiteral("Soubor:")), file);
    form->addRow(QString(), chkDownloadMissing);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnExport);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(spnZoomFrom, &QSpinBox::valueChanged, this, &TfMbTilesExport::Update);
    connect(spnZoomTo, &QSpinBox::valueChanged, this, &TfMbTilesExport::Update);
    connect(edtMbTilesFile, &QLineEdit::textChanged, this, &TfMbTilesExport::Update);
    connect(btnMbTilesFile, &QPushButton::clicked, this, &TfMbTilesExport::ChooseFile);
    connect(btnExport, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs once, so the label and the export button match the initial values before any signal has
    // fired.
    Update();
}

TMbTilesExportArea TfMbTilesExport::Area() const
{
    // Computed afresh on each call from the stored viewport and the current box values; nothing is
    // cached.
    return AreaOnScreen(FView, spnZoomFrom->value(), spnZoomTo->value());
}

QString TfMbTilesExport::FilePath() const
{
    // Trims the text and turns native separators into '/', undoing what ChooseFile puts in the
    // field.
    return QDir::fromNativeSeparators(edtMbTilesFile->text().trimmed());
}

bool TfMbTilesExport::DownloadMissing() const
{
    return chkDownloadMissing->isChecked();
}

void TfMbTilesExport::ChooseFile()
{
    QString chosen
        = QFileDialog::getSaveFileName(this, TrText(QString::fromUtf8("Export výřezu mapy do MBTiles")),
            edtMbTilesFile->text(), TrText(QStringLiteral("Mapy MBTiles (*.mbtiles)")));
    // An empty result means the save dialog was cancelled, so the field keeps its text.
    if (chosen.isEmpty())
        return;
    // The check ignores case, so "a.MBTiles" is kept as it is while "a" becomes "a.mbtiles".
    if (!chosen.endsWith(QStringLiteral(".mbtiles"), Qt::CaseInsensitive))
        chosen += QStringLiteral(".mbtiles");
    // Setting the text emits textChanged, which reruns Update.
    edtMbTilesFile->setText(QDir::toNativeSeparators(chosen));
}

void TfMbTilesExport::Update()
{
    // Equal zooms count as in order and give a single-level export.
    const bool zoomsInOrder = spnZoomFrom->value() <= spnZoomTo->value();
    // Tiles are counted only for an ordered range; otherwise the label shows the rule instead of a
    // number.
    lblTileCount->setText(zoomsInOrder ? TrFormat(QString::fromUtf8("Dlaždic: %d"), { TilesOfArea(Area()) })
                                       : TrText(QString::fromUtf8("Přiblížení „od“ musí být nejvýše „do“.")));
    btnExport->setEnabled(zoomsInOrder && !FilePath().isEmpty() && FView.Defined());
}
