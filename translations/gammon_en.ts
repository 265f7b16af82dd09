<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>TBoardPainter</name>
    <message>
        <source>БЕЛЫЕ ВЫИГРАЛИ</source>
        <translation>WHITE WINS</translation>
    </message>
    <message>
        <source>ЧЁРНЫЕ ВЫИГРАЛИ</source>
        <translation>BLACK WINS</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Нарды Orvik 1.2</source>
        <translation>Orvik Backgammon 1.2</translation>
    </message>
    <message>
        <source>Нажмите для перехода на сайт мобильных игр</source>
        <translation>Click to visit the mobile games site</translation>
    </message>
    <message>
        <source>новая партия</source>
        <translation>new game</translation>
    </message>
    <message>
        <source>о программе</source>
        <translation>about</translation>
    </message>
</context>
<context>
    <name>TfrAbout</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Нарды Orvik 1.2</source>
        <translation>Orvik Backgammon 1.2</translation>
    </message>
    <message>
        <source>Сайт программы:</source>
        <translation>Website:</translation>
    </message>
</context>
</TS>
