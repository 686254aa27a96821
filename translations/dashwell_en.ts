<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Charts</name>
    <message>
        <source>Модуль графиков не найден</source>
        <translation>Graph module not found</translation>
    </message>
    <message>
        <source>Окно «%1» не открыть без модуля графиков dashwell_charts.so.
%2</source>
        <translation>The “%1” window cannot open without the graph module dashwell_charts.so.
%2</translation>
    </message>
    <message>
        <source>QSO за 5 минут и всего</source>
        <translation>QSOs per 5 minutes and in total</translation>
    </message>
    <message>
        <source>QSO за 5 минут</source>
        <translation>QSOs per 5 minutes</translation>
    </message>
    <message>
        <source>QSO всего</source>
        <translation>QSOs in total</translation>
    </message>
</context>
<context>
    <name>Drills</name>
    <message>
        <source>Порог скорости</source>
        <translation>Speed threshold</translation>
    </message>
    <message>
        <source>Порог по шуму</source>
        <translation>SNR threshold</translation>
    </message>
    <message>
        <source>Слабые знаки</source>
        <translation>Weak characters</translation>
    </message>
    <message>
        <source>%1 WPM · развороты: %2</source>
        <translation>%1 WPM · reversals: %2</translation>
    </message>
    <message>
        <source>%1 dB · развороты: %2</source>
        <translation>%1 dB · reversals: %2</translation>
    </message>
    <message>
        <source>знаки: %1</source>
        <translation>characters: %1</translation>
    </message>
</context>
<context>
    <name>KeySets</name>
    <message>
        <source>CQ</source>
        <translation>CQ</translation>
    </message>
    <message>
        <source>Позывной ещё раз</source>
        <translation>Call again</translation>
    </message>
    <message>
        <source>Переспросить поле</source>
        <translation>Ask for the field again</translation>
    </message>
    <message>
        <source>Следующий уровень</source>
        <translation>Next level</translation>
    </message>
    <message>
        <source>Подсказка позывного</source>
        <translation>Call hint</translation>
    </message>
    <message>
        <source>Счёт и статистика</source>
        <translation>Score and statistics</translation>
    </message>
    <message>
        <source>Обмен</source>
        <translation>Exchange</translation>
    </message>
    <message>
        <source>TU</source>
        <translation>TU</translation>
    </message>
    <message>
        <source>Мой позывной</source>
        <translation>My call</translation>
    </message>
    <message>
        <source>QSO B4</source>
        <translation>QSO B4</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>AGN</source>
        <translation>AGN</translation>
    </message>
    <message>
        <source>Его позывной и обмен</source>
        <translation>His call and exchange</translation>
    </message>
    <message>
        <source>TU и в журнал</source>
        <translation>TU and log</translation>
    </message>
    <message>
        <source>Обмен ещё раз</source>
        <translation>Exchange again</translation>
    </message>
    <message>
        <source>Остановить передачу</source>
        <translation>Stop sending</translation>
    </message>
    <message>
        <source>Enter передаёт нужное</source>
        <translation>Enter sends what is due</translation>
    </message>
    <message>
        <source>Очистить поля</source>
        <translation>Wipe the fields</translation>
    </message>
    <message>
        <source>Своя скорость +2</source>
        <translation>Own speed +2</translation>
    </message>
    <message>
        <source>Своя скорость −2</source>
        <translation>Own speed −2</translation>
    </message>
    <message>
        <source>Своя скорость</source>
        <translation>Own speed</translation>
    </message>
    <message>
        <source>%1 WPM</source>
        <translation>%1 WPM</translation>
    </message>
    <message>
        <source>Как в контест-логгере</source>
        <translation>As in contest loggers</translation>
    </message>
    <message>
        <source>NR? — только номер</source>
        <translation>NR? — the number only</translation>
    </message>
    <message>
        <source>CL? — только позывной</source>
        <translation>CL? — the call only</translation>
    </message>
    <message>
        <source>Его позывной</source>
        <translation>His call</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Русский</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>LogSaving</name>
    <message>
        <source>Журнал CWT</source>
        <translation>CWT log</translation>
    </message>
    <message>
        <source>Обмен, который вы передаёте в CWT, для журнала Cabrillo:</source>
        <translation>The exchange you send in the CWT, for the Cabrillo log:</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Номер CWops или префикс страны</source>
        <translation>CWops number or country prefix</translation>
    </message>
    <message>
        <source>Имя оканчивается на .%1: журнал будет записан в формате %2, а не %3.</source>
        <translation>The name ends in .%1: the log will be written as %2, not %3.</translation>
    </message>
    <message>
        <source>Сохранить журнал</source>
        <translation>Save log</translation>
    </message>
    <message>
        <source>Журнал не сохранён: %1 (%2)</source>
        <translation>Log not saved: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>Нужен пакет hamradio-files: sudo apt install hamradio-files</source>
        <translation>Needs the package hamradio-files: sudo apt install hamradio-files</translation>
    </message>
    <message>
        <source>Проверка по базе</source>
        <translation>Super check partial</translation>
    </message>
    <message>
        <source>Клавиши…</source>
        <translation>Keys…</translation>
    </message>
    <message>
        <source>Тренировка…</source>
        <translation>Drill…</translation>
    </message>
    <message>
        <source>Ключ…</source>
        <translation>Key…</translation>
    </message>
