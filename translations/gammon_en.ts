<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>BoardAccess</name>
    <message>
        <source>%1 белая</source>
        <translation>%1 white</translation>
    </message>
    <message>
        <source>%1 чёрная</source>
        <translation>%1 black</translation>
    </message>
    <message>
        <source>%1 белые</source>
        <translation>%1 white</translation>
    </message>
    <message>
        <source>%1 чёрные</source>
        <translation>%1 black</translation>
    </message>
    <message>
        <source>%1 белых</source>
        <translation>%1 white</translation>
    </message>
    <message>
        <source>%1 чёрных</source>
        <translation>%1 black</translation>
    </message>
    <message>
        <source>бар</source>
        <translation>bar</translation>
    </message>
    <message>
        <source>вне</source>
        <translation>off</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: пусто</source>
        <translation>%1: empty</translation>
    </message>
    <message>
        <source>Кости: нет</source>
        <translation>Dice: none</translation>
    </message>
    <message>
        <source>Кости: %1</source>
        <translation>Dice: %1</translation>
    </message>
    <message>
        <source>кости сыграны</source>
        <translation>the dice are played</translation>
    </message>
    <message>
        <source>ходов больше нет</source>
        <translation>no move is left</translation>
    </message>
    <message>
        <source>ваши шашки идут к пункту 1</source>
        <translation>your checkers move towards point 1</translation>
    </message>
    <message>
        <source>на %1 нет ваших шашек</source>
        <translation>no checker of yours on %1</translation>
    </message>
    <message>
        <source>сначала войдите с бара</source>
        <translation>enter from the bar first</translation>
    </message>
    <message>
        <source>выводить можно, только когда все ваши шашки дома (6–1)</source>
        <translation>you may bear off only when all your checkers are home (6–1)</translation>
    </message>
    <message>
        <source>большей костью выводят только с самого дальнего пункта</source>
        <translation>a larger die bears off only from the highest point</translation>
    </message>
    <message>
        <source>нет кости %1</source>
        <translation>no die of %1</translation>
    </message>
    <message>
        <source>пункт %1 занят</source>
        <translation>point %1 is blocked</translation>
    </message>
    <message>
        <source>Ход %1 не сыгран: %2</source>
        <translation>Move %1 not played: %2</translation>
    </message>
    <message>
        <source>по стандартному правилу играют столько костей, сколько можно</source>
        <translation>the standard rule plays as many dice as can be played</translation>
    </message>
    <message>
        <source>по стандартному правилу, если можно сыграть лишь одну кость, играют большую</source>
        <translation>the standard rule plays the larger die when only one can be played</translation>
    </message>
    <message>
        <source>%1 шашка</source>
        <translation>%1 checker</translation>
    </message>
    <message>
        <source>%1 шашки</source>
        <translation>%1 checkers</translation>
    </message>
    <message>
        <source>%1 шашек</source>
        <translation>%1 checkers</translation>
    </message>
    <message>
        <source>ваш бар: пусто</source>
        <translation>your bar: empty</translation>
    </message>
    <message>
        <source>бар компьютера: пусто</source>
        <translation>computer&apos;s bar: empty</translation>
    </message>
    <message>
        <source>ваш бар: %1</source>
        <translation>your bar: %1</translation>
    </message>
    <message>
        <source>бар компьютера: %1</source>
        <translation>computer&apos;s bar: %1</translation>
    </message>
    <message>
        <source>ваши вынесенные: %1</source>
        <translation>your borne off: %1</translation>
    </message>
    <message>
        <source>вынесенные компьютера: %1</source>
        <translation>computer&apos;s borne off: %1</translation>
    </message>
    <message>
        <source>на баре нет ваших шашек</source>
        <translation>no checker of yours on the bar</translation>
    </message>
</context>
<context>
    <name>BoardAccessible</name>
    <message>
        <source>бар белых</source>
        <translation>white&apos;s bar</translation>
    </message>
    <message>
        <source>бар чёрных</source>
        <translation>black&apos;s bar</translation>
    </message>
    <message>
        <source>выведенные белые</source>
        <translation>white&apos;s borne-off checkers</translation>
    </message>
    <message>
        <source>выведенные чёрные</source>
        <translation>black&apos;s borne-off checkers</translation>
    </message>
    <message>
        <source>Доска</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Стрелки — выбор места, Enter — взять или поставить шашку, F1 — справка</source>
        <translation>Arrows choose a place, Enter lifts or drops a checker, F1 help</translation>
    </message>
</context>
<context>
    <name>JudgedPlay</name>
    <message>
        <source>Ваш ход (красный): %1, %2%
Лучший (зелёный): %3, %4%</source>
        <translation>Your play (red): %1, %2%
Best (green): %3, %4%</translation>
    </message>
