<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ErrorReporter</name>
    <message>
        <source>Out of memory: the last action was not completed.</source>
        <translation>Не хватает памяти: последнее действие не выполнено.</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Произошла неизвестная ошибка.</translation>
    </message>
</context>
<context>
    <name>FileReplace</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Не удаётся создать файл «%1». %2</translation>
    </message>
</context>
<context>
    <name>FormFile</name>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Изображение PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>Рисунок SVG (*.svg)</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Сохранить рисунок</translation>
    </message>
</context>
<context>
    <name>TBitmap</name>
    <message>
        <source>The picture cannot be encoded as PNG: %1</source>
        <translation>Рисунок не удаётся записать в формате PNG: %1</translation>
    </message>
    <message>
        <source>its %1 × %2 pixels exceed the encoder&apos;s %3 each way.</source>
        <translation>его размер %1 × %2 пикселей больше предела кодировщика, %3 по каждой стороне.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Drawing</source>
        <translation>Рисунок</translation>
    </message>
</context>
<context>
    <name>TPrinter</name>
    <message>
        <source>Cannot print on &quot;%1&quot;. %2</source>
        <translation>Не удаётся напечатать на «%1». %2</translation>
    </message>
    <message>
        <source>Cannot print: the page could not be started.</source>
        <translation>Не удаётся напечатать: не удалось начать страницу.</translation>
    </message>
    <message>
        <source>Cannot print: the document could not be finished.</source>
        <translation>Не удаётся напечатать: не удалось завершить документ.</translation>
    </message>
</context>
</TS>