</context>
<context>
    <name>OwnKey</name>
    <message>
        <source>Выкл.</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Простой ключ</source>
        <translation>Straight key</translation>
    </message>
    <message>
        <source>Ямбический A</source>
        <translation>Iambic A</translation>
    </message>
    <message>
        <source>Ямбический B</source>
        <translation>Iambic B</translation>
    </message>
    <message>
        <source>Левый и правый Ctrl</source>
        <translation>Left and right Ctrl</translation>
    </message>
    <message>
        <source>«[» и «]»</source>
        <translation>“[” and “]”</translation>
    </message>
    <message>
        <source>Свои клавиши</source>
        <translation>Keys of my own</translation>
    </message>
</context>
<context>
    <name>PartialCheck</name>
    <message>
        <source>Проверка по базе</source>
        <translation>Super check partial</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>SettingsMemory</name>
    <message>
        <source>Сохранённые установки не подошли и взяты исходные: %1.</source>
        <translation>Some saved settings did not fit and were reset: %1.</translation>
    </message>
</context>
<context>
    <name>Statistics</name>
    <message>
        <source>Позывной</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Область</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Район RDA</source>
        <translation>RDA district</translation>
    </message>
    <message>
        <source>Координаты</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>Локатор</source>
        <translation>Locator</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Номер или префикс</source>
        <translation>Number or prefix</translation>
    </message>
    <message>
        <source>%1 из %2 (%3)</source>
        <translation>%1 of %2 (%3)</translation>
    </message>
    <message numerus="yes">
        <source>%n минут</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>сутки</source>
        <translation>day</translation>
    </message>
    <message>
        <source>неделю</source>
        <translation>week</translation>
    </message>
    <message numerus="yes">
        <source>%n недель</source>
        <translation>
            <numerusform>%n week</numerusform>
            <numerusform>%n weeks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n суток</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message>
        <source>час</source>
        <translation>hour</translation>
    </message>
    <message numerus="yes">
        <source>%n часов</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message>
        <source> (повторных: %1)</source>
        <translation> (dupes: %1)</translation>
    </message>
    <message>
        <source>Для счёта введите «%1» в меню «Установки»</source>
        <translation>To score, enter your “%1” in the “Settings” menu</translation>
    </message>
    <message>
        <source>Для счёта нужен файл стран cty.dat (пакет hamradio-files): он не найден</source>
        <translation>Scoring needs the country file cty.dat (package hamradio-files): it was not found</translation>
    </message>
    <message>
        <source>Очки: %1</source>
        <translation>QSO points: %1</translation>
    </message>
    <message>
        <source>Множители: %1</source>
        <translation>Multipliers: %1</translation>
    </message>
    <message>
        <source>Заявленный счёт: %1</source>
        <translation>Claimed score: %1</translation>
    </message>
    <message>
        <source>Проверенный счёт: %1</source>
        <translation>Checked score: %1</translation>
    </message>
    <message>
        <source>Темп за 10 минут: %1 QSO/час</source>
        <translation>Rate, last 10 minutes: %1 QSOs/h</translation>
    </message>
    <message>
        <source>Темп за 60 минут: %1 QSO/час</source>
        <translation>Rate, last 60 minutes: %1 QSOs/h</translation>
    </message>
    <message>
        <source>Лучшие 10 минут: %1 QSO/час</source>
        <translation>Best 10 minutes: %1 QSOs/h</translation>
    </message>
    <message>
        <source>Среднее время до Enter: не измеряется</source>
        <translation>Mean time to Enter: not measured</translation>
    </message>
    <message>
        <source>Среднее время до Enter: %1 с</source>
        <translation>Mean time to Enter: %1 s</translation>
    </message>
    <message>
        <source>Повторы (F5, F10): %1</source>
        <translation>Repeats (F5, F10): %1</translation>
    </message>
    <message>
        <source>Не дождались ответа в пайлапе: %1</source>
        <translation>Callers who gave up in the pile-up: %1</translation>
    </message>
    <message>
        <source>%1 пропущен ×%2</source>
        <translation>%1 missed ×%2</translation>
    </message>
    <message>
        <source>%1 с лишним знаком ×%2</source>
        <translation>%1 with an extra character ×%2</translation>
    </message>
    <message>
        <source>Тур окончен</source>
        <translation>Run over</translation>
    </message>
    <message>
        <source>Осталось %1:%2</source>
        <translation>%1:%2 left</translation>
    </message>
    <message>
        <source>Тур %1 мин окончен</source>
        <translation>%1 min run over</translation>
    </message>
    <message>
        <source>%1 дБ</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>Сигнал/шум: %1</source>
        <translation>SNR: %1</translation>
    </message>
    <message>
        <source>Зона</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>DOK</source>
        <translation>DOK</translation>
    </message>
</context>
<context>
    <name>StatsFigures</name>
    <message>
        <source>зоны CQ</source>
        <translation>CQ zones</translation>
    </message>
    <message>
        <source>зоны ITU</source>
        <translation>ITU zones</translation>
    </message>
    <message>
        <source>страны</source>
        <translation>countries</translation>
    </message>
    <message>
        <source>префиксы</source>
        <translation>prefixes</translation>
    </message>
    <message>
        <source>округа DOK</source>
        <translation>DOK districts</translation>
    </message>
