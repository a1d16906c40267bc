<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Editor</name>
    <message>
        <source>The game&apos;s data folder %1 does not exist. Start the editor with /data DIR to name the folder that holds the game&apos;s data.</source>
        <translation>Папки с данными игры %1 нет. Запустите редактор с ключом /data ПАПКА, указав папку с данными игры.</translation>
    </message>
</context>
<context>
    <name>EditorTexts</name>
    <message>
        <source>There is no field &quot;%1&quot;</source>
        <translation>Поля «%1» нет</translation>
    </message>
    <message>
        <source>Nothing is selected</source>
        <translation>Ничего не выбрано</translation>
    </message>
    <message>
        <source>%1 cannot be changed</source>
        <translation>%1 нельзя изменить</translation>
    </message>
    <message>
        <source>%1 cannot take &quot;%2&quot;</source>
        <translation>%1 не принимает «%2»</translation>
    </message>
    <message>
        <source>%1 must lie between %2 and %3</source>
        <translation>%1 должно быть от %2 до %3</translation>
    </message>
    <message>
        <source>The scenario has no location &quot;%1&quot;</source>
        <translation>В сценарии нет локации «%1»</translation>
    </message>
    <message>
        <source>The scenario has no terrain type &quot;%1&quot;</source>
        <translation>В сценарии нет типа местности «%1»</translation>
    </message>
    <message>
        <source>The map has no zone %1</source>
        <translation>На карте нет зоны %1</translation>
    </message>
    <message>
        <source>Loading %1\%2...</source>
        <translation>Загрузка %1\%2...</translation>
    </message>
    <message>
        <source>Opening the scenario was cancelled</source>
        <translation>Открытие сценария отменено</translation>
    </message>
    <message>
        <source>Zone %1 links to zone %2, which is not on the map (zones 1 to %3)</source>
        <translation>Зона %1 ведёт в зону %2, которой нет на карте (зоны от 1 до %3)</translation>
    </message>
    <message>
        <source>Zone %1 links to itself</source>
        <translation>Зона %1 ведёт сама в себя</translation>
    </message>
    <message>
        <source>The icon of zone %1 at %2, %3 lies outside the zone&apos;s area</source>
        <translation>Значок зоны %1 в точке %2, %3 лежит вне области зоны</translation>
    </message>
    <message>
        <source>Zone %1 has no pixel on the map: it cannot be seen or clicked</source>
        <translation>У зоны %1 нет ни одной точки на карте: её не видно и по ней нельзя щёлкнуть</translation>
    </message>
    <message>
        <source>Zone %1 has the title &quot;%2&quot; of zone %3</source>
        <translation>У зоны %1 название «%2», как у зоны %3</translation>
    </message>
    <message>
        <source>The picture %1 of zone %2 is in no layer of the scenario</source>
        <translation>Картинки %1 зоны %2 нет ни в одном слое сценария</translation>
    </message>
    <message>
        <source>The picture %1 of item %2 is in no layer of the scenario</source>
        <translation>Картинки %1 предмета %2 нет ни в одном слое сценария</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Важность</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Строка</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>The item belongs to a project that is no longer open</source>
        <translation>Предмет относится к проекту, который уже закрыт</translation>
    </message>
    <message>
        <source>ID for new item</source>
        <translation>ID нового предмета</translation>
    </message>
    <message>
        <source>Запрещены символы: \/:*?&quot;&lt;&gt;|</source>
        <translation>Запрещены символы: \/:*?&quot;&lt;&gt;|</translation>
    </message>
    <message>
        <source>Предмет с таким ID уже есть: </source>
        <translation>Предмет с таким ID уже есть: </translation>
    </message>
    <message>
        <source>No project is loaded</source>
        <translation>Проект не загружен</translation>
    </message>
    <message>
        <source>The tone map is empty</source>
        <translation>Тоновая карта пуста</translation>
    </message>
    <message>
        <source>Тоновая карта</source>
        <translation>Тоновая карта</translation>
    </message>
    <message>
        <source>Карта местности</source>
        <translation>Карта местности</translation>
    </message>
    <message>
        <source>Images (*.gif *.jpg *.jpeg *.png *.bmp);;All files (*.*)</source>
        <translation>Изображения (*.gif *.jpg *.jpeg *.png *.bmp);;Все файлы (*.*)</translation>
    </message>
    <message>
        <source>Loading color map...</source>
        <translation>Загрузка цветной карты...</translation>
    </message>
    <message>
        <source>Calculating areas...</source>
        <translation>Расчёт областей...</translation>
    </message>
    <message>
        <source>Loading terrain map...</source>
        <translation>Загрузка карты местности...</translation>
    </message>
    <message>
        <source>Generating the tone map...</source>
        <translation>Создание тоновой карты...</translation>
    </message>
    <message>
        <source>Saving the tone map...</source>
        <translation>Сохранение тоновой карты...</translation>
    </message>
    <message>
        <source>Карта территории не совпадает с тоновой картой размерами, всёравно заменить?</source>
        <translation>Карта территории не совпадает с тоновой картой размерами, всёравно заменить?</translation>
    </message>
    <message>
        <source>(придётся загрузить соответствующую реальную карту)</source>
        <translation>(придётся загрузить соответствующую реальную карту)</translation>
    </message>
    <message>
        <source>(придётся загрузить соответствующую тоновую карту)</source>
        <translation>(придётся загрузить соответствующую тоновую карту)</translation>
    </message>
    <message>
        <source>The map&apos;s terrain picture cannot be shown: %1</source>
        <translation>Карту местности нельзя показать: %1</translation>
    </message>
    <message>
        <source>Unknown label &quot;%1&quot;; labels are %2</source>
        <translation>Неизвестная подпись «%1»; подписи: %2</translation>
    </message>
    <message>
        <source>U: [%1]</source>
        <translation>О: [%1]</translation>
    </message>
    <message>
        <source>Rec: </source>
        <translation>Нб: </translation>
    </message>
    <message>
        <source>CH </source>
        <translation>ДШ </translation>
    </message>
    <message>
        <source>EXP </source>
        <translation>ДР </translation>
    </message>
    <message>
        <source>RARE</source>
        <translation>РЕД</translation>
    </message>
    <message>
        <source>M: [%1]</source>
        <translation>М: [%1]</translation>
    </message>
    <message>
        <source>MA: %1 %</source>
        <translation>АМ: %1 %</translation>
    </message>
    <message>
        <source>MA2Block: %1</source>
        <translation>АМ-блок: %1</translation>
    </message>
    <message>
        <source>перемещение зоны %1</source>
        <translation>перемещение зоны %1</translation>
    </message>
    <message>
        <source>переход %1 - %2</source>
        <translation>переход %1 - %2</translation>
    </message>
    <message>
        <source>переход %1 &lt;-&gt; %2</source>
        <translation>переход %1 &lt;-&gt; %2</translation>
    </message>
    <message>
        <source>создание переходов</source>
        <translation>создание переходов</translation>
    </message>
    <message>
        <source>%1 зоны %2</source>
        <translation>%1 зоны %2</translation>
    </message>
    <message>
        <source>владелец зоны %1</source>
        <translation>владелец зоны %1</translation>
    </message>
    <message>
        <source>добавление объекта фона</source>
        <translation>добавление объекта фона</translation>
    </message>
    <message>
        <source>удаление объекта фона</source>
        <translation>удаление объекта фона</translation>
    </message>
    <message>
        <source>перемещение объекта фона</source>
        <translation>перемещение объекта фона</translation>
    </message>
    <message>
        <source>картинка объекта фона</source>
        <translation>картинка объекта фона</translation>
    </message>
    <message>
        <source>выбор карты</source>
        <translation>выбор карты</translation>
    </message>
    <message>
        <source>загрузка карты тонов</source>
        <translation>загрузка карты тонов</translation>
    </message>
    <message>
        <source>загрузка карты местности</source>
        <translation>загрузка карты местности</translation>
    </message>
    <message>
        <source>добавление предмета %1</source>
        <translation>добавление предмета %1</translation>
    </message>
    <message>
        <source>копия предмета %1</source>
        <translation>копия предмета %1</translation>
    </message>
    <message>
        <source>удаление предмета %1</source>
        <translation>удаление предмета %1</translation>
    </message>
    <message>
        <source>%1 предмета %2</source>
        <translation>%1 предмета %2</translation>
    </message>
    <message>
        <source>торговля предметом %1</source>
        <translation>торговля предметом %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 %n предметов</source>
        <translation>
            <numerusform>%1 %n предмета</numerusform>
            <numerusform>%1 %n предметов</numerusform>
            <numerusform>%1 %n предметов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>удаление %n предметов</source>
        <translation>
            <numerusform>удаление %n предмета</numerusform>
            <numerusform>удаление %n предметов</numerusform>
            <numerusform>удаление %n предметов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>торговля %n предметами</source>
        <translation>
            <numerusform>торговля %n предметом</numerusform>
            <numerusform>торговля %n предметами</numerusform>
            <numerusform>торговля %n предметами</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MixedValues</name>
    <message>
        <source>mixed</source>
        <translation>разные</translation>
    </message>
