<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ArchiveError</name>
    <message>
        <source>сервер архива отказался принять запись</source>
        <translation>the archive server refused to take the entry</translation>
    </message>
    <message>
        <source>архив на сервере не удаётся открыть</source>
        <translation>the archive on the server cannot be opened</translation>
    </message>
    <message>
        <source>архив на сервере доступен только для чтения</source>
        <translation>the archive on the server is read-only</translation>
    </message>
    <message>
        <source>на диске сервера нет места</source>
        <translation>the server&apos;s disk is full</translation>
    </message>
    <message>
        <source>архив на сервере занят другой программой</source>
        <translation>the archive on the server is in use by another program</translation>
    </message>
    <message>
        <source>архив на сервере повреждён</source>
        <translation>the archive on the server is damaged</translation>
    </message>
    <message>
        <source>архив на сервере создан более новой версией программы</source>
        <translation>the archive on the server was made by a newer version of the program</translation>
    </message>
    <message>
        <source>файл не удаётся открыть или создать</source>
        <translation>the file cannot be opened or created</translation>
    </message>
    <message>
        <source>файл доступен только для чтения</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>файл повреждён или не является архивом</source>
        <translation>the file is damaged or is not an archive</translation>
    </message>
    <message>
        <source>файл создан более новой версией программы</source>
        <translation>the file was made by a newer version of the program</translation>
    </message>
    <message>
        <source>измерение не найдено (возможно, удалено)</source>
        <translation>the inspection was not found (it may have been deleted)</translation>
    </message>
    <message>
        <source>файл не удаётся записать</source>
        <translation>the file cannot be written</translation>
    </message>
    <message>
        <source>не удаётся связаться с сервером архива</source>
        <translation>the archive server cannot be reached</translation>
    </message>
    <message>
        <source>сервер архива отказал в доступе</source>
        <translation>the archive server refused access</translation>
    </message>
    <message>
        <source>ошибка базы данных</source>
        <translation>database error</translation>
    </message>
    <message>
        <source>не указана причина изменения</source>
        <translation>no reason for the change was given</translation>
    </message>
    <message>
        <source>измерение удалено; протокол удалённого измерения не выпускается</source>
        <translation>the download is deleted; no protocol is issued for a deleted download</translation>
    </message>
    <message>
        <source>префикс номеров протоколов уже занят другой станцией лаборатории</source>
        <translation>another station of the lab already numbers its protocols with this prefix</translation>
    </message>
    <message>
        <source>протокол выпускается только при действительной проверке прибора по мере</source>
        <translation>a protocol is issued only with a valid check of the tester on a block</translation>
    </message>
</context>
<context>
    <name>ArchiveStore</name>
    <message>
        <source>Сервер архива %1</source>
        <translation>Archive server %1</translation>
    </message>
</context>
<context>
    <name>ArchiveWindow</name>
    <message>
        <source>Выпущенные протоколы будут аннулированы: удалённое измерение протокола не получает.</source>
        <translation>Their issued protocols will be withdrawn: a deleted inspection gets no protocol.</translation>
    </message>
    <message>
        <source>Вернуть измерение в список?</source>
        <translation>Restore the inspection to the list?</translation>
    </message>
    <message>
        <source>Вернуть в список измерений: %1?</source>
        <translation>Restore %1 inspections to the list?</translation>
    </message>
    <message>
        <source>Аннулированный протокол будет выпущен новой редакцией при следующем выпуске.</source>
        <translation>A withdrawn protocol is issued as a new revision the next time it is issued.</translation>
    </message>
    <message>
        <source>Для этого измерения выпущен протокол № %1. Изменение будет записано в журнал, а следующий выпуск протокола станет его новой редакцией.</source>
        <translation>Protocol No. %1 has been issued for this inspection. The change will be recorded in the journal, and the protocol&apos;s next issue will be a new revision.</translation>
    </message>
    <message>
        <source>За период с</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Сохранить в файле</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Протокол…</source>
        <translation>Protocol…</translation>
    </message>
    <message>
        <source>Экспорт CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Архив измерений</source>
        <translation>Inspection archive</translation>
    </message>
    <message>
        <source>Поиск по описанию и оператору</source>
        <translation>Search description and operator</translation>
    </message>
    <message>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Сервер архива снова доступен. Общий архив лаборатории (%1): измерения всех станций</source>
        <translation>The archive server is available again. Shared lab archive (%1): inspections of all stations</translation>
    </message>
    <message>
        <source>Общий архив лаборатории (%1): измерения всех станций</source>
        <translation>Shared lab archive (%1): inspections of all stations</translation>
    </message>
    <message>
        <source>Сервер архива недоступен, показаны только измерения этой станции</source>
        <translation>The archive server is unreachable; only this station&apos;s inspections are shown</translation>
    </message>
    <message>
        <source>Все станции</source>
        <translation>All stations</translation>
    </message>
    <message>
        <source>измерения.csv</source>
        <translation>inspections.csv</translation>
    </message>
    <message>
        <source>Удалить измерение из архива?</source>
        <translation>Delete the inspection from the archive?</translation>
    </message>
    <message>
        <source>Удалить из архива измерений: %1?</source>
        <translation>Delete from the inspection archive: %1?</translation>
    </message>
    <message>
        <source>Сервер архива не ответил за %1 с.</source>
        <translation>The archive server did not answer within %1 s.</translation>
    </message>
    <message>
        <source>Ожидание ответа общего архива лаборатории (%1)…</source>
        <translation>Waiting for the lab&apos;s shared archive (%1)…</translation>
    </message>
    <message>
        <source>Чтение измерений из архива…</source>
        <translation>Reading the measurements from the archive…</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Запись файла CSV…</source>
        <translation>Writing the CSV file…</translation>
    </message>
    <message>
        <source>Запись книги Excel…</source>
        <translation>Writing the Excel workbook…</translation>
    </message>
    <message>
        <source>Книга Excel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Любое заключение</source>
        <translation>Any verdict</translation>
    </message>
    <message>
        <source>Все шкалы</source>
        <translation>All scales</translation>
    </message>
    <message>
        <source>Шкала: выберите из списка или введите её имя</source>
        <translation>Scale: choose from the list or type its name</translation>
    </message>
    <message>
        <source>Показать удалённые</source>
        <translation>Show deleted</translation>
    </message>
    <message>
        <source>Объект и допуски…</source>
        <translation>Object and limits…</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Удалить…</source>
        <translation>Delete…</translation>
    </message>
    <message>
        <source>Объект</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Шкала</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Заключение</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>…и ещё %1</source>
        <translation>…and %1 more</translation>
    </message>
    <message>
        <source>%1 — «%2»</source>
        <translation>%1 — “%2”</translation>
    </message>
    <message>
        <source>, объект %1</source>
        <translation>, object %1</translation>
    </message>
    <message>
        <source>, протокол № %1</source>
        <translation>, protocol No. %1</translation>
    </message>
    <message>
        <source>Этого измерения нет в архиве станции, поэтому протокол для него выпустить нельзя.</source>
        <translation>This station&apos;s archive does not hold this inspection, so no protocol can be issued for it.</translation>
    </message>
</context>
<context>
    <name>ArchivedReportWindow</name>
    <message>
        <source>Архив измерений — %1</source>
        <translation>Inspection archive — %1</translation>
    </message>
</context>
<context>
    <name>BatchDialog</name>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>Объект и допуски измерения</source>
        <translation>The inspection&apos;s object and limits</translation>
    </message>
    <message>
        <source>Объект контроля</source>
        <translation>Inspected object</translation>
    </message>
    <message>
        <source>Шкала</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Нижняя граница</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>Верхняя граница</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <source>Граница должна быть числом.</source>
        <translation>A limit must be a number.</translation>
    </message>
    <message>
        <source>Измерение будет оценено заново по своим допускам; изменения записываются в журнал.</source>
        <translation>The inspection will be judged again by its own limits; the changes are recorded in the journal.</translation>
    </message>
    <message>
        <source>Условия контроля</source>
        <translation>Test conditions</translation>
    </message>
    <message>
        <source>Температура должна быть числом.</source>
        <translation>The temperature must be a number.</translation>
    </message>
</context>
<context>
    <name>CalibrationCurveView</name>
    <message>
        <source>Значение шкалы</source>
        <translation>Scale value</translation>
    </message>
</context>
<context>
    <name>ChartPane</name>
    <message>
        <source>Графики недоступны: не загружен модуль (%1).</source>
        <translation>Charts are not available: their module was not loaded (%1).</translation>
    </message>
</context>
<context>
    <name>CheckCharts</name>
    <message>
        <source>Мера %1, прибор %2: смещение среднего</source>
        <translation>Block %1, tester %2: bias of the mean</translation>
    </message>
    <message>
        <source>Смещение</source>
        <translation>Bias</translation>
    </message>
    <message>
        <source>Проверка не пройдена</source>
        <translation>Check failed</translation>
    </message>
    <message>
        <source>+E = %1</source>
        <translation>+E = %1</translation>
    </message>
    <message>
        <source>−E = −%1</source>
        <translation>−E = −%1</translation>
    </message>
    <message>
        <source>Значение меры</source>
        <translation>Block value</translation>
    </message>
    <message>
        <source>Проверка</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Смещение, %1</source>
        <translation>Bias, %1</translation>
    </message>
</context>
<context>
    <name>CheckText</name>
    <message>
        <source>%1 (%2 %3)</source>
        <translation>%1 (%2 %3)</translation>
    </message>
    <message>
        <source>проверка пройдена</source>
        <translation>check passed</translation>
    </message>
    <message>
        <source>проверка не пройдена</source>
        <translation>check failed</translation>
    </message>
    <message>
        <source>%1: среднее %2, смещение %3 (допускается ±%4), размах %5 (допускается %6): %7.</source>
        <translation>%1: mean %2, bias %3 (±%4 permitted), range %5 (%6 permitted): %7.</translation>
    </message>
    <message>
        <source>%1: в проверке нет показаний шкалы %2: %3.</source>
        <translation>%1: the check has no readings of scale %2: %3.</translation>
    </message>
    <message>
        <source>Мера %1</source>
        <translation>Block %1</translation>
    </message>
    <message>
        <source>Мера %1, проверка %2</source>
        <translation>Block %1, checked %2</translation>
    </message>
    <message>
        <source>прибор не указан, поэтому его проверка по мере не подтверждена.</source>
        <translation>no tester is named, so no check of it on a block backs the results.</translation>
    </message>
    <message>
        <source>нет проверки прибора по мере шкалы %1 до этого измерения.</source>
        <translation>the tester has no check on a block of scale %1 before this inspection.</translation>
    </message>
    <message>
        <source>последняя проверка прибора по мере %1 (%2) не пройдена.</source>
        <translation>the tester&apos;s latest check on block %1 (%2) failed.</translation>
    </message>
    <message>
        <source>срок действия свидетельства меры %1 истёк %2.</source>
        <translation>the certificate of block %1 expired on %2.</translation>
    </message>
    <message>
        <source>последняя проверка прибора по мере %1 была %2, не в день измерения.</source>
        <translation>the tester&apos;s latest check on block %1 was on %2, not on the day of the inspection.</translation>
    </message>
    <message>
        <source>последняя проверка прибора по мере %1 была %2, раньше принятого срока в %3 дн.</source>
        <translation>the tester&apos;s latest check on block %1 was on %2, longer ago than the %3 days it holds.</translation>
    </message>