</context>
<context>
    <name>WorldContests</name>
    <message>
        <source>Ваша зона CQ: %1</source>
        <translation>Your CQ zone: %1</translation>
    </message>
    <message>
        <source>Ваша зона ITU: %1</source>
        <translation>Your ITU zone: %1</translation>
    </message>
    <message>
        <source>Введите позывной: «Установки» › «Позывной»</source>
        <translation>Enter your call: “Settings” › “Call”</translation>
    </message>
    <message>
        <source>Позывной %1 не найден в cty.dat: зона неизвестна</source>
        <translation>Call %1 not found in cty.dat: zone unknown</translation>
    </message>
</context>
<context>
    <name>band</name>
    <message>
        <source>Чистый эфир</source>
        <translation>Clean band</translation>
    </message>
    <message>
        <source>Хорошее прохождение</source>
        <translation>Good propagation</translation>
    </message>
    <message>
        <source>Слабые сигналы</source>
        <translation>Weak signals</translation>
    </message>
    <message>
        <source>Замирания (QSB)</source>
        <translation>Fading (QSB)</translation>
    </message>
    <message>
        <source>Аврора</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>Летняя гроза (QRN)</source>
        <translation>Summer storm (QRN)</translation>
    </message>
    <message>
        <source>Тесно на диапазоне (QRM)</source>
        <translation>Crowded band (QRM)</translation>
    </message>
