<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Level</name>
    <message>
        <source>обычный</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>сильный</source>
        <translation>strong</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Показать эту справку.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>Начать новую партию, не восстанавливая сохранённую.</source>
        <translation>Start a new game instead of resuming the saved one.</translation>
    </message>
    <message>
        <source>Вывести партию, с которой игра начинает, в виде файла сохранения.</source>
        <translation>Print the game the program starts with, as a saved game file.</translation>
    </message>
    <message>
        <source>gammon: не удаётся открыть окно: нет доступного дисплея (DISPLAY=«%1», WAYLAND_DISPLAY=«%2», QT_QPA_PLATFORM=«%3»). Задайте DISPLAY или WAYLAND_DISPLAY; для тестов — QT_QPA_PLATFORM=offscreen.</source>
        <translation>gammon: cannot open a window: no display is available (DISPLAY=“%1”, WAYLAND_DISPLAY=“%2”, QT_QPA_PLATFORM=“%3”). Set DISPLAY or WAYLAND_DISPLAY; for tests, QT_QPA_PLATFORM=offscreen.</translation>
    </message>
    <message>
        <source>gammon: не удалось загрузить картинку «%1» (%2).</source>
        <translation>gammon: cannot load the picture “%1” (%2).</translation>
    </message>
    <message>
        <source>Не удалось загрузить картинку «%1». Игра не может начаться.</source>
        <translation>Could not load the picture “%1”. The game cannot start.</translation>
    </message>
</context>
<context>
    <name>Site</name>
    <message>
        <source>Не удалось открыть сайт в браузере. Адрес сайта:
%1</source>
        <translation>Could not open the site in a browser. Its address:
%1</translation>
    </message>
</context>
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
    <message>
        <source>Сохранённую партию не удалось восстановить.</source>
        <translation>The saved game could not be restored.</translation>
    </message>
    <message>
        <source>Не удалось сохранить партию. Игра продолжается без сохранения.</source>
        <translation>The game could not be saved. Play goes on without saving.</translation>
    </message>
    <message>
        <source>вернуть ход</source>
        <translation>take back</translation>
    </message>
    <message>
        <source>Начать новую партию?</source>
        <translation>Start a new game?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Сила компьютера. Выбранная действует со следующей партии.</source>
        <translation>The computer&apos;s strength. A new choice takes effect from the next game.</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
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
<context>
    <name>gammon::GameRecorder</name>
    <message>
        <source>Не удалось записать партию в журнал партий. Игра продолжается.</source>
        <translation>The game could not be written to the games record. Play goes on.</translation>
    </message>
    <message>
        <source>Журнал партий был повреждён. Он сохранён как «%1», начат новый журнал.</source>
        <translation>The games record was damaged. It has been kept as “%1”, and a new record has been started.</translation>
    </message>
    <message>
        <source>Журнал партий повреждён, и его не удалось отложить. Партии этого запуска не записываются.</source>
        <translation>The games record is damaged and could not be set aside. Games of this session are not recorded.</translation>
    </message>
    <message>
        <source>Журнал партий занят другой программой. Партии этого запуска не записываются.</source>
        <translation>The games record is in use by another program. Games of this session are not recorded.</translation>
    </message>
    <message>
        <source>Журнал партий записан более новой версией программы. Его можно смотреть, но партии этого запуска не записываются.</source>
        <translation>The games record was written by a newer version of the program. It can be viewed, but games of this session are not recorded.</translation>
    </message>
    <message>
        <source>Журнал партий не удалось открыть. Партии этого запуска не записываются.</source>
        <translation>The games record could not be opened. Games of this session are not recorded.</translation>
    </message>
</context>
</TS>