</context>
<context>
    <name>ConditionsEditor</name>
    <message>
        <source>не указано</source>
        <translation>not stated</translation>
    </message>
    <message>
        <source>не указана</source>
        <translation>not stated</translation>
    </message>
    <message>
        <source>Материал</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Тип ударного устройства</source>
        <translation>Impact device type</translation>
    </message>
    <message>
        <source>Направление удара</source>
        <translation>Impact direction</translation>
    </message>
    <message>
        <source>Нормативный документ</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Состояние поверхности</source>
        <translation>Surface condition</translation>
    </message>
    <message>
        <source>Температура, °C</source>
        <translation>Temperature, °C</translation>
    </message>
    <message>
        <source>не указан</source>
        <translation>not stated</translation>
    </message>
    <message>
        <source>Прибор</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Правило приёмки</source>
        <translation>Acceptance rule</translation>
    </message>
    <message>
        <source>Минимум показаний на шкалу</source>
        <translation>Minimum readings per scale</translation>
    </message>
</context>
<context>
    <name>ConditionsText</name>
    <message>
        <source>Материал</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Тип ударного устройства</source>
        <translation>Impact device type</translation>
    </message>
    <message>
        <source>Направление удара</source>
        <translation>Impact direction</translation>
    </message>
    <message>
        <source>Нормативный документ</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Состояние поверхности</source>
        <translation>Surface condition</translation>
    </message>
    <message>
        <source>Температура</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>вертикально вниз</source>
        <translation>vertically down</translation>
    </message>
    <message>
        <source>под 45° вниз</source>
        <translation>45° down</translation>
    </message>
    <message>
        <source>горизонтально</source>
        <translation>horizontal</translation>
    </message>
    <message>
        <source>под 45° вверх</source>
        <translation>45° up</translation>
    </message>
    <message>
        <source>вертикально вверх</source>
        <translation>vertically up</translation>
    </message>
    <message>
        <source>%1 °C</source>
        <translation>%1 °C</translation>
    </message>
    <message>
        <source>№ %1</source>
        <translation>No. %1</translation>
    </message>
    <message>
        <source>%1 № %2</source>
        <translation>%1 No. %2</translation>
    </message>
    <message>
        <source>датчик</source>
        <translation>impact device</translation>
    </message>
    <message>
        <source>датчик %1</source>
        <translation>impact device %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Прибор: %1</source>
        <translation>Tester: %1</translation>
    </message>
    <message>
        <source>условия не указаны</source>
        <translation>no conditions stated</translation>
    </message>
    <message>
        <source>сталь и стальное литьё</source>
        <translation>steel and cast steel</translation>
    </message>
    <message>
        <source>легированная инструментальная сталь</source>
        <translation>alloy tool steel</translation>
    </message>
    <message>
        <source>нержавеющая сталь</source>
        <translation>stainless steel</translation>
    </message>
    <message>
        <source>серый чугун</source>
        <translation>grey cast iron</translation>
    </message>
    <message>
        <source>чугун с шаровидным графитом</source>
        <translation>nodular cast iron</translation>
    </message>
    <message>
        <source>литейные алюминиевые сплавы</source>
        <translation>cast aluminium alloys</translation>
    </message>
    <message>
        <source>латунь</source>
        <translation>brass</translation>
    </message>
    <message>
        <source>бронза</source>
        <translation>bronze</translation>
    </message>
    <message>
        <source>медь</source>
        <translation>copper</translation>
    </message>
    <message>
        <source>каждое показание в допуске</source>
        <translation>every reading within tolerance</translation>
    </message>
    <message>
        <source>среднее в допуске</source>
        <translation>the mean within tolerance</translation>
    </message>
    <message>
        <source>Правило приёмки</source>
        <translation>Acceptance rule</translation>
    </message>
    <message>
        <source>Минимум показаний на шкалу</source>
        <translation>Minimum readings per scale</translation>
    </message>
    <message>
        <source>Правило приёмки: %1</source>
        <translation>Acceptance rule: %1</translation>
    </message>
    <message>
        <source>Минимум показаний на шкалу: %1</source>
        <translation>Minimum readings per scale: %1</translation>
    </message>
</context>
<context>
    <name>Conversations</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Получено байт: %1</source>
        <translation>Bytes received: %1</translation>
    </message>
    <message>
        <source>Получено результатов: %1</source>
        <translation>Results received: %1</translation>
    </message>
    <message>
        <source>Получено результатов: %1 из %2</source>
        <translation>Results received: %1 of %2</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Шкала</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Отсчёт</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>Знаков после запятой</source>
        <translation>Decimal places</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Дата контроля</source>
        <translation>Inspection date</translation>
    </message>
    <message>
        <source>Объект</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Нижняя граница</source>
        <translation>Lower limit</translation>
    </message>
    <message>
        <source>Верхняя граница</source>
        <translation>Upper limit</translation>
    </message>
    <message>
        <source>Заключение по показанию</source>
        <translation>Reading verdict</translation>
    </message>
    <message>
        <source>Заключение по партии</source>
        <translation>Batch verdict</translation>
    </message>
    <message>
        <source>Идентификатор</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <source>Номер протокола</source>
        <translation>Protocol number</translation>
    </message>
    <message>
        <source>Материал</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Тип ударного устройства</source>
        <translation>Impact device type</translation>
    </message>
    <message>
        <source>Направление удара</source>
        <translation>Impact direction</translation>
    </message>
    <message>
        <source>Нормативный документ</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Состояние поверхности</source>
        <translation>Surface condition</translation>
    </message>
    <message>
        <source>Прибор</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Температура, °C</source>
        <translation>Temperature, °C</translation>
    </message>
</context>
<context>
    <name>DownloadListModel</name>
    <message>
        <source>на сервере</source>
        <translation>on server</translation>
    </message>
    <message>
        <source>ожидает</source>
        <translation>pending</translation>
    </message>
    <message>
        <source>Дата и время</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Дата контроля</source>
        <translation>Inspection date</translation>
    </message>
    <message>
        <source>Результатов</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Шкалы</source>
        <translation>Scales</translation>
    </message>
    <message>
        <source>Станция</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Отправка</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Протокол</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Объект контроля</source>
        <translation>Inspected object</translation>
    </message>
    <message>
        <source>Заключение</source>
        <translation>Verdict</translation>
    </message>
</context>
<context>
    <name>DownloadShortfall</name>
    <message>
        <source>как закончилась загрузка, неизвестно</source>
        <translation>how the download ended is unknown</translation>
    </message>
    <message>
        <source>связь смолкла посреди записи</source>
        <translation>the line fell silent in the middle of a record</translation>
    </message>
    <message>
        <source>связь с прибором оборвалась</source>
        <translation>the connection to the tester was lost</translation>
    </message>
    <message>
        <source>загрузка отменена</source>
        <translation>download cancelled</translation>
    </message>
    <message>
        <source>загрузка остановлена на пределе объёма</source>
        <translation>download stopped at the size limit</translation>
    </message>
    <message>
        <source>объявлено прибором: %1, получено: %2</source>
        <translation>announced by the tester: %1, received: %2</translation>
    </message>
</context>
<context>
    <name>EditorScale</name>
    <message>
        <source>Название шкалы длиннее 3 символов</source>
        <translation>The scale name is longer than 3 characters</translation>
    </message>
    <message>
        <source>В шкале больше 16 точек аппроксимации</source>
        <translation>The scale has more than 16 calibration points</translation>
    </message>
</context>
<context>
    <name>ExchangeMessages</name>
    <message>
        <source>Проверьте: 
1. подключен ли прибор к компьютеру
2. включено ли питание рпибора</source>
        <translation>Check:
1. is the tester connected to the computer
2. is the tester switched on</translation>
    </message>
    <message>
        <source>Нет соединения</source>
        <translation>No connection</translation>
    </message>
    <message>
        <source>Чтение результатов</source>
        <translation>Reading results</translation>
    </message>
    <message>
        <source>Чтение результатов прервано.
Получено результатов: %1.</source>
        <translation>Reading results was interrupted.
Results received: %1.</translation>
    </message>
    <message>
        <source>Чтение результатов прервано.
Получено результатов: %1 из %2.</source>
        <translation>Reading results was interrupted.
Results received: %1 of %2.</translation>
    </message>
    <message>
        <source>Прибор передаёт больше результатов, чем может хранить.
Чтение остановлено, получено результатов: %1.</source>
        <translation>The tester sends more results than it can hold.
Reading stopped, results received: %1.</translation>
    </message>
    <message>
        <source>Прибор передаёт больше результатов, чем может хранить.
Чтение остановлено, получено результатов: %1 из %2.</source>
        <translation>The tester sends more results than it can hold.
Reading stopped, results received: %1 of %2.</translation>
    </message>
    <message>
        <source>Считать шкалы</source>
        <translation>Read scales</translation>
    </message>
    <message>
        <source>Чтение шкал прервано.
Получено шкал: %1.</source>
        <translation>Reading scales was interrupted.
Scales received: %1.</translation>
    </message>
    <message>
        <source>Прибор передаёт больше шкал, чем может хранить.
Чтение остановлено, получено шкал: %1.</source>
        <translation>The tester sends more scales than it can hold.
Reading stopped, scales received: %1.</translation>
    </message>
</context>
<context>
    <name>InspectionArchive</name>
    <message>
        <source>Архив измерений</source>
        <translation>Inspection archive</translation>
    </message>
    <message>
        <source>Результаты не сохранены в архиве измерений:
%1</source>
        <translation>The results were not saved in the inspection archive:
