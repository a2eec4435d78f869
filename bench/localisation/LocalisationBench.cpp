// Figures for the translation engine: a text lookup with a 5,000-row
// language file held in memory, against the one query per lookup of a file
// kept open; retranslating the main window with all its pages; switching
// between Czech and the shipped English from the menu.
#include "BoxCloser.h"
#include "app/widgets/TLanguageCommands.h"
#include "app/widgets/TfHlavni.h"
#include "core/Translation.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"
#include "localisation/LngFiles.h"
#include "localisation/TLocalizator.h"
#include "localisation/widgets/LngOriginals.h"
#include "localisation/widgets/TWindowTranslator.h"
#include "profiles/MikDevFiles.h"
#include "settings/TNastaveni.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 5000;
const QString kUser = QStringLiteral("SYSDBA");
const QString kPassword = QStringLiteral("lockerbox");

QTemporaryDir& Home()
{
    static QTemporaryDir home;
    return home;
}

// A returning user's folder: a scanner profile is there and chosen (a port of
// this machine that nothing serves), so the window's start-up has nothing to ask.
void AddScannerProfile()
{
    QDir().mkpath(MikDevFolder());
    SaveMikDevFile(MikDevFolder(),
        TMikDev(QStringLiteral("device_0.mik"), QStringLiteral("Bench"), QStringLiteral("127.0.0.1"),
            QStringLiteral("1"), QStringLiteral("admin"), QString(), QStringLiteral("wlan1"), QString(),
            false));
    TNastaveni settings;
    settings.Load();
    settings.SelMikDevName = QStringLiteral("Bench");
    settings.Save();
}

QString Original(int i)
{
    return QStringLiteral("Český text číslo %1 k překladu").arg(i);
}

// lng/big.lng with 5,000 text rows, made once.
QString BigLanguageFile()
{
    static const QString path = [] {
        QDir().mkpath(Home().filePath(QStringLiteral("lng")));
        TLngDataList rows;
        for (int i = 0; i < kRows; ++i) {
            TLngData row;
            row.Value_Original = Original(i);
            row.Value_Translated = QStringLiteral("English text number %1").arg(i);
            row.IsConstant = 1;
            rows << row;
        }
        const QString file = Home().filePath(QStringLiteral("lng/big.lng"));
        CreateLngFile({ file, kUser, kPassword }, QStringLiteral("Big"), QImage(), rows);
        return file;
    }();
    return path;
}

void BM_TrTextLookup(benchmark::State& state)
{
    BigLanguageFile();
    TLocalizator engine(QStringLiteral("lng"), kUser, kPassword);
    engine.SetSelLngName(QStringLiteral("Big"));
    SetTranslator(&engine);
    QStringList texts;
    for (int i = 0; i < kRows; i += 7)
        texts << Original(i);
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TrText(texts.at(next)));
        next = (next + 1) % texts.size();
    }
    SetTranslator(nullptr);
}
BENCHMARK(BM_TrTextLookup)->Unit(benchmark::kNanosecond);

// The literal design: the file stays connected and every lookup runs its query.
void BM_TrTextLookupLiteral(benchmark::State& state)
{
    TFbAttachment attachment;
    attachment.Attach({ BigLanguageFile(), kUser, kPassword });
    TFbTransaction transaction(attachment);
    transaction.Start();
    TFbStatement query(transaction,
        QStringLiteral("select first 1 * from (  select dt.value_translated  from data dt  where (dt.property_name = "
                       ":property_name)    and (dt.property_name <> '')    union all    select dt.value_translated  "
                       "from data dt  where (dt.value_original = :value_original) )"));
    int next = 0;
    for (auto _ : state) {
        query.SetParam(QStringLiteral("property_name"), QString());
        query.SetParam(QStringLiteral("value_original"), Original(next));
        query.Execute();
        QString translated;
        if (query.Fetch())
            translated = query.AsString(QStringLiteral("value_translated"));
        query.Close();
        benchmark::DoNotOptimize(translated);
        next = (next + 7) % kRows;
    }
    transaction.Commit();
}
BENCHMARK(BM_TrTextLookupLiteral)->Unit(benchmark::kMicrosecond);

// The main window with every page, in a language whose file holds a row for
// each of its texts.
void BM_RetranslateMainWindow(benchmark::State& state)
{
    TfHlavni window;
    TLocalizator& engine = window.Language().Engine();
    if (!QFile::exists(engine.LngFolder() + QStringLiteral("/window.lng"))) {
        WinControl_ScanOriginals(&window, nullptr, nullptr, engine.ScanBuffer());
        for (TLngData& row : engine.ScanBuffer())
            row.Value_Translated = QStringLiteral("EN ") + row.Value_Original;
        engine.SaveLngFile(QStringLiteral("window.lng"), QStringLiteral("Window"), QString(), true);
        engine.Init();
    }
    engine.SetSelLngName(QStringLiteral("Window"));
    if (!engine.Table()) {
        state.SkipWithError("the language file could not be made");
        return;
    }
    state.counters["rows"] = double(engine.Table()->RowCount());
    for (auto _ : state)
        window.Language().Translator().WinControl_Translate(&window);
    window.close();
}
BENCHMARK(BM_RetranslateMainWindow)->Unit(benchmark::kMillisecond);

// The user's switch from the "Jazyk" menu with the shipped English, the main
// window with every page shown once: window, composed texts and Qt's own
// translations. Each iteration is one switch, English and Czech in turn.
void BM_SwitchLanguageAllPages(benchmark::State& state)
{
    const QString lng = Home().filePath(QStringLiteral("lng/English.lng"));
    QDir().mkpath(Home().filePath(QStringLiteral("lng")));
    if (!QFile::exists(lng) && !QFile::copy(QStringLiteral(SKARVO_ENGLISH_LNG), lng)) {
        state.SkipWithError("no English.lng in the build");
        return;
    }
    const TBoxCloser boxes;
    TfHlavni window;
    window.show();
    for (int i = 0; i < window.Pages().count(); ++i) {
        window.Pages().setCurrentIndex(i);
        QApplication::processEvents();
    }
    if (!boxes.Texts().empty()) {
        state.SkipWithError(("the window asked: " + boxes.Texts()).c_str());
        return;
    }
    TLanguageCommands& languages = window.Language();
    bool english = languages.Engine().SelLngName().isEmpty();
    for (auto _ : state) {
        languages.ChooseLanguage(english ? QStringLiteral("English") : TLocalizator::CzechName());
        english = !english;
    }
    window.close();
}
BENCHMARK(BM_SwitchLanguageAllPages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SKARVO_HOME", QFile::encodeName(Home().path()));
    QApplication app(argc, argv);
    AddScannerProfile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("text lookup: %d rows held in memory when the language is chosen, against one query per lookup\n",
        kRows);
    return 0;
}
