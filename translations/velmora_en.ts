<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Editor</name>
    <message>
        <source>The game&apos;s data folder %1 does not exist. Start the editor with /data DIR to name the folder that holds the game&apos;s data.</source>
        <translation>The game&apos;s data folder %1 does not exist. Start the editor with /data DIR to name the folder that holds the game&apos;s data.</translation>
    </message>
</context>
<context>
    <name>EditorTexts</name>
    <message>
        <source>There is no field &quot;%1&quot;</source>
        <translation>There is no field &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Nothing is selected</source>
        <translation>Nothing is selected</translation>
    </message>
    <message>
        <source>%1 cannot be changed</source>
        <translation>%1 cannot be changed</translation>
    </message>
    <message>
        <source>%1 cannot take &quot;%2&quot;</source>
        <translation>%1 cannot take &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 must lie between %2 and %3</source>
        <translation>%1 must lie between %2 and %3</translation>
    </message>
    <message>
        <source>The scenario has no location &quot;%1&quot;</source>
        <translation>The scenario has no location &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The scenario has no terrain type &quot;%1&quot;</source>
        <translation>The scenario has no terrain type &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The map has no zone %1</source>
        <translation>The map has no zone %1</translation>
    </message>
    <message>
        <source>Loading %1\%2...</source>
        <translation>Loading %1\%2...</translation>
    </message>
    <message>
        <source>Opening the scenario was cancelled</source>
        <translation>Opening the scenario was cancelled</translation>
    </message>
    <message>
        <source>Zone %1 links to zone %2, which is not on the map (zones 1 to %3)</source>
        <translation>Zone %1 links to zone %2, which is not on the map (zones 1 to %3)</translation>
    </message>
    <message>
        <source>Zone %1 links to itself</source>
        <translation>Zone %1 links to itself</translation>
    </message>
    <message>
        <source>The icon of zone %1 at %2, %3 lies outside the zone&apos;s area</source>
        <translation>The icon of zone %1 at %2, %3 lies outside the zone&apos;s area</translation>
    </message>
    <message>
        <source>Zone %1 has no pixel on the map: it cannot be seen or clicked</source>
        <translation>Zone %1 has no pixel on the map: it cannot be seen or clicked</translation>
    </message>
    <message>
        <source>Zone %1 has the title &quot;%2&quot; of zone %3</source>
        <translation>Zone %1 has the title &quot;%2&quot; of zone %3</translation>
    </message>
    <message>
        <source>The picture %1 of zone %2 is in no layer of the scenario</source>
        <translation>The picture %1 of zone %2 is in no layer of the scenario</translation>
    </message>
    <message>
        <source>The picture %1 of item %2 is in no layer of the scenario</source>
        <translation>The picture %1 of item %2 is in no layer of the scenario</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Severity</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The item belongs to a project that is no longer open</source>
        <translation>The item belongs to a project that is no longer open</translation>
    </message>
    <message>
        <source>ID for new item</source>
        <translation>ID for new item</translation>
    </message>
    <message>
        <source>Запрещены символы: \/:*?&quot;&lt;&gt;|</source>
        <translation>Forbidden characters: \/:*?&quot;&lt;&gt;|</translation>
    </message>
    <message>
        <source>Предмет с таким ID уже есть: </source>
        <translation>An item with this ID already exists: </translation>
    </message>
    <message>
        <source>No project is loaded</source>
        <translation>No project is loaded</translation>
    </message>
    <message>
        <source>The tone map is empty</source>
        <translation>The tone map is empty</translation>
    </message>
    <message>
        <source>Тоновая карта</source>
        <translation>Tone map</translation>
    </message>
    <message>
        <source>Карта местности</source>
        <translation>Terrain map</translation>
    </message>
    <message>
        <source>Images (*.gif *.jpg *.jpeg *.png *.bmp);;All files (*.*)</source>
        <translation>Images (*.gif *.jpg *.jpeg *.png *.bmp);;All files (*.*)</translation>
    </message>
    <message>
        <source>Loading color map...</source>
        <translation>Loading color map...</translation>
    </message>
    <message>
        <source>Calculating areas...</source>
        <translation>Calculating areas...</translation>
    </message>
    <message>
        <source>Loading terrain map...</source>
        <translation>Loading terrain map...</translation>
    </message>
    <message>
        <source>Generating the tone map...</source>
        <translation>Generating the tone map...</translation>
    </message>
    <message>
        <source>Saving the tone map...</source>
        <translation>Saving the tone map...</translation>
    </message>
    <message>
        <source>Карта территории не совпадает с тоновой картой размерами, всёравно заменить?</source>
        <translation>The territory map and the tone map differ in size. Replace anyway?</translation>
    </message>
    <message>
        <source>(придётся загрузить соответствующую реальную карту)</source>
        <translation>(the matching terrain map will have to be loaded)</translation>
    </message>
    <message>
        <source>(придётся загрузить соответствующую тоновую карту)</source>
        <translation>(the matching tone map will have to be loaded)</translation>
    </message>
    <message>
        <source>The map&apos;s terrain picture cannot be shown: %1</source>
        <translation>The map&apos;s terrain picture cannot be shown: %1</translation>
    </message>
    <message>
        <source>Unknown label &quot;%1&quot;; labels are %2</source>
        <translation>Unknown label &quot;%1&quot;; labels are %2</translation>
    </message>
    <message>
        <source>U: [%1]</source>
        <translation>U: [%1]</translation>
    </message>
    <message>
        <source>Rec: </source>
        <translation>Rec: </translation>
    </message>
    <message>
        <source>CH </source>
        <translation>CH </translation>
    </message>
    <message>
        <source>EXP </source>
        <translation>EXP </translation>
    </message>
    <message>
        <source>RARE</source>
        <translation>RARE</translation>
    </message>
    <message>
        <source>M: [%1]</source>
        <translation>M: [%1]</translation>
    </message>
    <message>
        <source>MA: %1 %</source>
        <translation>MA: %1 %</translation>
    </message>
    <message>
        <source>MA2Block: %1</source>
        <translation>MA2Block: %1</translation>
    </message>
    <message>
        <source>перемещение зоны %1</source>
        <translation>move zone %1</translation>
    </message>
    <message>
        <source>переход %1 - %2</source>
        <translation>link %1 - %2</translation>
    </message>
    <message>
        <source>переход %1 &lt;-&gt; %2</source>
        <translation>link %1 &lt;-&gt; %2</translation>
    </message>
    <message>
        <source>создание переходов</source>
        <translation>generate links</translation>
    </message>
    <message>
        <source>%1 зоны %2</source>
        <translation>%1 of zone %2</translation>
    </message>
    <message>
        <source>владелец зоны %1</source>
        <translation>owner of zone %1</translation>
    </message>
    <message>
        <source>добавление объекта фона</source>
        <translation>add background object</translation>
    </message>
    <message>
        <source>удаление объекта фона</source>
        <translation>delete background object</translation>
    </message>
    <message>
        <source>перемещение объекта фона</source>
        <translation>move background object</translation>
    </message>
    <message>
        <source>картинка объекта фона</source>
        <translation>background object picture</translation>
    </message>
    <message>
        <source>выбор карты</source>
        <translation>choose map</translation>
    </message>
    <message>
        <source>загрузка карты тонов</source>
        <translation>load tone map</translation>
    </message>
    <message>
        <source>загрузка карты местности</source>
        <translation>load terrain map</translation>
    </message>
    <message>
        <source>добавление предмета %1</source>
        <translation>add item %1</translation>
    </message>
    <message>
        <source>копия предмета %1</source>
        <translation>copy of item %1</translation>
    </message>
    <message>
        <source>удаление предмета %1</source>
        <translation>delete item %1</translation>
    </message>
    <message>
        <source>%1 предмета %2</source>
        <translation>%1 of item %2</translation>
    </message>
    <message>
        <source>торговля предметом %1</source>
        <translation>trade in item %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 %n предметов</source>
        <translation>
            <numerusform>%1: %n item</numerusform>
            <numerusform>%1: %n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>удаление %n предметов</source>
        <translation>
            <numerusform>delete %n item</numerusform>
            <numerusform>delete %n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>торговля %n предметами</source>
        <translation>
            <numerusform>trade of %n item</numerusform>
            <numerusform>trade of %n items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MixedValues</name>
    <message>
        <source>mixed</source>
        <translation>mixed</translation>
    </message>