%1</translation>
    </message>
    <message>
        <source>Экспорт CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>CSV (*.csv);;Все файлы (*)</source>
        <translation>CSV (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Результат|*.txt|Все файлы|*.*</source>
        <translation>Results|*.txt|All files|*.*</translation>
    </message>
    <message>
        <source>Сохранить результаты</source>
        <translation>Save results</translation>
    </message>
    <message>
        <source>Обмен шкалами с прибором не записан в журнал архива:
%1</source>
        <translation>The scale exchange with the tester was not recorded in the archive journal:
%1</translation>
    </message>
    <message>
        <source>Сервер архива лаборатории недоступен: %1
Измерения хранятся на этой станции и уйдут на сервер, когда он ответит.</source>
        <translation>The lab&apos;s archive server cannot be reached: %1
The downloads are kept on this station and go to the server once it answers.</translation>
    </message>
    <message>
        <source>Сервер архива лаборатории снова доступен.</source>
        <translation>The lab&apos;s archive server can be reached again.</translation>
    </message>
</context>
<context>
    <name>InstrumentChooser</name>
    <message>
        <source>ВИРАН-3К</source>
        <translation>VIRAN-3K</translation>
    </message>
    <message>
        <source>Новый прибор</source>
        <translation>New tester</translation>
    </message>
    <message>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Заводской номер</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Тип ударного устройства</source>
        <translation>Impact device type</translation>
    </message>
    <message>
        <source>Номер ударного устройства</source>
        <translation>Impact device serial number</translation>
    </message>
    <message>
        <source>Прибор, которым выполнены измерения</source>
        <translation>The tester the readings were taken with</translation>
    </message>
    <message>
        <source>Новый прибор…</source>
        <translation>New tester…</translation>
    </message>
    <message>
        <source>Без прибора</source>
        <translation>No tester</translation>
    </message>
</context>
<context>
    <name>JournalText</name>
    <message>
        <source>№ %1, напечатан повторно</source>
        <translation>No. %1, printed again</translation>
    </message>
    <message>
        <source>№ %1</source>
        <translation>No. %1</translation>
    </message>
    <message>
        <source>неизвестная запись</source>
        <translation>unknown entry</translation>
    </message>
    <message>
        <source>объект контроля изменён</source>
        <translation>inspected object changed</translation>
    </message>
    <message>
        <source>допуски изменены</source>
        <translation>limits changed</translation>
    </message>
    <message>
        <source>протокол выдан</source>
        <translation>protocol issued</translation>
    </message>
    <message>
        <source>удалено</source>
        <translation>deleted</translation>
    </message>
    <message>
        <source>восстановлено</source>
        <translation>restored</translation>
    </message>
    <message>
        <source>шкала записана в прибор</source>
        <translation>scale written to the tester</translation>
    </message>
    <message>
        <source>шкалы считаны из прибора</source>
        <translation>scales read from the tester</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>без объекта</source>
        <translation>no object</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>без допусков</source>
        <translation>no limits</translation>
    </message>
    <message>
        <source>%1: %2…%3</source>
        <translation>%1: %2…%3</translation>
    </message>
    <message>
        <source>в списке</source>
        <translation>listed</translation>
    </message>
    <message>
        <source>%1 — «%2»</source>
        <translation>%1 — “%2”</translation>
    </message>
    <message>
        <source>, протокол № %1</source>
        <translation>, protocol No. %1</translation>
    </message>
    <message>
        <source>%1; протокол № %2 аннулирован</source>
        <translation>%1; protocol No. %2 withdrawn</translation>
    </message>
    <message>
        <source>условия контроля изменены</source>
        <translation>test conditions changed</translation>
    </message>
    <message>
        <source>мера твёрдости записана</source>
        <translation>reference block saved</translation>
    </message>
    <message>
        <source>проверка прибора по мере</source>
        <translation>tester check on a block</translation>
    </message>
</context>
<context>
    <name>JournalWindow</name>
    <message>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Все записи</source>
        <translation>All entries</translation>
    </message>
    <message>
        <source>Только измерение: %1</source>
        <translation>Only the inspection: %1</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Кто</source>
        <translation>Who</translation>
    </message>
    <message>
        <source>Станция</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Событие</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Измерение</source>
        <translation>Inspection</translation>
    </message>
    <message>
        <source>Было → стало</source>
        <translation>Before → after</translation>
    </message>
    <message>
        <source>Причина</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Порт и итог</source>
        <translation>Port and outcome</translation>
    </message>
    <message>
        <source>Протокол №</source>
        <translation>Protocol No.</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>Язык программы сменится при следующем запуске.</source>
        <translation>The language changes when the program is started again.</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>Logo</name>
    <message>
        <source>файл больше %1 МБ</source>
        <translation>the file is larger than %1 MB</translation>
    </message>
    <message>
        <source>в файле нет изображения</source>
        <translation>the file holds no picture</translation>
    </message>
</context>
<context>
    <name>NewObjectDialog</name>
    <message>
        <source>Новый объект контроля</source>
        <translation>New inspected object</translation>
    </message>
    <message>
        <source>номер детали, чертежа, плавки или партии</source>
        <translation>part, drawing, heat or lot number</translation>
    </message>
    <message>
        <source>Обозначение</source>
        <translation>Designation</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Условия контроля по умолчанию</source>
        <translation>Default test conditions</translation>
    </message>
</context>
<context>
    <name>ObjectChooser</name>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Объект контроля: начните вводить обозначение или наименование</source>
        <translation>Inspected object: start typing its designation or name</translation>
    </message>
    <message>
        <source>Новый объект контроля…</source>
        <translation>New inspected object…</translation>
    </message>
    <message>
        <source>Все объекты</source>
        <translation>All objects</translation>
    </message>
    <message>
        <source>Без объекта</source>
        <translation>No object</translation>
    </message>
    <message>
        <source>Новый объект контроля</source>
        <translation>New inspected object</translation>
    </message>
    <message>
        <source>В архиве уже есть похожий объект «%1». Завести «%2» как новый объект или взять объект архива?</source>
        <translation>The archive already holds a similar object «%1». Add «%2» as a new object, or take the archive&apos;s object?</translation>
    </message>
    <message>
        <source>Завести новый</source>
        <translation>Add as new</translation>
    </message>
    <message>
        <source>Взять объект архива</source>
        <translation>Take the archive&apos;s object</translation>
    </message>
</context>
<context>
    <name>PortSettingsDialog</name>
    <message>
        <source>Настройка портов</source>
        <translation>Port settings</translation>
    </message>
    <message>
        <source>Подключённые устройства…</source>
        <translation>Connected devices…</translation>
    </message>
    <message>
        <source>Задано переменной окружения %1: %2. Выбор здесь действует, когда она не задана.</source>
        <translation>Set by the environment variable %1: %2. The choice here applies when it is not set.</translation>
    </message>
    <message>
        <source>«%1» не адрес сервера устройств: нужно tcp://УЗЕЛ:ПОРТ, порт от 1 до 65535.</source>
        <translation>“%1” is not a device server&apos;s address: it takes tcp://HOST:PORT, the port from 1 to 65535.</translation>
    </message>
</context>
<context>
    <name>PortState</name>
    <message>
        <source>Нет доступа к устройству %1: у пользователя %2 нет прав на него. Выполните «sudo usermod -aG dialout %2» и войдите в систему заново.</source>
        <translation>No access to device %1: user %2 has no rights to it. Run “sudo usermod -aG dialout %2” and log in again.</translation>
    </message>
    <message>
        <source>Устройства %1 нет.</source>
        <translation>Device %1 does not exist.</translation>
    </message>
    <message>
        <source>Устройство %1 занято другой программой (процесс %2).</source>
        <translation>Device %1 is in use by another program (process %2).</translation>
    </message>
    <message>
        <source>Устройство %1 занято другой программой.</source>
        <translation>Device %1 is in use by another program.</translation>
    </message>
    <message>
        <source>Устройство %1 не открывается: %2.</source>
        <translation>Device %1 does not open: %2.</translation>
    </message>
    <message>
        <source>Нет доступа к устройству %1: оно принадлежит пользователю %2 и группе %3, у пользователя %4 нет прав на него. Права на устройство может дать администратор системы.</source>
        <translation>No access to the device %1: it belongs to the user %2 and the group %3, and the user %4 has no rights to it. The system&apos;s administrator can grant them.</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>Не удалось напечатать результаты.
Проверьте принтер и повторите печать.</source>
        <translation>The results could not be printed.
Check the printer and print again.</translation>
    </message>
    <message>
        <source>Печать результатов</source>
        <translation>Print results</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <source>Прибор: ВИРАН-3К v1.0</source>
        <translation>Tester: VIRAN-3K v1.0</translation>
    </message>
    <message>
        <source>Результаты : </source>
        <translation>Results : </translation>
    </message>
    <message>
        <source>Оператор ______________/ </source>
        <translation>Operator ______________/ </translation>
    </message>
</context>
<context>
    <name>Protocol</name>
    <message>
        <source>%1, изм. %2</source>
        <translation>%1, rev. %2</translation>
    </message>
    <message>
        <source>%1 (аннулирован)</source>
        <translation>%1 (withdrawn)</translation>
    </message>
    <message>
        <source>Заменяет %1 от %2.</source>
        <translation>Replaces %1 of %2.</translation>
    </message>
    <message>
        <source>Причина изменения: %1</source>
        <translation>Reason for the revision: %1</translation>
    </message>
    <message>
        <source>Аттестат аккредитации № %1</source>
        <translation>Accreditation certificate No. %1</translation>
    </message>
    <message>
        <source>Дата выдачи: %1</source>
        <translation>Issued: %1</translation>
    </message>
    <message>
        <source>Объект контроля</source>
        <translation>Inspected object</translation>
    </message>
    <message>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Дата контроля</source>
        <translation>Inspection date</translation>
    </message>
    <message>
        <source>Загрузка из прибора</source>
        <translation>Download from the tester</translation>
    </message>
    <message>
        <source>Станция</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Прибор</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>ВИРАН-3К v1.02</source>
        <translation>VIRAN-3K v1.02</translation>
    </message>
    <message>
        <source>Метод контроля</source>
        <translation>Inspection method</translation>
    </message>
    <message>
        <source>Получено результатов</source>
        <translation>Results received</translation>
    </message>
    <message>
        <source>Загрузка неполная</source>
        <translation>Download incomplete</translation>
    </message>
    <message>
        <source>Шкала %1</source>
        <translation>Scale %1</translation>
    </message>
    <message>
        <source>Число показаний</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>Среднее</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>СКО</source>
        <translation>Std. dev.</translation>
    </message>
    <message>
        <source>Минимум</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Максимум</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Размах</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Коэф. вариации, %</source>
        <translation>Coef. of variation, %</translation>
    </message>
    <message>
        <source>Допуск</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>Вне допуска</source>
        <translation>Out of tolerance</translation>
    </message>
    <message>
        <source>Заключение</source>
        <translation>Conclusion</translation>
    </message>
    <message>
        <source>соответствует</source>
        <translation>conforms</translation>
    </message>
    <message>
        <source>не соответствует</source>
        <translation>does not conform</translation>
    </message>
    <message>
        <source>от %1 до %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>не менее %1</source>
        <translation>at least %1</translation>
    </message>
    <message>
        <source>не более %1</source>
        <translation>at most %1</translation>
    </message>
    <message>
        <source>Показания по порядку измерения; зелёная линия — среднее, красные — границы допуска, треугольники — показания вне допуска.</source>
        <translation>Readings in measuring order; green line: the mean, red lines: the tolerance limits, triangles: readings out of tolerance.</translation>
    </message>
    <message>
        <source>Показания</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>Оператор  %1 / %2</source>
        <translation>Operator  %1 / %2</translation>
    </message>
    <message>
        <source>Проверил  %1 / %2</source>
        <translation>Checked by  %1 / %2</translation>
    </message>
    <message>
        <source>Лист %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Протокол контроля твёрдости № %1</source>
        <translation>Hardness inspection protocol No. %1</translation>
    </message>
    <message>
        <source>Протокол контроля твёрдости № %1 от %2</source>
        <translation>Hardness inspection protocol No. %1 of %2</translation>
    </message>
    <message>
        <source>▲ — выше верхней границы допуска, ▼ — ниже нижней.</source>
        <translation>▲ — above the upper limit, ▼ — below the lower limit.</translation>
    </message>
    <message>
        <source>Объект</source>
        <translation>Test object</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>не оценено</source>
        <translation>not judged</translation>
    </message>
    <message>
        <source>%1; без допусков не оценены шкалы: %2</source>
        <translation>%1; scales without limits not judged: %2</translation>
    </message>
    <message>
        <source>Общее заключение</source>
        <translation>Overall conclusion</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>показаний %1, меньше принятого минимума %2 на шкалу.</source>
        <translation>%1 readings, fewer than the accepted minimum of %2 per scale.</translation>
    </message>
    <message>
        <source>Пересчёт</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>по Бринеллю</source>
        <translation>of Brinell hardness</translation>
    </message>
    <message>
        <source>по Роквеллу</source>
        <translation>of Rockwell hardness</translation>
    </message>
    <message>
        <source>по Виккерсу</source>
        <translation>of Vickers hardness</translation>
    </message>
    <message>
        <source>значения пересчитаны прибором из твёрдости по Либу по шкале прибора «%1»; это не прямые измерения по этой шкале.</source>
        <translation>values converted by the tester from Leeb hardness by its scale “%1”; they are not direct measurements in this scale.</translation>
    </message>
    <message>
        <source>значения пересчитаны прибором из твёрдости по Либу по шкале прибора «%1»; это не прямые измерения %2.</source>
        <translation>values converted by the tester from Leeb hardness by its scale “%1”; they are not direct measurements %2.</translation>
    </message>
    <message>
        <source>Не учтены показания с неопределённым числом знаков</source>
        <translation>Readings with undefined decimals left out</translation>
    </message>
    <message>
        <source>показаний вне правдоподобного диапазона шкалы %1 (%2): %3; они отмечены «?» и учтены в статистике. Проверьте прибор и выбранную на нём шкалу.</source>
        <translation>readings outside the plausible range of scale %1 (%2): %3; they are marked “?” and included in the statistics. Check the tester and the scale set on it.</translation>
    </message>
    <message>
        <source>,</source>
        <comment>decimal mark</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>Проверка прибора</source>
        <translation>Tester check</translation>
    </message>
    <message>
        <source>Среднее с неопределённостью</source>
        <translation>Mean with its uncertainty</translation>
    </message>
</context>
<context>
    <name>ProtocolDocument</name>
    <message>
        <source>архив хранит эту редакцию протокола повреждённой</source>
        <translation>the archive holds this revision of the protocol damaged</translation>
    </message>
</context>
<context>
    <name>ProtocolFileName</name>
    <message>
        <source>Протокол</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>№ %1</source>
        <translation>No. %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Сохранить протокол</source>
        <translation>Save protocol</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>%1: протокол не записан (%2)</source>
        <translation>%1: the protocol was not written (%2)</translation>
    </message>
    <message>
        <source>%1: протокол записан без логотипа лаборатории %2 (%3).</source>
        <translation>%1: the protocol was written without the lab&apos;s logo %2 (%3).</translation>
    </message>
    <message>
        <source>Не удалось напечатать протокол. Проверьте принтер.</source>
        <translation>The protocol could not be printed. Check the printer.</translation>
    </message>
</context>
<context>
    <name>ReadingsModel</name>
    <message>
        <source>Загрузка</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Шкала</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
</context>
<context>
    <name>ReasonDialog</name>
    <message>
        <source>Удаление из архива</source>
        <translation>Deleting from the archive</translation>
    </message>
    <message>
        <source>Укажите причину удаления. Измерение останется в архиве с отметкой об удалении, причина будет записана в журнал.</source>
        <translation>Give the reason for the deletion. The inspection stays in the archive, marked as deleted, and the reason is recorded in the journal.</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Восстановление в списке</source>
        <translation>Restoring to the list</translation>
    </message>
    <message>
        <source>Укажите причину восстановления. Она будет записана в журнал.</source>
        <translation>Give the reason for restoring. It is recorded in the journal.</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Изменение после выпуска протокола</source>
        <translation>Change after a protocol was issued</translation>
    </message>
    <message>
        <source>Укажите причину изменения. Она будет записана в журнал и в следующую редакцию протокола.</source>
        <translation>Give the reason for the change. It is recorded in the journal and in the protocol&apos;s next revision.</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Change</translation>
    </message>
</context>
<context>
    <name>ReplacePrompt</name>
    <message>
        <source>Сохранить шкалу</source>
        <translation>Save scale</translation>
    </message>
    <message>
        <source>%1
Это имя папки, а не файла.
Укажите другое имя файла.
(%2)</source>
        <translation>%1
This is the name of a folder, not a file.
Choose another file name.
(%2)</translation>
    </message>
    <message>
        <source>%1
Такой папки нет.
Укажите другое имя файла.
(%2)</source>
        <translation>%1
There is no such folder.
Choose another file name.
(%2)</translation>
    </message>
    <message>
        <source>%1
В эту папку нельзя записать файл.
Укажите другое имя файла.
(%2)</source>
        <translation>%1
No file can be written in this folder.
Choose another file name.
(%2)</translation>
    </message>
    <message>
        <source>%1
Слишком длинное имя файла.
Укажите другое имя файла.
(%2)</source>
        <translation>%1
The file name is too long.
Choose another file name.
(%2)</translation>
    </message>
    <message>
        <source>%1
Укажите другое имя файла.
(%2)</source>
        <translation>%1
Choose another file name.
(%2)</translation>
    </message>
    <message>
        <source>
Файл существует и доступен только для чтения.
Укажите другое имя файла.</source>
        <translation>
The file exists and is read-only.
Choose another file name.</translation>
    </message>
    <message>
        <source>
Этот файл существует и доступен только для чтения.
Укажите другое имя файла.</source>
        <translation>
This file exists and is read-only.
Choose another file name.</translation>
    </message>
    <message>
        <source>%1 уже существует.
Заменить?</source>
        <translation>%1 already exists.
Replace it?</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Результаты измерений</source>
        <translation>Measurement results</translation>
    </message>
    <message>
        <source>Прибор : ВИРАН-3К v1.02</source>
        <translation>Tester : VIRAN-3K v1.02</translation>
    </message>
    <message>
        <source>Результаты :</source>
        <translation>Results :</translation>
    </message>
    <message>
        <source>    Оператор  _____________ / </source>
        <translation>    Operator  _____________ / </translation>
    </message>
    <message>
        <source>Число измерений, проведенных прибором : </source>
        <translation>Number of measurements made by the tester : </translation>
    </message>
    <message>
        <source>    Среднее значение : </source>
        <translation>    Mean value : </translation>
    </message>
    <message>
        <source>Дата : </source>
        <translation>Date : </translation>
    </message>
</context>
<context>
    <name>SharedPrinter</name>
    <message>
        <source>Печать недоступна: не загружен модуль печати (%1).</source>
        <translation>Printing is not available: the printing module was not loaded (%1).</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>StatisticsCharts</name>
    <message>
        <source>%1: показания по порядку</source>
        <translation>%1: readings in order</translation>
    </message>
    <message>
        <source>Показания</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>Вне допуска</source>
        <translation>Out of tolerance</translation>
    </message>
    <message>
        <source>Среднее %1</source>
        <translation>Mean %1</translation>
    </message>
    <message>
        <source>Нижний допуск</source>
        <translation>Lower tolerance</translation>
    </message>
    <message>
        <source>Верхний допуск</source>
        <translation>Upper tolerance</translation>
    </message>
    <message>
        <source>Номер показания</source>
        <translation>Reading number</translation>
    </message>
    <message>
        <source>%1: распределение</source>
        <translation>%1: distribution</translation>
    </message>
    <message>
        <source>Число показаний</source>
        <translation>Number of readings</translation>
    </message>
</context>
<context>
    <name>StatisticsText</name>
    <message>
        <source> (знаков: %1)</source>
        <translation> (decimals: %1)</translation>
    </message>
    <message>
        <source>Шкала	Число	Среднее	СКО	Минимум	Максимум	Размах	Коэф. вариации, %	Нижний допуск	Верхний допуск	Вне допуска</source>
        <translation>Scale	Count	Mean	Std. dev.	Minimum	Maximum	Range	Coef. of variation, %	Lower tolerance	Upper tolerance	Out of tolerance</translation>
    </message>
    <message>
        <source>различаются</source>
        <translation>differ</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Протоколы выпущены для измерений: %1. Следующий выпуск каждого из них станет новой редакцией.</source>
        <translation>Protocols have been issued for %1 of these inspections. The next issue of each will be a new revision.</translation>
    </message>
    <message>
        <source>Шкала</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Число</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Среднее</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>СКО</source>
        <translation>Std. dev.</translation>
    </message>
    <message>
        <source>Минимум</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Максимум</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Размах</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Коэф. вариации, %</source>
        <translation>Coef. of variation, %</translation>
    </message>
    <message>
        <source>Нижний допуск</source>
        <translation>Lower tolerance</translation>
    </message>
    <message>
        <source>Верхний допуск</source>
        <translation>Upper tolerance</translation>
    </message>
    <message>
        <source>Вне допуска</source>
        <translation>Out of tolerance</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Сохранить график…</source>
        <translation>Save chart…</translation>
    </message>
    <message>
        <source>Сохранить гистограмму…</source>
        <translation>Save histogram…</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Шкала для графиков:</source>
        <translation>Scale for the charts:</translation>
    </message>
    <message>
        <source>Показания по порядку</source>
        <translation>Readings in order</translation>
    </message>
    <message>
        <source>Распределение</source>
        <translation>Distribution</translation>
    </message>
    <message>
        <source>Загрузок: %1, показаний: %2</source>
        <translation>Downloads: %1, readings: %2</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Допуск должен быть числом, например 45,5</source>
        <translation>The tolerance must be a number, for example 45.5</translation>
    </message>
    <message>
        <source>Нижний допуск больше верхнего</source>
        <translation>The lower tolerance is above the upper one</translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>%1: не удалось записать рисунок</source>
        <translation>%1: the picture could not be written</translation>
    </message>
    <message>
        <source>показания</source>
        <translation>readings</translation>
    </message>
    <message>
        <source>распределение</source>
        <translation>distribution</translation>
    </message>
    <message>
        <source>%1 … %2</source>
        <translation>%1 … %2</translation>
    </message>
    <message>
        <source>Установить допуски %1 для шкалы %2 у измерений: %3? Они будут оценены заново.</source>
        <translation>Set the limits %1 for scale %2 in %3 measurements? They will be judged again.</translation>
    </message>
    <message>
        <source>Снять допуски шкалы %1 у измерений: %2? Они будут оценены заново.</source>
        <translation>Remove the limits of scale %1 from %2 measurements? They will be judged again.</translation>
    </message>
    <message>
        <source>Новые измерения объекта %1 по шкале %2 получат те же допуски.</source>
        <translation>New measurements of object %1 on scale %2 will get the same limits.</translation>
    </message>
    <message>
        <source>Новые измерения без объекта по шкале %1 получат те же допуски.</source>
        <translation>New measurements without an object on scale %1 will get the same limits.</translation>
    </message>
    <message>
        <source>Сомнительные</source>
        <translation>Suspect</translation>
    </message>
    <message>
        <source>Показания вне правдоподобного диапазона шкалы %1: проверьте прибор и выбранную на нём шкалу.</source>
        <translation>Readings outside the scale’s plausible range %1: check the tester and the scale set on it.</translation>
    </message>
    <message>
        <source>Для этой шкалы правдоподобный диапазон не задан.</source>
        <translation>No plausible range is set for this scale.</translation>
    </message>
    <message>
        <source>U (k = 2)</source>
        <translation>U (k = 2)</translation>
    </message>
    <message>
        <source>Неопределённость среднего указывается для одного измерения из архива станции.</source>
        <translation>The uncertainty of a mean is stated for one inspection of this station&apos;s archive.</translation>
    </message>
</context>
<context>
    <name>UncertaintyText</name>
    <message>
        <source>%1 ± %2 %3 (k = 2)</source>
        <translation>%1 ± %2 %3 (k = 2)</translation>
    </message>
    <message>
        <source>не определена: меньше двух показаний</source>
        <translation>not determined: fewer than two readings</translation>
    </message>
    <message>
        <source>не определена: нет проверки прибора по мере этой шкалы</source>
        <translation>not determined: no check of the tester on a block of this scale</translation>
    </message>
    <message>
        <source>не определена: в проверке прибора меньше двух показаний</source>
        <translation>not determined: the tester&apos;s check has fewer than two readings</translation>
    </message>
</context>
<context>
    <name>Uploader</name>
    <message>
        <source>Сервер архива не принял запись этой станции. Она оставлена в архиве станции и больше не отправляется; остальные измерения отправляются.
%1</source>
        <translation>The archive server refused an entry of this station. It is kept in the station&apos;s archive and no longer sent; everything else is sent.
%1</translation>
    </message>
    <message>
        <source>Измерения сохраняются на этой станции и будут отправлены на сервер, когда связь восстановится.
%1</source>
        <translation>Inspections are kept on this station and will be sent to the server when the connection is back.
%1</translation>
    </message>
</context>
<context>
    <name>VerdictText</name>
    <message>
        <source>неизвестно</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>в допуске</source>
        <translation>within tolerance</translation>
    </message>
    <message>
        <source>вне допуска</source>
        <translation>out of tolerance</translation>
    </message>
    <message>
        <source>не оценено</source>
        <translation>not judged</translation>
    </message>
    <message>
        <source>не оценено (без допусков: %1)</source>
        <translation>not judged (no limits: %1)</translation>
    </message>
</context>
<context>
    <name>WorkbookExport</name>
    <message>
        <source>Показания</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Номер в архиве</source>
        <translation>Archive number</translation>
    </message>
    <message>
        <source>Заключение</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>результатов %1, а на листе книги Excel есть место для %2</source>
        <translation>%1 results, but a sheet of an Excel workbook has room for %2</translation>
    </message>
</context>
<context>
    <name>archive</name>
    <message>
        <source>Архив измерений %1 повреждён, и в него больше ничего не записывается. Повреждённый файл сохранён как %2. Новые измерения записываются в новый архив %1.</source>
        <translation>The inspection archive %1 is damaged and nothing more is written to it. The damaged file was kept as %2. New inspections are written to a new archive %1.</translation>
    </message>
    <message>
        <source>Объекты контроля и допуски из повреждённого файла прочитать не удалось: проверьте их перед следующей загрузкой.</source>
        <translation>The test objects and limits could not be read from the damaged file: check them before the next download.</translation>
    </message>
    <message>
        <source>В новый архив перенесены объекты контроля (%1) и допуски (%2).</source>
        <translation>Carried over into the new archive: test objects (%1) and limits (%2).</translation>
    </message>
    <message>
        <source>Номера протоколов продолжатся после № %1.</source>
        <translation>Protocol numbers go on after No. %1.</translation>
    </message>
</context>
<context>
    <name>archive::ui::BlockChoiceDialog</name>
    <message>
        <source>Проверка по мере</source>
        <translation>Check on a block</translation>
    </message>
    <message>
        <source>Читать результаты</source>
        <translation>Read results</translation>
    </message>
    <message>
        <source>Меры твёрдости…</source>
        <translation>Reference blocks…</translation>
    </message>
    <message>
        <source>Мера, на которой проверяется прибор:</source>
        <translation>The block the tester is checked on:</translation>
    </message>
    <message>
        <source>В архиве нет мер твёрдости. Зарегистрируйте меру: «Меры твёрдости…».</source>
        <translation>The archive holds no reference blocks. Register a block: “Reference blocks…”.</translation>
    </message>
    <message>
        <source>Сертификат меры %1 действовал до %2: проверка на ней не проводится.</source>
        <translation>The certificate of block %1 was valid until %2: no check is made on it.</translation>
    </message>
</context>
<context>
    <name>archive::ui::BlockDialog</name>
    <message>
        <source>Укажите обозначение меры.</source>
        <translation>Enter the block&apos;s designation.</translation>
    </message>
    <message>
        <source>Укажите шкалу, в которой аттестована мера.</source>
        <translation>Enter the scale the block is certified in.</translation>
    </message>
    <message>
        <source>Значения меры должны быть числами.</source>
        <translation>The block&apos;s values must be numbers.</translation>
    </message>
    <message>
        <source>Неопределённость меры не может быть меньше нуля.</source>
        <translation>The block&apos;s uncertainty cannot be less than zero.</translation>
    </message>
    <message>
        <source>Допускаемые погрешность E и размах R не могут быть меньше нуля.</source>
        <translation>The permissible error E and range R cannot be less than zero.</translation>
    </message>
    <message>
        <source>Новая мера твёрдости</source>
        <translation>New reference block</translation>
    </message>
    <message>
        <source>Мера твёрдости %1</source>
        <translation>Reference block %1</translation>
    </message>
    <message>
        <source>до</source>
        <translation>until</translation>
    </message>
    <message>
        <source>например, МТ-760</source>
        <translation>for example, MT-760</translation>
    </message>
    <message>
        <source>Обозначение</source>
        <translation>Designation</translation>
    </message>
    <message>
        <source>Шкала</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Значение по сертификату</source>
        <translation>Certified value</translation>
    </message>
    <message>
        <source>Неопределённость U (k = 2)</source>
        <translation>Uncertainty U (k = 2)</translation>
    </message>
    <message>
        <source>Допускаемая погрешность ±E</source>
        <translation>Permissible error ±E</translation>
    </message>
    <message>
        <source>Допускаемый размах R</source>
        <translation>Permissible range R</translation>
    </message>
    <message>
        <source>Сертификат</source>
        <translation>Certificate</translation>
    </message>
    <message>
        <source>Сертификат действует</source>
        <translation>Certificate valid</translation>
    </message>
    <message>
        <source>значение по сертификату</source>
        <translation>certified value</translation>
    </message>
    <message>
        <source>неопределённость U</source>
        <translation>uncertainty U</translation>
    </message>
    <message>
        <source>допускаемая погрешность E</source>
        <translation>permissible error E</translation>
    </message>
    <message>
        <source>допускаемый размах R</source>
        <translation>permissible range R</translation>
    </message>
    <message>
        <source>Нужно число (например, 760 или 5,5): %1.</source>
        <translation>A number is needed (for example, 760 or 5.5): %1.</translation>
    </message>
    <message>
        <source>Мера «%1» уже зарегистрирована: выберите её в списке и нажмите «Изменить…».</source>
        <translation>Block “%1” is registered already: choose it in the list and press “Change…”.</translation>
    </message>
</context>
<context>
    <name>archive::ui::BlocksDialog</name>
    <message>
        <source>Меры твёрдости</source>
        <translation>Reference blocks</translation>
    </message>
    <message>
        <source>Обозначение</source>
        <translation>Designation</translation>
    </message>
    <message>
        <source>Шкала</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>U (k = 2)</source>
        <translation>U (k = 2)</translation>
    </message>
    <message>
        <source>±E</source>
        <translation>±E</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Сертификат</source>
        <translation>Certificate</translation>
    </message>
    <message>
        <source>Действует до</source>
        <translation>Valid until</translation>
    </message>
    <message>
        <source>Добавить…</source>
        <translation>Add…</translation>
    </message>
    <message>
        <source>Изменить…</source>
        <translation>Change…</translation>
    </message>
</context>
<context>
    <name>archive::ui::ChecksWindow</name>
    <message>
        <source>Проверки прибора</source>
        <translation>Tester checks</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Мера</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Шкала</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Прибор</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Показаний</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>Среднее</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Смещение</source>
        <translation>Bias</translation>
    </message>
    <message>
        <source>Размах</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Все приборы</source>
        <translation>All testers</translation>
    </message>
    <message>
        <source>Все меры</source>
        <translation>All blocks</translation>
    </message>
    <message>
        <source>мера неизвестна</source>
        <translation>block unknown</translation>
    </message>
    <message>
        <source>Выберите прибор и меру: график покажет смещение по времени.</source>
        <translation>Choose a tester and a block: the chart shows the bias over time.</translation>
    </message>
</context>
<context>
    <name>archive::ui::DayObjectDialog</name>
    <message>
        <source>Объект контроля</source>
        <translation>Inspected object</translation>
    </message>
    <message>
        <source>Первое чтение результатов за %1: проверьте, с каким объектом контроля они будут сохранены в архиве.</source>
        <translation>First reading of results on %1: check which inspected object the archive will store them under.</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Читать результаты</source>
        <translation>Read results</translation>
    </message>
    <message>
        <source>Без объекта</source>
        <translation>No object</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Объект контроля: %1</source>
        <translation>Inspected object: %1</translation>
    </message>
    <message>
        <source>Без объекта контроля</source>
        <translation>No inspected object</translation>
    </message>
</context>
<context>
    <name>files::Reasons</name>
    <message>
        <source>Нет места на устройстве</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Нет прав доступа</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Файловая система только для чтения</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Нет такого файла или папки</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Нет такого устройства</source>
        <translation>No such device</translation>
    </message>
    <message>
        <source>Устройство занято</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>Время ожидания истекло</source>
        <translation>Connection timed out</translation>
    </message>
    <message>
        <source>В соединении отказано</source>
        <translation>Connection refused</translation>
    </message>
    <message>
        <source>Узел не найден или недоступен</source>
        <translation>Host not found or unreachable</translation>
    </message>
    <message>
        <source>Ошибка ввода-вывода</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>папка, а не обычный файл</source>
        <translation>a folder, not a regular file</translation>
    </message>
    <message>
        <source>FIFO, а не обычный файл</source>
        <translation>a FIFO, not a regular file</translation>
    </message>
    <message>
        <source>символьное устройство, а не обычный файл</source>
        <translation>a character device, not a regular file</translation>
    </message>
    <message>
        <source>блочное устройство, а не обычный файл</source>
        <translation>a block device, not a regular file</translation>
    </message>
    <message>
        <source>сокет, а не обычный файл</source>
        <translation>a socket, not a regular file</translation>
    </message>
    <message>
        <source>особый файл, а не обычный</source>
        <translation>a special file, not a regular file</translation>
    </message>
    <message>
        <source>%1 (файл принадлежит пользователю %2, группе %3; замена не могла сохранить этого владельца, поэтому файл оставлен как был)</source>
        <translation>%1 (the file belongs to user %2, group %3; a replacement could not keep that owner, so the file was left as it was)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>ВИРАН-3к</source>
        <translation>VIRAN-3k</translation>
    </message>
</context>
<context>
    <name>modules</name>
    <message>
        <source>%1 нет ни в одной из папок: %2</source>
        <translation>%1 is in none of the folders: %2</translation>
    </message>
    <message>
        <source>%1 не того вида, что ждёт программа</source>
        <translation>%1 is not a module of the kind the program expects</translation>
    </message>
</context>
<context>
    <name>ui::LabDetailsDialog</name>
    <message>
        <source>Реквизиты лаборатории</source>
        <translation>Lab details</translation>
    </message>
    <message>
        <source>Организация:</source>
        <translation>Organisation:</translation>
    </message>
    <message>
        <source>Подразделение:</source>
        <translation>Department:</translation>
    </message>
    <message>
        <source>Адрес:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Аттестат аккредитации №:</source>
        <translation>Accreditation certificate No.:</translation>
    </message>
    <message>
        <source>Выбрать…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Логотип:</source>
        <translation>Logo:</translation>
    </message>
    <message>
        <source>Логотип</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Рисунки (*.png *.jpg *.jpeg *.bmp *.svg)</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.bmp *.svg)</translation>
    </message>
    <message>
        <source>Префикс закреплён: под ним уже выпущены протоколы.</source>
        <translation>The prefix is fixed: protocols have been issued under it.</translation>
    </message>
    <message>
        <source>Префикс номеров протоколов этой станции, например ЛНК2 для ЛНК2-0017. Первый выпущенный протокол закрепляет его.</source>
        <translation>The prefix of this station&apos;s protocol numbers, for example LAB2 for LAB2-0017. The first protocol issued fixes it.</translation>
    </message>
    <message>
        <source>Префикс номеров протоколов:</source>
        <translation>Protocol number prefix:</translation>
    </message>
