program ScanParser;

{ Turns one screen of the radio's "/interface wireless scan" display into
  prepared device lines:
    [||]||online||flags||MAC||SSID||radio name||frequency||signal||noise||SNR||
  Every device line is cut at the positions where the column titles stand
  in the header line, so the script follows the columns wherever the radio
  draws them. InputSL holds the screen, one line per item; the lines go to
  ResultSL. }

const
  Delim = '||';

var
  { 1-based start positions of the columns, found in the header line }
  ColFlags, ColAddress, ColSsid, ColBand, ColFreq, ColSignal, ColNoise,
  ColSnr, ColRadioName, ColEnd: Integer;

{ The text of Line from position A up to, not including, position B,
  trimmed. A column whose title is missing (A < 1) has no text. }
function Cut(const Line: string; A, B: Integer): string;
begin
  if (A < 1) or (B <= A) then
    Result := ''
  else
    Result := Trim(Copy(Line, A, B - A));
end;

procedure FindColumns(const Header: string);
var
  VersionPos: Integer;
begin
  ColFlags := 1;
  ColAddress := Pos('ADDRESS', Header);
  ColSsid := Pos('SSID', Header);
  ColBand := Pos('BAND', Header);
  ColFreq := Pos('FREQ', Header);
  if ColFreq = 0 then
    ColFreq := Pos('CHANNEL', Header);
  ColSignal := Pos('SIG', Header);
  { Over the channel layout NF stands right-aligned: its values start four
    characters after the signal's. }
  if Pos('CHANNEL', Header) > 0 then
    ColNoise := ColSignal + 4
  else
    ColNoise := Pos('NF', Header);
  ColSnr := Pos('SNR', Header);
  ColRadioName := Pos('RADIO-NAME', Header);
  VersionPos := Pos('ROUTEROS-VERSION', Header);
  if VersionPos > 0 then
    ColEnd := VersionPos - 1
  else
    ColEnd := Length(Header);
end;

{ An SNR of 0 or less means the radio lost the signal column: the signal is
  then noise + SNR. A signal shown cut to two characters (-7 for -7x) gets
  its last digit back. Texts that are no numbers stay as they are. }
function RepairedSignal(const Signal, Noise, Snr: string): string;
begin
  Result := Signal;
  try
    if Snr <> '' then
      if StrToInt(Snr) <= 0 then
        Result := IntToStr(StrToInt(Noise) + StrToInt(Snr));
    if StrToInt(Result) >= -19 then
      Result := Result + '0';
  except
  end;
end;

procedure AddDevice(const Line: string);
var
  Flags, Online, Freq, Noise, Snr: string;
  SsidEnd, Slash: Integer;
begin
  Flags := Cut(Line, ColFlags, ColAddress);
  if Pos('A', Flags) > 0 then
    Online := '1'
  else
    Online := '0';
  { Without a BAND column the SSID runs up to the frequency column. }
  if ColBand > 0 then
    SsidEnd := ColBand
  else
    SsidEnd := ColFreq;
  { A channel such as 5180/20-Ce/an gives the frequency 5180. }
  Freq := Cut(Line, ColFreq, ColSignal);
  Slash := Pos('/', Freq);
  if Slash > 0 then
    Freq := Trim(Copy(Freq, 1, Slash - 1));
  Noise := Cut(Line, ColNoise, ColSnr);
  Snr := Cut(Line, ColSnr, ColRadioName);
  ResultSL.Add('[' + Delim + ']' + Delim + Online + Delim + Flags + Delim
    + Cut(Line, ColAddress, ColSsid) + Delim
    + Cut(Line, ColSsid, SsidEnd) + Delim
    + Cut(Line, ColRadioName, ColEnd + 1) + Delim
    + Freq + Delim
    + RepairedSignal(Cut(Line, ColSignal, ColNoise), Noise, Snr) + Delim
    + Noise + Delim
    + Snr + Delim);
end;

var
  I: Integer;
  Line: string;
  InTable: Boolean;

begin
  ResultSL.Clear;
  { The columns come from the screen's first header line. }
  for I := 0 to InputSL.Count - 1 do
    if Pos('ADDRESS', InputSL[I]) > 0 then
    begin
      FindColumns(InputSL[I]);
      Break;
    end;
  { Device lines are the non-blank lines after a header and before the
    key-help footer. }
  InTable := False;
  for I := 0 to InputSL.Count - 1 do
  begin
    Line := InputSL[I];
    if Pos('-- [', Line) > 0 then
      InTable := False;
    if InTable and (Trim(Line) <> '') then
      AddDevice(Line);
    if Pos('ADDRESS', Line) > 0 then
      InTable := True;
  end;
end.
