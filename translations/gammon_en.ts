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
        <source>настройки</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>Нет хода</source>
        <translation>No move</translation>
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
    <name>gammon::GameStatus</name>
    <message>
        <source>%1. %2. Очки: %3</source>
        <translation>%1. %2. Pips: %3</translation>
    </message>
    <message>
        <source>Ваш ход</source>
        <translation>Your turn</translation>
    </message>
    <message>
        <source>Ход компьютера</source>
        <translation>Computer&apos;s turn</translation>
    </message>
    <message>
        <source>Нет хода</source>
        <translation>No move</translation>
    </message>
    <message>
        <source>Ход компьютера: нет хода</source>
        <translation>Computer&apos;s turn: no move</translation>
    </message>
    <message>
        <source>Ваш ход: %1</source>
        <translation>Your turn: %1</translation>
    </message>
    <message>
        <source>Ход компьютера: %1</source>
        <translation>Computer&apos;s turn: %1</translation>
    </message>
    <message>
        <source>Ход сделан: щёлкните по кубикам</source>
        <translation>Move made: click the dice</translation>
    </message>
    <message>
        <source>Вы выиграли</source>
        <translation>You won</translation>
    </message>
    <message>
        <source>Компьютер выиграл</source>
        <translation>The computer won</translation>
    </message>
    <message>
        <source>Уровень: %1</source>
        <translation>Level: %1</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>gammon::SettingsWindow</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Сила компьютера. Выбранная действует со следующей партии.</source>
        <translation>The computer&apos;s strength. A new choice takes effect from the next game.</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Стандартное правило: играть оба кубика, если можно,
а если только один — больший (со следующей партии)</source>
        <translation>Standard rule: play both dice where possible,
and the larger where only one plays (from the next game)</translation>
    </message>
    <message>
        <source>Отмечать шашки, которыми можно ходить</source>
        <translation>Mark the checkers that can move</translation>
    </message>
    <message>
        <source>Отмечать, куда можно поставить взятую шашку</source>
        <translation>Mark where a lifted checker may go</translation>
    </message>
    <message>
        <source>Номера пунктов по краям доски</source>
        <translation>Point numbers along the board&apos;s edges</translation>
    </message>
    <message>
        <source>Подтверждать конец хода щелчком по кубикам, Enter или пробелом</source>
        <translation>Confirm the end of a turn by clicking the dice, Enter or Space</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Следующая партия</source>
        <translation>Next game</translation>
    </message>
    <message>
        <source>Уровень:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Подсказки и ход</source>
        <translation>Hints and moves</translation>
    </message>
</context>
<context>
    <name>gammon::StatusLine</name>
    <message>
        <source>Сумма очков: ваша, затем компьютера</source>
        <translation>Pip counts: yours, then the computer&apos;s</translation>
    </message>
</context>
</TS>