</context>
<context>
    <name>dashwin::AboutBox</name>
    <message>
        <source>CW-тренажёр</source>
        <translation>CW trainer</translation>
    </message>
    <message>
        <source>для тренировки в контестах</source>
        <translation>for contest practice</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>dashwin::ConditionsDialog</name>
    <message>
        <source>−10,00 Гц</source>
        <translation>−10.00 Hz</translation>
    </message>
    <message>
        <source>до</source>
        <translation>to</translation>
    </message>
    <message>
        <source>без замираний: K ≥ 1000 (30 дБ)</source>
        <translation>no fading: K ≥ 1000 (30 dB)</translation>
    </message>
    <message>
        <source>полные, по Рэлею: K = 0</source>
        <translation>full, Rayleigh: K = 0</translation>
    </message>
    <message>
        <source>неглубокие</source>
        <translation>shallow</translation>
    </message>
    <message>
        <source>средние</source>
        <translation>medium</translation>
    </message>
    <message>
        <source>глубокие</source>
        <translation>deep</translation>
    </message>
    <message>
        <source>очень глубокие</source>
        <translation>very deep</translation>
    </message>
    <message>
        <source>Условия</source>
        <translation>Band conditions</translation>
    </message>
    <message>
        <source>Набор условий:</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>Набор условий</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Станция в работе</source>
        <translation>Station worked</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Приёмник</source>
        <translation>Receiver</translation>
    </message>
    <message>
        <source>Полоса</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Полоса фильтра</source>
        <translation>Filter bandwidth</translation>
    </message>
    <message>
        <source>CW-фильтр вокруг вашего тона</source>
        <translation>CW filter centred on your pitch</translation>
    </message>
    <message>
        <source>Ширина полосы, Гц</source>
        <translation>Bandwidth, Hz</translation>
    </message>
    <message>
        <source> Гц</source>
        <translation> Hz</translation>
    </message>
    <message>
        <source>Шум эфира:</source>
        <translation>Band noise:</translation>
    </message>
    <message>
        <source>Синтез</source>
        <translation>Synthesised</translation>
    </message>
    <message>
        <source>Шум эфира: Синтез</source>
        <translation>Band noise: synthesised</translation>
    </message>
    <message>
        <source>Шум приёмника вместо записи</source>
        <translation>Receiver noise instead of the recording</translation>
    </message>
    <message>
        <source>АРУ</source>
        <translation>AGC</translation>
    </message>
    <message>
        <source>АРУ приёмника</source>
        <translation>Receiver AGC</translation>
    </message>
    <message>
        <source>Быстрая атака, спад около 200 мс: громкая станция не оглушает</source>
        <translation>Fast attack, about 200 ms decay: a loud station does not deafen you</translation>
    </message>
    <message>
        <source>Сила сигнала</source>
        <translation>Signal strength</translation>
    </message>
    <message>
        <source>С/Ш от</source>
        <translation>SNR from</translation>
    </message>
    <message>
        <source>Сигнал/шум станций</source>
        <translation>Stations’ SNR</translation>
    </message>
    <message>
        <source>Сигнал/шум от, дБ</source>
        <translation>SNR from, dB</translation>
    </message>
    <message>
        <source> дБ</source>
        <translation> dB</translation>
    </message>
    <message>
        <source>Сигнал/шум до, дБ</source>
        <translation>SNR to, dB</translation>
    </message>
    <message>
        <source>С/Ш — мощность тона к мощности шума в полосе 500 Гц на входе приёмника (до фильтра). Каждой станции — своё значение в этих пределах.</source>
        <translation>SNR is the tone’s power against the noise power in 500 Hz at the receiver input (ahead of the filter). Each station gets its own value within these limits.</translation>
    </message>
    <message>
        <source>Помехи (QRM)</source>
        <translation>Interference (QRM)</translation>
    </message>
    <message>
        <source>Мешающая станция в среднем раз в</source>
        <translation>An interfering station on average every</translation>
    </message>
    <message>
        <source>Помехи QRM</source>
        <translation>QRM</translation>
    </message>
    <message>
        <source>Средний промежуток между помехами, с</source>
        <translation>Mean interval between interferers, s</translation>
    </message>
    <message>
        <source> с</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Замирания (QSB)</source>
        <translation>Fading (QSB)</translation>
    </message>
    <message>
        <source>Доля станций с замираниями, %</source>
        <translation>Share of stations with fading, %</translation>
    </message>
    <message>
        <source>Доля станций:</source>
        <translation>Share of stations:</translation>
    </message>
    <message>
        <source>Скорость замираний от, Гц</source>
        <translation>Fading rate from, Hz</translation>
    </message>
    <message>
        <source>Скорость замираний до, Гц</source>
        <translation>Fading rate to, Hz</translation>
    </message>
    <message>
        <source>Скорость от</source>
        <translation>Rate from</translation>
    </message>
    <message>
        <source>Доплеровский разброс пути: чем больше, тем чаще замирания</source>
        <translation>Doppler spread of the path: the larger, the faster the fading</translation>
    </message>
    <message>
        <source>Глубина замираний</source>
        <translation>Fading depth</translation>
    </message>
    <message>
        <source>Райсовский K: от ровного сигнала до замираний по Рэлею</source>
        <translation>Rician K: from a steady signal to Rayleigh fading</translation>
    </message>
    <message>
        <source>Глубина:</source>
        <translation>Depth:</translation>
    </message>
    <message>
        <source>ровно</source>
        <translation>steady</translation>
    </message>
    <message>
        <source>по Рэлею</source>
        <translation>Rayleigh</translation>
    </message>
    <message>
        <source>Флаттер (аврора)</source>
        <translation>Flutter (aurora)</translation>
    </message>
    <message>
        <source>Доля станций с флаттером, %</source>
        <translation>Share of stations with flutter, %</translation>
    </message>
    <message>
        <source>Разброс флаттера от, Гц</source>
        <translation>Flutter spread from, Hz</translation>
    </message>
    <message>
        <source>Разброс флаттера до, Гц</source>
        <translation>Flutter spread to, Hz</translation>
    </message>
    <message>
        <source>Разброс от</source>
        <translation>Spread from</translation>
    </message>
    <message>
        <source>Треск (QRN)</source>
        <translation>Static (QRN)</translation>
    </message>
    <message>
        <source>Разрядов в минуту</source>
        <translation>Crashes per minute</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Разрядов в минуту:</source>
        <translation>Crashes per minute:</translation>
    </message>
    <message>
        <source>Уровень треска над шумом, дБ</source>
        <translation>Static level above the noise, dB</translation>
    </message>
    <message>
        <source>Уровень над шумом:</source>
        <translation>Level above the noise:</translation>
    </message>
    <message>
        <source>Ваши собственные настройки</source>
        <translation>Your own settings</translation>
    </message>
    <message>
        <source>Свои</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>%1: K = %2 (%3 дБ)</source>
        <translation>%1: K = %2 (%3 dB)</translation>
    </message>
    <message>
        <source>Станция в работе: С/Ш %1</source>
        <translation>Station worked: SNR %1</translation>
    </message>
    <message>
        <source>Глубина: %1</source>
        <translation>Depth: %1</translation>
    </message>
    <message>
        <source>Удержание АРУ, мс</source>
        <translation>AGC hang, ms</translation>
    </message>
    <message>
        <source> мс</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Сколько АРУ держит усиление после громкого сигнала, прежде чем отпустить</source>
        <translation>How long the AGC holds the gain down after a loud signal before it lets go</translation>
    </message>
    <message>
        <source>Подавитель импульсных помех</source>
        <translation>Noise blanker</translation>
    </message>
    <message>
        <source>Вырезает треск; громкие сигналы он тоже подрезает</source>
        <translation>Cuts out the crashes; it chops strong signals too</translation>
    </message>
    <message>
        <source>Прослушивание между знаками (QSK)</source>
        <translation>Listening between elements (QSK)</translation>
    </message>
    <message>
        <source>Эфир слышен и во время вашей передачи</source>
        <translation>The band is heard while you send too</translation>
    </message>
    <message>
        <source>Доля неидеальных станций, %</source>
        <translation>Imperfect stations, %</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Уход и чирп тона, щелчки, тяжёлая или лёгкая манипуляция, фон, неровная рука на полуавтомате</source>
        <translation>Drift and chirp, key clicks, heavy or light keying, hum, the uneven fist of a bug</translation>
    </message>
    <message>
        <source>Неидеальные станции:</source>
        <translation>Imperfect stations:</translation>
    </message>
    <message>
        <source>Загрузка диапазона, сигналов в 2 кГц</source>
        <translation>Band activity, signals in 2 kHz</translation>
    </message>
    <message>
        <source>Слабые станции вокруг вас: зовут CQ, работают друг с другом</source>
        <translation>Weak stations around you: calling CQ, working each other</translation>
    </message>
    <message>
        <source>Загрузка диапазона:</source>
        <translation>Band activity:</translation>
    </message>
    <message>
        <source>Уровень самоконтроля, дБ</source>
        <translation>Sidetone level, dB</translation>
    </message>
    <message>
        <source>Громкость ваших собственных передач: CQ, позывного, TU</source>
        <translation>The loudness of your own sending: CQ, the call, TU</translation>
    </message>
    <message>
        <source>Уровень самоконтроля:</source>
        <translation>Sidetone level:</translation>
    </message>