</context>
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
    <name>Narration</name>
    <message>
        <source>Компьютер: %1, хода нет</source>
        <translation>Computer: %1, no move</translation>
    </message>
    <message>
        <source>бар</source>
        <translation>bar</translation>
    </message>
    <message>
        <source>вне</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Компьютер: %1, %2</source>
        <translation>Computer: %1, %2</translation>
    </message>
    <message>
        <source>Ваш бросок: %1, хода нет</source>
        <translation>Your roll: %1, no move</translation>
    </message>
    <message>
        <source>Ваш бросок: %1</source>
        <translation>Your roll: %1</translation>
    </message>
    <message>
        <source>Белые выиграли. Партия окончена.</source>
        <translation>White wins. The game is over.</translation>
    </message>
    <message>
        <source>Чёрные выиграли. Партия окончена.</source>
        <translation>Black wins. The game is over.</translation>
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
    <message>
        <source>gammon: в папке данных («%1») не удаётся взять замок game.lock: второй запуск с этой папкой не будет замечен.</source>
        <translation>gammon: the lock game.lock can’t be taken in the data folder (“%1”): a second start with this folder will not be noticed.</translation>
    </message>
    <message>
        <source>Игра уже запущена с той же папкой данных («%1»), но связаться с ней не удалось, и её окно не выведено вперёд. Второе окно не открыто, сохранённая партия не тронута. Перейдите в окно той игры сами или закройте её и запустите эту снова.</source>
        <translation>The game is already running with the same data folder (“%1”), but it could not be reached, so its window was not brought to the front. No second window was opened and the saved game was not touched. Switch to that game’s window yourself, or close it and start this one again.</translation>
    </message>
    <message>
        <source>gammon: «%1» — не обычный файл, настройки из него не читаются: игра начинает с настройками по умолчанию и не сохранит их изменений.</source>
        <translation>gammon: “%1” is not a regular file, so no settings are read from it: the game starts with the default settings and will not keep changes to them.</translation>
    </message>
    <message>
        <source>gammon: параметру «%1» нужно значение. Список параметров: gammon --help</source>
        <translation>gammon: option “%1” needs a value. For the list of options: gammon --help</translation>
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
    <name>TGammonControl</name>
    <message>
        <source>Нет хода</source>
        <translation>No move</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Нарды Orvik 1.2</source>
        <translation>Orvik Backgammon 1.2</translation>
    </message>
    <message>
        <source>Начать новую партию?</source>
        <translation>Start a new game?</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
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
    <message>
        <source>Ссылка: Enter открывает сайт в браузере</source>
        <translation>Link: Enter opens the site in the browser</translation>
    </message>
</context>
<context>
    <name>gammon::BoardAccess</name>
    <message>
        <source>Ход</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>13/9 11/7</source>
        <translation>13/9 11/7</translation>
    </message>
    <message>
        <source>С %1 хода нет</source>
        <translation>No move from %1</translation>
    </message>
    <message>
        <source>Шашка с %1 поднята</source>
        <translation>Checker lifted from %1</translation>
    </message>
    <message>
        <source>Сейчас не ваш ход</source>
        <translation>It is not your turn</translation>
    </message>
    <message>
        <source>Не понял ход «%1». Пишите так: 13/9 11/7, бар/20, 6/вне</source>
        <translation>Can&apos;t read the move “%1”. Write it as 13/9 11/7, bar/20, 6/off</translation>
    </message>
    <message>
        <source>Сыграно: %1</source>
        <translation>Played: %1</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Шашка возвращена на бар</source>
        <translation>Checker put back on the bar</translation>
    </message>
    <message>
        <source>Шашка возвращена на %1</source>
        <translation>Checker put back on %1</translation>
    </message>
    <message>
        <source>С бара хода нет</source>
        <translation>No move from the bar</translation>
    </message>
    <message>
        <source>Шашка с бара поднята</source>
        <translation>Checker lifted from the bar</translation>
    </message>
    <message>
        <source>Доска и клавиши
Tab — к доске и от неё к кнопкам; на доске рамка.
Стрелки — красная метка по местам доски: влево и вправо вдоль половины, вверх и вниз на другую половину. Бары и лотки — тоже места.
Enter или пробел — взять шашку под меткой; ещё раз — поставить её туда, где стоит метка.
Escape — вернуть взятую шашку на место.
Ctrl+Z или Backspace — вернуть ход.
H (Р) — подсказка: лучшие ходы словами и стрелками на доске.
S (Ы) — статистика партий.
F1 — эта справка.

Кнопки под доской
Tab — от кнопки к кнопке; у кнопки с клавиатурой рамка. Enter или пробел — нажать её.