</context>
<context>
    <name>ShellTexts</name>
    <message>
        <source>Enter new scenario name:</source>
        <translation>Enter new scenario name:</translation>
    </message>
    <message>
        <source>Имя содержит зарещённые символы &apos;\|/:*?&quot;&lt;&gt;&apos;</source>
        <translation>The name contains forbidden characters &apos;\|/:*?&quot;&lt;&gt;&apos;</translation>
    </message>
    <message>
        <source>Сценарий с таким названием уже существует!</source>
        <translation>A scenario with this name already exists!</translation>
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
        <translation>Picture</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Категория</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Sort order</source>
        <translation>Sort order</translation>
    </message>
    <message>
        <source>Ранг</source>
        <translation>Level</translation>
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
        <translation>Range</translation>
    </message>
    <message>
        <source>Consumed Ammo</source>
        <translation>Consumed Ammo</translation>
    </message>
    <message>
        <source>Rad Protection</source>
        <translation>Rad Protection</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Full description</source>
        <translation>Full description</translation>
    </message>
</context>
<context>
    <name>THistoryActions</name>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
</context>
<context>
    <name>TItemEditorForm</name>
    <message>
        <source>New Item</source>
        <translation>New Item</translation>
    </message>
    <message>
        <source>ID for new item</source>
        <translation>ID for new item</translation>
    </message>
    <message>
        <source>Item Editor</source>
        <translation>Item Editor</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Adds a new item</source>
        <translation>Adds a new item</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Erases the selection</source>
        <translation>Erases the selection</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Adds a copy of the current item</source>
        <translation>Adds a copy of the current item</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Item</source>
        <translation>&amp;Item</translation>
    </message>
    <message>
        <source>Filter by ID or name</source>
        <translation>Filter by ID or name</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Clear filter</translation>
    </message>
    <message>
        <source>Shows the items whose ID or name contains this text</source>
        <translation>Shows the items whose ID or name contains this text</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>Item columns</source>
        <translation>Item columns</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>NONE</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>Ammunition</source>
        <translation>Ammunition</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Item picture</source>
        <translation>Item picture</translation>
    </message>
    <message>
        <source>The picture&apos;s file in the scenario&apos;s folders</source>
        <translation>The picture&apos;s file in the scenario&apos;s folders</translation>
    </message>
    <message>
        <source>Choose picture</source>
        <translation>Choose picture</translation>
    </message>
    <message>
        <source>Choose the item&apos;s picture</source>
        <translation>Choose the item&apos;s picture</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Min Level</source>
        <translation>Min Level</translation>
    </message>
    <message>
        <source>Minimal level of unit the item is available to</source>
        <translation>Minimal level of unit the item is available to</translation>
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
        <translation>Rad Protection</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Weight in kg., penalty for movement</source>
        <translation>Weight in kg., penalty for movement</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Consumed Ammo</source>
        <translation>Consumed Ammo</translation>
    </message>
    <message>
        <source>Factions &amp;&amp; Ideologies</source>
        <translation>Factions &amp;&amp; Ideologies</translation>
    </message>
    <message>
        <source>Factions and ideologies</source>
        <translation>Factions and ideologies</translation>
    </message>
    <message>
        <source>Factions and ideologies columns</source>
        <translation>Factions and ideologies columns</translation>
    </message>
    <message>
        <source>Traders</source>
        <translation>Traders</translation>
    </message>
    <message numerus="yes">
        <source>Delete the %n selected items?</source>
        <translation>
            <numerusform>Delete the %n selected item?</numerusform>
            <numerusform>Delete the %n selected items?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TMapEditorForm</name>
    <message>
        <source>Autosave interval...</source>
        <translation>Autosave interval...</translation>
    </message>
    <message>
        <source>How often the changes are kept for recovery after a crash (0 turns it off)</source>
        <translation>How often the changes are kept for recovery after a crash (0 turns it off)</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Minutes between autosaves (0 turns it off):</source>
        <translation>Minutes between autosaves (0 turns it off):</translation>
    </message>
    <message>
        <source>Give a whole number of minutes from 0 to 1440.</source>
        <translation>Give a whole number of minutes from 0 to 1440.</translation>
    </message>
    <message>
        <source>The editor ended without saving %1\%2. The changes made until %3 were kept.</source>
        <translation>The editor ended without saving %1\%2. The changes made until %3 were kept.</translation>
    </message>
    <message>
        <source>