</context>
<context>
    <name>ShellTexts</name>
    <message>
        <source>Enter new scenario name:</source>
        <translation>Введите имя нового сценария:</translation>
    </message>
    <message>
        <source>Имя содержит зарещённые символы &apos;\|/:*?&quot;&lt;&gt;&apos;</source>
        <translation>Имя содержит зарещённые символы &apos;\|/:*?&quot;&lt;&gt;&apos;</translation>
    </message>
    <message>
        <source>Сценарий с таким названием уже существует!</source>
        <translation>Сценарий с таким названием уже существует!</translation>
    </message>
</context>
<context>
    <name>TBindFieldTable</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Картинка</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Категория</source>
        <translation>Категория</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Стоимость</translation>
    </message>
    <message>
        <source>Sort order</source>
        <translation>Порядок</translation>
    </message>
    <message>
        <source>Ранг</source>
        <translation>Ранг</translation>
    </message>
    <message>
        <source>PvP</source>
        <translation>PvP</translation>
    </message>
    <message>
        <source>PvM</source>
        <translation>PvM</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Дальность</translation>
    </message>
    <message>
        <source>Consumed Ammo</source>
        <translation>Расход патронов</translation>
    </message>
    <message>
        <source>Rad Protection</source>
        <translation>Защита от радиации</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Вес</translation>
    </message>
    <message>
        <source>Full description</source>
        <translation>Полное описание</translation>
    </message>
