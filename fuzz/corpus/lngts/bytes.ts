<TS version="2.1"><context><name>Language</name><message><source>čeština</source><comment>name</comment><translation>X</translation></message></context><context><name>Texts</name><message><source>a<byte value="xd"/>
b</source><translation>c<byte value="13"/>	d</translation></message></context></TS>