Ход текстом
Наберите на доске цифру, b или o: откроется поле хода. Пишите ходы через пробел, каждый на одну кость: 13/9 11/7, бар/20 (bar/20), 6/вне (6/off), 8/4(2) — дважды. Enter играет их по порядку; если хоть один невозможен, позиция не меняется и сказано почему. Escape закрывает поле.

Вы играете белыми от 24 к 1; бар — сбитые шашки, «вне» — выведенные.</source>
        <translation>The board and its keys
Tab: to the board and from it back to the buttons; the board is framed while it has the keyboard.
Arrows: the red marker goes over the board&apos;s places: left and right along a half, up and down to the other half. The bars and the trays are places too.
Enter or Space: lift the checker under the marker; again: drop it where the marker stands.
Escape: put the lifted checker back.
Ctrl+Z or Backspace: take back a move.
H: a hint, the best plays in words and as arrows on the board.
S: the games&apos; statistics.
F1: this help.

The buttons under the board
Tab: from button to button; the button that has the keyboard is framed. Enter or Space: press it.

Moves as text
Type a digit, b or o on the board: a move field opens. Write the moves apart by spaces, one die each: 13/9 11/7, bar/20, 6/off, 8/4(2) for twice. Enter plays them in order; if any of them can&apos;t be played, the position stays as it was and you are told why. Escape closes the field.

You play white, from 24 towards 1; the bar holds hit checkers, “off” the borne-off ones.</translation>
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
    <message>
        <source>Файл журнала партий принадлежит другой программе. Он сохранён как «%1», начат новый журнал.</source>
        <translation>The games record file belongs to another program. It has been kept as “%1”, and a new record has been started.</translation>
    </message>
    <message>
        <source>Запись партий снова ведётся.</source>
        <translation>Games are being recorded again.</translation>
    </message>
    <message>
        <source>История партий открыта только для чтения: новые партии не записываются.</source>
        <translation>The games history is open read-only: new games are not recorded.</translation>
    </message>
</context>
<context>
    <name>gammon::GameSession</name>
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
        <source>хода нет</source>
        <translation>no move</translation>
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
        <source>gammon: партию не удалось сохранить при закрытии.</source>
        <translation>gammon: the game could not be saved on closing.</translation>
    </message>
    <message>
        <source>Партия снова сохраняется. Больше ничего делать не нужно.</source>
        <translation>The game is being saved again. Nothing more needs doing.</translation>
    </message>
    <message>
        <source>%1, %2%</source>
        <translation>%1, %2%</translation>
    </message>
    <message>
        <source>Подсказка: %1</source>
        <translation>Hint: %1</translation>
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
    <message>
        <source>%1. %2. Очки: %3. %4</source>
        <translation>%1. %2. Pips: %3. %4</translation>
    </message>
</context>
<context>
    <name>gammon::Notices</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>gammon::ReviewWindow</name>
    <message>
        <source>отлично</source>
        <translation>best</translation>
    </message>
    <message>
        <source>неточность</source>
        <translation>inaccuracy</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>mistake</translation>
    </message>
    <message>
        <source>грубая ошибка</source>
        <translation>blunder</translation>
    </message>
    <message>
        <source>−%1 · %2</source>
        <translation>−%1 · %2</translation>
    </message>
    <message>
        <source>Разбор партии</source>
        <translation>Game review</translation>
    </message>
    <message>
        <source>Ход</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>Бросок</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>Ваш ход</source>
        <translation>Your play</translation>
    </message>
    <message>
        <source>Лучший ход</source>
        <translation>Best play</translation>
    </message>
    <message>
        <source>Потеря</source>
        <translation>Loss</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Ваши ходы</source>
        <translation>Your turns</translation>
    </message>
    <message>
        <source>Ваши шансы на победу после каждого хода, %</source>
        <translation>Your chance of winning after each of your plays, %</translation>
    </message>
    <message>
        <source>Отлично: %1 · неточностей: %2 · ошибок: %3 · грубых ошибок: %4 · средняя потеря за ход: %5</source>
        <translation>Best: %1 · inaccuracies: %2 · mistakes: %3 · blunders: %4 · average loss per play: %5</translation>
    </message>
    <message>
        <source>Шансы, %</source>
        <translation>Chances, %</translation>
    </message>
    <message>
        <source>Позиция хода</source>
        <translation>The turn&apos;s position</translation>
    </message>
    <message>
        <source>График ваших шансов на победу</source>
        <translation>Chart of your winning chances</translation>
    </message>
    <message>
        <source>Шансы после каждого хода — в столбце «%1» таблицы ваших ходов.</source>
        <translation>Your chances after each turn are in the “%1” column of the table of your turns.</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source> · партия продолжена с сохранённой позиции</source>
        <translation> · game taken up from a kept position</translation>
    </message>
    <message>
        <source>Позиция перед ходом %1</source>
        <translation>Position before turn %1</translation>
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
    <message>
        <source>Оценивать мои ходы</source>
        <translation>Judge my plays</translation>
    </message>
    <message>
        <source>Показывать шансы на победу</source>
        <translation>Show the chance of winning</translation>
    </message>
    <message>
        <source>Разбор партии</source>
        <translation>Game review</translation>
    </message>
    <message>
        <source>Тренер</source>
        <translation>Coach</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
