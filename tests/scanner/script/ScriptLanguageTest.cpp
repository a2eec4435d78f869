// Every statement, type and library routine of the script language, each
// shown by a small script and the lines it writes.
#include "CaseName.h"
#include "ScriptRunner.h"

#include "scanner/script/TScriptEngine.h"
#include "scanner/script/TScriptStringList.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// One script case. Declarations and Body are wrapped by WrapScript into a whole program, Input
// becomes InputSL's text, and Expected is compared with ResultSL's lines joined together.
struct TLanguageCase
{
    // Identifies the case. Every entry in kCases gives a distinct one, and the suite's parameter
    // names are built from it through CaseName.
    const char* Name;
    // Placed after the helper W and before the main begin, so routines declared here may call W,
    // as Boom does. Locals of these routines start from zero on each call: Bump's L becomes 1 on
    // both calls, so G ends at 1 + 1 = 2.
    const char* Declarations;
    // Statements of the main block. They may use W and every name from Declarations, and each W
    // call adds one line to ResultSL.
    const char* Body;
    const char* Expected; // ResultSL's lines joined with "|"
    // CR LF separated text for InputSL. Entries with only four fields leave it empty. In the
    // InputSL case, "a\r\nb\r\n" yields Count 2 with no empty third line, and the loop writes it
    // back reversed as b|a.
    const char* Input = "";
};

