/*
 * Covers FormatText, a printf-like formatter over a QVariantList that reports success through an
 * ok flag. It also covers TrText and TrFormat, which consult the ITranslator installed with
 * SetTranslator. The fixture's dictionary maps source texts to translations, and unknown texts
 * come back unchanged. TrFormat uses a translated format only when its placeholders fit the
 * arguments; otherwise it formats the source text. TearDown uninstalls the translator so it cannot
 * carry over into later tests.
 */
#include "core/Translation.h"
#include "core/TextFormat.h"

#include <QHash>
#include <gtest/gtest.h>

TEST(FormatText, Cases)
{
    struct Case
    {
        QString format;
        QVariantList arguments;
        QString expected;
        bool ok;
    };
    // From the cases: width is a minimum, never a cut, and plain %f gives two decimals. %x is
    // upper case, and %n adds thousands commas with two decimals. Extra arguments are ignored. A
    // missing argument, a type mismatch, a lone %, an unknown conversion or an oversized width or
    // precision give empty text and ok false.
    const Case cases[] = {
        { "[%s - %s] - %s", { "1.2.2024", "10:00", "zpráva" }, "[1.2.2024 - 10:00] - zpráva", true },
        { "%6.2f", { 3.14159 }, "  3.14", true },
        { "%6.2f", { 1234.567 }, "1234.57", true },
        { "%2.2f", { 5.0 }, "5.00", true },
        { "%f", { 0.5 }, "0.50", true },
        { "%-6s|", { "ab" }, "ab    |", true },
        { "%.2s", { "abcd" }, "ab", true },
        { "%.3d", { 7 }, "007", true },
        { "%.3d", { -7 }, "-007", true },
        { "%4d", { -5 }, "  -5", true },
        { "%d %%", { 50 }, "50 %", true },
        { "%x", { 255 }, "FF", true },
        { "%n", { 1234567.891 }, "1,234,567.89", true },
        { "%n", { -1234.5 }, "-1,234.50", true },
        { "%s", { "a", "nadbytečný" }, "a", true },
        { "bez parametrů", {}, "bez parametrů", true },
        { "%d", { "abc" }, "", false },
        { "%d", { 2.5 }, "", false },
        { "%s %s", { "a" }, "", false },
        { "100%", {}, "", false },
        { "%q", { 1 }, "", false },
        // A width or precision no text needs (a broken language file) does not fit.
        { "%99999999999d", { 1 }, "", false },
        { "%.4294967297f", { 1.0 }, "", false },
        { "%1000d|", { 1 }, QString(999, ' ') + "1|", true },
    };
    for (const Case& c : cases) {
        // Starting ok at the opposite of the expected value proves FormatText writes the flag in
        // both outcomes.
        bool ok = !c.ok;
        EXPECT_EQ(FormatText(c.format, c.arguments, &ok), c.expected) << c.format.toStdString();
        EXPECT_EQ(ok, c.ok) << c.format.toStdString();
    }
}

namespace {

class TDictionary : public ITranslator
{
public:
    // Returns the text unchanged when the dictionary lacks it; the second argument is ignored.
    QString Translate(const QString& text, const QString&) const override { return words.value(text, text); }
    QHash<QString, QString> words;
};

class Translation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two entries are mismatched on purpose: %d against a text argument, and two %s for one
        // argument. They drive the fallback to the source text.
        dictionary.words = {
            { "Chyba", "Error" },
            { "Uloženo %d zařízení do %s", "Saved %d devices into %s" },
            { "Soubor %s nelze otevřít", "Cannot open file %d" },
            { "Měření %s", "Measurement %s of %s" },
        };
    }
    void TearDown() override { SetTranslator(nullptr); }
    TDictionary dictionary;
};

} // namespace

TEST_F(Translation, TextsAreTheirOwnUntilAnEngineIsInstalled)
{
    EXPECT_EQ(TrText("Chyba"), "Chyba");
    // With no translator, TrFormat formats the source text itself.
    EXPECT_EQ(TrFormat("Uloženo %d zařízení do %s", { 3, "db" }), "Uloženo 3 zařízení do db");
    SetTranslator(&dictionary);
    EXPECT_EQ(TrText("Chyba"), "Error");
    EXPECT_EQ(TrText("Neznámý text"), "Neznámý text");
    // Passing nullptr restores the untranslated behaviour.
    SetTranslator(nullptr);
    EXPECT_EQ(TrText("Chyba"), "Chyba");
}

TEST_F(Translation, FormatFallsBackToCzechWhenPlaceholdersDoNotFit)
{
    SetTranslator(&dictionary);
    struct Case
    {
        QString format;
        QVariantList arguments;
        QString expected;
    };
    const Case cases[] = {
        { "Uloženo %d zařízení do %s", { 3, "db" }, "Saved 3 devices into db" },
        // %d cannot take a text.
        { "Soubor %s nelze otevřít", { "a.csv" }, "Soubor a.csv nelze otevřít" },
        // The translation wants more arguments than there are.
        { "Měření %s", { "jízda" }, "Měření jízda" },
        { "Bez překladu %d", { 4 }, "Bez překladu 4" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrFormat(c.format, c.arguments), c.expected) << c.format.toStdString();
}