The scenario has been changed on disk since then: restoring puts the kept changes over those files when you save.</source>
        <translation>

The scenario has been changed on disk since then: restoring puts the kept changes over those files when you save.</translation>
    </message>
    <message>
        <source>

Restore the changes? No discards them.</source>
        <translation>

Restore the changes? No discards them.</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>One zoom level in, about the middle of the view</source>
        <translation>One zoom level in, about the middle of the view</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>One zoom level out, about the middle of the view</source>
        <translation>One zoom level out, about the middle of the view</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Zone borders</source>
        <translation>Zone borders</translation>
    </message>
    <message>
        <source>Draw every zone&apos;s outline over the terrain picture</source>
        <translation>Draw every zone&apos;s outline over the terrain picture</translation>
    </message>
    <message>
        <source>Declutter labels</source>
        <translation>Declutter labels</translation>
    </message>
    <message>
        <source>Draw a zone&apos;s labels only where they overlap no other labels</source>
        <translation>Draw a zone&apos;s labels only where they overlap no other labels</translation>
    </message>
    <message>
        <source>Link lines</source>
        <translation>Link lines</translation>
    </message>
    <message>
        <source>Draw lines from the current zone to the zones it links to (an arrow: one-way)</source>
        <translation>Draw lines from the current zone to the zones it links to (an arrow: one-way)</translation>
    </message>
    <message>
        <source>Recent scenarios</source>
        <translation>Recent scenarios</translation>
    </message>
    <message>
        <source>Save as new scenario...</source>
        <translation>Save as new scenario...</translation>
    </message>
    <message>
        <source>Enter new scenario name:</source>
        <translation>Enter new scenario name:</translation>
    </message>
    <message>
        <source>Размеры тоновой и реальной карты не совпадают!</source>
        <translation>The tone map and the terrain map differ in size!</translation>
    </message>
    <message>
        <source>Всёравно сохранить?</source>
        <translation>Save anyway?</translation>
    </message>
    <message>
        <source>Saving as %1...</source>
        <translation>Saving as %1...</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <translation>Saved as %1</translation>
    </message>
    <message>
        <source>The scenario was not saved as %1: </source>
        <translation>The scenario was not saved as %1: </translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Every shortcut of the editor and what the mouse does on the map</source>
        <translation>Every shortcut of the editor and what the mouse does on the map</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Map Editor</source>
        <translation>Map Editor</translation>
    </message>
    <message>
        <source>No scenario is open: File &gt; Загрузить/Создать сценарий (Ctrl+O)</source>
        <translation>No scenario is open: File &gt; Open/Create scenario (Ctrl+O)</translation>
    </message>
    <message>
        <source>Save changes to the open scenario first?</source>
        <translation>Save changes to the open scenario first?</translation>
    </message>
    <message>
        <source> [Shared Map]</source>
        <translation> [Shared Map]</translation>
    </message>
    <message>
        <source>Сгенерировать новые переходы между территориями?</source>
        <translation>Generate new links between the territories?</translation>
    </message>
    <message>
        <source>Saving %1...</source>
        <translation>Saving %1...</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>The scenario was not saved: </source>
        <translation>The scenario was not saved: </translation>
    </message>
    <message>
        <source>Cannot open the folder %1</source>
        <translation>Cannot open the folder %1</translation>
    </message>
    <message>
        <source>Save changes before quiting?</source>
        <translation>Save changes before quiting?</translation>
    </message>
    <message>
        <source>Загрузить/Создать сценарий</source>
        <translation>Open/Create scenario</translation>
    </message>
    <message>
        <source>Сохранить сценарий</source>
        <translation>Save scenario</translation>
    </message>
    <message>
        <source>Показать папку сценария</source>
        <translation>Show scenario folder</translation>
    </message>
    <message>
        <source>Сохранить тоновую карту</source>
        <translation>Save tone map</translation>
    </message>
    <message>
        <source>Загрузить тоновую карту</source>
        <translation>Load tone map</translation>
    </message>
    <message>
        <source>Загрузить карту местности</source>
        <translation>Load terrain map</translation>
    </message>
    <message>
        <source>Создать переходы</source>
        <translation>Generate links</translation>
    </message>
    <message>
        <source>Выбрать общую карту...</source>
        <translation>Choose shared map...</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Terrain type</source>
        <translation>Terrain type</translation>
    </message>
    <message>
        <source>Artifacts</source>
        <translation>Artifacts</translation>
    </message>
    <message>
        <source>Recruits</source>
        <translation>Recruits</translation>
    </message>
    <message>
        <source>Mutants</source>
        <translation>Mutants</translation>
    </message>
    <message>
        <source>Mutants activity</source>
        <translation>Mutants activity</translation>
    </message>
    <message>
        <source>Units to block</source>
        <translation>Units to block</translation>
    </message>
    <message>
        <source>Настройки зоны</source>
        <translation>Zone settings</translation>
    </message>
    <message>
        <source>Список ошибок</source>
        <translation>Error list</translation>
    </message>
    <message>
        <source>Редактор предметов</source>
        <translation>Item editor</translation>
    </message>
    <message>
        <source>Переключение между картами</source>
        <translation>Switch between the maps</translation>
    </message>
    <message>
        <source>Выбор фоновых объектов</source>
        <translation>Choose background objects</translation>
    </message>
    <message>
        <source>Увеличить масштаб</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Уменьшить масштаб</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Добавить объект</source>
        <translation>Add object</translation>
    </message>
    <message>
        <source>Удалить объект</source>
        <translation>Delete object</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>Swap two selected zones</source>
        <translation>Swap two selected zones</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Close the editor (unsaved changes are asked about first)</source>
        <translation>Close the editor (unsaved changes are asked about first)</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Map area</source>
        <translation>Map area</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Zones page</source>
        <translation>Zones page</translation>
    </message>
    <message>
        <source>Zones - Icons</source>
        <translation>Zones - Icons</translation>
    </message>
    <message>
        <source>Zone tools</source>
        <translation>Zone tools</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>Zone list menu</source>
        <translation>Zone list menu</translation>
    </message>
    <message>
        <source>Map objects page</source>
        <translation>Map objects page</translation>
    </message>
    <message>
        <source>Объекты карты</source>
        <translation>Map objects</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Objects</translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation>Splitter</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Подписи на карте</source>
        <translation>Map labels</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Активная локализация карты</source>
        <translation>Active map localization</translation>
    </message>
    <message>
        <source>История правок</source>
        <translation>Edit history</translation>
    </message>
    <message>
        <source>&lt;открыт сценарий&gt;</source>
        <translation>&lt;scenario opened&gt;</translation>
    </message>
    <message>
        <source>Find zone...</source>
        <translation>Find zone...</translation>
    </message>
    <message>
        <source>Find a zone by its number or a part of its title</source>
        <translation>Find a zone by its number or a part of its title</translation>
    </message>
    <message>
        <source>Find zone</source>
        <translation>Find zone</translation>
    </message>
    <message>
        <source>Find zone: number or title (Ctrl+F)</source>
        <translation>Find zone: number or title (Ctrl+F)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>No zone matches &quot;%1&quot;</source>
        <translation>No zone matches &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Save the scenario as a new scenario of the campaign &quot;mods&quot; and go on editing the copy</source>
        <translation>Save the scenario as a new scenario of the campaign &quot;mods&quot; and go on editing the copy</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>The editor changes its language at the next start</source>
        <translation>The editor changes its language at the next start</translation>
    </message>