</context>
<context>
    <name>ui::MainWindow</name>
    <message>
        <source>Результат|*.txt|Все файлы|*.*</source>
        <translation>Results|*.txt|All files|*.*</translation>
    </message>
    <message>
        <source>Твердомер ВИРАН-3к v1.02</source>
        <translation>Hardness tester VIRAN-3k v1.02</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Считать шкалы</source>
        <translation>Read scales</translation>
    </message>
    <message>
        <source>Архив измерений</source>
        <translation>Inspection archive</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Экспорт CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Протокол контроля…</source>
        <translation>Inspection protocol…</translation>
    </message>
    <message>
        <source>Настройка портов…</source>
        <translation>Port settings…</translation>
    </message>
    <message>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Дата контроля</source>
        <translation>Inspection date</translation>
    </message>
    <message>
        <source>Последовательный порт</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Чтение результатов</source>
        <translation>Read results</translation>
    </message>
    <message>
        <source>Печать результатов</source>
        <translation>Print results</translation>
    </message>
    <message>
        <source>Сохранить в файле</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>Программирование</source>
        <translation>Programming</translation>
    </message>
    <message>
        <source>Выход из программы</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Настройка портов не сохранена: файл настроек пользователя не записывается.</source>
        <translation>The port settings were not saved: the user&apos;s settings file cannot be written.</translation>
    </message>
    <message>
        <source>Сохранить результаты</source>
        <translation>Save results</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Объект контроля</source>
        <translation>Inspected object</translation>
    </message>
    <message>
        <source>Меры твёрдости…</source>
        <translation>Reference blocks…</translation>
    </message>
    <message>
        <source>Проверка по мере…</source>
        <translation>Check on a block…</translation>
    </message>
    <message>
        <source>Проверки прибора</source>
        <translation>Tester checks</translation>
    </message>
    <message>
        <source>Проверка по мере</source>
        <translation>Check on a block</translation>
    </message>
    <message>
        <source>Выберите прибор, который проверяется: проверка по мере без прибора не проводится.</source>
        <translation>Choose the tester being checked: no check on a block is made without a tester.</translation>
    </message>
    <message>
        <source>Прибор %1 сегодня не прошёл проверку по мере.</source>
        <translation>Tester %1 has not passed a check on a block today.</translation>
    </message>