</context>
<context>
    <name>gammon::StatisticsWindow</name>
    <message>
        <source>стандартное</source>
        <translation>standard</translation>
    </message>
    <message>
        <source>свободное</source>
        <translation>free</translation>
    </message>
    <message>
        <source>выигрыш</source>
        <translation>won</translation>
    </message>
    <message>
        <source>проигрыш</source>
        <translation>lost</translation>
    </message>
    <message>
        <source>брошена</source>
        <translation>abandoned</translation>
    </message>
    <message>
        <source>идёт</source>
        <translation>in progress</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Правило</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>Сыграно</source>
        <translation>Played</translation>
    </message>
    <message>
        <source>Выиграно</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>% побед</source>
        <translation>% won</translation>
    </message>
    <message>
        <source>Серия побед</source>
        <translation>Winning streak</translation>
    </message>
    <message>
        <source>Лучшая серия</source>
        <translation>Longest streak</translation>
    </message>
    <message>
        <source>Потеря за ход</source>
        <translation>Loss per play</translation>
    </message>
    <message>
        <source>Процент побед в последних %1 партиях</source>
        <translation>Winning percentage over the last %1 games</translation>
    </message>
    <message>
        <source>Партия</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Очистить статистику</source>
        <translation>Clear statistics</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Ходов</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>Двойной щелчок открывает партию для разбора.</source>
        <translation>Double-click a game to review it.</translation>
    </message>
    <message>
        <source>Экспорт…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Записать выбранную партию в файл .mat для программ анализа</source>
        <translation>Write the chosen game to a .mat file for analysis programs</translation>
    </message>
    <message>
        <source>Партии</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Статистику не удалось очистить.</source>
        <translation>The statistics could not be cleared.</translation>
    </message>
    <message>
        <source>Сыгранных партий пока нет.</source>
        <translation>No game has been played yet.</translation>
    </message>
    <message>
        <source>Средняя потеря за ход по оценке тренера: %1 очка (оценено ходов: %2).</source>
        <translation>Average loss per play as the coach judged it: %1 points (plays judged: %2).</translation>
    </message>
    <message>
        <source>Тренер ещё не оценивал ходы.</source>
        <translation>The coach has not judged any play yet.</translation>
    </message>
    <message>
        <source>Удалить все сыгранные партии и статистику? Это нельзя отменить.</source>
        <translation>Delete every game played and the statistics? This cannot be undone.</translation>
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
        <source>Экспорт партии</source>
        <translation>Export the game</translation>
    </message>
    <message>
        <source>Партии для программ анализа (*.mat)</source>
        <translation>Games for analysis programs (*.mat)</translation>
    </message>
    <message>
        <source>Партию не удалось записать в файл «%1».</source>
        <translation>The game could not be written to the file “%1”.</translation>
    </message>
    <message>
        <source>Итоги по уровням и правилам</source>
        <translation>Record by level and rules</translation>
    </message>
    <message>
        <source>График процента побед</source>
        <translation>Chart of the winning percentage</translation>
    </message>
    <message>
        <source>Точки графика процента побед</source>
        <translation>Points of the winning percentage chart</translation>
    </message>
    <message>
        <source>Точки графика — в таблице рядом с ним.</source>
        <translation>The chart&apos;s points are in the table beside it.</translation>
    </message>
    <message>
        <source>Сыгранные партии</source>
        <translation>Games played</translation>
    </message>
</context>
<context>
    <name>gammon::StatusLine</name>
    <message>
        <source>Сумма очков: ваша, затем компьютера</source>
        <translation>Pip counts: yours, then the computer&apos;s</translation>
    </message>
    <message>
        <source>Показать лучший ход</source>
        <translation>Show the best play</translation>
    </message>
    <message>
        <source>Разбор партии</source>
        <translation>Game review</translation>
    </message>
    <message>
        <source>Шансы: —</source>
        <translation>Chance: —</translation>
    </message>
    <message>
        <source>Шансы: %1%</source>
        <translation>Chance: %1%</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>gammon::Strip</name>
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
        <source>настройки</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>подсказка (H)</source>
        <translation>hint (H)</translation>
    </message>
    <message>
        <source>подсказка</source>
        <translation>hint</translation>
    </message>
    <message>
        <source>Кнопки</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <source>Tab — к следующей кнопке, Enter или пробел — нажать её</source>
        <translation>Tab moves to the next button, Enter or Space presses it</translation>
    </message>
</context>
</TS>