</context>
<context>
    <name>TPicturePreview</name>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>TScriptsMenu</name>
    <message>
        <source>Scripts</source>
        <translation>Scripts</translation>
    </message>
    <message>
        <source>Run script...</source>
        <translation>Run script...</translation>
    </message>
    <message>
        <source>Time limit...</source>
        <translation>Time limit...</translation>
    </message>
    <message>
        <source>Script console</source>
        <translation>Script console</translation>
    </message>
    <message>
        <source>Script output</source>
        <translation>Script output</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Run script</source>
        <translation>Run script</translation>
    </message>
    <message>
        <source>Scripts (*.js);;All files (*)</source>
        <translation>Scripts (*.js);;All files (*)</translation>
    </message>
    <message>
        <source>Time limit</source>
        <translation>Time limit</translation>
    </message>
    <message>
        <source>Stop a script after this many seconds:</source>
        <translation>Stop a script after this many seconds:</translation>
    </message>
    <message>
        <source>Open a scenario first.</source>
        <translation>Open a scenario first.</translation>
    </message>
</context>
<context>
    <name>TZoneIconTool</name>
    <message numerus="yes">
        <source>%1: %n зон</source>
        <translation>
            <numerusform>%1: %n zone</numerusform>
            <numerusform>%1: %n zones</numerusform>
        </translation>
    </message>
    <message>
        <source>перемещение</source>
        <translation>move</translation>
    </message>