</context>
<context>
    <name>THistoryActions</name>
    <message>
        <source>Отменить</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Повторить</translation>
    </message>
</context>
<context>
    <name>TItemEditorForm</name>
    <message>
        <source>New Item</source>
        <translation>Новый предмет</translation>
    </message>
    <message>
        <source>ID for new item</source>
        <translation>ID нового предмета</translation>
    </message>
    <message>
        <source>Item Editor</source>
        <translation>Редактор предметов</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Adds a new item</source>
        <translation>Добавляет новый предмет</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Erases the selection</source>
        <translation>Удаляет выбранное</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Дублировать</translation>
    </message>
    <message>
        <source>Adds a copy of the current item</source>
        <translation>Добавляет копию текущего предмета</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Item</source>
        <translation>П&amp;редмет</translation>
    </message>
    <message>
        <source>Filter by ID or name</source>
        <translation>Отбор по ID или названию</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Отбор</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Очистить отбор</translation>
    </message>
    <message>
        <source>Shows the items whose ID or name contains this text</source>
        <translation>Показывает предметы, в ID или названии которых есть этот текст</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Предметы</translation>
    </message>
    <message>
        <source>Item columns</source>
        <translation>Столбцы предметов</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Предмет</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>НЕТ</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Системный</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Ресурс</translation>
    </message>
    <message>
        <source>Ammunition</source>
        <translation>Боеприпасы</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Прочее</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Категория</translation>
    </message>
    <message>
        <source>Item picture</source>
        <translation>Картинка предмета</translation>
    </message>
    <message>
        <source>The picture&apos;s file in the scenario&apos;s folders</source>
        <translation>Файл картинки в папках сценария</translation>
    </message>
    <message>
        <source>Choose picture</source>
        <translation>Выбрать картинку</translation>
    </message>
    <message>
        <source>Choose the item&apos;s picture</source>
        <translation>Выбрать картинку предмета</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Картинка</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Цена</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Min Level</source>
        <translation>Мин. уровень</translation>
    </message>
    <message>
        <source>Minimal level of unit the item is available to</source>
        <translation>Наименьший уровень бойца, которому доступен предмет</translation>
    </message>
    <message>
        <source>PvP</source>
        <translation>PvP</translation>
    </message>
    <message>
        <source>PvM</source>
        <translation>PvM</translation>
    </message>
    <message>
        <source>Rad Protection</source>
        <translation>Защита от радиации</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Вес</translation>
    </message>
    <message>
        <source>Weight in kg., penalty for movement</source>
        <translation>Вес в кг, штраф к передвижению</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Дальность</translation>
    </message>
    <message>
        <source>Consumed Ammo</source>
        <translation>Расход патронов</translation>
    </message>
    <message>
        <source>Factions &amp;&amp; Ideologies</source>
        <translation>Фракции и идеологии</translation>
    </message>
    <message>
        <source>Factions and ideologies</source>
        <translation>Фракции и идеологии</translation>
    </message>
    <message>
        <source>Factions and ideologies columns</source>
        <translation>Столбцы фракций и идеологий</translation>
    </message>
    <message>
        <source>Traders</source>
        <translation>Торговцы</translation>
    </message>
    <message numerus="yes">
        <source>Delete the %n selected items?</source>
        <translation>
            <numerusform>Удалить %n выбранный предмет?</numerusform>
            <numerusform>Удалить %n выбранных предмета?</numerusform>
            <numerusform>Удалить %n выбранных предметов?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TMapEditorForm</name>
    <message>
        <source>Autosave interval...</source>
        <translation>Интервал автосохранения...</translation>
    </message>
    <message>
        <source>How often the changes are kept for recovery after a crash (0 turns it off)</source>
        <translation>Как часто сохранять изменения для восстановления после сбоя (0 отключает)</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Редактор</translation>
    </message>
    <message>
        <source>Minutes between autosaves (0 turns it off):</source>
        <translation>Минут между автосохранениями (0 отключает):</translation>
    </message>
    <message>
        <source>Give a whole number of minutes from 0 to 1440.</source>
        <translation>Укажите целое число минут от 0 до 1440.</translation>
    </message>
    <message>
        <source>The editor ended without saving %1\%2. The changes made until %3 were kept.</source>
        <translation>Редактор закрылся, не сохранив %1\%2. Изменения до %3 сохранены для восстановления.</translation>
    </message>
    <message>
        <source>

