// Compiler messages and run-time errors name what went wrong and where.
#include "CaseName.h"
#include "ScriptRunner.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One named case, used by both the compile-error and the run-time-error suites.
struct TErrorCase
{
    const char* Name;
    const char* Source;
    // Name is used by CaseName, passed as the name generator when the suites are instantiated.
    const char* Expected; // the whole message, position included
};

class ScriptCompileErrorTest : public ::testing::TestWithParam<TErrorCase>
{
};

// Compilation must fail with exactly one message: Messages must equal that message plus its \r\n,
// so a second message would fail the comparison.
TEST_P(ScriptCompileErrorTest, NamesTheErrorAndItsPosition)
{
    const TErrorCase& c = GetParam();
    const TScriptOutcome outcome = RunScript(QString::fromUtf8(c.Source));
    EXPECT_FALSE(outcome.Compiled);
    EXPECT_EQ(outcome.Messages, QString::fromUtf8(c.Expected) + "\r\n");
}

// Positions are (line:column), counted from 1 and pointing at the token where the error is found.
// In MissingSemicolon, the missing ";" is reported at 3:3, where the next ResultSL begins. In
// UnterminatedString, "  ResultSL.Add(" takes 15 characters, so column 16 is the opening quote.
const TErrorCase kCompileErrors[] = {
    {"MissingSemicolon", "begin\n  ResultSL.Add('a')\n  ResultSL.Add('b');\nend.",
     "[Chyba] (3:3): Očekáváno \";\", nalezeno \"ResultSL\""},
    {"UnknownIdentifier", "begin\n  Foo := 1;\nend.", "[Chyba] (2:3): Neznámý identifikátor \"Foo\""},
    {"IncompatibleTypes", "var I: Integer;\nbegin\n  I := 'abc';\nend.",
     "[Chyba] (3:8): Neslučitelné typy: \"Integer\" a \"string\""},
    {"CharFromLongString", "var C: Char;\nbegin\n  C := 'ab';\nend.",
     "[Chyba] (3:8): Neslučitelné typy: \"Char\" a \"string\""},
    {"UnterminatedString", "begin\n  ResultSL.Add('abc);\nend.", "[Chyba] (2:16): Neukončený řetězec"},
    {"UnterminatedComment", "begin\n  { never closed\nend.", "[Chyba] (2:3): Neukončený komentář"},
    {"InvalidCharacter", "begin\n  ResultSL.Add(\"x\");\nend.", "[Chyba] (2:16): Neplatný znak \"\"\""},
    {"ConditionNotBoolean", "begin\n  if 1 then ResultSL.Clear;\nend.",
     "[Chyba] (2:6): Podmínka musí být typu Boolean, nalezeno \"Integer\""},
    {"BreakOutsideLoop", "begin\n  Break;\nend.", "[Chyba] (2:3): \"Break\" lze použít jen uvnitř cyklu"},
    {"AssigningTheInputList", "begin\n  InputSL := nil;\nend.", "[Chyba] (2:3): Proměnnou \"InputSL\" nelze měnit"},
    {"AssigningAConstParameter", "procedure P(const S: string);\nbegin\n  S := 'x';\nend;\nbegin\nend.",
     "[Chyba] (3:3): Proměnnou \"S\" nelze měnit"},
    {"MissingArgument", "begin\n  ResultSL.Add;\nend.", "[Chyba] (2:12): Nedostatek parametrů volání \"Add\""},
    {"TooManyArguments", "begin\n  ResultSL.Add('a', 'b');\nend.",
     "[Chyba] (2:21): Příliš mnoho parametrů volání \"Add\""},
    {"VarArgumentMustBeAVariable", "begin\n  Delete('abc', 1, 1);\nend.", "[Chyba] (2:10): Očekávána proměnná, nalezeno \"'abc'\""},
    {"VarArgumentOfAnotherType", "var I: Integer; Y, M, D: Word;\nbegin\n  DecodeDate(Now, I, M, D);\nend.",
     "[Chyba] (3:19): Parametr var \"Year\" vyžaduje proměnnou typu \"Word\", nalezeno \"Integer\""},
    {"ProcedureInAnExpression", "var S: string;\nbegin\n  S := ResultSL.Clear;\nend.",
     "[Chyba] (3:17): Procedura \"Clear\" nevrací hodnotu"},
    {"ReadOnlyProperty", "begin\n  ResultSL.Count := 3;\nend.", "[Chyba] (2:3): Vlastnost \"Count\" je jen pro čtení"},
    {"UnknownMember", "begin\n  ResultSL.Sort;\nend.", "[Chyba] (2:12): Třída \"TStringList\" nemá člen \"Sort\""},
    {"AbstractClass", "var L: TStrings;\nbegin\n  L := TStrings.Create;\nend.",
     "[Chyba] (3:17): Třídu \"TStrings\" nelze vytvořit, je abstraktní"},
    {"UnknownUnit", "uses SysUtils, Windows;\nbegin\nend.", "[Chyba] (1:16): Neznámá jednotka \"Windows\""},
    {"DuplicateIdentifier", "var A: Integer;\n    A: string;\nbegin\nend.",
     "[Chyba] (2:5): Identifikátor \"A\" je již deklarován"},
    {"MissingFinalDot", "begin\nend", "[Chyba] (2:4): Očekáváno \".\", nalezeno \"konec skriptu\""},
    {"DuplicateCaseLabel", "begin\n  case 3 of\n    1..5: ;\n    4: ;\n  end;\nend.",
     "[Chyba] (4:5): Hodnota se v příkazu case opakuje"},
    {"CaseOnAString", "begin\n  case 'ab' of\n  end;\nend.",
     "[Chyba] (2:8): Výraz v příkazu case musí být ordinálního typu"},
    {"ForwardWithoutBody", "procedure P; forward;\nbegin\n  P;\nend.",
     "[Chyba] (1:11): Chybí tělo procedury \"P\" deklarované jako forward"},
    {"NestedRoutine", "procedure P;\n  procedure Q;\n  begin\n  end;\nbegin\nend;\nbegin\nend.",
     "[Chyba] (2:3): Vnořené procedury a funkce nejsou podporovány"},
    {"ConstantFromAVariable", "var V: Integer;\nconst C = V + 1;\nbegin\nend.", "[Chyba] (2:11): Očekáván konstantní výraz"},
    {"DivisionByZeroInAConstant", "const C = 1 div 0;\nbegin\nend.", "[Chyba] (1:13): Dělení nulou"},
    {"BareRaiseOutsideExcept", "begin\n  raise;\nend.", "[Chyba] (2:3): Samotné \"raise\" lze použít jen v části except"},
    {"OperatorOnWrongTypes", "var S: string;\nbegin\n  S := 'a' - 'b';\nend.",
     "[Chyba] (3:12): Operátor \"-\" nelze použít na typy \"Char\" a \"Char\""},
    {"ArraysAreNotOffered", "var A: array[0..3] of Integer;\nbegin\nend.",
     "[Chyba] (1:8): Očekáván název typu, nalezeno \"array\" (podporovány jsou jen pojmenované typy)"},
    {"CollectionOfAClassThatIsNoItem", "var C: TCollection;\nbegin\n  C := TCollection.Create(TStringList);\nend.",
     "[Chyba] (3:27): Neslučitelné typy: \"class of TCollectionItem\" a \"class of TStringList\""},
    // Nothing that reaches files, processes or the network exists in the language.
    {"NoFileAccess", "var F: TFileStream;\nbegin\nend.", "[Chyba] (1:8): Neznámý typ \"TFileStream\""},
    {"NoFileRoutines", "begin\n  AssignFile(InputSL, 'x');\nend.", "[Chyba] (2:3): Neznámý identifikátor \"AssignFile\""},
    {"NoProcesses", "begin\n  ShellExecute(0, 'open', 'sh', '', '', 0);\nend.",
     "[Chyba] (2:3): Neznámý identifikátor \"ShellExecute\""},
    {"NoLoadingFromFiles", "begin\n  InputSL.LoadFromFile('/etc/passwd');\nend.",
     "[Chyba] (2:11): Třída \"TStringList\" nemá člen \"LoadFromFile\""},
};