</context>
<context>
    <name>TZoneSelectionActions</name>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Все зоны</source>
        <translation>All zones</translation>
    </message>
    <message>
        <source>Зоны того же владельца</source>
        <translation>Zones of the same owner</translation>
    </message>
    <message>
        <source>Зоны той же локации</source>
        <translation>Zones of the same location</translation>
    </message>
    <message>
        <source>Зоны того же типа местности</source>
        <translation>Zones of the same terrain type</translation>
    </message>
    <message>
        <source>Снять выделение</source>
        <translation>Clear selection</translation>
    </message>
    <message numerus="yes">
        <source>Выбрано зон: %n</source>
        <translation>
            <numerusform>%n zone selected</numerusform>
            <numerusform>%n zones selected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfErrorsList</name>
    <message>
        <source>Список ошибок загрузки</source>
        <translation>Load error list</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filter by code, message or file</source>
        <translation>Filter by code, message or file</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Severity</translation>
    </message>
    <message>
        <source>Errors and warnings</source>
        <translation>Errors and warnings</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Errors</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Check again</translation>
    </message>
    <message>
        <source>Run the scenario checks on the open scenario again (F5)</source>
        <translation>Run the scenario checks on the open scenario again (F5)</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Problems</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Open containing folder</source>
        <translation>Open containing folder</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Cannot open the folder %1</source>
        <translation>Cannot open the folder %1</translation>
    </message>
