// The text forms of the script's string list.
#include "scanner/script/TScriptEngine.h"
#include "scanner/script/TScriptStringList.h"

#include <gtest/gtest.h>

namespace {

// One SetDelimitedText case: the input text, the delimiter, the strict flag and the items expected
// back.
struct TDelimitedCase
{
    const char* Text;
    QChar Delimiter;
    bool Strict;
    QStringList Items;
};

TEST(TScriptStringList, SetDelimitedTextSplitsLikeTheClassicList)
{
    // The cases cover these rules: quotes group text that holds delimiters or blanks, and a
    // doubled quote inside quotes is one quote. An unclosed quote runs to the end, and text after
    // a closing quote starts a new item. Two delimiters in a row or a trailing delimiter add an
    // empty item, and empty text gives no items.
    const TDelimitedCase cases[] = {
        {"a,b,c", u',', false, {"a", "b", "c"}},
        {"a b,c", u',', false, {"a", "b", "c"}},            // blanks separate too
        {"a b,c", u',', true, {"a b", "c"}},                // unless strict
        {"  a ,  b  ", u',', false, {"a", "b"}},
        {"\"x, y\",z", u',', false, {"x, y", "z"}},
        {"\"say \"\"hi\"\"\",z", u',', false, {"say \"hi\"", "z"}},
        {"a,,b", u',', false, {"a", "", "b"}},
        {"a,", u',', false, {"a", ""}},
        {"\"open", u',', false, {"open"}},
        {"", u',', false, {}},
        {"p;q r", u';', true, {"p", "q r"}},
        {"\"a\"b,c", u',', false, {"a", "b", "c"}},
    };
    for (const TDelimitedCase& c : cases) {
        // Each case gets a new list from the engine, so delimiter and strict settings never carry
        // over from one case to the next.
        auto list = TScriptEngine::NewStringList();
        list->Delimiter = c.Delimiter;
        list->StrictDelimiter = c.Strict;
        list->SetDelimitedText(c.Text);
        EXPECT_EQ(list->Items, c.Items) << c.Text;
    }
}

TEST(TScriptStringList, DelimitedTextQuotesWhatWouldNotReadBack)
{
    auto list = TScriptEngine::NewStringList();
    list->Items = {"plain", "with blank", "with,comma", "with\"quote", ""};
    // Outside strict mode a blank would split the item when read back, so "with blank" is quoted;
    // the empty last item is written as nothing after the final comma.
    EXPECT_EQ(list->DelimitedText(), "plain,\"with blank\",\"with,comma\",\"with\"\"quote\",");
    list->StrictDelimiter = true;
    // Strict mode leaves blanks unquoted but still quotes items that hold the delimiter or a
    // quote, and it still doubles each inner quote.
    EXPECT_EQ(list->DelimitedText(), "plain,with blank,\"with,comma\",\"with\"\"quote\",");
    list->Items = {""};
    // A single empty item is written as two quotes, because bare empty text would read back as no
    // items at all.
    EXPECT_EQ(list->DelimitedText(), "\"\"");

    auto back = TScriptEngine::NewStringList();
    list->Items = {"a b", "c,d", "e\"f", "g"};
    // Items with a blank, a comma and a quote make a CommaText round trip that returns the same
    // items.
    back->SetCommaText(list->CommaText());
    EXPECT_EQ(back->Items, list->Items);
}

TEST(TScriptStringList, TextTakesEveryLineBreakAndEndsEachItemWithCrLf)
{
    auto list = TScriptEngine::NewStringList();
    // CRLF, LF and a lone CR each end a line, and the empty line between two CRLFs stays as an
    // empty item.
    list->SetText("a\r\nb\nc\rd\r\n\r\ne");
    EXPECT_EQ(list->Items, (QStringList{"a", "b", "c", "d", "", "e"}));
    // A trailing line break adds no empty item, and Text ends each item, the last one included,
    // with CRLF.
    list->SetText("one\r\n");
    EXPECT_EQ(list->Items, QStringList{"one"});
    EXPECT_EQ(list->Text(), "one\r\n");
    list->SetText("");
    EXPECT_TRUE(list->Items.isEmpty());
}

TEST(TScriptStringList, IndexOfIgnoresCaseUnlessCaseSensitive)
{
    auto list = TScriptEngine::NewStringList();
    list->Items = {"Alpha", "beta"};
    EXPECT_EQ(list->IndexOf("BETA"), 1);
    list->CaseSensitive = true;
    EXPECT_EQ(list->IndexOf("BETA"), -1);
    EXPECT_EQ(list->IndexOf("gamma"), -1);
}

} // namespace