The scenario has been changed on disk since then: restoring puts the kept changes over those files when you save.</source>
        <translation>

С тех пор сценарий изменился на диске: восстановленные изменения при сохранении запишутся поверх этих файлов.</translation>
    </message>
    <message>
        <source>

Restore the changes? No discards them.</source>
        <translation>

Восстановить изменения? «Нет» их отбросит.</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>One zoom level in, about the middle of the view</source>
        <translation>На один шаг крупнее, от середины вида</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>One zoom level out, about the middle of the view</source>
        <translation>На один шаг мельче, от середины вида</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Zone borders</source>
        <translation>Границы зон</translation>
    </message>
    <message>
        <source>Draw every zone&apos;s outline over the terrain picture</source>
        <translation>Рисовать контур каждой зоны поверх карты местности</translation>
    </message>
    <message>
        <source>Declutter labels</source>
        <translation>Разрежать подписи</translation>
    </message>
    <message>
        <source>Draw a zone&apos;s labels only where they overlap no other labels</source>
        <translation>Рисовать подписи зоны, только если они не перекрывают другие</translation>
    </message>
    <message>
        <source>Link lines</source>
        <translation>Линии переходов</translation>
    </message>
    <message>
        <source>Draw lines from the current zone to the zones it links to (an arrow: one-way)</source>
        <translation>Рисовать линии от текущей зоны к связанным зонам (стрелка: в одну сторону)</translation>
    </message>
    <message>
        <source>Recent scenarios</source>
        <translation>Недавние сценарии</translation>
    </message>
    <message>
        <source>Save as new scenario...</source>
        <translation>Сохранить как новый сценарий...</translation>
    </message>
    <message>
        <source>Enter new scenario name:</source>
        <translation>Введите имя нового сценария:</translation>
    </message>
    <message>
        <source>Размеры тоновой и реальной карты не совпадают!</source>
        <translation>Размеры тоновой и реальной карты не совпадают!</translation>
    </message>
    <message>
        <source>Всёравно сохранить?</source>
        <translation>Всёравно сохранить?</translation>
    </message>
    <message>
        <source>Saving as %1...</source>
        <translation>Сохранение как %1...</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <translation>Сохранено как %1</translation>
    </message>
    <message>
        <source>The scenario was not saved as %1: </source>
        <translation>Сценарий не сохранён как %1: </translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Сочетания клавиш</translation>
    </message>
    <message>
        <source>Every shortcut of the editor and what the mouse does on the map</source>
        <translation>Все сочетания клавиш редактора и действия мыши на карте</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Map Editor</source>
        <translation>Редактор карты</translation>
    </message>
    <message>
        <source>No scenario is open: File &gt; Загрузить/Создать сценарий (Ctrl+O)</source>
        <translation>Сценарий не открыт: Файл &gt; Загрузить/Создать сценарий (Ctrl+O)</translation>
    </message>
    <message>
        <source>Save changes to the open scenario first?</source>
        <translation>Сначала сохранить изменения открытого сценария?</translation>
    </message>
    <message>
        <source> [Shared Map]</source>
        <translation> [Общая карта]</translation>
    </message>
    <message>
        <source>Сгенерировать новые переходы между территориями?</source>
        <translation>Сгенерировать новые переходы между территориями?</translation>
    </message>
    <message>
        <source>Saving %1...</source>
        <translation>Сохранение %1...</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>The scenario was not saved: </source>
        <translation>Сценарий не сохранён: </translation>
    </message>
    <message>
        <source>Cannot open the folder %1</source>
        <translation>Не удаётся открыть папку %1</translation>
    </message>
    <message>
        <source>Save changes before quiting?</source>
        <translation>Сохранить изменения перед выходом?</translation>
    </message>
    <message>
        <source>Загрузить/Создать сценарий</source>
        <translation>Загрузить/Создать сценарий</translation>
    </message>
    <message>
        <source>Сохранить сценарий</source>
        <translation>Сохранить сценарий</translation>
    </message>
    <message>
        <source>Показать папку сценария</source>
        <translation>Показать папку сценария</translation>
    </message>
    <message>
        <source>Сохранить тоновую карту</source>
        <translation>Сохранить тоновую карту</translation>
    </message>
    <message>
        <source>Загрузить тоновую карту</source>
        <translation>Загрузить тоновую карту</translation>
    </message>
    <message>
        <source>Загрузить карту местности</source>
        <translation>Загрузить карту местности</translation>
    </message>
    <message>
        <source>Создать переходы</source>
        <translation>Создать переходы</translation>
    </message>
    <message>
        <source>Выбрать общую карту...</source>
        <translation>Выбрать общую карту...</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Локация</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Владелец</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Отряды</translation>
    </message>
    <message>
        <source>Terrain type</source>
        <translation>Тип местности</translation>
    </message>
    <message>
        <source>Artifacts</source>
        <translation>Артефакты</translation>
    </message>
    <message>
        <source>Recruits</source>
        <translation>Новобранцы</translation>
    </message>
    <message>
        <source>Mutants</source>
        <translation>Мутанты</translation>
    </message>
    <message>
        <source>Mutants activity</source>
        <translation>Активность мутантов</translation>
    </message>
    <message>
        <source>Units to block</source>
        <translation>Отрядов для блокировки</translation>
    </message>
    <message>
        <source>Настройки зоны</source>
        <translation>Настройки зоны</translation>
    </message>
    <message>
        <source>Список ошибок</source>
        <translation>Список ошибок</translation>
    </message>
    <message>
        <source>Редактор предметов</source>
        <translation>Редактор предметов</translation>
    </message>
    <message>
        <source>Переключение между картами</source>
        <translation>Переключение между картами</translation>
    </message>
    <message>
        <source>Выбор фоновых объектов</source>
        <translation>Выбор фоновых объектов</translation>
    </message>
    <message>
        <source>Увеличить масштаб</source>
        <translation>Увеличить масштаб</translation>
    </message>
    <message>
        <source>Уменьшить масштаб</source>
        <translation>Уменьшить масштаб</translation>
    </message>
    <message>
        <source>Добавить объект</source>
        <translation>Добавить объект</translation>
    </message>
    <message>
        <source>Удалить объект</source>
        <translation>Удалить объект</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Поменять</translation>
    </message>
    <message>
        <source>Swap two selected zones</source>
        <translation>Поменять местами две выбранные зоны</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Close the editor (unsaved changes are asked about first)</source>
        <translation>Закрыть редактор (о несохранённых изменениях будет вопрос)</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>Map area</source>
        <translation>Область карты</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Панель</translation>
    </message>
    <message>
        <source>Zones page</source>
        <translation>Страница зон</translation>
    </message>
    <message>
        <source>Zones - Icons</source>
        <translation>Зоны - значки</translation>
    </message>
    <message>
        <source>Zone tools</source>
        <translation>Инструменты зон</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Зоны</translation>
    </message>
    <message>
        <source>Zone list menu</source>
        <translation>Меню списка зон</translation>
    </message>
    <message>
        <source>Map objects page</source>
        <translation>Страница объектов карты</translation>
    </message>
    <message>
        <source>Объекты карты</source>
        <translation>Объекты карты</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Объекты</translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation>Разделитель</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Главное меню</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Подписи на карте</source>
        <translation>Подписи на карте</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Активная локализация карты</source>
        <translation>Активная локализация карты</translation>
    </message>
    <message>
        <source>История правок</source>
        <translation>История правок</translation>
    </message>
    <message>
        <source>&lt;открыт сценарий&gt;</source>
        <translation>&lt;открыт сценарий&gt;</translation>
    </message>
    <message>
        <source>Find zone...</source>
        <translation>Найти зону...</translation>
    </message>
    <message>
        <source>Find a zone by its number or a part of its title</source>
        <translation>Найти зону по номеру или части названия</translation>
    </message>
    <message>
        <source>Find zone</source>
        <translation>Поиск зоны</translation>
    </message>
    <message>
        <source>Find zone: number or title (Ctrl+F)</source>
        <translation>Поиск зоны: номер или название (Ctrl+F)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>No zone matches &quot;%1&quot;</source>
        <translation>Нет зон по запросу «%1»</translation>
    </message>
    <message>
        <source>Save the scenario as a new scenario of the campaign &quot;mods&quot; and go on editing the copy</source>
        <translation>Сохранить сценарий как новый сценарий кампании «mods» и дальше править копию</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Системный</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>The editor changes its language at the next start</source>
        <translation>Язык редактора сменится при следующем запуске</translation>
    </message>
