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
    <message>
        <source>мастер</source>
        <translation>master</translation>
    </message>
</context>
<context>
    <name>Program</name>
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
    <message>
        <source>Использование: gammon [параметры]
%1: нарды против компьютера. Партия сохраняется сама и продолжается при следующем запуске.

  -h, --help       показать эту справку
  --version        показать название и версию программы
  --new            начать новую партию, не восстанавливая сохранённую
  --print-state    вывести партию, с которой игра начинает, в виде файла сохранения</source>
        <translation>Usage: gammon [options]
%1: backgammon against the computer. The game saves itself and goes on at the next start.

  -h, --help       show this help
  --version        show the program&apos;s name and version
  --new            start a new game instead of the saved one
  --print-state    print the game the program starts with, in the save file&apos;s format</translation>
    </message>
    <message>
        <source>gammon: неизвестный параметр «%1». Список параметров: gammon --help</source>
        <translation>gammon: unknown option “%1”. For the list of options: gammon --help</translation>
    </message>
    <message>
        <source>gammon: лишний аргумент «%1»: игра не открывает файлов. Список параметров: gammon --help</source>
        <translation>gammon: unexpected argument “%1”: the game opens no files. For the list of options: gammon --help</translation>
    </message>
    <message>
        <source>gammon: игра уже запущена; её окно выведено на передний план.</source>
        <translation>gammon: the game is already running; its window has been brought to the front.</translation>
    </message>
    <message>
        <source>Игра уже запущена с той же папкой данных («%1»), но не отвечает. Второе окно не открыто, сохранённая партия не тронута. Закройте ту игру и запустите эту снова.</source>
        <translation>The game is already running with the same data folder (“%1”) but does not answer. No second window was opened and the saved game was not touched. Close that game and start this one again.</translation>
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
    <message>
        <source>файл повреждён</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>файл записан другой версией программы</source>
        <translation>the file was written by another version of the program</translation>
    </message>
    <message>
        <source>в файле не хватает данных</source>
        <translation>data is missing from the file</translation>
    </message>
    <message>
        <source>в файле позиция, которой не бывает в игре</source>
        <translation>the file holds a position no game reaches</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>Освободите место на диске с папкой «%1».</source>
        <translation>Free some space on the disk that holds the folder “%1”.</translation>
    </message>
    <message>
        <source>в папку «%1» нельзя писать</source>
        <translation>the folder “%1” can&apos;t be written to</translation>
    </message>
    <message>
        <source>Разрешите запись в эту папку.</source>
        <translation>Allow writing to that folder.</translation>
    </message>
    <message>
        <source>папку «%1» не удаётся создать</source>
        <translation>the folder “%1” can&apos;t be made</translation>
    </message>
    <message>
        <source>Проверьте, что на её пути нет файла с тем же именем.</source>
        <translation>Make sure no file of the same name stands in its path.</translation>
    </message>
    <message>
        <source>Проверьте диск и папку «%1».</source>
        <translation>Check the disk and the folder “%1”.</translation>
    </message>
    <message>
        <source>Не удалось сохранить партию: %1. Пока это так, партия не сохраняется; игра продолжается.

%2 Игра попробует снова после следующего хода и при закрытии окна и скажет, когда сохранение заработает.</source>
        <translation>The game could not be saved: %1. Until that changes the game is not being kept; play goes on.

%2 The game tries again after the next move and when the window closes, and will say when saving works again.</translation>
    </message>
    <message>
        <source>gammon: партию не удалось сохранить при закрытии.</source>
        <translation>gammon: the game could not be saved on closing.</translation>
    </message>
    <message>
        <source>Сохранённую партию не удалось восстановить: %1. Файл «%2» не удалось переименовать, и чтобы не затереть его, игра не будет сохраняться. Переместите или удалите этот файл и запустите игру заново.</source>
        <translation>The saved game could not be restored: %1. The file “%2” could not be renamed, so the game will not be saved, to keep from writing over it. Move or delete that file and start the game again.</translation>
    </message>
    <message>
        <source>Сохранённую партию не удалось восстановить: %1. Файл оставлен как «%2». Начата новая партия, она сохраняется как обычно. Старый файл можно удалить.</source>
        <translation>The saved game could not be restored: %1. The file was kept as “%2”. A new game has started and is saved as usual. You may delete the old file.</translation>
    </message>
    <message>
        <source>Партия снова сохраняется. Больше ничего делать не нужно.</source>
        <translation>The game is being saved again. Nothing more needs doing.</translation>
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