// Parameterised over kCases, with SetUp and TearDown bracketing the run of every case.
class ScriptLanguageTest : public ::testing::TestWithParam<TLanguageCase>
{
protected:
    // Date texts depend on the locale; the cases assume the C locale.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    // Restores the system locale after each case, so tests outside this fixture do not inherit the
    // C locale.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

// Each case compiles and runs on a fresh engine inside RunScript, so no global carries over from
// one case to the next. This differs from the single engine reused in
// GlobalsKeepTheirValuesBetweenRunsOfOneCompiledScript.
TEST_P(ScriptLanguageTest, WritesExpectedLines)
{
    const TLanguageCase& c = GetParam();
    // The case texts are UTF-8, so strings such as 'čaj' and 'ř' reach the script intact. No step
    // budget is passed, so the engine default applies.
    const TScriptOutcome outcome = RunScript(WrapScript(QString::fromUtf8(c.Declarations), QString::fromUtf8(c.Body)),
                                             QString::fromUtf8(c.Input));
    // ASSERT ends the test on a compile failure and prints the compiler messages, so no output is
    // compared for a script that did not build.
    ASSERT_TRUE(outcome.Compiled) << outcome.Messages.toStdString();
    // When Run fails, the run-time error text with its position is printed, which points to the
    // failing statement.
    ASSERT_TRUE(outcome.Ran) << outcome.RunError.toStdString();
    // The whole joined text is compared, so a written line that itself contains '|' cannot be told
    // apart from two lines. The '||' separator of the constants case is only checked as
    // "x||14||6.28|3".
    EXPECT_EQ(outcome.Output, QString::fromUtf8(c.Expected));
}

// Expected values follow the script language's own rules. In $FF and 15 or 256 xor 1, 'and' binds
// first to give 15, then left to right 15 or 256 = 271 and 271 xor 1 = 270. -1 shr 28 shifts the
// 32-bit all-ones value down to 15. -7 mod 3 takes the dividend's sign, giving -1. A Byte holding
// 250 + 10 wraps to 4, and Byte(300) becomes 44. Int64 MaxInt * 4 is 8589934588. Round(2.5) gives
// 2 but Round(3.5) gives 4, so ties go to the even value.
const TLanguageCase kCases[] = {
    // Statements
    {"IntegerArithmetic", "var I: Integer;",
     "I := 7 * 6 - 2; W(IntToStr(I)); W(IntToStr(7 div 2)); W(IntToStr(-7 mod 3)); W(IntToStr(1 shl 4));"
     "W(IntToStr(-1 shr 28)); W(IntToStr($FF and 15 or 256 xor 1)); W(IntToStr(not 0));",
     "40|3|-1|16|15|270|-1"},
    {"IntegerTypesWrapLikeTheirStorage", "var I: Integer; B: Byte; Wd: Word; Cd: Cardinal; I64: Int64;",
     "I := MaxInt; I := I + 1; W(IntToStr(I)); B := 250; B := B + 10; W(IntToStr(B)); Wd := 0; Dec(Wd);"
     "W(IntToStr(Wd)); Cd := 4294967295; Inc(Cd); W(IntToStr(Cd)); I64 := 9223372036854775807; W(IntToStr(I64));"
     "I64 := MaxInt; I64 := I64 * 4; W(IntToStr(I64));",
     "-2147483648|4|65535|0|9223372036854775807|8589934588"},
    {"RealArithmeticAndFloatToStr", "var E: Extended; D: Double;",
     "W(FloatToStr(7 / 2)); W(FloatToStr(0.1 + 0.2)); W(FloatToStr(1e20)); W(FloatToStr(-1.5e-7));"
     "W(FloatToStr(100)); E := 1 / 4; D := E * 2 + 1; W(FloatToStr(D)); W(FloatToStr(-E));",
     "3.5|0.3|1E20|-1.5E-7|100|1.5|-0.25"},
    {"IfElseAndComparisons", "",
     "if 1 < 2 then W('a') else W('b'); if 'abc' > 'abd' then W('c') else W('d');"
     "if 2.5 >= 2 then W('e'); if 'x' = 'x' then W('f'); if 'ab' <> 'a' then W('g');"
     "if 1 > 2 then W('h') else if 2 > 1 then W('i');",
     "a|d|e|f|g|i"},
    {"BooleanOperatorsShortCircuit", "function Boom: Boolean; begin W('boom'); Result := True; end;",
     "if False and Boom then W('x'); if True or Boom then W('y'); if (1 = 1) xor (2 = 2) then W('z') else W('nz');"
     "if not (1 > 2) then W('n'); if True and Boom then W('both');",
     "y|nz|n|boom|both"},
    {"CaseWithRangesListsAndElse",
     "procedure C(I: Integer); begin case I of 1: W('one'); 2..4, 7: W('few'); else W('other'); W('!'); end; end;",
     "C(1); C(3); C(7); C(9); case 'x' of 'a'..'m': W('low'); 'n'..'z': W('high'); end; case 5 of 1: W('no'); end;",
     "one|few|few|other|!|high"},
    {"ForToAndDownto", "var I: Integer; S: string; C: Char;",
     "S := ''; for I := 1 to 5 do S := S + IntToStr(I); W(S); S := ''; for I := 3 downto 1 do S := S + IntToStr(I);"
     "W(S); for I := 5 to 1 do W('never'); S := ''; for C := 'a' to 'e' do S := S + C; W(S);",
     "12345|321|abcde"},
    {"WhileAndRepeat", "var I: Integer;",
     "I := 0; while I < 3 do Inc(I); W(IntToStr(I)); repeat Dec(I, 2) until I < 0; W(IntToStr(I));"
     "repeat Inc(I); W('once') until True;",
     "3|-1|once"},
    {"BreakAndContinue", "var I, J: Integer; S: string;",
     "S := ''; for I := 1 to 10 do begin if I mod 2 = 0 then Continue; if I > 7 then Break; S := S + IntToStr(I); end;"
     "W(S); I := 0; while True do begin Inc(I); if I = 4 then Break; end; W(IntToStr(I));"
     "J := 0; repeat Inc(J); if J < 3 then Continue; Break; until False; W(IntToStr(J));",
     "1357|4|3"},
    {"TryExceptCatchesRunTimeErrors", "",
     "try W('a'); StrToInt('x'); W('not here'); except W('caught'); end; W('after');"
     "try W(IntToStr(1 div StrToInt('0'))); except W('div'); end;",
     "a|caught|after|div"},
    {"TryFinallyRunsOnExitBreakAndError",
     "procedure P; begin try Exit; finally W('finally'); end; W('not here'); end;\n"
     "procedure Q; begin try StrToInt('bad'); finally W('cleanup'); end; end;",
     "P; W('end'); try Q; except W('handled'); end; while True do try Break; finally W('left loop'); end;",
     "finally|end|cleanup|handled|left loop"},
    {"RaiseAndReraise", "",
     "try try raise Exception.Create('boom'); except W('inner'); raise; end; except W('outer'); end;",
     "inner|outer"},
    {"RoutinesParametersResultAndExit",
     "var X, Y: string;\n"
     "function Fact(N: Integer): Int64; begin if N <= 1 then Fact := 1 else Fact := N * Fact(N - 1); end;\n"
     "procedure Swap(var A, B: string); var T: string; begin T := A; A := B; B := T; end;\n"
     "function FirstWord(const S: string): string; var P: Integer;\n"
     "begin P := Pos(' ', S); if P = 0 then Exit(S); Result := Copy(S, 1, P - 1); end;\n"
     "procedure Twice(N: Integer); begin N := N * 2; W(IntToStr(N)); end;\n"
     "function Pad(const S: string; Width: Integer = 4; Fill: Char = '.'): string;\n"
     "begin Result := S + StringOfChar(Fill, Width - Length(S)); end;",
     "W(IntToStr(Fact(20))); X := 'a'; Y := 'b'; Swap(X, Y); W(X + Y); W(FirstWord('hello world'));"
     "W(FirstWord('single')); Twice(21); W(Pad('ab')); W(Pad('ab', 3, '-'));",
     "2432902008176640000|ba|hello|single|42|ab..|ab-"},
    {"ForwardDeclarationAndMutualRecursion",
     "function IsEven(N: Integer): Boolean; forward;\n"
     "function IsOdd(N: Integer): Boolean; begin if N = 0 then Result := False else Result := IsEven(N - 1); end;\n"
     "function IsEven(N: Integer): Boolean; begin if N = 0 then Result := True else Result := IsOdd(N - 1); end;",
     "if IsEven(10) and IsOdd(7) then W('ok');", "ok"},
    {"ConstantsTypeAliasesAndInitialisedVariables",
     "const Sep = '||'; Count = 2 + 3 * 4; Pi2: Double = 6.28; Crlf = #13#10; Tab = #9;\n"
     "type TText = string; TNumber = type Integer;\nvar T: TText = 'x'; N: TNumber;",
     "N := Count; W(T + Sep + IntToStr(N) + Sep + FloatToStr(Pi2)); W(IntToStr(Length(Crlf + Tab)));",
     "x||14||6.28|3"},
    {"GlobalsOfTheMainBlockAndLocalsOfRoutines",
     "var G: Integer;\nprocedure Bump; var L: Integer; begin L := L + 1; G := G + L; end;",
     "Bump; Bump; W(IntToStr(G));", "2"},
    {"StringIndexingAndChars", "var S: string; C: Char;",
     "S := 'abc'; C := S[2]; S[1] := 'X'; W(S + C); W(IntToStr(Ord('A'))); W(Chr(66)); W(IntToStr(Length(S)));"
     "C := 'a'; Inc(C); W(C); W(Succ('y')); W(Pred('b')); if 'q' in ['a'..'f', 'p'..'z'] then W('in');"
     "if not (S[2] in ['0'..'9']) then W('not digit'); W(IntToStr(Ord(S[Length(S)]))); W(#65#66 + 'C');",
     "Xbcb|65|B|3|b|z|a|in|not digit|99|ABC"},
    {"OrdinalTypecastsAndOrd", "var B: Byte;",
     "W(IntToStr(Integer('A'))); W(Char(97)); B := Byte(300); W(IntToStr(B)); if Boolean(1) then W('true');"
     "W(IntToStr(Ord(True))); W(IntToStr(Ord(rfIgnoreCase)));",
     "65|a|44|true|1|1"},
    {"SetsOfReplaceFlags", "const All: TReplaceFlags = [rfReplaceAll, rfIgnoreCase];\nvar F: TReplaceFlags;",
     "F := [rfReplaceAll]; if rfReplaceAll in F then W('all'); if not (rfIgnoreCase in F) then W('case');"
     "if rfIgnoreCase in All then W('const');"
     "W(StringReplace('aAaA', 'a', '-', F)); W(StringReplace('aAaA', 'a', '-', [rfReplaceAll, rfIgnoreCase]));"
     "W(StringReplace('aAaA', 'a', '-', [])); W(StringReplace('abc', '', '-', [rfReplaceAll]));"
     "W(StringReplace('a.b.c', '.', '||', [rfReplaceAll]));",
     "all|case|const|-A-A|----|-AaA|abc|a||b||c"},
    {"FormatWithOpenArrayOfConst", "var I: Integer;",
     "I := 42; W(Format('%s=%d', ['x', I])); W(Format('%5.2f;%-4s;%x;%.3d', [3.14159, 'ab', 255, 7]));"
     "W(Format('%s%s', ['a', 'b'])); W(Format('100%%', [])); W(Format('%s', [#65]));",
     "x=42| 3.14;ab  ;FF;007|ab|100%|A"},
    {"StringList",
     "var SL: TStringList;",
     "SL := TStringList.Create;\n"
     "try\n"
     "  SL.Add('b'); SL.Add('a'); SL.Insert(0, 'c'); W(IntToStr(SL.Count)); W(SL[0] + SL.Strings[2]);\n"
     "  SL.Delete(1); W(SL.CommaText); W(IntToStr(SL.IndexOf('A'))); SL[0] := 'x y'; W(SL.CommaText);\n"
     "  SL.Delimiter := ';'; SL.StrictDelimiter := True; SL.DelimitedText := 'p q;r';\n"
     "  W(IntToStr(SL.Count) + ':' + SL[0]); W(SL.DelimitedText); W(SL.Delimiter);\n"
     "  SL.Text := 'l1'#13#10'l2'#10'l3'; W(IntToStr(SL.Count)); W(SL.Text);\n"
     "  SL.CommaText := 'one, \"t w o\",,three'; W(IntToStr(SL.Count) + ':' + SL[1] + ':' + SL[2] + ':' + SL[3]);\n"
     "  SL.Clear; W(IntToStr(SL.Count)); W(IntToStr(SL.Add('first')));\n"
     "finally\n"
     "  SL.Free;\n"
     "end;",
     "3|ca|c,a|1|\"x y\",a|2:p q|p q;r|;|3|l1\r\nl2\r\nl3\r\n|4:t w o::three|0|0"},
    {"InputSLIsTheScreenLineByLine", "var I: Integer;",
     "for I := InputSL.Count - 1 downto 0 do W(InputSL[I]); W(IntToStr(InputSL.Count));", "b|a|2", "a\r\nb\r\n"},
    {"BasicObjectClasses", "var O: TObject; C: TComponent; L: TStrings; P: TPersistent;",
     "O := TObject.Create; W(O.ClassName); O.Free; C := TComponent.Create(nil); W(C.ClassName); C.Free;"
     "L := TStringList.Create; W(L.ClassName); if Assigned(L) then W('assigned'); P := L; if P = L then W('same');"
     "L := nil; if not Assigned(L) then W('nil'); L.Free; O := TStringList.Create; TStringList(O).Add('z');"
     "W(TStringList(O)[0]); W(TStringList.Create.ClassName);",
     "TObject|TComponent|TStringList|assigned|same|nil|z|TStringList"},
    {"MemoryAndStringStreams", "var M, N: TMemoryStream; S: TStringStream; L, L2: TStringList; B: string; I: Integer;",
     "M := TMemoryStream.Create; I := M.Write('abcdef', 4); W(IntToStr(I) + ':' + IntToStr(M.Size) + ':' + IntToStr(M.Position));"
     "M.Position := 1; I := M.Read(B, 10); W(B + ':' + IntToStr(I)); M.Seek(-2, soFromEnd); M.ReadBuffer(B, 2); W(B);"
     "M.Seek(6, soFromBeginning); M.WriteBuffer('z', 1); M.Position := 4; M.ReadBuffer(B, 1);"
     "W(IntToStr(M.Size) + ':' + IntToStr(Ord(B[1]))); N := TMemoryStream.Create; N.CopyFrom(M, 0); W(IntToStr(N.Size));"
     "M.SetSize(2); M.Position := 0; M.Read(B, 5); W(B); N.Clear; W(IntToStr(N.Size));"
     "S := TStringStream.Create('čaj'); W(IntToStr(S.Size)); S.Seek(0, soFromEnd); S.WriteString(' ok'); W(S.DataString);"
     "S.Position := 0; W(S.ReadString(2)); M.LoadFromStream(S); W(IntToStr(M.Position) + ':' + IntToStr(M.Size));"
     "L := TStringList.Create; L.Add('a'); L.Add('ř'); M.Clear; L.SaveToStream(M); W(IntToStr(M.Size)); M.Position := 0;"
     "L2 := TStringList.Create; L2.LoadFromStream(M); W(L2[1] + IntToStr(L2.Count));",
     "4:4:4|bcd:3|cd|7:0|7|ab|0|4|čaj ok|č|0:7|7|ř2"},
    {"Collections", "var C: TCollection; It: TCollectionItem; K: TCollectionItemClass;",
     "K := TCollectionItem; C := TCollection.Create(K); It := C.Add; It.DisplayName := 'first';"
     "It := TCollectionItem.Create(C); It.DisplayName := 'second'; It := C.Insert(0);"
     "W(IntToStr(C.Count) + ':' + C[0].DisplayName + ':' + IntToStr(C[0].ID) + ':' + IntToStr(C.Items[2].Index));"
     "C[0].Index := 2; W(C[0].DisplayName + ',' + C[2].DisplayName); W(C.FindItemID(1).DisplayName);"
     "C.FindItemID(1).Free; W(IntToStr(C.Count)); if C.FindItemID(7) = nil then W('none');"
     "if C[0].Collection = C then W('owner'); C.Delete(0); W(IntToStr(C.Count) + C[0].DisplayName); C.Free;"
     "C := TCollection.Create(TCollectionItem); W(IntToStr(C.Add.ID));",
     "3:TCollectionItem:2:2|first,TCollectionItem|second|2|none|owner|1TCollectionItem|0"},
    {"Comments", "{ brace } (* paren *) // line", "W('a'); { W('b'); } (* W('c'); *) // W('d');\nW('e');",
     "a|e"},
    // String routines
    {"CopyPosAndLength", "",
     "W(Copy('abcdef', 2, 3)); W(Copy('abc', 0, 2)); W(Copy('abc', 3)); W('[' + Copy('abc', 5, 1) + ']');"
     "W(Copy('abc', 2, -1) + '.'); W(IntToStr(Pos('cd', 'abcdcd'))); W(IntToStr(PosEx('cd', 'abcdcd', 4)));"
     "W(IntToStr(Pos('', 'abc'))); W(IntToStr(Pos('z', 'abc'))); W(IntToStr(Length('')));",
     "bcd|ab|c|[]|.|3|5|0|0|0"},
    {"DeleteInsertSetLength", "var S: string;",
     "S := 'abcdef'; Delete(S, 2, 3); W(S); Insert('XY', S, 2); W(S); Delete(S, 10, 1); W(S); Delete(S, 4, 100);"
     "W(S); Insert('<', S, 0); Insert('>', S, 99); W(S); SetLength(S, 2); W(S);",
     "aef|aXYef|aXYef|aXY|<aXY>|<a"},
    {"TrimAndCase", "",
     "W('[' + Trim(#9' x '#13) + ']'); W('[' + TrimLeft(' x ') + ']'); W('[' + TrimRight(' x ') + ']');"
     "W(UpperCase('čaj abc')); W(AnsiUpperCase('čaj')); W(LowerCase('ABC Ď')); W(AnsiLowerCase('ĎAB'));",
     "[x]|[x ]|[ x]|čAJ ABC|ČAJ|abc Ď|ďab"},
    {"ComparingAndBuildingTexts", "",
     "if CompareStr('a', 'b') < 0 then W('lt'); if CompareText('ABC', 'abc') = 0 then W('eq');"
     "if SameText('Ab', 'aB') then W('same'); W(StringOfChar('-', 3)); W(QuotedStr('it''s'));"
     "W(LeftStr('abcdef', 2) + RightStr('abcdef', 2)); if StartsStr('ab', 'abc') and EndsStr('bc', 'abc') then W('ends');"
     "if StartsText('AB', 'abc') and ContainsText('aXc', 'x') and not ContainsStr('aXc', 'x') then W('contains');",
     "lt|eq|same|---|'it''s'|abef|ends|contains"},
    {"IntegerConversions", "var V: Integer;",
     "W(IntToStr(StrToInt(' -42'))); W(IntToStr(StrToInt('$1F'))); W(IntToStr(StrToInt('+7')));"
     "W(IntToStr(StrToIntDef('4x', 7))); W(IntToStr(StrToIntDef('', 3))); W(IntToStr(StrToIntDef('2147483648', -1)));"
     "W(IntToStr(StrToInt64('9000000000'))); W(IntToStr(StrToInt64Def('x', -5))); W(IntToHex(255, 4));"
     "if TryStrToInt('12', V) then W(IntToStr(V)); if not TryStrToInt('12 ', V) then W('trailing blank');",
     "-42|31|7|7|3|-1|9000000000|-5|00FF|12|trailing blank"},
    {"RealConversionsAndRounding", "",
     "W(FloatToStr(StrToFloat('2.5'))); W(FloatToStr(StrToFloat(' -1e3 '))); W(FloatToStr(StrToFloatDef('x', 1.5)));"
     "W(IntToStr(Round(2.5))); W(IntToStr(Round(3.5))); W(IntToStr(Round(-2.6))); W(IntToStr(Trunc(-2.7)));"
     "W(IntToStr(Abs(-5))); W(FloatToStr(Abs(-2.5))); W(IntToStr(Min(3, 7))); W(FloatToStr(Max(2.5, 1)));"
     "if Odd(3) and not Odd(4) then W('odd');",
     "2.5|-1000|1.5|2|4|-3|-2|5|2.5|3|2.5|odd"},
    // Date and time routines
    {"EncodeDecodeAndFormatDates",
     "var D, T: TDateTime; Y, M, Dd, H, N, S, Ms: Word;",
     "D := EncodeDate(2024, 2, 29); W(FormatDateTime('yyyy-mm-dd', D)); T := EncodeTime(13, 5, 9, 7);"
     "W(FormatDateTime('dd.mm.yy hh:nn:ss.zzz', D + T)); DecodeDate(D + T, Y, M, Dd); DecodeTime(D + T, H, N, S, Ms);"
     "W(Format('%d/%d/%d %d:%d:%d.%d', [Y, M, Dd, H, N, S, Ms])); W(IntToStr(DayOfWeek(D)));"
     "W(FormatDateTime('d.m.yyyy \"at\" h:mm', D + T)); W(FormatDateTime('h:nn am/pm', EncodeTime(15, 4, 0, 0)));"
     "W(FormatDateTime('ddd mmm', D));",
     "2024-02-29|29.02.24 13:05:09.007|2024/2/29 13:5:9.7|5|29.2.2024 at 13:05|3:04 PM|Thu Feb"},
    {"TryEncodeAndUnixTime", "var D: TDateTime;",
     "if not TryEncodeDate(2023, 2, 29, D) then W('no date'); if TryEncodeDate(2023, 3, 1, D) then W(FormatDateTime('d-m', D));"
     "if not TryEncodeTime(24, 0, 0, 0, D) then W('no time'); if TryEncodeTime(23, 59, 59, 999, D) then W('time');"
     "W(IntToStr(DateTimeToUnix(EncodeDate(1970, 1, 2)))); W(FormatDateTime('yyyy-mm-dd hh:nn', UnixToDateTime(1700000000)));",
     "no date|1-3|no time|time|86400|2023-11-14 22:13"},
    {"DateTextsAndTheClock", "var D: TDateTime;",
     "D := EncodeDate(2024, 12, 31); W(FormatDateTime('yyyy-mm-dd', StrToDate(DateToStr(D))));"
     "if (Date <= Now) and (Now - Date < 1) and (Time >= 0) and (Time < 1) then W('clock');",
     "2024-12-31|clock"},
};

// Creates one WritesExpectedLines test per kCases entry, in array order. A new case needs only a
// new entry with an unused Name.
INSTANTIATE_TEST_SUITE_P(Script, ScriptLanguageTest, ::testing::ValuesIn(kCases), CaseName<TLanguageCase>);

// Runs outside the fixture, so it sets the Czech locale itself. DateToStr then gives 01.03.2024,
// and StrToDate reads the day-first text 5.3.2024 as 5 March. The '/' in the pattern d/m/yyyy
// comes out as the locale's '.' separator.
TEST(ScriptLanguage, DateTextsFollowTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    const TScriptOutcome outcome = RunScript(WrapScript("var D: TDateTime;",
        "D := EncodeDate(2024, 3, 1); W(DateToStr(D)); W(FormatDateTime('d/m/yyyy', D));"
        "W(FormatDateTime('yyyy-mm-dd', StrToDate('5.3.2024'))); W(FormatDateTime('yyyy-mm-dd', StrToDate(DateToStr(D))));"));
    // The locale is restored before any ASSERT can end the test early, so a failure here cannot
    // leave Czech dates for later tests.
    QLocale::setDefault(QLocale::system());
    // Both texts are streamed because a compile failure also leaves Ran false: RunScript returns
    // before running, so Ran keeps its default.
    ASSERT_TRUE(outcome.Ran) << outcome.Messages.toStdString() << outcome.RunError.toStdString();
    EXPECT_EQ(outcome.Output, "01.03.2024|1.3.2024|2024-03-05|2024-03-01");
}

// Calls RunScript without WrapScript, so the source is a whole program with its own header and
// uses clause. The dotted unit name System.StrUtils must be accepted next to plain unit names.
TEST(ScriptLanguage, ProgramHeaderUsesClauseAndDottedUnits)
{
    const TScriptOutcome outcome = RunScript(
        "program Parser;\nuses SysUtils, Classes, System.StrUtils, DateUtils;\nbegin\n  ResultSL.Add('ok');\nend.");
    ASSERT_TRUE(outcome.Compiled) << outcome.Messages.toStdString();
    EXPECT_EQ(outcome.Output, "ok");
}

TEST(ScriptLanguage, NamesAreCaseInsensitiveAndTextAfterTheEndIsIgnored)
{
    // S is declared in lower case and used in upper case, keywords and ResultSL.Add appear in
    // mixed case, and the word after END. must not be parsed.
    const TScriptOutcome outcome = RunScript("VAR s: STRING;\nBEGIN\n  S := 'x';\n  resultsl.ADD(s);\nEND.\nnotes");
    ASSERT_TRUE(outcome.Compiled) << outcome.Messages.toStdString();
    EXPECT_EQ(outcome.Output, "x");
}

TEST(ScriptLanguage, GlobalsKeepTheirValuesBetweenRunsOfOneCompiledScript)
{
    // The default snooper script relies on this to remember the columns of a
    // header it saw on an earlier screen.
    TScriptEngine engine;
    // N has no initialiser, so the number written counts the runs that have shared it since the
    // last Compile.
    engine.SetSource("var N: Integer;\nbegin\n  N := N + 1;\n  ResultSL.Clear;\n  ResultSL.Add(IntToStr(N));\nend.");
    ASSERT_TRUE(engine.Compile());
    // The same two lists serve every run. The script clears ResultSL itself; without that, the
    // second run would leave both 1 and 2 in out.
    auto in = TScriptEngine::NewStringList();
    auto out = TScriptEngine::NewStringList();
    ASSERT_TRUE(engine.Run(in, out));
    ASSERT_TRUE(engine.Run(in, out));
    // After two runs N is 2: the first run left 1 and the second added to it.
    EXPECT_EQ(out->Items, QStringList{"2"});
    // Compiling again resets the globals, so the next run starts from N = 0 and writes 1.
    ASSERT_TRUE(engine.Compile());
    ASSERT_TRUE(engine.Run(in, out));
    EXPECT_EQ(out->Items, QStringList{"1"});
}

} // namespace