</context>
<context>
    <name>TfKeyboardShortcuts</name>
    <message>
        <source>Item editor: </source>
        <translation>Item editor: </translation>
    </message>
    <message>
        <source>Click on the map</source>
        <translation>Click on the map</translation>
    </message>
    <message>
        <source>Select the zone under the icon or the area</source>
        <translation>Select the zone under the icon or the area</translation>
    </message>
    <message>
        <source>Drag an icon</source>
        <translation>Drag an icon</translation>
    </message>
    <message>
        <source>Move the zone&apos;s icon (a click that does not move it only selects)</source>
        <translation>Move the zone&apos;s icon (a click that does not move it only selects)</translation>
    </message>
    <message>
        <source>Ctrl+click on the map</source>
        <translation>Ctrl+click on the map</translation>
    </message>
    <message>
        <source>Add or remove the link from the current zone to that zone</source>
        <translation>Add or remove the link from the current zone to that zone</translation>
    </message>
    <message>
        <source>Ctrl+Shift+click on the map</source>
        <translation>Ctrl+Shift+click on the map</translation>
    </message>
    <message>
        <source>Link the current zone and that zone both ways, or unlink them when they are</source>
        <translation>Link the current zone and that zone both ways, or unlink them when they are</translation>
    </message>
    <message>
        <source>Right-drag on the map</source>
        <translation>Right-drag on the map</translation>
    </message>
    <message>
        <source>Scroll the map</source>
        <translation>Scroll the map</translation>
    </message>
    <message>
        <source>Ctrl+wheel</source>
        <translation>Ctrl+wheel</translation>
    </message>
    <message>
        <source>Zoom about the cursor</source>
        <translation>Zoom about the cursor</translation>
    </message>
    <message>
        <source>Shift+wheel</source>
        <translation>Shift+wheel</translation>
    </message>
    <message>
        <source>Scroll sideways</source>
        <translation>Scroll sideways</translation>
    </message>
    <message>
        <source>Edit &gt; Отменить</source>
        <translation>Edit &gt; Undo</translation>
    </message>
    <message>
        <source>Edit &gt; Повторить</source>
        <translation>Edit &gt; Redo</translation>
    </message>
    <message>
        <source>Item &gt; Duplicate</source>
        <translation>Item &gt; Duplicate</translation>
    </message>
    <message>
        <source>Item &gt; Delete</source>
        <translation>Item &gt; Delete</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Does</source>
        <translation>Does</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Shift+click on the map</source>
        <translation>Shift+click on the map</translation>
    </message>
    <message>
        <source>Add the zone to the selected ones, or take it out</source>
        <translation>Add the zone to the selected ones, or take it out</translation>
    </message>
    <message>
        <source>Shift+drag on the map</source>
        <translation>Shift+drag on the map</translation>
    </message>
    <message>
        <source>Add the zones whose icons the band covers</source>
        <translation>Add the zones whose icons the band covers</translation>
    </message>
    <message>
        <source>Drag a selected icon, arrow keys</source>
        <translation>Drag a selected icon, arrow keys</translation>
    </message>
    <message>
        <source>Move every selected icon (an arrow: one map pixel, with Shift ten)</source>
        <translation>Move every selected icon (an arrow: one map pixel, with Shift ten)</translation>
    </message>