</context>
<context>
    <name>dashwin::DrillDialog</name>
    <message>
        <source>Тренировка</source>
        <translation>Drill</translation>
    </message>
    <message>
        <source>Тренировка:</source>
        <translation>Drill:</translation>
    </message>
    <message>
        <source>Длина, контактов</source>
        <translation>Length, contacts</translation>
    </message>
    <message>
        <source>Длина, контактов:</source>
        <translation>Length, contacts:</translation>
    </message>
    <message>
        <source>Начальная скорость, WPM</source>
        <translation>Starting speed, WPM</translation>
    </message>
    <message>
        <source>Начальная скорость, WPM:</source>
        <translation>Starting speed, WPM:</translation>
    </message>
    <message>
        <source>Начальный сигнал/шум, дБ</source>
        <translation>Starting SNR, dB</translation>
    </message>
    <message>
        <source>Начальный сигнал/шум, дБ:</source>
        <translation>Starting SNR, dB:</translation>
    </message>
    <message>
        <source>Скорость станций, WPM</source>
        <translation>Stations&apos; speed, WPM</translation>
    </message>
    <message>
        <source>Скорость станций, WPM:</source>
        <translation>Stations&apos; speed, WPM:</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>dashwin::DrillResultWindow</name>
    <message>
        <source>дБ</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Контакт</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>Сигнал/шум</source>
        <translation>SNR</translation>
    </message>
    <message>
        <source>Скорость</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Развороты</source>
        <translation>Reversals</translation>
    </message>
    <message>
        <source>Порог</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>Контактов: %1, знаков в работе: %2</source>
        <translation>Contacts: %1, characters aimed at: %2</translation>
    </message>
    <message>
        <source>Контактов: %1, разворотов не было: порога нет</source>
        <translation>Contacts: %1, no reversals: no threshold</translation>
    </message>
    <message>
        <source>Порог: %1 %2 ± %3 (разворотов: %4)</source>
        <translation>Threshold: %1 %2 ± %3 (reversals: %4)</translation>
    </message>
    <message>
        <source>Итог тренировки</source>
        <translation>Drill result</translation>
    </message>
    <message>
        <source>График тренировки</source>
        <translation>Drill graph</translation>
    </message>
    <message>
        <source>Знаки</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>Знак</source>
        <translation>Char</translation>
    </message>
    <message>
        <source>Передано до</source>
        <translation>Sent before</translation>
    </message>
    <message>
        <source>Ошибок до</source>
        <translation>Errors before</translation>
    </message>
    <message>
        <source>Передано</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Ошибок</source>
        <translation>Errors</translation>
    </message>
    <message>
        <source>Сохранить PNG…</source>
        <translation>Save PNG…</translation>
    </message>
    <message>
        <source>Сохранить CSV…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Файл не записан: %1</source>
        <translation>The file was not written: %1</translation>
    </message>
</context>
<context>
    <name>dashwin::HistoryDrillsPage</name>
    <message>
        <source>Тренировки</source>
        <translation>Drills</translation>
    </message>
    <message>
        <source>Порог скорости по датам</source>
        <translation>Speed threshold by date</translation>
    </message>
    <message>
        <source>Порог по шуму по датам</source>
        <translation>SNR threshold by date</translation>
    </message>
    <message>
        <source>Порог скорости, WPM</source>
        <translation>Speed threshold, WPM</translation>
    </message>
    <message>
        <source>Порог по шуму, дБ</source>
        <translation>SNR threshold, dB</translation>
    </message>
</context>
<context>
    <name>dashwin::HistoryKeeper</name>
    <message>
        <source>Тренажёр будет хранить историю тренировок в файле
%1

Хранятся: каждый сеанс (дата, режим, уровень, скорости, тон, условия, счёт) и каждая связь журнала (что станция передала и что принято, её скорость, тон и сила, повторы, время до Enter), а также установки тренажёра, которые вернутся при следующем запуске.

Снять пункт можно в любой момент; тогда тренажёр спросит, удалить ли сохранённую историю.</source>
        <translation>The trainer will keep your training history in the file
%1

Kept are: every session (date, mode, level, speeds, pitch, conditions, score) and every QSO of the log (what the station sent and what you copied, its speed, pitch and strength, repeats, time to Enter), and the trainer’s settings, which come back at the next start.

You can untick the item at any time; the trainer then asks whether to delete the saved history.</translation>
    </message>
    <message>
        <source>Удалить сохранённую историю тренировок?
%1</source>
        <translation>Delete the saved training history?
%1</translation>
    </message>
    <message>
        <source>Хранить</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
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
        <source>История тренировок</source>
        <translation>Training history</translation>
    </message>