</context>
<context>
    <name>ui::PlausibleRangesDialog</name>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>Правдоподобные диапазоны</source>
        <translation>Plausible ranges</translation>
    </message>
    <message>
        <source>Показание вне диапазона своей шкалы отмечается в протоколе и в статистике как сомнительное и остаётся в расчётах. Диапазон относится ко всем шкалам, название которых так начинается, без учёта регистра: HL — это HLD, HLC, HLG.</source>
        <translation>A reading outside its scale’s range is marked suspect in the protocol and the statistics and stays in the figures. A range applies to every scale whose name starts so, in any case: HL covers HLD, HLC and HLG.</translation>
    </message>
    <message>
        <source>Шкала (начало названия)</source>
        <translation>Scale (start of its name)</translation>
    </message>
    <message>
        <source>Не менее</source>
        <translation>At least</translation>
    </message>
    <message>
        <source>Не более</source>
        <translation>At most</translation>
    </message>
    <message>
        <source>Строка %1: укажите начало названия шкалы, например HRC.</source>
        <translation>Row %1: enter the start of the scale’s name, for example HRC.</translation>
    </message>
    <message>
        <source>Строка %1: границы должны быть числами, например 20 и 70.</source>
        <translation>Row %1: the bounds must be numbers, for example 20 and 70.</translation>
    </message>
    <message>
        <source>Строка %1: нижняя граница больше верхней.</source>
        <translation>Row %1: the lower bound is above the upper.</translation>
    </message>
    <message>
        <source>Строка %1: шкала %2 уже есть в таблице выше.</source>
        <translation>Row %1: scale %2 is already in the table above.</translation>
    </message>