</context>
<context>
    <name>TfMapSelection</name>
    <message>
        <source>Выбор карты...</source>
        <translation>Choose map...</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Maps</translation>
    </message>
    <message>
        <source>Выбрать</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfMarquee</name>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>TfOpenFileDialog</name>
    <message>
        <source>Выбрать файл...</source>
        <translation>Choose file...</translation>
    </message>
    <message>
        <source>All supported (*.wav *.ogg *.mp3 *.jpg *.jpeg *.bmp *.gif *.png);;Sounds (*.wav *.ogg *.mp3);;Images (*.jpg *.jpeg *.bmp *.gif *.png);;All (*)</source>
        <translation>All supported (*.wav *.ogg *.mp3 *.jpg *.jpeg *.bmp *.gif *.png);;Sounds (*.wav *.ogg *.mp3);;Images (*.jpg *.jpeg *.bmp *.gif *.png);;All (*)</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Добавить...</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>Выбрать</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Это стандартный файл дублировать его?</source>
        <translation>This is a standard file. Duplicate it?</translation>
    </message>
    <message>
        <source>Файл с таким именем уже есть, заменить?</source>
        <translation>A file with this name exists. Replace it?</translation>
    </message>
    <message>
        <source>Файл с таким именем уже есть, переименовать?</source>
        <translation>A file with this name exists. Rename it?</translation>
    </message>
    <message>
        <source>Новое имя:</source>
        <translation>New name:</translation>
    </message>