</context>
<context>
    <name>dashwin::HistoryWindow</name>
    <message>
        <source>Экспорт отменён: файл не записан</source>
        <translation>Export cancelled: no file written</translation>
    </message>
    <message>
        <source>История тренировок</source>
        <translation>Training history</translation>
    </message>
    <message>
        <source>Разделы истории</source>
        <translation>History sections</translation>
    </message>
    <message>
        <source>Сеансы</source>
        <translation>Sessions</translation>
    </message>
    <message>
        <source>Открыть журнал…</source>
        <translation>Open log…</translation>
    </message>
    <message>
        <source>Экспорт истории в CSV…</source>
        <translation>Export history to CSV…</translation>
    </message>
    <message>
        <source>Прогресс</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Что показать</source>
        <translation>What to show</translation>
    </message>
    <message>
        <source>График прогресса</source>
        <translation>Progress graph</translation>
    </message>
    <message>
        <source>Ошибки по знакам</source>
        <translation>Errors by character</translation>
    </message>
    <message>
        <source>Последних сеансов:</source>
        <translation>Last sessions:</translation>
    </message>
    <message>
        <source>Знак</source>
        <translation>Char</translation>
    </message>
    <message>
        <source>Передано</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Ошибок</source>
        <translation>Errors</translation>
    </message>
    <message>
        <source>Раньше</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>Принят за</source>
        <translation>Copied as</translation>
    </message>
    <message>
        <source>История пуста: тренажёр ещё не сохранил ни одной связи.</source>
        <translation>The history is empty: the trainer has not kept a QSO yet.</translation>
    </message>
    <message>
        <source>Историю не прочесть: %1 (%2)</source>
        <translation>Cannot read the history: %1 (%2)</translation>
    </message>
    <message>
        <source>Сеансов: %1. Хранится в %2</source>
        <translation>Sessions: %1. Kept in %2</translation>
    </message>
    <message>
        <source>дата</source>
        <translation>date</translation>
    </message>
    <message>
        <source>История пуста</source>
        <translation>The history is empty</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>История не сохранена: %1 (%2)</source>
        <translation>History not saved: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>dashwin::KeysDialog</name>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Набор клавиш:</source>
        <translation>Key set:</translation>
    </message>
    <message>
        <source>Действия и клавиши</source>
        <translation>Actions and keys</translation>
    </message>
    <message>
        <source>Действие</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Клавиша</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Нажмите клавишу…</source>
        <translation>Press a key…</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>Клавиша %1 уже занята: «%2».</source>
        <translation>The key %1 is already taken: “%2”.</translation>
    </message>
</context>
<context>
    <name>dashwin::MainWindow</name>
    <message>
        <source>Тур окончен. %2 — новый тур %1 мин</source>
        <translation>Run over. %2: a new %1 min run</translation>
    </message>
</context>
<context>
    <name>dashwin::OwnKeyDialog</name>
    <message>
        <source>Левый Ctrl</source>
        <translation>Left Ctrl</translation>
    </message>
    <message>
        <source>Правый Ctrl</source>
        <translation>Right Ctrl</translation>
    </message>
    <message>
        <source>Ключ</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Ключ:</source>
        <translation>Key:</translation>
    </message>
    <message>
        <source>Клавиши:</source>
        <translation>Keys:</translation>
    </message>
    <message>
        <source>Точка (или простой ключ):</source>
        <translation>Dot (or straight key):</translation>
    </message>
    <message>
        <source>Тире:</source>
        <translation>Dash:</translation>
    </message>
    <message>
        <source>Скорость ключа, WPM:</source>
        <translation>Keyer speed, WPM:</translation>
    </message>
    <message>
        <source>Вес:</source>
        <translation>Weight:</translation>
    </message>
    <message>
        <source>Нажмите клавишу…</source>
        <translation>Press a key…</translation>
    </message>
    <message>
        <source>Не выбрана</source>
        <translation>None chosen</translation>
    </message>
</context>
<context>
    <name>dashwin::PileUpDialog</name>
    <message>
        <source>Пайлап</source>
        <translation>Pile-up</translation>
    </message>
    <message>
        <source>Активность (новых на CQ):</source>
        <translation>Activity (new callers per CQ):</translation>
    </message>
    <message>
        <source>Активность пайлапа</source>
        <translation>Pile-up activity</translation>
    </message>
    <message>
        <source>Реальные позывные</source>
        <translation>Real calls</translation>
    </message>
    <message>
        <source>В режимах «Разминка»: позывные из MASTER.SCP</source>
        <translation>In the “Warm-up” modes: calls from MASTER.SCP</translation>
    </message>
    <message>
        <source>Нет файла %1 (пакет hamradio-files)</source>
        <translation>No file %1 (package hamradio-files)</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>dashwin::RunDialog</name>
    <message>
        <source>Тур</source>
        <translation>Timed run</translation>
    </message>
    <message>
        <source>Длина тура:</source>
        <translation>Run length:</translation>
    </message>
    <message>
        <source>10 минут</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>30 минут</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>60 минут</source>
        <translation>60 minutes</translation>
    </message>
    <message>
        <source>Своя длина, минут:</source>
        <translation>Own length, minutes:</translation>
    </message>
    <message>
        <source>Своя длина тура, минут</source>
        <translation>Own run length, minutes</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>dashwin::SessionLogWindow</name>
    <message>
        <source>Журнал: %1, %2</source>
        <translation>Log: %1, %2</translation>
    </message>
    <message>
        <source>Журнал сеанса</source>
        <translation>Session log</translation>
    </message>
    <message>
        <source>Сохранить журнал…</source>
        <translation>Save log…</translation>
    </message>