// Each case becomes its own test, named through CaseName.
INSTANTIATE_TEST_SUITE_P(Script, ScriptCompileErrorTest, ::testing::ValuesIn(kCompileErrors), CaseName<TErrorCase>);

TEST(ScriptCompileError, AbsurdNestingIsRefusedInsteadOfExhaustingTheStack)
{
    // Five thousand nested parentheses; the compiler is expected to report a nesting error instead
    // of recursing without limit.
    const QString deep = "var I: Integer;\nbegin\n  I := " + QString(5000, '(') + "1" + QString(5000, ')') + ";\nend.";
    const TScriptOutcome outcome = RunScript(deep);
    EXPECT_FALSE(outcome.Compiled);
    EXPECT_TRUE(outcome.Messages.contains("Příliš hluboké vnoření výrazů nebo příkazů")) << outcome.Messages.toStdString();
}

TEST(ScriptCompileError, ALongOperatorChainIsRefusedInsteadOfExhaustingTheStack)
{
    // No parentheses, yet every operator makes the tree one level higher.
    const QString chain = "var I: Integer;\nbegin\n  I := 1;\n  I := " + QStringList(300000, "I").join(" + ")
        + ";\nend.";
    const TScriptOutcome refused = RunScript(chain);
    EXPECT_FALSE(refused.Compiled);
    EXPECT_TRUE(refused.Messages.contains("Příliš hluboké vnoření výrazů nebo příkazů")) << refused.Messages.toStdString();

    // Chains of everyday length still run; texts are joined flat at any length.
    const QString fine = "var I: Integer; S: string;\nbegin\n  I := 1;\n  S := 'x';\n  ResultSL.Add(IntToStr("
        + QStringList(500, "I").join(" + ") + "));\n  ResultSL.Add(IntToStr(Length("
        + QStringList(100000, "S").join(" + ") + ")));\nend.";
    const TScriptOutcome ran = RunScript(fine);
    ASSERT_TRUE(ran.Ran) << ran.Messages.toStdString() << ran.RunError.toStdString();
    EXPECT_EQ(ran.Output, "500|100000");
}

