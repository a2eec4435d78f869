program SnooperParser;

{ Turns one screen of the radio's "/interface wireless snooper snoop"
  display (stations) into prepared device lines:
    [||]||online||flags||MAC||SSID||||frequency||signal||||SNR||
  Every station line is cut at the positions where the column titles stand
  in the header line. The positions are kept for later screens that come
  without a header. InputSL holds the screen, one line per item; the lines
  go to ResultSL. }

const
  Delim = '||';

var
  { 1-based start positions of the columns, found in the header line; they
    keep their values from one screen to the next }
  ColFlags, ColFreq, ColAddress, ColSignal, ColSnr, ColOfFreq, ColSsid,
  ColEnd: Integer;

{ The text of Line from position A up to, not including, position B,
  trimmed. A column whose title is missing (A < 1) has no text. }
function Cut(const Line: string; A, B: Integer): string;
begin
  if (A < 1) or (B <= A) then
    Result := ''
  else
    Result := Trim(Copy(Line, A, B - A));
end;

function IsHeader(const Line: string): Boolean;
begin
  Result := (Pos('#', Line) > 0) and (Pos('SIG SNR', Line) > 0);
end;

procedure FindColumns(const Header: string);
var
  HashPos: Integer;
begin
  { The flag letters start two characters after the "#", the frequency
    five characters after it. }
  HashPos := Pos('#', Header);
  ColFlags := HashPos + 2;
  ColFreq := HashPos + 5;
  ColAddress := Pos('ADDRESS', Header);
  ColSignal := Pos('SIG', Header);
  ColSnr := Pos('SNR', Header);
  ColOfFreq := Pos('OF-FREQ', Header);
  ColSsid := Pos('SSID', Header);
  ColEnd := Length(Header);
end;

{ Blank lines, the command echo, the flag legend, the footer and headers
  are no station lines. }
function IsStationLine(const Line: string): Boolean;
var
  Trimmed: string;
begin
  Trimmed := Trim(Line);
  Result := (Trimmed <> '') and (Trimmed[1] <> '/') and (Pos('Flags: ', Line) = 0)
    and (Pos('-- [', Line) = 0) and not IsHeader(Line);
end;

{ A signal shown cut to two characters (-7 for -7x) gets its last digit
  back; a text that is no number stays as it is. }
function RepairedSignal(const Signal: string): string;
begin
  Result := Signal;
  try
    if StrToInt(Signal) >= -19 then
      Result := Signal + '0';
  except
  end;
end;

procedure AddStation(const Line: string);
var
  Flags, Online, Freq: string;
begin
  Flags := Cut(Line, ColFlags, ColFreq);
  if Pos('A', Flags) > 0 then
    Online := '1'
  else
    Online := '0';
  Freq := Trim(StringReplace(Cut(Line, ColFreq, ColAddress), 'MHz', '', [rfReplaceAll]));
  ResultSL.Add('[' + Delim + ']' + Delim + Online + Delim + Flags + Delim
    + Cut(Line, ColAddress, ColSignal) + Delim
    + Cut(Line, ColSsid, ColEnd + 1) + Delim
    + Delim
    + Freq + Delim
    + RepairedSignal(Cut(Line, ColSignal, ColSnr)) + Delim
    + Delim
    + Cut(Line, ColSnr, ColOfFreq) + Delim);
end;

var
  I: Integer;

begin
  ResultSL.Clear;
  for I := 0 to InputSL.Count - 1 do
    if IsHeader(InputSL[I]) then
    begin
      FindColumns(InputSL[I]);
      Break;
    end;
  { Until a header has been seen no line can be cut. }
  if ColFlags = 0 then
    Exit;
  for I := 0 to InputSL.Count - 1 do
    if IsStationLine(InputSL[I]) then
      AddStation(InputSL[I]);
end.