</context>
<context>
    <name>dashwin::SessionTableModel</name>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Режим</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Длительность</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>QSO</source>
        <translation>QSOs</translation>
    </message>
    <message>
        <source>Проверенный счёт</source>
        <translation>Checked score</translation>
    </message>
    <message>
        <source>Точность</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>Лучший темп</source>
        <translation>Best rate</translation>
    </message>
</context>
<context>
    <name>dashwin::Statistics</name>
    <message>
        <source>Счёт и статистика</source>
        <translation>Score and statistics</translation>
    </message>
    <message>
        <source>Сохранить журнал?</source>
        <translation>Save the log?</translation>
    </message>
    <message>
        <source>Сохранить журнал тура?</source>
        <translation>Save the log of the run?</translation>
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
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Тур %1 мин начнётся с CQ</source>
        <translation>%1 min run starts with your CQ</translation>
    </message>
</context>
<context>
    <name>dashwin::StatsWindow</name>
    <message>
        <source>Счёт и статистика</source>
        <translation>Score and statistics</translation>
    </message>
    <message>
        <source>Сохранить журнал…</source>
        <translation>Save log…</translation>
    </message>
    <message>
        <source>Частота, кГц</source>
        <translation>Frequency, kHz</translation>
    </message>
    <message>
        <source>%1 кГц — вне любительских диапазонов</source>
        <translation>%1 kHz is outside the amateur bands</translation>
    </message>
    <message>
        <source>График темпа</source>
        <translation>Rate graph</translation>
    </message>
    <message>
        <source>Таблица знаков</source>
        <translation>Character table</translation>
    </message>
    <message>
        <source>Знак</source>
        <translation>Char</translation>
    </message>
    <message>
        <source>Передано</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Принято верно</source>
        <translation>Copied right</translation>
    </message>
    <message>
        <source>Доля</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Ошибки</source>
        <translation>Errors</translation>
    </message>
    <message>
        <source>QSO за %1 и всего</source>
        <translation>QSOs per %1 and in total</translation>
    </message>
    <message>
        <source>QSO за %1</source>
        <translation>QSOs per %1</translation>
    </message>
    <message>
        <source>минуты</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>часы</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>сутки</source>
        <translation>days</translation>
    </message>
    <message>
        <source>Точность приёма:
%1</source>
        <translation>Copy accuracy:
%1</translation>
    </message>
    <message>
        <source>По скорости станций:
%1</source>
        <translation>By the stations’ speed:
%1</translation>
    </message>
    <message>
        <source>Передача</source>
        <translation>Sending</translation>
    </message>
    <message>
        <source>Знаков передано: %1</source>
        <translation>Characters sent: %1</translation>
    </message>
    <message>
        <source>Скорость передачи: %1</source>
        <translation>Sending speed: %1</translation>
    </message>
    <message>
        <source>%1 WPM</source>
        <translation>%1 WPM</translation>
    </message>
    <message>
        <source>Элементов вне ±25 %: %1</source>
        <translation>Elements off by over ±25 %: %1</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Не прочитано знаков: %1</source>
        <translation>Characters not read: %1</translation>
    </message>
</context>
<context>
    <name>history</name>
    <message>
        <source>Проверенный счёт в час</source>
        <translation>Checked score per hour</translation>
    </message>
    <message>
        <source>Точность, %</source>
        <translation>Accuracy, %</translation>
    </message>
    <message>
        <source>Скорость принятых верно, WPM</source>
        <translation>Speed copied right, WPM</translation>
    </message>
    <message>
        <source>История тренировок</source>
        <translation>Training history</translation>
    </message>
    <message>
        <source>История тренировок не сохраняется: %1
(%2)
Тренажёр работает дальше без истории.</source>
        <translation>The training history is not being kept: %1
(%2)
The trainer carries on without it.</translation>
    </message>
    <message>
        <source>версия %1 новее этой программы</source>
        <translation>version %1 is newer than this program</translation>
    </message>
    <message>
        <source>файла нет</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>папку %1 не создать</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>нет драйвера SQLite для Qt (libqt6sql6-sqlite)</source>
        <translation>no SQLite driver for Qt (libqt6sql6-sqlite)</translation>
    </message>
    <message>
        <source>файл пуст или не хранит историю</source>
        <translation>the file is empty or holds no history</translation>
    </message>
    <message>
        <source>файл повреждён (%1)</source>
        <translation>the file is damaged (%1)</translation>
    </message>
    <message>
        <source>файл не открыт</source>
        <translation>the file is not open</translation>
    </message>
    <message>
        <source>журнал WAL не включить (%1)</source>
        <translation>cannot turn the WAL journal on (%1)</translation>
    </message>
</context>
<context>
    <name>logbook</name>
    <message>
        <source>Разминка — не соревнование: журнал Cabrillo пишется только в соревнованиях.</source>
        <translation>The warm-up is not a contest: a Cabrillo log is written in contests only.</translation>
    </message>
    <message>
        <source>Для журнала Cabrillo нужен ваш позывной: введите его в «Установки» › «Позывной».</source>
        <translation>A Cabrillo log needs your call: enter it under “Settings” › “Call”.</translation>
    </message>
    <message>
        <source>Для журнала Cabrillo CWT нужны ваши имя и номер (номер CWops или префикс страны), которые вы передаёте в CWT.</source>
        <translation>A CWT Cabrillo log needs the name and number (CWops number or country prefix) you send in the CWT.</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>диск только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>нет такой папки</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <source>под этим именем папка</source>
        <translation>a folder has that name</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