</context>
<context>
    <name>TPicturePreview</name>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
</context>
<context>
    <name>TScriptsMenu</name>
    <message>
        <source>Scripts</source>
        <translation>Скрипты</translation>
    </message>
    <message>
        <source>Run script...</source>
        <translation>Запустить скрипт...</translation>
    </message>
    <message>
        <source>Time limit...</source>
        <translation>Ограничение времени...</translation>
    </message>
    <message>
        <source>Script console</source>
        <translation>Консоль скриптов</translation>
    </message>
    <message>
        <source>Script output</source>
        <translation>Вывод скрипта</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Run script</source>
        <translation>Запуск скрипта</translation>
    </message>
    <message>
        <source>Scripts (*.js);;All files (*)</source>
        <translation>Скрипты (*.js);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>Ограничение времени</translation>
    </message>
    <message>
        <source>Stop a script after this many seconds:</source>
        <translation>Останавливать скрипт через столько секунд:</translation>
    </message>
    <message>
        <source>Open a scenario first.</source>
        <translation>Сначала откройте сценарий.</translation>
    </message>
</context>
<context>
    <name>TZoneIconTool</name>
    <message numerus="yes">
        <source>%1: %n зон</source>
        <translation>
            <numerusform>%1: %n зона</numerusform>
            <numerusform>%1: %n зоны</numerusform>
            <numerusform>%1: %n зон</numerusform>
        </translation>
    </message>
    <message>
        <source>перемещение</source>
        <translation>перемещение</translation>
    </message>
