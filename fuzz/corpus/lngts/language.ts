<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>Language</name>
    <message>
        <source>čeština</source>
        <comment>name</comment>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>fHlavni</name>
    <message>
        <source>Mapa</source>
        <comment>pcHlavni Pages[tsMapa].Caption QTabWidget</comment>
        <translation>Map</translation>
    </message>
    <message>
        <source>Konec</source>
        <comment>mmHlavni Items[mniProgram][mniKonec].Caption QMenuBar</comment>
        <translation type="unfinished">Exit</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Nalezeno %d zařízení &amp; &lt;víc&gt;&#13;
dál</source>
        <translation>Found %d devices &amp; &lt;more&gt;&#13;
on</translation>
    </message>
    <message>
        <source>Nastavení GPS není zadáno!</source>
        <comment>msgNoGps</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
