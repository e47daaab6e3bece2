<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ArchiveError</name>
    <message>
        <source>архив на сервере не удаётся открыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>архив на сервере доступен только для чтения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на диске сервера нет места</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>архив на сервере занят другой программой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>архив на сервере повреждён</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>архив на сервере создан более новой версией программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не удаётся открыть или создать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл доступен только для чтения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл повреждён или не является архивом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл создан более новой версией программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>измерение не найдено (возможно, удалено)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не удаётся записать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не удаётся связаться с сервером архива</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сервер архива отказал в доступе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ошибка базы данных</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ArchiveWindow</name>
    <message>
        <source>За период с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить в файле</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Протокол…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Архив измерений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поиск по описанию и оператору</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>по</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Общий архив лаборатории (%1): измерения всех станций</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сервер архива недоступен, показаны только измерения этой станции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все станции</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadListModel</name>
    <message>
        <source>на сервере</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ожидает</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата и время</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата контроля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Результатов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шкалы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Станция</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отправка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Протокол</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadShortfall</name>
    <message>
        <source>связь смолкла посреди записи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>связь с прибором оборвалась</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>загрузка отменена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>загрузка остановлена на пределе объёма</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>объявлено прибором: %1, получено: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Protocol</name>
    <message>
        <source> от </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Аттестат аккредитации № %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата выдачи: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторный выпуск; заменяет выпуск от %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Объект контроля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата контроля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка из прибора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Станция</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прибор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ВИРАН-3К v1.02</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метод контроля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Получено результатов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка неполная</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шкала %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Число показаний</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Среднее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>СКО</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Минимум</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Максимум</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размах</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Коэф. вариации, %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Допуск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вне допуска</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заключение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>соответствует</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не соответствует</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>от %1 до %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не менее %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не более %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показания по порядку измерения; зелёная линия — среднее, красные — границы допуска, красные точки — вне допуска.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Оператор  %1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверил  %1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лист %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Протокол контроля твёрдости № %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Сохранить протокол</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Протокол.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: протокол не записан (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось напечатать протокол. Проверьте принтер.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatisticsCharts</name>
    <message>
        <source>%1: показания по порядку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вне допуска</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Среднее %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нижний допуск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Верхний допуск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Номер показания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: распределение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Число показаний</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatisticsText</name>
    <message>
        <source> (знаков: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шкала	Число	Среднее	СКО	Минимум	Максимум	Размах	Коэф. вариации, %	Нижний допуск	Верхний допуск	Вне допуска<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Шкала</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Число</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Среднее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>СКО</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Минимум</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Максимум</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размах</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Коэф. вариации, %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нижний допуск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Верхний допуск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вне допуска</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить график…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить гистограмму…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шкала для графиков:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показания по порядку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Распределение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузок: %1, показаний: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Значение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Допуск должен быть числом, например 45,5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нижний допуск больше верхнего</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: не удалось записать рисунок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>показания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>распределение</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Результат|*.txt|Все файлы|*.*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Твердомер ВИРАН-3к v1.02</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Меню</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Считать шкалы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Архив измерений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Протокол контроля…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка портов…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата контроля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Последовательный порт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Чтение результатов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать результатов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить в файле</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Программирование</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход из программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка портов не сохранена: файл настроек пользователя не записывается.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить результаты</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>archive</name>
    <message>
        <source>Архив измерений %1 повреждён, и в него больше ничего не записывается. Повреждённый файл сохранён как %2. Новые измерения записываются в новый архив %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::LabDetailsDialog</name>
    <message>
        <source>Реквизиты лаборатории</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Организация:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подразделение:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Аттестат аккредитации №:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбрать…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Логотип:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Логотип</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рисунки (*.png *.jpg *.jpeg *.bmp *.svg)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::ProtocolDialog</name>
    <message>
        <source>Сохранить PDF…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Протокол контроля твёрдости</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Реквизиты лаборатории…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лаборатория:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метод контроля:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не указана</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>viran3k-cli</name>
    <message>
        <source>Номер	Время	Результатов	Шкалы	Описание	Оператор	Дата контроля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» — не номер измерения в архиве.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Укажите номер измерения в архиве.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Список выводится как text или json; CSV даёт archive export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Укажите файл: archive export --output ФАЙЛ.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Укажите файл: archive protocol НОМЕР --output ФАЙЛ.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: протокол не записан (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Архив измерений этой станции: list — список, show НОМЕР — отчёт, export — CSV, stats НОМЕР… — статистика по шкалам, protocol НОМЕР — протокол контроля в PDF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Что сделать с архивом.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Измерения с этого дня или времени (ГГГГ-ММ-ДД [ЧЧ:ММ[:СС]]).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Измерения по этот день или до этого времени.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст в описании или имени оператора.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вид вывода: text, csv или json.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кодировка текста: cp1251 или utf-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записать в файл, а не на стандартный вывод.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нужно: viran3k-cli archive list | show НОМЕР | export --output ФАЙЛ.csv | stats НОМЕР… | protocol НОМЕР --output ФАЙЛ.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата --%1 «%2» не читается: нужна ГГГГ-ММ-ДД [ЧЧ:ММ[:СС]].</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Использование: viran3k-cli КОМАНДА [ПАРАМЕТРЫ]

Команды:
  results      считать результаты из прибора, вывести отчёт, сохранить в архиве
  scales read  считать шкалы прибора в файлы ИМЯ.sc
  scales write ФАЙЛ.sc  записать шкалу в прибор
  archive list | show НОМЕР | export --output ФАЙЛ.csv | stats НОМЕР…

viran3k-cli КОМАНДА --help описывает параметры команды.
Коды выхода: 0 — успешно; 2 — неверная командная строка; 3 — порт не открывается;
4 — прибор не отвечает; 5 — передача прервана (полученное записано);
6 — ошибка архива или файла.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не указана команда.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестная команда «%1».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показать эту справку.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Справка: viran3k-cli %1 --help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестный формат «%1»: нужен text, csv или json.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестная кодировка «%1»: нужна cp1251 или utf-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст --%1 «%2» содержит знаки, которых нет в кодировке Windows-1251.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось вывести результат: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт: COM1–COM4, путь к устройству или tcp://узел:порт (по умолчанию COM1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестный порт «%1»: нужен COM1–COM4, путь к устройству или tcp://узел:порт.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error RS 232: порт %1 (%2) не открывается.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прервано: прибор ещё не ответил.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет соединения. Проверьте: подключен ли прибор к компьютеру, включено ли питание прибора.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Чтение результатов прервано. Получено результатов: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прибор передаёт больше результатов, чем может хранить. Чтение остановлено, получено результатов: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Передача результатов оборвалась. Получено результатов: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Считывает результаты из прибора, выводит отчёт и сохраняет их в архиве измерений.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вид вывода: text (файл результатов), csv или json.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кодировка текста: cp1251 (по умолчанию) или utf-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Оператор.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата контроля.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не сохранять результаты в архиве измерений.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лишние аргументы: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Получено результатов: %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 уже существует; чтобы заменить его, добавьте --force.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 существует и доступен только для чтения.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записан файл %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Получено шкал: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Чтение шкал прервано. Получено шкал: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прибор передаёт больше шкал, чем может хранить. Чтение остановлено, получено шкал: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удается открыть файл %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шкала из файла %1 не записана: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read: считывает все шкалы прибора в файлы ИМЯ.sc; write ФАЙЛ.sc: записывает шкалу в прибор.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Что сделать со шкалами.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Папка для файлов шкал (по умолчанию текущая).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заменять существующие файлы шкал.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нужно: viran3k-cli scales read [--dir DIR] [--force] или viran3k-cli scales write ФАЙЛ.sc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Измерение сохранено на этой станции и будет отправлено позже.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Результаты не сохранены в архиве измерений: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