</context>
<context>
    <name>TZoneSelectionActions</name>
    <message>
        <source>Select</source>
        <translation>Выделение</translation>
    </message>
    <message>
        <source>Все зоны</source>
        <translation>Все зоны</translation>
    </message>
    <message>
        <source>Зоны того же владельца</source>
        <translation>Зоны того же владельца</translation>
    </message>
    <message>
        <source>Зоны той же локации</source>
        <translation>Зоны той же локации</translation>
    </message>
    <message>
        <source>Зоны того же типа местности</source>
        <translation>Зоны того же типа местности</translation>
    </message>
    <message>
        <source>Снять выделение</source>
        <translation>Снять выделение</translation>
    </message>
    <message numerus="yes">
        <source>Выбрано зон: %n</source>
        <translation>
            <numerusform>Выбрана %n зона</numerusform>
            <numerusform>Выбрано %n зоны</numerusform>
            <numerusform>Выбрано %n зон</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfErrorsList</name>
    <message>
        <source>Список ошибок загрузки</source>
        <translation>Список ошибок загрузки</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Отбор</translation>
    </message>
    <message>
        <source>Filter by code, message or file</source>
        <translation>Отбор по коду, сообщению или файлу</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Важность</translation>
    </message>
    <message>
        <source>Errors and warnings</source>
        <translation>Ошибки и предупреждения</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Предупреждения</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Проверить снова</translation>
    </message>
    <message>
        <source>Run the scenario checks on the open scenario again (F5)</source>
        <translation>Снова проверить открытый сценарий (F5)</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Проблемы</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выделить всё</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Строки</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Столбцы</translation>
    </message>
    <message>
        <source>Open containing folder</source>
        <translation>Открыть папку с файлом</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Cannot open the folder %1</source>
        <translation>Не удаётся открыть папку %1</translation>
    </message>