</context>
<context>
    <name>ui::PointDialog</name>
    <message>
        <source>Точка аппроксимации</source>
        <translation>Calibration point</translation>
    </message>
    <message>
        <source>Показание HL</source>
        <translation>Reading HL</translation>
    </message>
    <message>
        <source>Показание</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ui::ProtocolDialog</name>
    <message>
        <source>Сохранить PDF…</source>
        <translation>Save PDF…</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Протокол контроля твёрдости</source>
        <translation>Hardness inspection protocol</translation>
    </message>
    <message>
        <source>Реквизиты лаборатории…</source>
        <translation>Lab details…</translation>
    </message>
    <message>
        <source>Лаборатория:</source>
        <translation>Lab:</translation>
    </message>
    <message>
        <source>Метод контроля:</source>
        <translation>Inspection method:</translation>
    </message>
    <message>
        <source>не указана</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>Правдоподобные диапазоны…</source>
        <translation>Plausible ranges…</translation>
    </message>
    <message>
        <source>Проверка прибора по мере действительна столько дней, считая день проверки; 1 — только в день проверки.</source>
        <translation>A check of the tester on a block holds this many days, the day of the check included; 1: that day only.</translation>
    </message>
    <message>
        <source>Проверка прибора действительна, дней:</source>
        <translation>A tester check holds, days:</translation>
    </message>
    <message>
        <source>Выпускать протокол только при действительной проверке прибора</source>
        <translation>Issue protocols only with a valid check of the tester</translation>
    </message>
</context>
<context>
    <name>ui::ScaleEditorWindow</name>
    <message>
        <source>Шкалы|*.sc|Все файлы|*.*</source>
        <translation>Scales|*.sc|All files|*.*</translation>
    </message>
    <message>
        <source>Программирование</source>
        <translation>Programming</translation>
    </message>
    <message>
        <source>Название шкалы</source>
        <translation>Scale name</translation>
    </message>
    <message>
        <source>Кол-во знаков после запятой</source>
        <translation>Decimal places</translation>
    </message>
    <message>
        <source>Число точек аппроксимации</source>
        <translation>Number of points</translation>
    </message>
    <message>
        <source>Аппроксимационные точки:</source>
        <translation>Calibration points:</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Записать в прибор</source>
        <translation>Write to tester</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Кривая</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>Загрузить шкалу</source>
        <translation>Load scale</translation>
    </message>
    <message>
        <source>Не удается открыть файл
%1</source>
        <translation>Cannot open the file
%1</translation>
    </message>
    <message>
        <source>Сохранить шкалу</source>
        <translation>Save scale</translation>
    </message>
    <message>
        <source>Кривая шкалы</source>
        <translation>Scale curve</translation>
    </message>