class ScriptRunTimeErrorTest : public ::testing::TestWithParam<TErrorCase>
{
};

// The script must compile but stop with a run-time error and not a fatal one. The message ends
// with the line and column of the failing operation.
TEST_P(ScriptRunTimeErrorTest, NamesTheErrorAndItsPosition)
{
    const TErrorCase& c = GetParam();
    const TScriptOutcome outcome = RunScript(QString::fromUtf8(c.Source));
    ASSERT_TRUE(outcome.Compiled) << outcome.Messages.toStdString();
    EXPECT_FALSE(outcome.Ran);
    EXPECT_FALSE(outcome.Fatal);
    EXPECT_EQ(outcome.RunError, QString::fromUtf8(c.Expected));
}

const TErrorCase kRunTimeErrors[] = {
    {"DivisionByZero", "var I: Integer;\nbegin\n  I := 0;\n  I := 5 div I;\nend.", "Dělení nulou (řádek 4, sloupec 10)"},
    {"RealDivisionByZero", "var D: Double;\nbegin\n  D := 1 / D;\nend.", "Dělení nulou (řádek 3, sloupec 10)"},
    {"StringIndexOutOfRange", "var S: string;\nbegin\n  S := 'abc';\n  S := S[4];\nend.",
     "Index řetězce mimo rozsah (4) (řádek 4, sloupec 9)"},
    {"ListIndexOutOfRange", "begin\n  ResultSL.Add(InputSL[3]);\nend.", "Index seznamu mimo rozsah (3) (řádek 2, sloupec 23)"},
    {"NotAnInteger", "begin\n  ResultSL.Add(IntToStr(StrToInt('12a')));\nend.",
     "\"12a\" není platné celé číslo (řádek 2, sloupec 25)"},
    {"NotAReal", "begin\n  ResultSL.Add(FloatToStr(StrToFloat('1,5')));\nend.",
     "\"1,5\" není platné reálné číslo (řádek 2, sloupec 27)"},
    {"NilObject", "var SL: TStringList;\nbegin\n  SL.Add('x');\nend.", "Objekt neexistuje (nil) (řádek 3, sloupec 6)"},
    {"UseAfterFree", "var SL: TStringList;\nbegin\n  SL := TStringList.Create;\n  SL.Free;\n  SL.Add('x');\nend.",
     "Objekt již byl uvolněn (řádek 5, sloupec 6)"},
    {"FreeingTheProgramsList", "begin\n  ResultSL.Free;\nend.",
     "Objekt \"TStringList\" patří programu a skript jej nesmí uvolnit (řádek 2, sloupec 12)"},
    {"InvalidClassCast", "var O: TObject;\nbegin\n  O := TObject.Create;\n  TStringList(O).Add('x');\nend.",
     "Neplatné přetypování z \"TObject\" na \"TStringList\" (řádek 4, sloupec 3)"},
    {"StreamBeyondTheTextLimit",
     "var M: TMemoryStream;\nbegin\n  M := TMemoryStream.Create;\n  M.Position := 100000000;\n  M.Write('x', 1);\nend.",
     "Řetězec je příliš dlouhý (100000001 znaků) (řádek 5, sloupec 5)"},
    {"ReadingPastTheEndOfAStream",
     "var S: TStringStream; B: string;\nbegin\n  S := TStringStream.Create('ab');\n  S.ReadBuffer(B, 3);\nend.",
     "Chyba čtení z proudu: přečteno 2 z 3 bajtů (řádek 4, sloupec 5)"},
    {"ItemOfAFreedCollection",
     "var C: TCollection; It: TCollectionItem;\nbegin\n  C := TCollection.Create(TCollectionItem);\n  It := C.Add;\n"
     "  C.Free;\n  It.DisplayName := 'x';\nend.",
     "Objekt již byl uvolněn (řádek 6, sloupec 3)"},
    {"RaisedByTheScript", "begin\n  raise Exception.Create('vlastní chyba');\nend.", "vlastní chyba (řádek 2, sloupec 3)"},
    {"BadFormat", "begin\n  ResultSL.Add(Format('%d', ['x']));\nend.",
     "Formát \"%d\" je neplatný nebo neodpovídá argumentům (řádek 2, sloupec 16)"},
    {"InvalidDate", "begin\n  ResultSL.Add(DateToStr(EncodeDate(2023, 2, 29)));\nend.",
     "Neplatný argument pro kódování data (řádek 2, sloupec 26)"},
    {"EndlessRecursion", "function F(N: Integer): Integer;\nbegin\n  Result := F(N + 1);\nend;\nbegin\n  F(0);\nend.",
     "Příliš hluboké vnoření volání (více než 200) (řádek 3, sloupec 13)"},
    {"TextTooLong", "var S: string;\nbegin\n  S := StringOfChar('x', 100000000);\nend.",
     "Řetězec je příliš dlouhý (100000000 znaků) (řádek 3, sloupec 8)"},
    {"HugeFormatWidth", "begin\n  ResultSL.Add(Format('%999999999d', [1]));\nend.",
     "Formát \"%999999999d\" je neplatný nebo neodpovídá argumentům (řádek 2, sloupec 16)"},
};