</context>
<context>
    <name>TfKeyboardShortcuts</name>
    <message>
        <source>Item editor: </source>
        <translation>Редактор предметов: </translation>
    </message>
    <message>
        <source>Click on the map</source>
        <translation>Щелчок по карте</translation>
    </message>
    <message>
        <source>Select the zone under the icon or the area</source>
        <translation>Выбрать зону под значком или в области</translation>
    </message>
    <message>
        <source>Drag an icon</source>
        <translation>Перетаскивание значка</translation>
    </message>
    <message>
        <source>Move the zone&apos;s icon (a click that does not move it only selects)</source>
        <translation>Передвинуть значок зоны (щелчок без движения только выбирает)</translation>
    </message>
    <message>
        <source>Ctrl+click on the map</source>
        <translation>Ctrl+щелчок по карте</translation>
    </message>
    <message>
        <source>Add or remove the link from the current zone to that zone</source>
        <translation>Добавить или убрать переход из текущей зоны в эту</translation>
    </message>
    <message>
        <source>Ctrl+Shift+click on the map</source>
        <translation>Ctrl+Shift+щелчок по карте</translation>
    </message>
    <message>
        <source>Link the current zone and that zone both ways, or unlink them when they are</source>
        <translation>Связать текущую зону и эту в обе стороны или разорвать связь, если она есть</translation>
    </message>
    <message>
        <source>Right-drag on the map</source>
        <translation>Перетаскивание правой кнопкой по карте</translation>
    </message>
    <message>
        <source>Scroll the map</source>
        <translation>Прокрутить карту</translation>
    </message>
    <message>
        <source>Ctrl+wheel</source>
        <translation>Ctrl+колесо</translation>
    </message>
    <message>
        <source>Zoom about the cursor</source>
        <translation>Масштаб вокруг курсора</translation>
    </message>
    <message>
        <source>Shift+wheel</source>
        <translation>Shift+колесо</translation>
    </message>
    <message>
        <source>Scroll sideways</source>
        <translation>Прокрутка вбок</translation>
    </message>
    <message>
        <source>Edit &gt; Отменить</source>
        <translation>Правка &gt; Отменить</translation>
    </message>
    <message>
        <source>Edit &gt; Повторить</source>
        <translation>Правка &gt; Повторить</translation>
    </message>
    <message>
        <source>Item &gt; Duplicate</source>
        <translation>Предмет &gt; Дублировать</translation>
    </message>
    <message>
        <source>Item &gt; Delete</source>
        <translation>Предмет &gt; Удалить</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Сочетания клавиш</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Сочетания клавиш</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>Does</source>
        <translation>Действие</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Столбцы</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Строки</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выделить всё</translation>
    </message>
    <message>
        <source>Shift+click on the map</source>
        <translation>Shift+щелчок по карте</translation>
    </message>
    <message>
        <source>Add the zone to the selected ones, or take it out</source>
        <translation>Добавить зону к выделенным или убрать её из них</translation>
    </message>
    <message>
        <source>Shift+drag on the map</source>
        <translation>Shift+перетаскивание по карте</translation>
    </message>
    <message>
        <source>Add the zones whose icons the band covers</source>
        <translation>Добавить зоны, значки которых попали в рамку</translation>
    </message>
    <message>
        <source>Drag a selected icon, arrow keys</source>
        <translation>Перетаскивание выделенного значка, стрелки</translation>
    </message>
    <message>
        <source>Move every selected icon (an arrow: one map pixel, with Shift ten)</source>
        <translation>Сдвинуть все выделенные значки (стрелка: на один пиксель карты, с Shift на десять)</translation>
    </message>
</context>
<context>
    <name>TfMapSelection</name>
    <message>
        <source>Выбор карты...</source>
        <translation>Выбор карты...</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Карты</translation>
    </message>
    <message>
        <source>Выбрать</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>TfMarquee</name>
    <message>
        <source>Progress</source>
        <translation>Ход работы</translation>
    </message>
</context>
<context>
    <name>TfOpenFileDialog</name>
    <message>
        <source>Выбрать файл...</source>
        <translation>Выбрать файл...</translation>
    </message>
    <message>
        <source>All supported (*.wav *.ogg *.mp3 *.jpg *.jpeg *.bmp *.gif *.png);;Sounds (*.wav *.ogg *.mp3);;Images (*.jpg *.jpeg *.bmp *.gif *.png);;All (*)</source>
        <translation>Все поддерживаемые (*.wav *.ogg *.mp3 *.jpg *.jpeg *.bmp *.gif *.png);;Звуки (*.wav *.ogg *.mp3);;Изображения (*.jpg *.jpeg *.bmp *.gif *.png);;Все (*)</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>Добавить...</source>
        <translation>Добавить...</translation>
    </message>
    <message>
        <source>Выбрать</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Это стандартный файл дублировать его?</source>
        <translation>Это стандартный файл дублировать его?</translation>
    </message>
    <message>
        <source>Файл с таким именем уже есть, заменить?</source>
        <translation>Файл с таким именем уже есть, заменить?</translation>
    </message>
    <message>
        <source>Файл с таким именем уже есть, переименовать?</source>
        <translation>Файл с таким именем уже есть, переименовать?</translation>
    </message>
    <message>
        <source>Новое имя:</source>
        <translation>Новое имя:</translation>
    </message>