</context>
<context>
    <name>mainForm</name>
    <message>
        <source>Файл не найден!!!</source>
        <translation>File not found!</translation>
    </message>
    <message>
        <source>Новичок</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>Любитель</source>
        <translation>Amateur</translation>
    </message>
    <message>
        <source>Спортсмен</source>
        <translation>Contester</translation>
    </message>
    <message>
        <source>Номер Связи</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>Разминка</source>
        <translation>Warm-up</translation>
    </message>
    <message>
        <source>Россия</source>
        <translation>Russia</translation>
    </message>
    <message>
        <source>Позывной</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Координаты</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>QTH-Локатор</source>
        <translation>Locator</translation>
    </message>
    <message>
        <source>Европа</source>
        <translation>Europe</translation>
    </message>
    <message>
        <source>Весь мир</source>
        <translation>World</translation>
    </message>
    <message>
        <source>Весь Мир</source>
        <translation>World</translation>
    </message>
    <message>
        <source>Пользовательский</source>
        <translation>Own list</translation>
    </message>
    <message>
        <source>RST</source>
        <translation>RST</translation>
    </message>
    <message>
        <source>CQ - M</source>
        <translation>CQ-M</translation>
    </message>
    <message>
        <source>R-DX-C</source>
        <translation>RDXC</translation>
    </message>
    <message>
        <source>Номер Связи/Область</source>
        <translation>Serial/Oblast</translation>
    </message>
    <message>
        <source>RDA-C</source>
        <translation>RDAC</translation>
    </message>
    <message>
        <source>Номер Связи / RDA</source>
        <translation>Serial / RDA</translation>
    </message>
    <message>
        <source>RAEM</source>
        <translation>RAEM</translation>
    </message>
    <message>
        <source>Кубок РФ</source>
        <translation>RF Cup</translation>
    </message>
    <message>
        <source>QTH-Loc (4 знака)</source>
        <translation>Locator (4 chars)</translation>
    </message>
    <message>
        <source>EurAasia HF</source>
        <translation>EurAsia HF</translation>
    </message>
    <message>
        <source>EurAsia HF</source>
        <translation>EurAsia HF</translation>
    </message>
    <message>
        <source>QTH-Loc (6 знаков)</source>
        <translation>Locator (6 chars)</translation>
    </message>
    <message>
        <source>CWT - Мини Тест</source>
        <translation>CWT Mini-Test</translation>
    </message>
    <message>
        <source>CWT</source>
        <translation>CWT</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Номер или Префикс</source>
        <translation>Number or prefix</translation>
    </message>
    <message>
        <source>Nаме</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ninth</source>
        <translation>Ninth</translation>
    </message>
    <message>
        <source>QTH - Локатор</source>
        <translation>Locator</translation>
    </message>
    <message>
        <source>Эфир:</source>
        <translation>Noise:</translation>
    </message>
    <message>
        <source>Выкл.</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>ВЧ</source>
        <translation>High</translation>
    </message>
    <message>
        <source>НЧ</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Тон:</source>
        <translation>Pitch:</translation>
    </message>
    <message>
        <source>Скорость приёма</source>
        <translation>Receive speed</translation>
    </message>
    <message>
        <source>Случайная:</source>
        <translation>Random:</translation>
    </message>
    <message>
        <source>Фикс:</source>
        <translation>Fixed:</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Счёт и статистика…</source>
        <translation>Score and statistics…</translation>
    </message>
    <message>
        <source>Сохранить журнал…</source>
        <translation>Save log…</translation>
    </message>
    <message>
        <source>Хранить историю тренировок</source>
        <translation>Keep training history</translation>
    </message>
    <message>
        <source>История…</source>
        <translation>History…</translation>
    </message>
    <message>
        <source>Установки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Условия на диапазоне…</source>
        <translation>Band conditions…</translation>
    </message>
    <message>
        <source>Пайлап…</source>
        <translation>Pile-up…</translation>
    </message>
    <message>
        <source>Режим</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Тур…</source>
        <translation>Timed run…</translation>
    </message>
    <message>
        <source>Тон</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>Фиксированная скорость</source>
        <translation>Fixed speed</translation>
    </message>
    <message>
        <source>Эфир</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>Передаваемый обмен</source>
        <translation>Sent exchange</translation>
    </message>
    <message>
        <source>CQ WW DX CW</source>
        <translation>CQ WW DX CW</translation>
    </message>
    <message>
        <source>CQ WW DX</source>
        <translation>CQ WW DX</translation>
    </message>
    <message>
        <source>Зона CQ</source>
        <translation>CQ zone</translation>
    </message>
    <message>
        <source>CQ WPX CW</source>
        <translation>CQ WPX CW</translation>
    </message>
    <message>
        <source>CQ WPX</source>
        <translation>CQ WPX</translation>
    </message>
    <message>
        <source>IARU HF</source>
        <translation>IARU HF</translation>
    </message>
    <message>
        <source>Зона ITU</source>
        <translation>ITU zone</translation>
    </message>
    <message>
        <source>WAG</source>
        <translation>WAG</translation>
    </message>
    <message>
        <source>DOK</source>
        <translation>DOK</translation>
    </message>
</context>
</TS>