// Run-time cases become named tests in the same way as the compile-time ones.
INSTANTIATE_TEST_SUITE_P(Script, ScriptRunTimeErrorTest, ::testing::ValuesIn(kRunTimeErrors), CaseName<TErrorCase>);

TEST(ScriptRunTimeError, TellsTheRoutineItHappenedIn)
{
    // The error is raised in B, the second routine declared, so RoutineNumber is 2; in the main
    // block it is 0.
    const TScriptOutcome outcome = RunScript(
        "procedure A;\nbegin\nend;\nprocedure B;\nbegin\n  StrToInt('x');\nend;\nbegin\n  A;\n  B;\nend.");
    EXPECT_FALSE(outcome.Ran);
    EXPECT_EQ(outcome.RoutineNumber, 2);
    const TScriptOutcome inMain = RunScript("begin\n  StrToInt('x');\nend.");
    EXPECT_EQ(inMain.RoutineNumber, 0);
}

TEST(ScriptRunTimeError, OutputWrittenBeforeTheErrorStaysInTheList)
{
    // Lines added before the error stay in ResultSL, so Output holds only "a".
    const TScriptOutcome outcome = RunScript("begin\n  ResultSL.Add('a');\n  StrToInt('x');\n  ResultSL.Add('b');\nend.");
    EXPECT_FALSE(outcome.Ran);
    EXPECT_EQ(outcome.Output, "a");
}

} // namespace