</context>
<context>
    <name>TfTerritorySettings</name>
    <message>
        <source>Territory settings</source>
        <translation>Настройки территории</translation>
    </message>
    <message>
        <source>Территория </source>
        <translation>Территория </translation>
    </message>
    <message>
        <source>Novice</source>
        <translation>Новичок</translation>
    </message>
    <message>
        <source>Skilled</source>
        <translation>Опытный</translation>
    </message>
    <message>
        <source>Veteran</source>
        <translation>Ветеран</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Мастер</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Локация</translation>
    </message>
    <message>
        <source>Zone picture</source>
        <translation>Картинка зоны</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Картинка</translation>
    </message>
    <message>
        <source>Choose picture</source>
        <translation>Выбрать картинку</translation>
    </message>
    <message>
        <source>Choose the zone&apos;s picture</source>
        <translation>Выбрать картинку зоны</translation>
    </message>
    <message>
        <source>Terrain Type</source>
        <translation>Тип местности</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Отряды</translation>
    </message>
    <message>
        <source>Controlled by</source>
        <translation>Владелец</translation>
    </message>
    <message>
        <source>Mutants</source>
        <translation>Мутанты</translation>
    </message>
    <message>
        <source>Starting activity of the mutants in the zone</source>
        <translation>Начальная активность мутантов в зоне</translation>
    </message>
    <message>
        <source>Activity, percent</source>
        <translation>Активность, процентов</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Активность</translation>
    </message>
    <message>
        <source>Number of units the faction needs to block mutant activity in the zone</source>
        <translation>Сколько отрядов нужно фракции, чтобы остановить активность мутантов в зоне</translation>
    </message>
    <message>
        <source>Units to stop mutants</source>
        <translation>Отрядов против мутантов</translation>
    </message>
    <message>
        <source>Recruits</source>
        <translation>Новобранцы</translation>
    </message>
    <message>
        <source>Spawned Artifacts</source>
        <translation>Появление артефактов</translation>
    </message>
    <message>
        <source>Cheap</source>
        <translation>Дешёвые</translation>
    </message>
    <message>
        <source>Expensive</source>
        <translation>Дорогие</translation>
    </message>
    <message>
        <source>Rare</source>
        <translation>Редкие</translation>
    </message>
    <message>
        <source>Zone settings</source>
        <translation>Настройки зоны</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n зон</source>
        <translation>
            <numerusform>%1: %n зона</numerusform>
            <numerusform>%1: %n зоны</numerusform>
            <numerusform>%1: %n зон</numerusform>
        </translation>
    </message>
    <message>
        <source>владелец</source>
        <translation>владелец</translation>
    </message>
    <message>
        <source>mixed</source>
        <translation>разные</translation>
    </message>
    <message numerus="yes">
        <source>Выбрано зон: %n</source>
        <translation>
            <numerusform>Выбрана %n зона</numerusform>
            <numerusform>Выбрано %n зоны</numerusform>
            <numerusform>Выбрано %n зон</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfTools</name>
    <message>
        <source>Velmora Modding Tools</source>
        <translation>Инструменты моддинга Velmora</translation>
    </message>
    <message>
        <source>Modding Velmora is easy. Before you start, read the FAQ: it explains how scenarios are made. To make a scenario with a map of your own, use the separate map tool. Questions about modding can be put to the game&apos;s developer on the community chat server, reachable from the icon in the game&apos;s main menu.</source>
        <translation>Моддинг Velmora — это просто. Перед началом прочтите FAQ: в нём рассказано, как делаются сценарии. Чтобы сделать сценарий со своей картой, воспользуйтесь отдельным редактором карт. Вопросы о моддинге можно задать разработчику игры на сервере чата сообщества; ссылка на него — значок в главном меню игры.</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Discord</source>
        <translation>Discord</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Open the modding FAQ</source>
        <translation>Открыть FAQ по моддингу</translation>
    </message>
    <message>
        <source>Open the invitation to the community chat server</source>
        <translation>Открыть приглашение на сервер чата сообщества</translation>
    </message>
    <message>
        <source>Open the modding help page</source>
        <translation>Открыть справку по моддингу</translation>
    </message>
    <message>
        <source>Scenarios</source>
        <translation>Сценарии</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Задачи</translation>
    </message>
    <message>
        <source>&amp;Create new scenario</source>
        <translation>&amp;Создать новый сценарий</translation>
    </message>
    <message>
        <source>&amp;Open scenario</source>
        <translation>&amp;Открыть сценарий</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Редактор</translation>
    </message>
    <message>
        <source>Enter new scenario name:</source>
        <translation>Введите имя нового сценария:</translation>
    </message>
    <message>
        <source>Loading %1\%2...</source>
        <translation>Загрузка %1\%2...</translation>
    </message>
    <message>
        <source>The scenario %1\%2 could not be opened:
%3</source>
        <translation>Не удалось открыть сценарий %1\%2:
%3</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; does not exist.</source>
        <translation>Документа «%1» нет.</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; could not be opened: no program is set up to show it.</source>
        <translation>Не удалось открыть документ «%1»: нет программы для его показа.</translation>
    </message>
    <message>
        <source>The link %1 could not be opened: no web browser is set up.</source>
        <translation>Не удалось открыть ссылку %1: не настроен веб-браузер.</translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
</TS>