</context>
<context>
    <name>viran3k-cli</name>
    <message>
        <source>Номер	Время	Результатов	Шкалы	Описание	Оператор	Дата контроля</source>
        <translation>Number	Time	Results	Scales	Description	Operator	Inspection date</translation>
    </message>
    <message>
        <source>«%1» — не номер измерения в архиве.</source>
        <translation>“%1” is not the number of an inspection in the archive.</translation>
    </message>
    <message>
        <source>Укажите номер измерения в архиве.</source>
        <translation>Give the number of an inspection in the archive.</translation>
    </message>
    <message>
        <source>Список выводится как text или json; CSV даёт archive export.</source>
        <translation>The list comes as text or json; archive export gives CSV.</translation>
    </message>
    <message>
        <source>Укажите файл: archive export --output ФАЙЛ.csv|ФАЙЛ.xlsx</source>
        <translation>Give a file: archive export --output FILE.csv|FILE.xlsx</translation>
    </message>
    <message>
        <source>Неизвестный формат «%1» для export: нужен csv или xlsx.</source>
        <translation>Unknown format “%1” for export: csv or xlsx is needed.</translation>
    </message>
    <message>
        <source>Укажите файл: archive protocol НОМЕР --output ФАЙЛ.pdf</source>
        <translation>Give a file: archive protocol NUMBER --output FILE.pdf</translation>
    </message>
    <message>
        <source>%1: протокол не записан (%2)</source>
        <translation>%1: the protocol was not written (%2)</translation>
    </message>
    <message>
        <source>%1: протокол записан без логотипа лаборатории %2 (%3).</source>
        <translation>%1: the protocol was written without the lab&apos;s logo %2 (%3).</translation>
    </message>
    <message>
        <source>Что сделать с архивом.</source>
        <translation>What to do with the archive.</translation>
    </message>
    <message>
        <source>Измерения с этого дня или времени (ГГГГ-ММ-ДД [ЧЧ:ММ[:СС]]).</source>
        <translation>Inspections from this day or time (YYYY-MM-DD [HH:MM[:SS]]).</translation>
    </message>
    <message>
        <source>Измерения по этот день или до этого времени.</source>
        <translation>Inspections up to this day or time.</translation>
    </message>
    <message>
        <source>Текст в описании или имени оператора.</source>
        <translation>Text in the description or the operator&apos;s name.</translation>
    </message>
    <message>
        <source>Вид вывода: text, csv или json; для export — csv или xlsx (без него — по имени файла).</source>
        <translation>Output: text, csv or json; for export csv or xlsx (without it, by the file&apos;s name).</translation>
    </message>
    <message>
        <source>Кодировка текста: cp1251 или utf-8.</source>
        <translation>Text encoding: cp1251 or utf-8.</translation>
    </message>
    <message>
        <source>Записать в файл, а не на стандартный вывод.</source>
        <translation>Write to a file rather than to standard output.</translation>
    </message>
    <message>
        <source>Дата --%1 «%2» не читается: нужна ГГГГ-ММ-ДД [ЧЧ:ММ[:СС]].</source>
        <translation>The date --%1 “%2” cannot be read: YYYY-MM-DD [HH:MM[:SS]] is needed.</translation>
    </message>
    <message>
        <source>Не указана команда.</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <source>Неизвестная команда «%1».</source>
        <translation>Unknown command “%1”.</translation>
    </message>
    <message>
        <source>Показать эту справку.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>Справка: viran3k-cli %1 --help</source>
        <translation>Help: viran3k-cli %1 --help</translation>
    </message>
    <message>
        <source>Неизвестный формат «%1»: нужен text, csv или json.</source>
        <translation>Unknown format “%1”: text, csv or json is needed.</translation>
    </message>
    <message>
        <source>Неизвестная кодировка «%1»: нужна cp1251 или utf-8.</source>
        <translation>Unknown encoding “%1”: cp1251 or utf-8 is needed.</translation>
    </message>
    <message>
        <source>Текст --%1 «%2» содержит знаки, которых нет в кодировке Windows-1251.</source>
        <translation>The text --%1 “%2” has characters that Windows-1251 does not have.</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Не удалось вывести результат: %1</source>
        <translation>The result could not be written out: %1</translation>
    </message>
    <message>
        <source>Порт: COM1–COM4, путь к устройству или tcp://узел:порт (по умолчанию COM1).</source>
        <translation>Port: COM1–COM4, a device path or tcp://host:port (COM1 by default).</translation>
    </message>
    <message>
        <source>Неизвестный порт «%1»: нужен COM1–COM4, путь к устройству или tcp://узел:порт.</source>
        <translation>Unknown port “%1”: COM1–COM4, a device path or tcp://host:port is needed.</translation>
    </message>
    <message>
        <source>Error RS 232: порт %1 (%2) не открывается.</source>
        <translation>Error RS 232: port %1 (%2) does not open.</translation>
    </message>
    <message>
        <source>Прервано: прибор ещё не ответил.</source>
        <translation>Interrupted: the tester has not answered yet.</translation>
    </message>
    <message>
        <source>Нет соединения. Проверьте: подключен ли прибор к компьютеру, включено ли питание прибора.</source>
        <translation>No connection. Check that the tester is connected to the computer and switched on.</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Чтение результатов прервано. Получено результатов: %1.</source>
        <translation>Reading results was interrupted. Results received: %1.</translation>
    </message>
    <message>
        <source>Прибор передаёт больше результатов, чем может хранить. Чтение остановлено, получено результатов: %1.</source>
        <translation>The tester sends more results than it can hold. Reading stopped, results received: %1.</translation>
    </message>
    <message>
        <source>Передача результатов оборвалась. Получено результатов: %1.</source>
        <translation>The transfer of results broke off. Results received: %1.</translation>
    </message>
    <message>
        <source>Передача шкал оборвалась. Получено шкал: %1.</source>
        <translation>The transfer of scales broke off. Scales received: %1.</translation>
    </message>
    <message>
        <source>Считывает результаты из прибора, выводит отчёт и сохраняет их в архиве измерений.</source>
        <translation>Reads the results from the tester, prints the report and keeps them in the inspection archive.</translation>
    </message>
    <message>
        <source>Вид вывода: text (файл результатов), csv или json.</source>
        <translation>Output: text (the results file), csv or json.</translation>
    </message>
    <message>
        <source>Кодировка текста: cp1251 (по умолчанию) или utf-8.</source>
        <translation>Text encoding: cp1251 (the default) or utf-8.</translation>
    </message>
    <message>
        <source>Описание.</source>
        <translation>Description.</translation>
    </message>
    <message>
        <source>Оператор.</source>
        <translation>Operator.</translation>
    </message>
    <message>
        <source>Дата контроля.</source>
        <translation>Inspection date.</translation>
    </message>
    <message>
        <source>Не сохранять результаты в архиве измерений.</source>
        <translation>Do not keep the results in the inspection archive.</translation>
    </message>
    <message>
        <source>Лишние аргументы: %1</source>
        <translation>Extra arguments: %1</translation>
    </message>
    <message>
        <source>Получено результатов: %1 из %2</source>
        <translation>Results received: %1 of %2</translation>
    </message>
    <message>
        <source>Файл %1 уже существует; чтобы заменить его, добавьте --force.</source>
        <translation>The file %1 already exists; add --force to replace it.</translation>
    </message>
    <message>
        <source>Файл %1 существует и доступен только для чтения.</source>
        <translation>The file %1 exists and is read-only.</translation>
    </message>
    <message>
        <source>Записан файл %1</source>
        <translation>Wrote the file %1</translation>
    </message>
    <message>
        <source>Получено шкал: %1</source>
        <translation>Scales received: %1</translation>
    </message>
    <message>
        <source>Чтение шкал прервано. Получено шкал: %1.</source>
        <translation>Reading scales was interrupted. Scales received: %1.</translation>
    </message>
    <message>
        <source>Прибор передаёт больше шкал, чем может хранить. Чтение остановлено, получено шкал: %1.</source>
        <translation>The tester sends more scales than it can hold. Reading stopped, scales received: %1.</translation>
    </message>
    <message>
        <source>Не удается открыть файл %1</source>
        <translation>Cannot open the file %1</translation>
    </message>
    <message>
        <source>Шкала из файла %1 не записана: %2</source>
        <translation>The scale from the file %1 was not written: %2</translation>
    </message>
    <message>
        <source>read: считывает все шкалы прибора в файлы ИМЯ.sc; write ФАЙЛ.sc: записывает шкалу в прибор.</source>
        <translation>read: reads all the tester&apos;s scales into files NAME.sc; write FILE.sc: writes a scale into the tester.</translation>
    </message>
    <message>
        <source>Что сделать со шкалами.</source>
        <translation>What to do with the scales.</translation>
    </message>
    <message>
        <source>Папка для файлов шкал (по умолчанию текущая).</source>
        <translation>Folder for the scale files (the current one by default).</translation>
    </message>
    <message>
        <source>Заменять существующие файлы шкал.</source>
        <translation>Replace existing scale files.</translation>
    </message>
    <message>
        <source>Нужно: viran3k-cli scales read [--dir DIR] [--force] или viran3k-cli scales write ФАЙЛ.sc</source>
        <translation>Usage: viran3k-cli scales read [--dir DIR] [--force] or viran3k-cli scales write FILE.sc</translation>
    </message>
    <message>
        <source>%1
Измерение сохранено на этой станции и будет отправлено позже.</source>
        <translation>%1
The inspection is kept on this station and will be sent later.</translation>
    </message>
    <message>
        <source>Результаты не сохранены в архиве измерений: %1</source>
        <translation>The results were not saved in the inspection archive: %1</translation>
    </message>
    <message>
        <source>Измерения этого объекта контроля (обозначение); пустое — без объекта.</source>
        <translation>Measurements of this test object (designation); empty: those without an object.</translation>
    </message>
    <message>
        <source>Измерения с этим заключением по их собственным допускам: within — в допуске, outside — вне допуска, none — без допусков.</source>
        <translation>Measurements with this verdict by their own limits: within, outside, or none (no limits).</translation>
    </message>
    <message>
        <source>Включая удалённые измерения.</source>
        <translation>Include deleted measurements.</translation>
    </message>
    <message>
        <source>--verdict «%1»: нужно within, outside или none.</source>
        <translation>--verdict &quot;%1&quot;: within, outside or none is needed.</translation>
    </message>
    <message>
        <source>Объект контроля (обозначение); новый объект добавляется в архив измерений.</source>
        <translation>The test object (designation); a new object is added to the measurement archive.</translation>
    </message>
    <message>
        <source>Обмен шкалами с прибором не записан в журнал архива: %1</source>
        <translation>The scale exchange with the tester was not recorded in the archive journal: %1</translation>
    </message>
    <message>
        <source>Для этого измерения выпущен протокол (или оно восстанавливается): укажите причину, --reason ТЕКСТ.</source>
        <translation>This download has a protocol (or is being restored): give the reason, --reason TEXT.</translation>
    </message>
    <message>
        <source>«%1» — не число для допуска.</source>
        <translation>“%1” is not a number for a limit.</translation>
    </message>
    <message>
        <source>Нужно: archive limits НОМЕР --scale ШКАЛА (--lower X --upper Y | --clear) [--reason ПРИЧИНА]</source>
        <translation>Usage: archive limits NUMBER --scale SCALE (--lower X --upper Y | --clear) [--reason REASON]</translation>
    </message>
    <message>
        <source>Нижний допуск больше верхнего.</source>
        <translation>The lower limit is above the upper one.</translation>
    </message>
    <message>
        <source>В измерении %1 нет шкалы %2.</source>
        <translation>Download %1 has no scale %2.</translation>
    </message>
    <message>
        <source>Нужно: archive object НОМЕР --object ОБОЗНАЧЕНИЕ [--reason ПРИЧИНА]; пустое обозначение — без объекта.</source>
        <translation>Usage: archive object NUMBER --object DESIGNATION [--reason REASON]; an empty designation: no object.</translation>
    </message>
    <message>
        <source>В архиве нет объекта контроля «%1».</source>
        <translation>The archive has no test object “%1”.</translation>
    </message>
    <message>
        <source>Время	Кто	Станция	Запись	Измерение	Изменение	Причина	Обмен</source>
        <translation>Time	Who	Station	Entry	Download	Change	Reason	Exchange</translation>
    </message>
    <message>
        <source>Журнал выводится как text или json.</source>
        <translation>The journal is given as text or json.</translation>
    </message>
    <message>
        <source>Причина изменения; нужна для удаления, восстановления и для изменения измерения, у которого есть протокол.</source>
        <translation>The reason for the change; needed to delete, to restore, and to change a download that has a protocol.</translation>
    </message>
    <message>
        <source>Шкала, как её называет прибор.</source>
        <translation>The scale, as the tester names it.</translation>
    </message>
    <message>
        <source>Нижний допуск.</source>
        <translation>Lower limit.</translation>
    </message>
    <message>
        <source>Верхний допуск.</source>
        <translation>Upper limit.</translation>
    </message>
    <message>
        <source>Снять допуски шкалы.</source>
        <translation>Clear the scale&apos;s limits.</translation>
    </message>
    <message>
        <source>Объект «%1» похож на объект архива «%2». Укажите обозначение объекта архива или заведите новый объект в окне программы.</source>
        <translation>Object «%1» reads like the archive&apos;s object «%2». Give the archive object&apos;s designation, or add a new object in the program&apos;s window.</translation>
    </message>
    <message>
        <source>Номер	Время	Мера	Шкала	Прибор	Показаний	Среднее	Смещение	Размах	Итог</source>
        <translation>Number	Time	Block	Scale	Tester	Readings	Mean	Bias	Range	Outcome</translation>
    </message>
    <message>
        <source>мера неизвестна</source>
        <translation>block unknown</translation>
    </message>
    <message>
        <source>Нужно: viran3k-cli archive list | show НОМЕР | export --output ФАЙЛ.csv|ФАЙЛ.xlsx | stats НОМЕР… | protocol НОМЕР --output ФАЙЛ.pdf | delete НОМЕР --reason ПРИЧИНА | restore НОМЕР --reason ПРИЧИНА | limits НОМЕР --scale ШКАЛА … | object НОМЕР --object ОБОЗНАЧЕНИЕ | journal [НОМЕР] | checks</source>
        <translation>Usage: viran3k-cli archive list | show NUMBER | export --output FILE.csv|FILE.xlsx | stats NUMBER… | protocol NUMBER --output FILE.pdf | delete NUMBER --reason REASON | restore NUMBER --reason REASON | limits NUMBER --scale SCALE … | object NUMBER --object DESIGNATION | journal [NUMBER] | checks</translation>
    </message>
    <message>
        <source>Архив измерений этой станции: list — список, show НОМЕР — отчёт, export — CSV или книга Excel (.xlsx), stats НОМЕР… — статистика по шкалам, protocol НОМЕР — протокол контроля в PDF, delete и restore НОМЕР — удалить из списка и вернуть, limits НОМЕР — допуски измерения, object НОМЕР — его объект контроля, journal [НОМЕР] — журнал изменений, checks — проверки приборов по мерам.</source>
        <translation>This station&apos;s archive of downloads: list — the list, show NUMBER — the report, export — CSV or an Excel workbook (.xlsx), stats NUMBER… — statistics by scale, protocol NUMBER — the inspection protocol as PDF, delete and restore NUMBER — take out of the list and bring back, limits NUMBER — the download&apos;s limits, object NUMBER — its test object, journal [NUMBER] — the journal of changes, checks — the testers&apos; checks on reference blocks.</translation>
    </message>
    <message>
        <source>Использование: viran3k-cli КОМАНДА [ПАРАМЕТРЫ]