</context>
<context>
    <name>TfTerritorySettings</name>
    <message>
        <source>Territory settings</source>
        <translation>Territory settings</translation>
    </message>
    <message>
        <source>Территория </source>
        <translation>Territory </translation>
    </message>
    <message>
        <source>Novice</source>
        <translation>Novice</translation>
    </message>
    <message>
        <source>Skilled</source>
        <translation>Skilled</translation>
    </message>
    <message>
        <source>Veteran</source>
        <translation>Veteran</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Zone picture</source>
        <translation>Zone picture</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Choose picture</source>
        <translation>Choose picture</translation>
    </message>
    <message>
        <source>Choose the zone&apos;s picture</source>
        <translation>Choose the zone&apos;s picture</translation>
    </message>
    <message>
        <source>Terrain Type</source>
        <translation>Terrain Type</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Controlled by</source>
        <translation>Controlled by</translation>
    </message>
    <message>
        <source>Mutants</source>
        <translation>Mutants</translation>
    </message>
    <message>
        <source>Starting activity of the mutants in the zone</source>
        <translation>Starting activity of the mutants in the zone</translation>
    </message>
    <message>
        <source>Activity, percent</source>
        <translation>Activity, percent</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>Number of units the faction needs to block mutant activity in the zone</source>
        <translation>Number of units the faction needs to block mutant activity in the zone</translation>
    </message>
    <message>
        <source>Units to stop mutants</source>
        <translation>Units to stop mutants</translation>
    </message>
    <message>
        <source>Recruits</source>
        <translation>Recruits</translation>
    </message>
    <message>
        <source>Spawned Artifacts</source>
        <translation>Spawned Artifacts</translation>
    </message>
    <message>
        <source>Cheap</source>
        <translation>Cheap</translation>
    </message>
    <message>
        <source>Expensive</source>
        <translation>Expensive</translation>
    </message>
    <message>
        <source>Rare</source>
        <translation>Rare</translation>
    </message>
    <message>
        <source>Zone settings</source>
        <translation>Zone settings</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n зон</source>
        <translation>
            <numerusform>%1: %n zone</numerusform>
            <numerusform>%1: %n zones</numerusform>
        </translation>
    </message>
    <message>
        <source>владелец</source>
        <translation>owner</translation>
    </message>
    <message>
        <source>mixed</source>
        <translation>mixed</translation>
    </message>
    <message numerus="yes">
        <source>Выбрано зон: %n</source>
        <translation>
            <numerusform>%n zone selected</numerusform>
            <numerusform>%n zones selected</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfTools</name>
    <message>
        <source>Velmora Modding Tools</source>
        <translation>Velmora Modding Tools</translation>
    </message>
    <message>
        <source>Modding Velmora is easy. Before you start, read the FAQ: it explains how scenarios are made. To make a scenario with a map of your own, use the separate map tool. Questions about modding can be put to the game&apos;s developer on the community chat server, reachable from the icon in the game&apos;s main menu.</source>
        <translation>Modding Velmora is easy. Before you start, read the FAQ: it explains how scenarios are made. To make a scenario with a map of your own, use the separate map tool. Questions about modding can be put to the game&apos;s developer on the community chat server, reachable from the icon in the game&apos;s main menu.</translation>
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
        <translation>Help</translation>
    </message>
    <message>
        <source>Open the modding FAQ</source>
        <translation>Open the modding FAQ</translation>
    </message>
    <message>
        <source>Open the invitation to the community chat server</source>
        <translation>Open the invitation to the community chat server</translation>
    </message>
    <message>
        <source>Open the modding help page</source>
        <translation>Open the modding help page</translation>
    </message>
    <message>
        <source>Scenarios</source>
        <translation>Scenarios</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>&amp;Create new scenario</source>
        <translation>&amp;Create new scenario</translation>
    </message>
    <message>
        <source>&amp;Open scenario</source>
        <translation>&amp;Open scenario</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Enter new scenario name:</source>
        <translation>Enter new scenario name:</translation>
    </message>
    <message>
        <source>Loading %1\%2...</source>
        <translation>Loading %1\%2...</translation>
    </message>
    <message>
        <source>The scenario %1\%2 could not be opened:
%3</source>
        <translation>The scenario %1\%2 could not be opened:
%3</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; does not exist.</source>
        <translation>The document &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; could not be opened: no program is set up to show it.</source>
        <translation>The document &quot;%1&quot; could not be opened: no program is set up to show it.</translation>
    </message>
    <message>
        <source>The link %1 could not be opened: no web browser is set up.</source>
        <translation>The link %1 could not be opened: no web browser is set up.</translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
</context>
</TS>