Команды:
  results      считать результаты из прибора, вывести отчёт, сохранить в архиве
  scales read  считать шкалы прибора в файлы ИМЯ.sc
  scales write ФАЙЛ.sc  записать шкалу в прибор
  archive list | show НОМЕР | export --output ФАЙЛ.csv|ФАЙЛ.xlsx |
          stats НОМЕР… | protocol НОМЕР --output ФАЙЛ.pdf |
          delete НОМЕР --reason ПРИЧИНА | restore НОМЕР --reason ПРИЧИНА |
          limits НОМЕР --scale ШКАЛА (--lower X --upper Y | --clear) [--reason ПРИЧИНА] |
          object НОМЕР --object ОБОЗНАЧЕНИЕ [--reason ПРИЧИНА] | journal [НОМЕР] |
          checks
  blocks add --id ID --scale ШКАЛА --value X --uncertainty U --max-error E --max-range R |
          blocks list  меры твёрдости лаборатории
  instruments add --serial НОМЕР … | instruments list  приборы лаборатории
  results --check ID [--instrument НОМЕР]  проверка прибора по мере

viran3k-cli КОМАНДА --help описывает параметры команды.
Коды выхода: 0 — успешно; 2 — неверная командная строка; 3 — порт не открывается;
4 — прибор не отвечает; 5 — передача прервана (полученное записано);
6 — ошибка архива или файла; 7 — в архиве нет измерения с таким номером;
8 — отказано для этого измерения (протокол удалённого);
9 — объект results --object похож на объект архива (ничего не считано);
10 — проверка прибора по мере не пройдена (проверка сохранена).
Изменение измерения, у которого есть протокол, удаление и восстановление без
--reason завершаются кодом 2 и ничего не меняют.
</source>
        <translation>Usage: viran3k-cli COMMAND [OPTIONS]

Commands:
  results      read the results from the tester, print the report, keep them in the archive
  scales read  read the tester&apos;s scales into files NAME.sc
  scales write FILE.sc  write a scale into the tester
  archive list | show NUMBER | export --output FILE.csv|FILE.xlsx |
          stats NUMBER… | protocol NUMBER --output FILE.pdf |
          delete NUMBER --reason REASON | restore NUMBER --reason REASON |
          limits NUMBER --scale SCALE (--lower X --upper Y | --clear) [--reason REASON] |
          object NUMBER --object DESIGNATION [--reason REASON] | journal [NUMBER] |
          checks
  blocks add --id ID --scale SCALE --value X --uncertainty U --max-error E --max-range R |
          blocks list  the lab&apos;s reference blocks
  instruments add --serial NUMBER … | instruments list  the lab&apos;s testers
  results --check ID [--instrument NUMBER]  a check of the tester on a block

viran3k-cli COMMAND --help describes the command&apos;s options.
Exit codes: 0 — success; 2 — bad command line; 3 — the port does not open;
4 — the tester does not answer; 5 — transfer interrupted (what arrived is kept);
6 — archive or file error; 7 — no download of that number in the archive;
8 — refused for that download (the protocol of a deleted one);
9 — the object of results --object reads like an archive object (nothing read);
10 — the check of the tester on a block failed (the check is kept).
Changing a download that has a protocol, deleting and restoring without
--reason end with code 2 and change nothing.
</translation>
    </message>
    <message>
        <source>--%1: нужно число, а не «%2».</source>
        <translation>--%1: a number is needed, not “%2”.</translation>
    </message>
    <message>
        <source>не указан --id меры.</source>
        <translation>no --id of the block given.</translation>
    </message>
    <message>
        <source>не указана --scale меры.</source>
        <translation>no --scale of the block given.</translation>
    </message>
    <message>
        <source>значение не является числом.</source>
        <translation>a value is not a number.</translation>
    </message>
    <message>
        <source>неопределённость меры не может быть меньше нуля.</source>
        <translation>the block&apos;s uncertainty cannot be below zero.</translation>
    </message>
    <message>
        <source>допускаемые погрешность и размах не могут быть меньше нуля.</source>
        <translation>the permissible error and range cannot be below zero.</translation>
    </message>
    <message>
        <source>--valid-until: нужна дата ГГГГ-ММ-ДД, а не «%1».</source>
        <translation>--valid-until: a date YYYY-MM-DD is needed, not “%1”.</translation>
    </message>
    <message>
        <source>Мера не записана: %1</source>
        <translation>The block was not saved: %1</translation>
    </message>
    <message>
        <source>Мера	Шкала	Значение	Неопределённость	Погрешность	Размах	Свидетельство	Действительно до</source>
        <translation>Block	Scale	Value	Uncertainty	Error	Range	Certificate	Valid until</translation>
    </message>
    <message>
        <source>Прибор не записан: не указан --serial.</source>
        <translation>The tester was not saved: no --serial given.</translation>
    </message>
    <message>
        <source>Заводской номер	Прибор</source>
        <translation>Serial number	Tester</translation>
    </message>
    <message>
        <source>Меры твёрдости лаборатории: add — записать меру (та же --id заменяет её), list — список.</source>
        <translation>The lab&apos;s reference blocks: add — save a block (the same --id replaces it), list — the list.</translation>
    </message>
    <message>
        <source>Приборы лаборатории: add — записать прибор по заводскому номеру, list — список.</source>
        <translation>The lab&apos;s testers: add — save a tester by its serial number, list — the list.</translation>
    </message>
    <message>
        <source>Что сделать.</source>
        <translation>What to do.</translation>
    </message>
    <message>
        <source>Вид вывода list: text или json.</source>
        <translation>Output of list: text or json.</translation>
    </message>
    <message>
        <source>Обозначение меры.</source>
        <translation>The block&apos;s identifier.</translation>
    </message>
    <message>
        <source>Аттестованное значение.</source>
        <translation>The certified value.</translation>
    </message>
    <message>
        <source>Расширенная неопределённость значения (k = 2).</source>
        <translation>The value&apos;s expanded uncertainty (k = 2).</translation>
    </message>
    <message>
        <source>Допускаемая погрешность среднего, ±.</source>
        <translation>The permissible error of the mean, ±.</translation>
    </message>
    <message>
        <source>Допускаемый размах показаний.</source>
        <translation>The permissible range of the readings.</translation>
    </message>
    <message>
        <source>Номер свидетельства.</source>
        <translation>The certificate number.</translation>
    </message>
    <message>
        <source>Свидетельство действительно до (ГГГГ-ММ-ДД).</source>
        <translation>The certificate is valid until (YYYY-MM-DD).</translation>
    </message>
    <message>
        <source>Модель прибора.</source>
        <translation>The tester&apos;s model.</translation>
    </message>
    <message>
        <source>Заводской номер прибора.</source>
        <translation>The tester&apos;s serial number.</translation>
    </message>
    <message>
        <source>Тип ударного устройства.</source>
        <translation>The impact device type.</translation>
    </message>
    <message>
        <source>Номер ударного устройства.</source>
        <translation>The impact device&apos;s serial number.</translation>
    </message>
    <message>
        <source>Нужно: viran3k-cli blocks add --id ID --scale ШКАЛА --value X --uncertainty U --max-error E --max-range R | blocks list</source>
        <translation>Usage: viran3k-cli blocks add --id ID --scale SCALE --value X --uncertainty U --max-error E --max-range R | blocks list</translation>
    </message>
    <message>
        <source>Нужно: viran3k-cli instruments add --serial НОМЕР [--model МОДЕЛЬ] [--device-type ТИП] [--device-serial НОМЕР] | instruments list</source>
        <translation>Usage: viran3k-cli instruments add --serial NUMBER [--model MODEL] [--device-type TYPE] [--device-serial NUMBER] | instruments list</translation>
    </message>
    <message>
        <source>В архиве нет меры «%1».</source>
        <translation>The archive has no block “%1”.</translation>
    </message>
    <message>
        <source>Прибор с заводским номером «%1» не зарегистрирован: viran3k-cli instruments add --serial %1.</source>
        <translation>No tester with serial number “%1” is registered: viran3k-cli instruments add --serial %1.</translation>
    </message>
    <message>
        <source>Проверка прибора по мере (её обозначение): результаты сохраняются как проверка, а не как измерение объекта; код выхода 10, если проверка не пройдена.</source>
        <translation>A check of the tester on a block (its identifier): the results are kept as a check, not as a batch of an object; exit status 10 when the check fails.</translation>
    </message>
    <message>
        <source>Прибор, которым выполнены измерения (заводской номер зарегистрированного прибора).</source>
        <translation>The tester the readings were taken with (the serial number of a registered tester).</translation>
    </message>
    <message>
        <source>Проверка по мере хранится в архиве и не относится к объекту контроля: --check не указывают вместе с --object или --no-archive.</source>
        <translation>A check on a block is kept in the archive and belongs to no object: --check is not given with --object or --no-archive.</translation>
    </message>
</context>
</TS>
